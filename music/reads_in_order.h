// The files of a scan, read on several threads at once and handed on in the
// order in which the walk found them: to the library, and to progress on the
// thread that walks (where a window's progress dialog lives). Reading the
// tags is most of a scan's work; over a library in the disk cache it keeps
// every processor busy, and over a slow disk it keeps more than one read
// waiting.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cached_file_stream.h"
#include "music_scan.h"

namespace rbtk {

// Used by one thread, the walk's; the readers are its own.
class ReadsInOrder {
 public:
  ReadsInOrder(ScanProgress& progress, MusicLibrary& library);
  // Stops the readers and waits for the files they are reading.
  ~ReadsInOrder();
  ReadsInOrder(const ReadsInOrder&) = delete;
  ReadsInOrder& operator=(const ReadsInOrder&) = delete;

  // Each is false once progress has stopped the scan; then nothing more is
  // read, and the library holds what was handed on before.
  // An audio file, to be read and counted as a file looked at.
  bool Read(const NativePath& path);
  // A path passed over; `counted` where it counts as a file looked at (an
  // audio file's name), not where it is a folder or a link that loops.
  bool PassOver(const NativePath& path, UnreadReason reason, bool counted);
  // Reads what is left beside the readers, and hands on every file.
  bool Finish();

 private:
  struct Entry {
    NativePath path;
    bool counted;
    bool done;  // read, or passed over
    std::optional<UnreadReason> reason;
    AudioFile file;
  };

  // Each of these is called with `lock` held.
  bool Add(std::unique_lock<std::mutex>& lock, Entry entry);
  bool ClaimNext(std::size_t& index);
  void ReadClaimed(std::unique_lock<std::mutex>& lock, std::size_t index, BlockRoom& room);
  // Hands on the entries done, in order; with `all`, until every entry is,
  // reading beside the readers meanwhile.
  bool HandOn(std::unique_lock<std::mutex>& lock, bool all);

  void ReaderLoop();
  void StopReaders();

  ScanProgress& progress_;
  MusicLibrary& library_;
  std::size_t filesSoFar_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;  // an entry added or done, or the end
  std::deque<Entry> entries_;        // a reference stays valid as entries are added
  std::size_t nextToClaim_ = 0;
  std::size_t nextToHandOn_ = 0;
  bool walked_ = false;         // no more entries will come
  bool stopped_ = false;        // nothing more is to be read
  std::exception_ptr failure_;  // what a reader threw first
  std::vector<std::thread> readers_;  // each with a BlockRoom of its own
  BlockRoom walkRoom_;                 // the walk's, where it reads beside them
};

}  // namespace rbtk
