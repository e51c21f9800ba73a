#include "reads_in_order.h"

#include <algorithm>
#include <system_error>

#include "audio_file_reader.h"

namespace rbtk {
namespace {

// The threads that read, counting the walk's own once the walk has ended:
// one for each processor, from two (one reads while the other walks) to
// eight (beyond which a disk gains nothing from more reads waiting).
unsigned ReadingThreads() { return std::clamp(std::thread::hardware_concurrency(), 2u, 8u); }

}  // namespace

ReadsInOrder::ReadsInOrder(ScanProgress& progress, MusicLibrary& library) : progress_(progress), library_(library) {
  // A reader that cannot be started leaves its share to the others, and in
  // the end to the walk's thread.
  try {
    for (unsigned i = 1; i < ReadingThreads(); ++i) readers_.emplace_back(&ReadsInOrder::ReaderLoop, this);
  } catch (const std::system_error&) {
  }
}

ReadsInOrder::~ReadsInOrder() { StopReaders(); }

bool ReadsInOrder::Read(const NativePath& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  return Add(lock, Entry{path, true, false, std::nullopt, {}});
}

bool ReadsInOrder::PassOver(const NativePath& path, UnreadReason reason, bool counted) {
  std::unique_lock<std::mutex> lock(mutex_);
  return Add(lock, Entry{path, counted, true, reason, {}});
}

bool ReadsInOrder::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  walked_ = true;
  changed_.notify_all();
  return HandOn(lock, true);
}

bool ReadsInOrder::Add(std::unique_lock<std::mutex>& lock, Entry entry) {
  if (stopped_) return false;
  entries_.push_back(std::move(entry));
  changed_.notify_all();
  return HandOn(lock, false);
}

bool ReadsInOrder::ClaimNext(std::size_t& index) {
  while (nextToClaim_ < entries_.size() && entries_[nextToClaim_].done) ++nextToClaim_;
  if (stopped_ || nextToClaim_ == entries_.size()) return false;
  index = nextToClaim_++;
  return true;
}

// The claimed entry belongs to this thread alone until it is done.
void ReadsInOrder::ReadClaimed(std::unique_lock<std::mutex>& lock, std::size_t index, BlockRoom& room) {
  Entry& entry = entries_[index];
  lock.unlock();
  std::exception_ptr failure;
  try {
    entry.reason = ReadAudioFile(entry.path, entry.file, room);
  } catch (...) {
    failure = std::current_exception();
  }
  lock.lock();
  if (failure && !failure_) failure_ = failure;
  entry.done = true;
  changed_.notify_all();
}

bool ReadsInOrder::HandOn(std::unique_lock<std::mutex>& lock, bool all) {
  for (;;) {
    if (failure_) {
      const std::exception_ptr failure = failure_;
      lock.unlock();
      StopReaders();
      std::rethrow_exception(failure);
    }
    while (nextToHandOn_ < entries_.size() && entries_[nextToHandOn_].done) {
      Entry& entry = entries_[nextToHandOn_++];
      if (entry.reason) {
        library_.unread.push_back({entry.path, *entry.reason});
      } else {
        library_.files.push_back(std::move(entry.file));
      }
      if (!entry.counted) continue;
      lock.unlock();
      const bool goOn = progress_.Scanned(++filesSoFar_, entry.path);
      lock.lock();
      if (!goOn) {
        stopped_ = true;
        changed_.notify_all();
        return false;
      }
    }
    if (!all || nextToHandOn_ == entries_.size()) return true;
    std::size_t index;
    if (ClaimNext(index)) {
      ReadClaimed(lock, index, walkRoom_);
    } else {
      changed_.wait(lock);
    }
  }
}

void ReadsInOrder::ReaderLoop() {
  BlockRoom room;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopped_) {
    std::size_t index;
    if (ClaimNext(index)) {
      ReadClaimed(lock, index, room);
    } else if (walked_) {
      return;
    } else {
      changed_.wait(lock);
    }
  }
}

void ReadsInOrder::StopReaders() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }
  for (std::thread& reader : readers_) {
    if (reader.joinable()) reader.join();
  }
}

}  // namespace rbtk
