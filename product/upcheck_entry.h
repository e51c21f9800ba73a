// Entries of the program with the update checker 更新風鐸, under the
// registry key "Software\Upcheck" of the current user. The update checker
// creates that key; the program only enters itself below it, and removes its
// entries again when the user turns the option off. Nothing here shows a
// message: a registry failure ends the call silently.
#pragma once

#include <cstdint>
#include <string>

namespace rbtk {

// With `enabled`: when the update checker's key exists, writes the entry
// `entryName` below the maker's key, creating the maker's key with its
// values first if it is missing. Without: deletes the entry, and the maker's
// key once it holds no entry. The result tells whether the last registry
// operation tried succeeded; no caller needs it.
bool UpdateUpcheckEntry(bool enabled, const std::string& entryName, const std::string& distinctName,
                        const std::string& displayName, std::int32_t build);
// The same, with one name as distinct and display name.
bool UpdateUpcheckEntry(bool enabled, const std::string& entryName, const std::string& name,
                        std::int32_t build);

// The entry of the program itself, with its own version as the build;
// refreshed at start-up and at close.
void UpdateProgramEntry(bool enabled);
// The entry that all data files share, with the "DataVersion" of the data
// file being processed as the build.
void UpdateDataFileEntry(bool enabled, std::int32_t dataVersion);

}  // namespace rbtk
