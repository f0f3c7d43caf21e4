// Profile (INI) files with the semantics the program's settings code relies on: section and
// key names compared without case, the first of duplicated names wins, values trimmed and
// stripped of one pair of matching quotes, comments, blank lines and key order kept on
// rewrite, and every write written through at once. A write replaces the file whole (a
// temporary file renamed over it), so a failure leaves the old file. Text is bytes, passed
// through unchanged. Any thread may call; calls are serialised.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The value of `key` in `section`, or `default_value` (its trailing blanks cut) when the file,
// the section or the key is missing.
std::string profile_get_string(const std::string &file, const std::string &section,
                               const std::string &key, const std::string &default_value);
// The same, with the quotes around the value kept, for a reader that gives them a meaning.
std::string profile_get_written_string(const std::string &file, const std::string &section,
                                       const std::string &key, const std::string &default_value);
// The leading decimal number of the value; `default_value` when the key is missing or empty,
// 0 when the value does not start with a number.
int profile_get_int(const std::string &file, const std::string &section, const std::string &key,
                    int default_value);
// Section names, and the key names of one section, in file order, each listed once.
std::vector<std::string> profile_section_names(const std::string &file);
std::vector<std::string> profile_key_names(const std::string &file, const std::string &section);
// The entries of one section with their values as profile_get_string reads them, in file
// order, each name once: all of a section in one reading of the file.
using ProfileEntries = std::vector<std::pair<std::string, std::string>>;
ProfileEntries profile_section_entries(const std::string &file, const std::string &section);

// Sets the value, adding the section and the key when they are missing (a new key follows
// the last key of its section, a new section ends the file). False when the file cannot be
// written; the old file then stays as it was.
bool profile_write_string(const std::string &file, const std::string &section,
                          const std::string &key, const std::string &value);
// Replaces every entry of the section with these (the section added at the end when missing)
// in one write, so the file holds either its old section or the whole new one.
bool profile_write_section(const std::string &file, const std::string &section,
                           const ProfileEntries &entries);
// Remove a key (every entry of its name in the section), or a whole section with its keys
// (every section of its name). Removing what is not there succeeds.
bool profile_delete_key(const std::string &file, const std::string &section,
                        const std::string &key);
bool profile_delete_section(const std::string &file, const std::string &section);
