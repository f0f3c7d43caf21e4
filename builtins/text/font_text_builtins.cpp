#include "builtins/text/font_text_builtins.h"

#include "app/windows/window_create.h"
#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"
#include "platform/base/code_page.h"
#include "platform/base/whole_file.h"
#include "platform/gui/ansi_text.h"

#include <QFontDatabase>
#include <QStringList>
#include <QUrl>

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <unordered_set>

namespace {

constexpr std::size_t UTF8_FILE_LIMIT = 64000; // bytes or wide characters with the ending zero
constexpr std::size_t SHORTEST_FONT_NAME = 2;

std::string escaped_desktop_value(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One argument of an Exec line: quoted, with the characters a quoted argument escapes.
std::string quoted_exec_argument(const std::string &path) {
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool is_program_file(const std::string &path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & S_IXUSR);
}

std::string file_url(const std::string &path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded().toStdString();
}

std::string file_name_part(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool ends_with_ignoring_case(const std::string &text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

// Desktops take a shortcut only under a name ending in ".desktop"; a ".lnk" name gives its place.
std::string desktop_entry_path(std::string link) {
    if (ends_with_ignoring_case(link, ".lnk")) link.resize(link.size() - 4);
    if (!ends_with_ignoring_case(link, ".desktop")) link += ".desktop";
    return link;
}

} // namespace

std::string FontNameList(const std::vector<std::string> &families) {
    std::string list;
    std::unordered_set<std::string> listed;
    for (const std::string &name : families) {
        if (name.size() < SHORTEST_FONT_NAME || !listed.insert(name).second) continue;
        list += name;
        list += "\r\n";
    }
    return list;
}

std::string DesktopEntryText(const std::string &target, const std::string &description) {
    std::string text = "[Desktop Entry]\n";
    const bool program = is_program_file(target);
    text += program ? "Type=Application\n" : "Type=Link\n";
    text += "Name=" + escaped_desktop_value(file_name_part(target)) + "\n";
    if (!description.empty()) text += "Comment=" + escaped_desktop_value(description) + "\n";
    if (program)
        text += "Exec=" + escaped_desktop_value(quoted_exec_argument(target)) + "\n";
    else
        text += "URL=" + file_url(target) + "\n";
    return text;
}

long CountOccurrences(std::string_view part, std::string_view text) {
    if (part.empty()) return 0;
    long count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

Symbol *bi_meroEnumFonts() {
    if (!ApplicationMainWindow()) return NOSYM;
    // The list is made again only when the installed families change.
    static QStringList listed_families;
    static std::string font_name_list;
    const QStringList families = QFontDatabase::families();
    const bool same = families.constData() == listed_families.constData() ||
                      families == listed_families; // the toolkit shares an unchanged list
    if (font_name_list.empty() || !same) {
        std::vector<std::string> names;
        for (const QString &family : families)
            names.push_back(qstring_to_ansi(family));
        font_name_list = FontNameList(names);
        listed_families = families;
    }
    return make_text(font_name_list.c_str());
}

Symbol *bi_makeShortcut(Symbol *description, Symbol *link, Symbol *target) {
    const char *comment = text_argument(description);
    const char *link_name = text_argument(link);
    const char *target_name = text_argument(target);
    if (!comment || !link_name || !target_name) return MUSYM;
    const std::string target_path = code_page_to_utf8(CP_ACP, KelOUT(target_name));
    const std::string entry = DesktopEntryText(target_path, code_page_to_utf8(CP_ACP, comment));
    const std::string path = desktop_entry_path(code_page_to_utf8(CP_ACP, KelOUT(link_name)));
    if (!write_file_whole(path, entry)) return NOSYM;
    ::chmod(path.c_str(), 0755); // desktops launch only entries marked executable
    return YESSYM;
}

Symbol *bi_to_utf8(Symbol *text, Symbol *file) {
    const char *bytes = text_argument(text);
    const char *name = text_argument(file);
    if (!bytes || !name) return MUSYM;
    if (code_page_to_utf16(CP_ACP, bytes).size() + 1 > UTF8_FILE_LIMIT) return NOSYM;
    const std::string utf8 = code_page_to_utf8(CP_ACP, bytes);
    // The limits count a terminating zero, but the file gets none: a zero byte in a text
    // file breaks the XML and HTML readers the written files are meant for.
    if (utf8.size() + 1 > UTF8_FILE_LIMIT) return NOSYM;
    return logical_answer(write_file_whole(code_page_to_utf8(CP_ACP, KelOUT(name)), utf8));
}

Symbol *bi_StringCount(Symbol *text, Symbol *part) {
    const char *whole = text_argument(text);
    const char *piece = text_argument(part);
    if (!whole || !piece) return MUSYM;
    return make_int(static_cast<std::int32_t>(CountOccurrences(piece, whole)));
}
