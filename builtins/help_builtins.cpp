/*
 * Looks up a help file by name and hands its absolute path to the desktop's opener. The script
 * names the file, or passes the text "no" to take the application's own help path; FindHelpFile
 * resolves either one, and an empty path means not found and is answered with NOSYM.
 */
#include "builtins/help_builtins.h"

#include "app/merownd_app.h"
#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"
#include "engine/xtmain.h"
#include "platform/base/program_folder.h"
#include "platform/shell/shell_context_menu.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

bool is_file(const std::filesystem::path &path) {
    // The overload with an error code does not throw, so a path that cannot be examined simply
    // counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::vector<std::string> search_folders() {
    std::vector<std::string> folders{program_folder(), "."};
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    // Empty entries are dropped: "/a::/b" adds just /a and /b.
    for (std::string folder; std::getline(path, folder, ':');)
        if (!folder.empty()) folders.push_back(folder);
    return folders;
}

} // namespace

std::string FindHelpFile(const std::string &name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return is_file(name) ? name : std::string();
    for (const std::string &folder : search_folders()) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (is_file(candidate)) return candidate.string();
    }
    const char *reference = get_reference_path();
    if (reference && *reference) {
        const std::filesystem::path candidate = std::filesystem::path(reference) / name;
        if (is_file(candidate)) return candidate.string();
    }
    return {};
}

// The topic only has to be a text or a number: the desktop's opener shows the file from its
// start, so contents, index and topic all open it.
Symbol *bi_w_help(Symbol *topic, Symbol *file) {
    const char *name = text_argument(file);
    if (!name) return NOSYM;
    std::string path;
    if (std::string(name) == "no") {
        if (CMerowndApp *app = CMerowndApp::instance()) path = FindHelpFile(app->HelpPath());
    } else {
        path = FindHelpFile(KelOUT(name));
    }
    if (path.empty()) return NOSYM;
    if (!is_text_argument(topic) && value_type(topic) != TYPE_INT) return NOSYM;
    // A hit in the current folder is relative, so it is made absolute and its dot removed:
    // "./guide.html" found in /home/docs is opened as /home/docs/guide.html.
    return logical_answer(
        OpenWithDesktop(std::filesystem::absolute(path).lexically_normal().string()));
}
