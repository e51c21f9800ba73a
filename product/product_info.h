// The texts about the program and its maker that the About box shows. They
// are this project's neutral placeholders (the addresses lie under the
// reserved domain example.com); replace them here, and only here. Shift-JIS.
#pragma once

namespace rbtk {

// Whose lyrics the program serves; the About box's motto line begins with it.
inline constexpr char kSingerName[] = "うたうたい";

// The ownership notice: its first line (the years), the maker's name, and its
// last line.
inline constexpr char kNoticeYears[] = "Copyright (C) 2000-2003";
inline constexpr char kMakerName[] = "るびてか制作室";
inline constexpr char kNoticeRights[] = "All rights reserved.";

// The maker's web site and mail address. The About box's links open exactly
// these texts, so they are whole addresses.
inline constexpr char kMakerWebAddress[] = "http://www.example.com/rbtk/";
inline constexpr char kMakerMailAddress[] = "mailto:rbtk@example.com";

// The help file's keyword of the topic asking for donations.
inline constexpr char kDonationHelpKeyword[] = "カンパのお願い";

}  // namespace rbtk
