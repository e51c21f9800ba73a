/*
 * Supplies one fixed disc and set of options and drives a LyricsWriter through them in a fixed
 * order of calls.
 */
#include "example_disc.h"

namespace rbtk::testing {

DiscInfo ExampleDisc() { return {"AB01", "First Album", "7A0B3C11", "0A1B2C3D", "Sample Artist"}; }

FormatOptions ExampleOptions() { return {"Sample Artist", "1.00", "1.0", "0", "Data Team"}; }

bool PlayExampleDisc(LyricsWriter& writer, const DiscInfo& disc, const FormatOptions& options) {
  if (!writer.BeginDisc(disc, options)) {
    // Finish follows a refusal too, so both ways out end with the same call and the caller need
    // not make it.
    writer.Finish();
    return false;
  }
  writer.BeginTrack(disc, {"01", "Morning Song", "LYRICS\\01.TXT", ""}, options);
  writer.AddCue({"1234", "1567", "はじめの一行"});
  writer.AddCue({"1567", "2890", "つぎの一行"});
  writer.BeginTrack(disc, {"02", "Rain?", "LYRICS\\02.TXT", "piano"}, options);
  writer.AddCue({"500", "980", "雨の一行"});
  writer.AddCue({"6123", "6600", "おわりの一行"});
  writer.Finish();
  return true;
}

}  // namespace rbtk::testing
