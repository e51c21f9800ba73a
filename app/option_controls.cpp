// The main window's side of the option list of generation_options.h: the
// control that shows each option and the radio button paired with it, and
// the options read from and shown in them.
#include <windows.h>

#include <cstddef>
#include <iterator>

#include "control_states.h"
#include "generation_options.h"
#include "main_window.h"
#include "main_window_ids.h"
#include "window_text.h"

namespace rbtk {
namespace {

struct OptionControl {
  int control;
  int partner;  // shows the option's negation; 0 for none
};

#define IDC_NoPartner 0
#define RBTK_OPTION_CONTROL(field, subkey, value, stored, partner, trim, since) OptionControl{IDC_##field, IDC_##partner},

// Row by row beside kGenerationOptions.
constexpr OptionControl kOptionControls[] = {RBTK_GENERATION_OPTIONS(RBTK_OPTION_CONTROL)};

#undef RBTK_OPTION_CONTROL
#undef IDC_NoPartner

}  // namespace

GenerationSettings TForm1::ReadSettings() const {
  GenerationSettings settings;
  for (std::size_t i = 0; i < std::size(kGenerationOptions); ++i) {
    const GenerationOption& option = kGenerationOptions[i];
    int control = kOptionControls[i].control;
    if (option.text) {
      settings.*option.text = GetText(Control(control));
    } else {
      settings.*option.flag = Checked(control);
    }
  }
  return settings;
}

// Texts go in in the order of the list, so that a change of PathCDWords, which
// proposes PathCDWordsData, comes before PathCDWordsData itself: a stored
// folder replaces the proposal and is the user's own.
void TForm1::ShowSettings(const GenerationSettings& settings) {
  auto check = [this](int id, bool on) {
    SendMessageW(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  };
  for (std::size_t i = 0; i < std::size(kGenerationOptions); ++i) {
    const GenerationOption& option = kGenerationOptions[i];
    const OptionControl& row = kOptionControls[i];
    if (option.text) {
      SetText(Control(row.control), settings.*option.text);
      continue;
    }
    check(row.control, settings.*option.flag);
    if (row.partner) check(row.partner, !(settings.*option.flag));
  }
  UpdateCDWordsControls();
  for (const PlayerPage* page : kPlayerPages) UpdatePlayerControls(*page);
  UpdateLRCControls();
}

void TForm1::ShowTrimmedPath(PathOption path, const std::string& text) {
  for (std::size_t i = 0; i < std::size(kGenerationOptions); ++i) {
    if (kGenerationOptions[i].text == path) SetText(Control(kOptionControls[i].control), text);
  }
}

}  // namespace rbtk
