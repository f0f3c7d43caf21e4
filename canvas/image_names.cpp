/*
 * Turns the picture names that definitions hold into paths of existing files, and loads the
 * picture behind them. The form of a name decides where it is looked for: the root, the home
 * folder, or the program folder and then the reference path. The search itself walks the name part
 * by part and accepts entries that differ in case. When a name yields no picture, the window's
 * script procedure is asked for another, and the answer goes through the same resolving and
 * loading.
 */
#include "canvas/image_names.h"

#include "app/windows/cpr_win.h"
#include "canvas/folder_entries.h"
#include "canvas/object_imaging_hooks.h"
#include "engine/script_values.h"
#include "platform/base/program_folder.h"
#include "platform/gui/resource_packs.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/xtmain.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Runs on over all searches and is not reset here, so the cost of one search is the difference
// between two readings.
long file_probes = 0;

// These names are passed on without a look at the disk. Something must stand before ".___":
// "a.___" is kept, ".___" alone is not.
bool is_kept_as_given(const char *name) {
    std::size_t n = std::strlen(name);
    if (n > 4 && std::strcmp(name + n - 4, ".___") == 0) return true;
    return std::strncmp(name, "ImageContainer ", 15) == 0;
}

// The entry of `folder` whose name equals `part` in any case, or "". `kind` is the entry's
// status when its name was found as given, else unknown.
std::string entry_in_any_case(const fs::path &folder, const std::string &part,
                              fs::file_status &kind) {
    std::error_code error;
    ++file_probes;
    // The exact spelling is tried first, as it costs one status call; the folder is searched for
    // another spelling only when that fails.
    kind = fs::status(folder / part, error);
    if (fs::exists(kind)) return part;
    // Back to unknown, so that the caller does not take the failed probe's status for that of the
    // entry found next.
    kind = fs::file_status();
    return FolderEntryInAnyCase(folder, part, file_probes);
}

} // namespace

long ImageFileProbes() {
    return file_probes;
}

// Answers the path as spelled on disk, or "" when a part is not found or the end is no regular
// file. Backslashes count as separators, so "Pics\a.bmp" is searched as "Pics", then "a.bmp".
std::string FindFileInFolder(const std::string &folder, const char *name) {
    if (folder.empty() || !name || !*name) return "";
    std::string relative(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    fs::path found(folder);
    fs::file_status kind;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        // Refusing ".." keeps a name from climbing out of the folder, and the colon test turns
        // away drive names such as "C:".
        if (part == ".." || part.find(':') != std::string::npos) return "";
        std::string entry = entry_in_any_case(found, part, kind);
        if (entry.empty()) return "";
        found /= entry;
    }
    std::error_code error;
    // The last probe's status serves when it was of this same name.
    if (!fs::status_known(kind)) kind = fs::status(found, error);
    return fs::is_regular_file(kind) ? found.string() : "";
}

// The first source that has the file wins, so a file in the program folder hides one of the same
// name under the reference path.
std::string ResolveFolderImageName(const char *name) {
    if (!name || !*name) return "";
    if (is_kept_as_given(name)) return name;
    if (const char *colons = std::strstr(name, "::"))
        return has_resource_pack(std::string_view(name, std::size_t(colons - name))) ? name : "";
    std::string found = FindFileInFolder(program_folder(), name);
    if (found.empty()) {
        const char *reference = get_reference_path();
        if (reference) found = FindFileInFolder(reference, name);
    }
    return found;
}

std::string ResolveImageFileName(const char *name) {
    // Starting from the root part by part gives absolute names the same tolerance of case as
    // relative ones.
    if (!name) return "";
    // A picture the user chose anywhere is stored by its own path, absolute or under home.
    if (name[0] == '/') return FindFileInFolder("/", name + 1);
    // Only "~/" means home; a name like "~ann/a.bmp" is searched as a relative one.
    if (name[0] == '~' && name[1] == '/') {
        const char *home = std::getenv("HOME");
        return home && *home ? FindFileInFolder(home, name + 2) : "";
    }
    return ResolveFolderImageName(name);
}

// Answers 1 and fills `answer` only when the procedure returns a text; otherwise `answer` is left
// as it was.
int AskForMissingName(CPR_WIN *window, const char *event, Symbol *name, const char *file,
                      std::string *answer) {
    if (!window->postMessageProc) return 0;
    Symbol *procedure = find_variable(window->postMessageProc);
    if (procedure == nil_symbol() || procedure->kind != KIND_FUNCTION) return 0;
    // The procedure takes over the two texts made for it.
    Symbol *object = window->scriptObject ? window->scriptObject : MUSYM;
    Symbol *result =
        CallScriptProcedure(10, procedure, object, make_char(event), MUSYM, MUSYM, MUSYM,
                            name ? name : MUSYM, make_char(file ? file : ""), MUSYM, MUSYM, MUSYM);
    const char *text = (result->flags & FLAG_LOGICAL) ? nullptr : char_or_text_of(result);
    int given = text ? 1 : 0;
    // The text is copied before the result is freed, since it may belong to that result.
    if (given) *answer = text;
    free_value(result);
    return given;
}

// On success `loaded` gets the resolved path and `given` the name that led to it; on failure
// neither is touched. Only `given` may be null.
CPV2_Image *LoadPictureAsking(CPR_WIN *window, Symbol *name, const char *file, const char *event,
                              CPV2_Image *(*load)(const char *path), std::string *loaded,
                              std::string *given) {
    std::string current = file ? file : "";
    std::set<std::string> tried;
    for (int attempt = 0;; ++attempt) {
        tried.insert(current);
        std::string resolved = ResolveImageFileName(current.c_str());
        CPV2_Image *picture = resolved.empty() ? nullptr : load(resolved.c_str());
        if (picture) {
            *loaded = resolved;
            if (given) *given = current;
            return picture;
        }
        std::string answer;
        // The limit is tested before asking, so the last permitted load is not followed by a
        // question whose answer could not be used.
        if (attempt + 1 >= MISSING_IMAGE_ATTEMPTS) return nullptr;
        if (!AskForMissingName(window, event, name, current.c_str(), &answer)) return nullptr;
        // An answer already tried ends the loop, so a procedure that answers "b" for "a" and "a"
        // for "b" stops after two loads.
        if (tried.count(answer)) return nullptr;
        current = answer;
    }
}

CPV2_Image *LoadObjectPicture(CPR_WIN *window, Symbol *name, const char *file,
                              std::string *loaded) {
    return LoadPictureAsking(window, name, file, "missing image", ImagingHooks().loadPicture,
                             loaded, nullptr);
}
