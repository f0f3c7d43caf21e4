// The files of a generated site: their names and folders, linked files copied in, and the
// commit that replaces a file only when its content changed, with the site log.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// A name a site may give a file or sub-folder: one path part, never "." or "..".
bool is_safe_site_name(std::string_view name);
// The file system's name of a path the generator made: its engine bytes, in the system code
// page, as UTF-8. Pages and links keep the engine's bytes.
std::string file_system_path(std::string_view path);

std::string MakePageFileName(std::string_view base, std::string_view selector, int page,
                             bool canonical);
std::string MakeImageFileName(std::string_view base, char letter, int page, int element,
                              std::string_view extension, bool canonical);
// Makes a "|"-marked sub-folder of the output folder on first use; false (and the text emptied
// when it cannot be made) sends files to the output folder itself.
bool EnsureSiteSubfolder(std::string &folder);
// The image folder (made when needed) and the name, lower-cased.
std::string ImageFolderPath(std::string_view name);
std::string ResolveSourceFile(std::string_view name);
// The name in the site of a copied linked file, or empty.
std::string CopyFileToSite(std::string_view source, unsigned kind_bits);
// The text in the code case, written to the temporary file and committed to the final one
// (CommitPageFile): 0 when the final file holds it, 6 when it does not.
int WritePageOutput(const std::string &final_path, const std::string &temporary_path,
                    std::string text, std::uint16_t code_case, bool main_page);
std::string WriteSiteTextFile(std::string_view title, std::string_view text,
                              std::string_view suffix);
// 0 when the final file holds the new content (or already did), 6 when it does not.
int CommitPageFile(const std::string &final_path, const std::string &temporary_path,
                   bool main_page);
// "YYYY/MM/DD HH:MM " of a time in local time.
std::string site_log_date(std::time_t when);
