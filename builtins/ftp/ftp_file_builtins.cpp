// The built-ins that work on the open connection: the remote folder, its listing, and files
// and folders by name.
#include "builtins/ftp/ftp_builtins.h"
#include "builtins/ftp/ftp_library_link.h"

#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t FTP_FOLDER_BUFFER_SIZE = 1024;
constexpr std::uint32_t FTP_LISTED_FOLDERS_SIZE = 16384;
constexpr std::uint32_t FTP_LISTED_FILES_SIZE = 32767;

using FtpChangeDirEntry = int (*)(const char *, char *, std::uint32_t);
using FtpListEntry = int (*)(const char *, char *, std::uint32_t, char *, std::uint32_t);
using FtpNameEntry = int (*)(char *);
using FtpTwoNamesEntry = int (*)(char *, char *);

Symbol *ftp_answer(int code) {
    return code == 0 ? YESSYM : FtpResultCode(code);
}

// The connection's export, or the code that says why there is none.
template <class Entry> std::int32_t ftp_connection_entry(std::uint32_t ordinal, Entry &entry) {
    if (!FtpConnection()) return FTP_NOT_CONNECTED;
    entry = reinterpret_cast<Entry>(FtpLibraryEntry(FtpConnection(), ordinal));
    return entry ? 0 : FTP_LIBRARY_MISSING;
}

// The name as it leaves the engine, in a buffer of its own: the library rewrites
// backslashes in place, and KelOUT's buffer is reused by its next call.
std::vector<char> ftp_output_name(const char *name) {
    const char *converted = KelOUT(name);
    const std::string text = converted ? converted : "";
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

Symbol *ftp_call_with_name(std::uint32_t ordinal, Symbol *name) {
    const char *text = FtpCharText(name);
    if (!text) return MUSYM;
    FtpNameEntry call = nullptr;
    if (std::int32_t missing = ftp_connection_entry(ordinal, call)) return FtpResultCode(missing);
    std::vector<char> out = ftp_output_name(text);
    return ftp_answer(call(out.data()));
}

Symbol *ftp_call_with_names(std::uint32_t ordinal, Symbol *first, Symbol *second) {
    const char *first_text = FtpCharText(first);
    const char *second_text = FtpCharText(second);
    if (!first_text || !second_text) return MUSYM;
    FtpTwoNamesEntry call = nullptr;
    if (std::int32_t missing = ftp_connection_entry(ordinal, call)) return FtpResultCode(missing);
    std::vector<char> first_out = ftp_output_name(first_text);
    std::vector<char> second_out = ftp_output_name(second_text);
    return ftp_answer(call(first_out.data(), second_out.data()));
}

// A text value with the listing, or a char value without text for an empty one.
void store_listing(Symbol *variable, const char *listing) {
    set_int_value(variable, 0); // drops the old string and type, so the new type holds
    if (*listing)
        set_text_value(variable, listing);
    else
        set_char_value(variable, "");
}

} // namespace

Symbol *bi_ftp_change_dir(Symbol *variable, Symbol *path) {
    const char *path_text = FtpCharText(path);
    if (!is_writable_variable(variable) || !path_text) return MUSYM;
    FtpChangeDirEntry change = nullptr;
    if (std::int32_t missing = ftp_connection_entry(FTP_CHANGE_DIR_ORDINAL, change))
        return FtpResultCode(missing);
    std::vector<char> folder(FTP_FOLDER_BUFFER_SIZE, '\0');
    const int code = change(path_text, folder.data(), FTP_FOLDER_BUFFER_SIZE);
    folder.back() = '\0';
    set_int_value(variable, 0);
    set_char_value(variable, folder.data());
    return ftp_answer(code);
}

Symbol *bi_ftp_list(Symbol *files, Symbol *folders, Symbol *line_template) {
    const char *format = plain_text_argument(line_template);
    if (!format || !is_writable_variable(folders) || !is_writable_variable(files)) return MUSYM;
    FtpListEntry list = nullptr;
    if (std::int32_t missing = ftp_connection_entry(FTP_LIST_ORDINAL, list))
        return FtpResultCode(missing);
    std::vector<char> folder_lines(FTP_LISTED_FOLDERS_SIZE, '\0');
    std::vector<char> file_lines(FTP_LISTED_FILES_SIZE, '\0');
    const int code = list(format, folder_lines.data(), FTP_LISTED_FOLDERS_SIZE, file_lines.data(),
                          FTP_LISTED_FILES_SIZE);
    if (code != 0) return FtpResultCode(code);
    folder_lines.back() = file_lines.back() = '\0';
    store_listing(folders, folder_lines.data());
    store_listing(files, file_lines.data());
    return YESSYM;
}

Symbol *bi_ftp_make_dir(Symbol *folder) {
    return ftp_call_with_name(FTP_MAKE_DIR_ORDINAL, folder);
}

Symbol *bi_ftp_remove_dir(Symbol *folder) {
    return ftp_call_with_name(FTP_REMOVE_DIR_ORDINAL, folder);
}

Symbol *bi_ftp_remove_file(Symbol *file) {
    return ftp_call_with_name(FTP_REMOVE_FILE_ORDINAL, file);
}

Symbol *bi_ftp_get(Symbol *local_file, Symbol *remote_file) {
    return ftp_call_with_names(FTP_GET_FILE_ORDINAL, local_file, remote_file);
}

Symbol *bi_ftp_put(Symbol *remote_file, Symbol *local_file) {
    return ftp_call_with_names(FTP_PUT_FILE_ORDINAL, local_file, remote_file);
}

Symbol *bi_ftp_rename(Symbol *new_name, Symbol *old_name) {
    return ftp_call_with_names(FTP_RENAME_ORDINAL, old_name, new_name);
}
