/*
 * Turns the forms in which tags keep a CD's table of contents into one DiscToc, and computes or
 * takes apart CDDB disc IDs. The three tag readers bring their numbers to frames that include the
 * lead-in, then let Plausible decide, so a damaged tag gives no TOC rather than a wrong one.
 * TocOfLengths builds its TOC from track lengths without that test. CddbIdOf works on a TOC from
 * either way.
 */
#include "disc_toc.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace rbtk {
namespace {

constexpr long long kFramesPerSecond = 75;
constexpr std::size_t kMostTracks = 99;
// Beyond any CD's length (99 minutes and more): a number past it is no frame.
constexpr long long kMostFrames = 100LL * 60 * kFramesPerSecond;

// 202 gives 4; 0 gives 0, as the loop does not run.
int DigitSum(long long number) {
  int sum = 0;
  for (; number > 0; number /= 10) sum += static_cast<int>(number % 10);
  return sum;
}

// Whether `toc` can be a CD's: tracks from 1 to 99, each after the one
// before, within the disc, before the lead-out.
bool Plausible(const DiscToc& toc) {
  // Emptiness is tested first, since front() here and back() below need a track.
  if (toc.starts.empty() || toc.starts.size() > kMostTracks || toc.starts.front() < 0) return false;
  for (std::size_t i = 1; i < toc.starts.size(); ++i) {
    if (toc.starts[i] <= toc.starts[i - 1]) return false;
  }
  return toc.leadOut > toc.starts.back() && toc.leadOut <= kMostFrames;
}

}  // namespace

std::string CddbIdAtStart(std::string_view value) {
  const std::string_view first = value.substr(0, value.find_first_of(" \t+"));
  const bool hex = std::all_of(first.begin(), first.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
  // The size test also refuses an empty value, for which all_of is true.
  if (first.size() != 8 || !hex) return {};
  std::string id(first);
  for (char& ch : id) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return id;
}

DiscToc TocOfLengths(const std::vector<long long>& frames) {
  DiscToc toc;
  // Two tracks of 15000 frames start at 150 and 15150, with the lead-out at 30150.
  long long next = kLeadInFrames;
  for (long long length : frames) {
    toc.starts.push_back(next);
    next += length;
  }
  toc.leadOut = next;
  return toc;
}

std::optional<CddbLength> LengthOfCddbId(std::string_view id) {
  const std::string checked = CddbIdAtStart(id);
  // An ID followed by more text passes CddbIdAtStart, so the sizes are compared to refuse it here.
  if (checked.empty() || checked.size() != id.size()) return std::nullopt;
  const unsigned long value = std::stoul(checked, nullptr, 16);
  // The low byte is the track count and the 16 bits above it the seconds: "060C9A0D" gives 13
  // tracks and 3226 s. The checksum in the top byte is dropped.
  return CddbLength{value & 0xFF, static_cast<long long>((value >> 8) & 0xFFFF)};
}

std::string CddbIdOf(const DiscToc& toc) {
  int checksum = 0;
  for (long long start : toc.starts) checksum += DigitSum(start / kFramesPerSecond);
  // Each time is cut to whole seconds before the subtraction, not after, which can differ by one
  // second. Starts 150 and 15150 with lead-out 30150 give digit sums 2 and 4, so checksum 6, and
  // 402 - 2 = 400 s (hex 190): "06019002". `toc` must have a track, as front() is read.
  const long long seconds = toc.leadOut / kFramesPerSecond - toc.starts.front() / kFramesPerSecond;
  const unsigned long id = (static_cast<unsigned long>(checksum % 255) << 24) |
                           (static_cast<unsigned long>(seconds & 0xFFFF) << 8) |
                           static_cast<unsigned long>(toc.starts.size() & 0xFF);
  char text[9];
  std::snprintf(text, sizeof text, "%08lX", id);
  return text;
}

std::optional<DiscToc> TocOfCdtoc(std::string_view text) {
  std::vector<long long> numbers;
  // `<=` lets the loop see the empty field after a final "+", or in an empty text, which is then
  // refused.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('+', at), text.size());
    std::string_view field = text.substr(at, end - at);
    if (!field.empty() && (field.front() == 'X' || field.front() == 'x')) field.remove_prefix(1);
    long long number = 0;
    const auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), number, 16);
    if (field.empty() || error != std::errc() || stop != field.data() + field.size() || number > kMostFrames) {
      return std::nullopt;
    }
    numbers.push_back(number);
    at = end + 1;
  }
  // The count, each track's start, the lead-out.
  if (numbers.size() < 3 || numbers.front() != static_cast<long long>(numbers.size()) - 2) return std::nullopt;
  // "2+96+3B2E+75C6" has four numbers, the first of them 4 - 2, and gives starts 150 and 15150 and
  // lead-out 30150.
  DiscToc toc{{numbers.begin() + 1, numbers.end() - 1}, numbers.back()};
  if (!Plausible(toc)) return std::nullopt;
  return toc;
}

std::optional<DiscToc> TocOfMcdi(std::string_view bytes) {
  constexpr std::size_t kHeader = 4;
  constexpr std::size_t kDescriptor = 8;
  constexpr unsigned char kLeadOutNumber = 0xAA;
  auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  if (bytes.size() < kHeader + 2 * kDescriptor || (bytes.size() - kHeader) % kDescriptor != 0) return std::nullopt;
  DiscToc toc;
  for (std::size_t at = kHeader; at < bytes.size(); at += kDescriptor) {
    const long long address = (static_cast<long long>(byte(at + 4)) << 24) | (byte(at + 5) << 16) |
                              (byte(at + 6) << 8) | byte(at + 7);
    if (byte(at + 2) == kLeadOutNumber) {
      // The lead-out must be the last descriptor. If there is none, leadOut stays 0 and Plausible
      // refuses the TOC.
      if (at + kDescriptor != bytes.size()) return std::nullopt;
      toc.leadOut = address + kLeadInFrames;
    } else {
      toc.starts.push_back(address + kLeadInFrames);
    }
  }
  // The header's first and last track numbers must agree with the descriptors read: 1 and 12 call
  // for twelve starts.
  if (toc.starts.size() != static_cast<std::size_t>(byte(3)) - byte(2) + 1 || !Plausible(toc)) return std::nullopt;
  return toc;
}

std::optional<DiscToc> TocOfFlacCuesheet(std::string_view block) {
  constexpr std::size_t kCdFlag = 136;     // after the catalog number and the lead-in
  constexpr std::size_t kTrackCount = 395;  // after the flags and what is reserved
  constexpr std::size_t kTrack = 36;        // offset, number, ISRC, flags, reserved, index count
  constexpr std::size_t kIndex = 12;        // offset, number, reserved
  constexpr unsigned long long kSamplesPerFrame = 588;
  constexpr unsigned char kLeadOutNumber = 170;
  auto byte = [&block](std::size_t at) { return static_cast<unsigned char>(block[at]); };
  auto samples = [&](std::size_t at) {
    unsigned long long value = 0;
    for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | byte(at + i);
    return value;
  };
  if (block.size() <= kTrackCount || (byte(kCdFlag) & 0x80) == 0) return std::nullopt;
  DiscToc toc;
  bool leadOut = false;
  std::size_t at = kTrackCount + 1;
  for (unsigned tracks = byte(kTrackCount); tracks > 0; --tracks) {
    // Checked before the track's fields are read, and again below for its index points, since both
    // counts come from the block itself.
    if (block.size() < at + kTrack) return std::nullopt;
    const unsigned long long offset = samples(at);
    const unsigned char number = byte(at + 8);
    const std::size_t indexes = byte(at + kTrack - 1);
    at += kTrack;
    if (block.size() < at + indexes * kIndex) return std::nullopt;
    std::optional<unsigned long long> start;
    for (std::size_t i = 0; i < indexes; ++i, at += kIndex) {
      // An index point's offset is relative to its track's, hence the sum.
      if (byte(at + 8) == 1) start = offset + samples(at);
    }
    if (number == kLeadOutNumber) {
      // The lead-out starts at its own offset and needs no index point.
      start = offset;
      leadOut = true;
    }
    // A CD's tracks start on whole frames. Sample 8820000 is frame 15000, stored as 15150 with the
    // lead-in. The upper limit also keeps the cast below in range.
    if (!start || *start % kSamplesPerFrame != 0 || *start / kSamplesPerFrame > kMostFrames) return std::nullopt;
    const long long frame = static_cast<long long>(*start / kSamplesPerFrame) + kLeadInFrames;
    if (number == kLeadOutNumber) {
      toc.leadOut = frame;
    } else {
      toc.starts.push_back(frame);
    }
  }
  if (!leadOut || !Plausible(toc)) return std::nullopt;
  return toc;
}

}  // namespace rbtk
