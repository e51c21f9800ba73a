// A CD's table of contents (TOC), as rippers keep it in the tags of its
// audio files, and the CDDB disc ID that follows from it: the ID that a
// data file gives each disc (CDWordsID, DSMPID).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rbtk {

// Frames are 1/75 s, counted from the start of the disc, its lead-in of 150
// frames (2 s) included: the first track starts at frame 150 at the
// earliest.
inline constexpr long long kLeadInFrames = 150;

struct DiscToc {
  std::vector<long long> starts;  // each track's first frame, in order
  long long leadOut = 0;          // the frame where the lead-out starts
};

// The CDDB disc ID that a value starts with ("5a3c0e12", a whole CDDB
// query "5a3c0e12 3 150 ...", or iTunes' "5A3C0E12+183487+3+150+..."), in
// upper case; empty where it starts with none.
std::string CddbIdAtStart(std::string_view value);

// The TOC of a CD whose tracks last `frames` each, one after another, the
// first after the lead-in: the TOC that a lossless copy of every track
// gives back. `frames` must not be empty.
DiscToc TocOfLengths(const std::vector<long long>& frames);

// What a CDDB disc ID tells of its CD: the number of its tracks and its
// playing time in whole seconds.
struct CddbLength {
  std::size_t tracks;
  long long seconds;
};
// None where `id` is not eight hexadecimal digits.
std::optional<CddbLength> LengthOfCddbId(std::string_view id);

// The CDDB disc ID of `toc`, eight hexadecimal digits in upper case: the sum
// of the decimal digits of each track's start in whole seconds, modulo 255;
// the playing time in seconds (the lead-out's less the first track's), in
// 16 bits; the number of tracks.
std::string CddbIdOf(const DiscToc& toc);

// The TOC of a CDTOC tag (dBpoweramp, CUETools, fre:ac): hexadecimal numbers
// between "+", the number of tracks, each track's start and the lead-out; a
// data track's start may carry an "X". None where the text is not one.
std::optional<DiscToc> TocOfCdtoc(std::string_view text);

// The TOC of an MCDI frame (Windows Media Player, fre:ac): the TOC as a
// drive reads it, a 2-byte length, the first and last track's numbers, then
// eight bytes for each track and the lead-out (number AA), whose last four
// are its logical block address, big-endian, counted from the first track's
// lead-in. None where the bytes are not one.
std::optional<DiscToc> TocOfMcdi(std::string_view bytes);

// The TOC of a FLAC file's CUESHEET metadata block (`block`, without its
// header), as FLAC's encoders copy it from a CD: each track's start (its
// INDEX 01) and the lead-out's (track 170), in samples of 1/44,100 s. None
// where the sheet is not a CD's or the bytes are not one.
std::optional<DiscToc> TocOfFlacCuesheet(std::string_view block);

}  // namespace rbtk
