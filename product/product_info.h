// The texts about the program and its maker that the About box shows and the
// update-checker registration writes. They are this project's neutral
// placeholders (the addresses lie under the reserved domain example.com);
// replace them here, and only here. Shift-JIS.
#pragma once

namespace rbtk {

// Whose lyrics the program serves; the About box's motto line begins with it.
inline constexpr char kSingerName[] = "うたうたい";

// The ownership notice: its first line (the years), the maker's name, and its
// last line.
inline constexpr char kNoticeYears[] = "Copyright (C) 2000-2003";
inline constexpr char kMakerName[] = "るびてか制作室";
inline constexpr char kNoticeRights[] = "All rights reserved.";

// The maker's web site and mailbox.
#define RBTK_MAKER_HOST "http://www.example.com"
#define RBTK_MAKER_MAILBOX "rbtk@example.com"

// The About box's links open exactly these texts, so they are whole addresses.
inline constexpr char kMakerWebAddress[] = RBTK_MAKER_HOST "/rbtk/";
inline constexpr char kMakerMailAddress[] = "mailto:" RBTK_MAKER_MAILBOX;

// The update checker 更新風鐸 files the program's entries under the maker's
// mailbox, and shows the maker's name and web site with them; it compares the
// entries' builds with the update information published at kUpdateInfoAddress.
inline constexpr char kUpcheckMakerKey[] = RBTK_MAKER_MAILBOX;
inline constexpr char kUpcheckDisplayHost[] = RBTK_MAKER_HOST "/";
inline constexpr char kUpdateInfoAddress[] = RBTK_MAKER_HOST "/tarnik/zode/update.inf";

}  // namespace rbtk
