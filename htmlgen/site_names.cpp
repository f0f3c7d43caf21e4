#include "htmlgen/site_files.h"

#include "htmlgen/attributes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

bool is_safe_site_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {

int page_from_selector(std::string_view selector, int page) {
    const HtmlSaveState &s = save_state();
    int n;
    if (selector == "first")
        n = 1;
    else if (selector == "last")
        n = s.page_count;
    else if (selector == "next")
        n = s.current_page + 1;
    else if (selector == "previous")
        n = s.current_page - 1;
    else
        n = std::atoi(std::string(selector).c_str());
    if (n < 1) n = 1;
    if (n > page) n = page;
    return n;
}

std::string numbered(std::string_view base, const char *format, int n, std::string_view suffix) {
    char number[32];
    std::snprintf(number, sizeof number, format, n);
    return std::string(base) + number + std::string(suffix);
}

} // namespace

std::string MakePageFileName(std::string_view base, std::string_view selector, int page,
                             bool canonical) {
    const HtmlSaveState &s = save_state();
    int n = selector.empty() ? (page < 0 ? 1 : page) : page_from_selector(selector, page);
    std::string name;
    if (base != s.current_file_name) {
        if (selector == "idx") n = 1;
        name =
            n < 2 ? std::string(base) + s.page_suffix : numbered(base, "_%03d", n, s.page_suffix);
    } else if (selector == "idx") {
        name = std::string(base) + "_idx" + s.page_suffix;
    } else if (n == s.main_page) {
        name = s.main_name.empty() ? std::string(base) + s.page_suffix : s.main_name;
    } else {
        auto own = GetCharAttribute(page_object(n), "htm_file_name");
        name = own && is_safe_site_name(*own) ? *own : numbered(base, "_%03d", n, s.page_suffix);
    }
    to_lower_ascii(name);
    if (canonical && (page_settings().base_flags & BASE_HREF)) CanonicalizeUrl(name, true);
    return name;
}

std::string MakeImageFileName(std::string_view base, char letter, int page, int element,
                              std::string_view extension, bool canonical) {
    HtmlSaveState &s = save_state();
    EnsureSiteSubfolder(s.image_folder);
    char number[48];
    std::snprintf(number, sizeof number, "%03d%c%02d", page, letter, element);
    std::string name = s.image_folder + std::string(base) + number + std::string(extension);
    to_lower_ascii(name);
    if (canonical && (page_settings().base_flags & BASE_DATA)) CanonicalizeUrl(name, true);
    return name;
}

bool EnsureSiteSubfolder(std::string &folder) {
    if (folder.empty()) return false;
    if (folder[0] != '|') return true;
    folder.erase(0, 1);
    to_lower_ascii(folder);
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (!is_safe_site_name(folder)) {
        folder.clear();
        return false;
    }
    std::string path = file_system_path(save_state().output_folder + folder);
    struct stat info {};
    bool usable =
        (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) || mkdir(path.c_str(), 0777) == 0;
    if (!usable) {
        folder.clear();
        return false;
    }
    folder += '/';
    return true;
}

std::string ImageFolderPath(std::string_view name) {
    HtmlSaveState &s = save_state();
    EnsureSiteSubfolder(s.image_folder);
    return lower_ascii(s.image_folder + std::string(name));
}
