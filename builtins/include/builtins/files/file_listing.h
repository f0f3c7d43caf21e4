// Folder listings formatted by a line template, path stripping over listings, existence and
// folder tests, the current and the program folder, a date test and a recursive file search
// that calls a script function for each file. Patterns that are not absolute are taken in the
// program's folder, never in the current one.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct Symbol;

enum class ListingKind { all, files, folders };

// What a template line shows of one entry. The times are seconds since the epoch.
struct ListingEntry {
    std::string name;
    bool folder = false;
    bool read_only = false;
    bool hidden = false;
    std::uint64_t size = 0;
    std::time_t written = 0;
    std::time_t created = 0;
};

// The template with "name date createdate createtime timesec time size attr", tried in that
// order at each position, replaced; every other character copied.
std::string ListingLine(std::string_view line_template, const ListingEntry &entry,
                        std::string_view shown_name);
// The size field: 11 blanks for a folder, else the size grouped by "," right-aligned in 11.
std::string ListingSize(const ListingEntry &entry);
// Whether the name matches a pattern of "*" and "?"; a pattern ending in ".*" also takes a
// name without an extension, so "*.*" takes every name.
bool NameMatchesPattern(std::string_view pattern, std::string_view name);
// One line ended by CR LF per matching entry of the kind, in the order the folder gives them.
std::string ListDirectory(const std::string &pattern, ListingKind kind, bool full_paths,
                          std::string_view line_template);
// Each line of the text cut to its base name and/or without its extension.
std::string StripListingPaths(std::string_view text, bool strip_folders, bool strip_extensions);

// The names of the files (no folders, no hidden files) that match the pattern, in the order
// the folder gives them.
std::vector<std::string> MatchingFileNames(const std::string &pattern);

Symbol *bi_mr_ls(Symbol *pattern);
// The count of matching files, and the folder part of the pattern with the n-th one's name.
Symbol *bi_mr_ls_max(Symbol *pattern);
Symbol *bi_mr_ls_file(Symbol *n, Symbol *pattern);
Symbol *bi_mr_ls_filelist(Symbol *pattern);
Symbol *bi_mr_ls_folderlist(Symbol *pattern);
Symbol *bi_mr_filelist(Symbol *line_template, Symbol *pattern);
Symbol *bi_mr_folderlist(Symbol *line_template, Symbol *pattern);
Symbol *bi_mr_strip_path(Symbol *strip_extensions, Symbol *strip_folders, Symbol *text);
Symbol *bi_file_exists(Symbol *path);
Symbol *bi_is_folder(Symbol *path);
Symbol *bi_mr_cur_path();
Symbol *bi_set_path(Symbol *folder);
Symbol *bi_mr_own_path();
Symbol *bi_test_date(Symbol *value);
Symbol *bi_find_file(Symbol *function, Symbol *pattern, Symbol *start_folder);
