// The main window's side of the option list of generation_options.h: the
// control that shows each option, and the radio button paired with it.
#pragma once

#include "generation_options.h"
#include "main_window_ids.h"

namespace rbtk {

struct OptionControl {
  int control;
  int partner;  // shows the option's negation; 0 for none
};

#define IDC_NoPartner 0
#define RBTK_OPTION_CONTROL(field, subkey, value, stored, partner, trim) OptionControl{IDC_##field, IDC_##partner},

// Row by row beside kGenerationOptions.
inline constexpr OptionControl kOptionControls[] = {RBTK_GENERATION_OPTIONS(RBTK_OPTION_CONTROL)};

#undef RBTK_OPTION_CONTROL
#undef IDC_NoPartner

}  // namespace rbtk
