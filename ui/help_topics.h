// The pages of the manual (docs/manual) that the program opens by name: one
// for each help context number of help_contexts.h, the page on the help
// viewer, and the pages of the help keywords. The manual's build folds the
// pages into rbtk.chm under these names, and the manual's test checks every
// name here against the built file.
#pragma once

#include <string>

namespace rbtk {

// The page of a help context number; nullptr for a number without one.
const char* ContextTopic(unsigned long context);

// The page found under a help keyword; nullptr for an unknown keyword.
const char* KeywordTopic(const std::string& keyword);

// The page that explains the help viewer ("how to use help").
inline constexpr char kViewerTopic[] = "viewer.html";

// The help file's keyword of the topic asking for donations.
inline constexpr char kDonationHelpKeyword[] = "カンパのお願い";

}  // namespace rbtk
