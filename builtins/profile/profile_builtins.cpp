#include "builtins/profile/profile_builtins.h"

#include "app/mdi_frame.h"
#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "builtins/profile/drive_list.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/base/registry.h"
#include "platform/gui/input_state.h"
#include "platform/shell/special_folders.h"

#include <QCoreApplication>
#include <QString>

#include <dlfcn.h>
#include <gnu/libc-version.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr const char *MAKER_WORD = "Kolbrecht";
constexpr const char *UPDATE_SETTINGS_KEY = "Software\\Kolbrecht\\AutoUpdate\\Settings";
constexpr const char *WINDOWS_VERSION_KEY = "Software\\Microsoft\\Windows\\CurrentVersion";

// The registry key of a profile section, under the current user.
std::string profile_key(const char *section) {
    CMerowndApp *app = CMerowndApp::instance();
    const std::string company = app ? app->registry_key : std::string();
    const std::string product = app ? app->profile_name : std::string();
    return "Software\\" + company + "\\" + product + "\\" + KelOUT(section);
}

Symbol *folder_answer(const std::string &folder) {
    return make_char(convert_input_text(folder.c_str()));
}

// The path of a special folder of the file system; each has one.
Symbol *special_folder_answer(int csidl) {
    std::string folder;
    SpecialFolderPath(csidl, folder);
    return folder_answer(folder);
}

std::string lower_case(std::string text) {
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

constexpr std::size_t SYSTEM_FOLDER_LENGTH = 1024;

// The folder of the C library this program runs on: where the system's own libraries live.
std::string system_folder() {
    Dl_info library{};
    if (!::dladdr(reinterpret_cast<void *>(&::gnu_get_libc_version), &library) ||
        !library.dli_fname)
        return "";
    const std::string path = library.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash).substr(0, SYSTEM_FOLDER_LENGTH);
}

Symbol *browser_bar_command(CMeroMDIFrame *frame, const char *command) {
    if (std::strcmp(command, "show") == 0) return logical_answer(frame->ShowBrowserBar(true));
    if (std::strcmp(command, "hide") == 0 || std::strcmp(command, "close") == 0) {
        frame->ShowBrowserBar(false);
        return YESSYM;
    }
    if (std::strcmp(command, "import") == 0 || std::strcmp(command, "camera") == 0) return YESSYM;
    if (std::strcmp(command, "is_visible") == 0) return logical_answer(frame->HasBrowserBar());
    struct Switch {
        const char *command;
        bool tooltip;
        int value;
    };
    const Switch switches[] = {{"tooltip yes", true, 1},
                               {"tooltip no", true, 0},
                               {"monitor_drive yes", false, 1},
                               {"monitor_drive no", false, 0}};
    for (const Switch &s : switches) {
        if (std::strcmp(command, s.command) != 0) continue;
        if (!frame->HasBrowserBar()) return NOSYM;
        if (s.tooltip)
            frame->BrowserAction(s.value);
        else
            frame->SetBrowserOption(s.value);
        return YESSYM;
    }
    return MUSYM; // "favorite" and every unknown command
}

// The program's own path, lower-cased, split into its folder and its file name.
bool program_path_parts(std::string &folder, std::string &name) {
    const std::string path = lower_case(QCoreApplication::applicationFilePath().toStdString());
    const std::size_t cut = path.find_last_of("/:");
    if (path.empty() || cut == std::string::npos) return false;
    folder = path.substr(0, cut);
    name = path.substr(cut + 1);
    return true;
}

void add_folder_value(Symbol *answer, const char *slot, const std::string &text) {
    def_slot(answer, slot, make_constant(TYPE_CHAR, 0, 0, convert_input_text(text.c_str())), YESSYM,
             MUSYM);
}

Symbol *update_info(Symbol *value) {
    std::string folder, name;
    if (!program_path_parts(folder, name)) return MUSYM;
    Symbol *answer = make_char("");
    add_folder_value(answer, "name", name);
    add_folder_value(answer, "folder", folder);
    std::string common;
    if (registry_read_string(RegistryRoot::local_machine, WINDOWS_VERSION_KEY, "CommonFilesDir",
                             common))
        add_folder_value(answer, "common", lower_case(common + "/" + MAKER_WORD));
    std::string paths;
    if (value != NOSYM &&
        registry_read_string(RegistryRoot::local_machine,
                             std::string(WINDOWS_VERSION_KEY) + "\\App Paths\\" + name, "Path",
                             paths)) {
        paths = lower_case(paths);
        std::size_t start = 0;
        while (start <= paths.size()) {
            std::size_t end = paths.find(';', start);
            if (end == std::string::npos) end = paths.size();
            if (end > start) add_folder_value(answer, "folder", paths.substr(start, end - start));
            start = end + 1;
        }
    }
    return answer;
}

} // namespace

bool SplitRegistryPath(const std::string &path, std::string &key, std::string &value) {
    const std::size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos) return false;
    key = path.substr(0, cut);
    value = path.substr(cut + 1);
    return true;
}

Symbol *bi_MeroExplorer(Symbol *command, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    const char *text = text_argument(command);
    if (!w || !text) return MUSYM;
    auto *frame = dynamic_cast<CMeroMDIFrame *>(w->frame);
    if (!frame) return NOSYM;
    return browser_bar_command(frame, text);
}

Symbol *bi_meroSetRegKey(Symbol *product, Symbol *company) {
    const char *c = text_argument(company), *p = text_argument(product);
    CMerowndApp *app = CMerowndApp::instance();
    if (!c || !p || !app) return MUSYM;
    app->SetRegistryKeys(KelOUT(c), KelOUT(p));
    return YESSYM;
}

Symbol *bi_meroUnsetRegKey() {
    if (CMerowndApp *app = CMerowndApp::instance()) app->RestoreRegistryKeys();
    return YESSYM;
}

Symbol *bi_meroSetRegVal(Symbol *value, Symbol *entry, Symbol *section) {
    const char *s = text_argument(section), *e = text_argument(entry);
    if (!s || !e) return MUSYM;
    const std::string key = profile_key(s), name = KelOUT(e);
    if (value_type(value) == TYPE_INT)
        return logical_answer(registry_write_dword(RegistryRoot::current_user, key, name,
                                                   std::uint32_t(value_int(value))));
    if (const char *text = text_argument(value))
        return logical_answer(
            registry_write_string(RegistryRoot::current_user, key, name, KelOUT(text)));
    return MUSYM;
}

Symbol *bi_meroGetRegVal(Symbol *fallback, Symbol *entry, Symbol *section) {
    const char *s = text_argument(section), *e = text_argument(entry);
    if (!s || !e) return MUSYM;
    const std::string key = profile_key(s), name = KelOUT(e);
    if (value_type(fallback) == TYPE_INT) {
        std::uint32_t number = 0;
        if (!registry_read_dword(RegistryRoot::current_user, key, name, number))
            return make_int(value_int(fallback));
        return make_int(std::int32_t(number));
    }
    const char *text = text_argument(fallback);
    if (!text) return MUSYM;
    std::string stored;
    if (!registry_read_string(RegistryRoot::current_user, key, name, stored))
        return make_char(text);
    return make_char(convert_input_text(stored.c_str()));
}

Symbol *bi_meroReadRegistryString(Symbol *path, Symbol *root) {
    const char *text = text_argument(path);
    if (value_type(root) != TYPE_INT || !text) return MUSYM;
    RegistryRoot predefined;
    std::string key, name, data;
    if (!registry_root_from_number(value_int(root), predefined) ||
        !SplitRegistryPath(KelOUT(text), key, name) ||
        !registry_read_string(predefined, key, name, data))
        return NOSYM;
    // The data is read as a zero-terminated text.
    return make_constant(TYPE_CHAR, 0, 0, convert_input_text(data.c_str()));
}

Symbol *bi_wait_cursor(Symbol *flag) {
    if (!flag || !(flag->flags & FLAG_LOGICAL)) return MUSYM;
    if (is_logical_word(flag, "yes"))
        BeginWaitCursor();
    else
        EndWaitCursor();
    return YESSYM;
}

Symbol *bi_meroGetSystemFolder() {
    return folder_answer(system_folder());
}

Symbol *bi_meroGetFavoritesFolder() {
    std::string folder;
    if (!registry_read_string(
            RegistryRoot::current_user,
            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Favorites",
            folder))
        return MUSYM;
    return folder_answer(folder);
}

Symbol *bi_meroGetDrives() {
    std::string list;
    for (const DriveRecord &d : MountedDrives())
        if (d.type == DRIVE_FIXED || d.type == DRIVE_REMOTE) list += d.root + "\r\n";
    return make_text(convert_input_text(list.c_str()));
}

Symbol *bi_meroGetDriveList(Symbol *format) {
    if (value_type(format) != TYPE_CHAR) return MUSYM;
    const char *text = value_text(format);
    if (!text) return MUSYM;
    const std::string pattern = KelOUT(text);
    std::string list;
    for (const DriveRecord &d : MountedDrives())
        list += ExpandDriveFormat(pattern, d) + "\r\n";
    return make_text(convert_input_text(list.c_str()));
}

Symbol *bi_meroGetMyPicturePath() {
    return special_folder_answer(CSIDL_MYPICTURES);
}

Symbol *bi_meroGetMyMusicPath() {
    return special_folder_answer(CSIDL_MYMUSIC);
}

Symbol *bi_meroGetMyDocumentsPath() {
    return folder_answer(documents_folder());
}

Symbol *bi_meroGetAppDataPath() {
    return folder_answer(app_data_folder());
}

Symbol *bi_meroGetCommonAppDataPath() {
    return special_folder_answer(CSIDL_COMMON_APPDATA);
}

Symbol *bi_meroGetBrowserFavPath() {
    return folder_answer(app_data_folder() + "/" + MAKER_WORD + "/Tessary/Favorites/");
}

Symbol *bi_w_autoupdate(Symbol *value, Symbol *command) {
    if (value_type(command) != TYPE_CHAR) return NOSYM;
    const char *word = value_text(command);
    if (!word) return NOSYM;
    if (std::strcmp(word, "info") == 0) return update_info(value);
    // Programs here carry no version resource.
    if (std::strcmp(word, "version") == 0) return MUSYM;
    if (std::strcmp(word, "ask") == 0) {
        const char *text = value_type(value) == TYPE_CHAR ? value_text(value) : nullptr;
        if (!text) return NOSYM;
        return logical_answer(registry_write_string(RegistryRoot::current_user, UPDATE_SETTINGS_KEY,
                                                    "ask", KelOUT(text)));
    }
    return NOSYM;
}
