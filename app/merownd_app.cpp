// Start-up of the application object, step by step in the order the rest of the program
// relies on. Steps of the classic platform with nothing to do here (common controls, COM,
// the 16-bit variants) are left out; their stand-ins are named where they happen.
#include "app/merownd_app.h"

#include "app/console_view.h"
#include "app/id_pools.h"
#include "app/language_choice.h"
#include "app/named_knowledge_base.h"
#include "app/scheduler_calls.h"
#include "app/sdi_frame.h"
#include "app/start_script.h"
#include "app/startup_logo.h"
#include "engine/init.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/uint.h"
#include "engine/xtmain.h"
#include "platform/base/ordinal_export.h"
#include "platform/base/program_folder.h"
#include "platform/base/registry.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/gui_platform.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/system_tables.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <sys/stat.h>

std::int32_t OsVersionClass = OS_CLASS_BASIC;
std::int32_t SystemLanguage = 0;
std::int32_t QuitFlag = 0;

namespace {

CMerowndApp *the_app = nullptr;

constexpr const char *PROGRAM_NAME = "tessary";
constexpr const char *APPLICATION_KB = "zarnKB";
constexpr const char *MAKER_KEY = "Kolbrecht";
constexpr const char *PRODUCT_NAME = "Tessary";
constexpr const char *CLIPBOARD_FORMAT_NAME = "MEROCLIP";
constexpr const char *HELP_FILE = "vazid32.hlp";
constexpr const char *TIMER_LIBRARY = "libtimer.so";
constexpr std::uint32_t MISSING_TEXTS_STRING = 32769;
constexpr std::uint32_t DEFAULT_SYSTEM_FONT_TEXT = 41567;
constexpr int RECENT_FILE_COUNT = 4;

// The texts start-up takes from the interface pack: field type names, OLE and record
// messages, the window menu's name, the file filter and the default fonts.
constexpr std::uint32_t localized_text_ids[] = {
    41509, 41510, 41511, 41512, 41513, 41514, 41515, 41516, 41517, 41518, 41519, 41520,
    41521, 41522, 41523, 41524, 41525, 41526, 41527, 41528, 41529, 41530, 41531, 41532,
    41533, 41534, 41535, 41536, 41537, 41538, 41539, 41540, 41541, 41542, 41546, 41547,
    41548, 41549, 41550, 41551, 41552, 41565, 41566, 41567, 61514, 61517, 61515, 61516};
static_assert(std::size(localized_text_ids) == 48);

// The bitmaps the windows share: check marks, arrows and markers of the interface pack.
constexpr std::uint32_t shared_bitmap_ids[] = {106, 108, 129, 266, 128, 264};

bool file_exists(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string registry_folder(const std::string &company, const std::string &product) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/" + company + "/" + product;
}

} // namespace

CMerowndApp::CMerowndApp(Options options) : options_(std::move(options)) {
    if (!the_app) the_app = this; // one application object per process
    ResetIdPools();
    engine_attach_memory();
    if (options_.program_folder.empty()) options_.program_folder = program_folder();
    if (options_.language_module.empty()) options_.language_module = LANGUAGE_MODULE;
}

CMerowndApp::~CMerowndApp() {
    ResetIdPools();
    engine_detach_memory();
    if (the_app == this) the_app = nullptr;
}

CMerowndApp *CMerowndApp::instance() {
    return the_app;
}

BOOL CMerowndApp::InitInstance() {
    OsVersionClass = os_version_class();
    if (!single_instance.Create(PROGRAM_NAME, options_.instance_folder)) {
        std::fputs("tessary: the program already runs on this display; its window was asked to "
                   "come forward\n",
                   stderr);
        return false;
    }
    SetRegistryKeys(MAKER_KEY, PRODUCT_NAME);
    if (!ChooseLanguage()) return false;
    LoadLocalizedTexts();
    // The clipboard formats and the registered messages share one table of names.
    clipboard_format = std::uint16_t(RegisterWindowMessage(CLIPBOARD_FORMAT_NAME));
    clipboard_mime_type = QStringLiteral("application/x-tessary-") + CLIPBOARD_FORMAT_NAME;
    for (int i = 1; i <= RECENT_FILE_COUNT; ++i) {
        std::string file;
        if (registry_read_string(RegistryRoot::current_user,
                                 "Software\\" + registry_key + "\\" + profile_name +
                                     "\\Recent File List",
                                 "File" + std::to_string(i), file))
            recent_files.push_back(file);
    }
    help_path = options_.program_folder + "/" + HELP_FILE;
    if (!std::ifstream(help_path)) help_path = HELP_FILE;
    for (std::uint32_t id : shared_bitmap_ids)
        shared_bitmaps[id] =
            load_resource_image(options_.language_module, ResourceKind::bitmap, id);
    ResetIdPools();
    if (!StartEngine()) return false;
    if (!RunApplicationKnowledgeBase()) return false;
    LoadTimerLibrary();
    set_Dateodefi();
    set_Datord();
    single_instance.SetMainWindow(main_window);
    return true;
}

void CMerowndApp::ShowStartError(const QString &text) {
    start_error_ = true;
    CloseStartupLogo();
    MessageBox(0, text.toUtf8().constData(), PRODUCT_NAME, MB_OK | MB_ICONSTOP);
}

bool CMerowndApp::ChooseLanguage() {
    SystemLanguage = user_interface_language() & 0x3FF;
    engine_set_system_language(SystemLanguage);
    init_gui_platform(SystemLanguage);
    program_resource_module = std::string(PROGRAM_MODULE);
    std::optional<std::string_view> language =
        choose_resource_language(options_.language_module, SystemLanguage);
    if (!language) {
        ShowStartError(load_resource_string(PROGRAM_MODULE, MISSING_TEXTS_STRING)
                           .value_or(QStringLiteral("zarnRes dll missing")));
        return false;
    }
    resource_library = std::string(*language);
    set_resource_language(*language);
    return true;
}

void CMerowndApp::LoadLocalizedTexts() {
    for (std::uint32_t id : localized_text_ids)
        localized_texts_[id] =
            qstring_to_ansi(load_resource_string(options_.language_module, id).value_or(QString()));
}

const std::string &CMerowndApp::LocalizedText(std::uint32_t id) const {
    static const std::string none;
    auto found = localized_texts_.find(id);
    return found == localized_texts_.end() ? none : found->second;
}

bool CMerowndApp::StartEngine() {
    char name[] = "tessary";
    char *argv[] = {name, nullptr};
    set_console_output_hook(post_console_output);
    set_console_pump(pump_until_console_line);
    // Without its message file the engine has no kernel symbols and no texts to report
    // errors with; going on would fail at the first script.
    if (!start_script_engine(1, argv)) {
        ShowStartError(QStringLiteral(
            "The engine's message file ZARN_RES. could not be opened, so the program cannot "
            "start. It is looked for beside the program, or where the environment variable "
            "ZARN_RES. (the file's full path) or MERO_ENV (a folder holding etc/zarn_res) "
            "points."));
        return false;
    }
    engine_started_ = true;
    if (options_.register_builtins) options_.register_builtins();
    Symbol *font = find_variable("DEFSYSTEMFONT");
    if (value_type(font) == 0 || font->kind == KIND_UNDEFINED)
        set_variable("DEFSYSTEMFONT", TYPE_CHAR, 0, 0,
                     LocalizedText(DEFAULT_SYSTEM_FONT_TEXT).c_str());
    engine_run_startup_input(1, argv);
    return true;
}

void RunStartScript(const std::string &kb_name) {
    if (path_fits_script_text(kb_name)) {
        RunScriptText(start_script_text(kb_name).c_str(), 0);
        return;
    }
    // A path the script text cannot carry opens through the engine's interface; the rest of
    // the script stays as it is.
    open_knowledge_base(kb_name.c_str());
    RunScriptText(start_script_text_without_kb().c_str(), 0);
}

bool CMerowndApp::RunApplicationKnowledgeBase() {
    const CommandLine &line = options_.command_line;
    std::string kb_name =
        line.kb_name.empty() ? options_.program_folder + "/" + APPLICATION_KB : line.kb_name;
    // Only the default base may be missing quietly; a base the user named must be there.
    if (!line.kb_name.empty()) {
        std::string problem = named_knowledge_base_problem(kb_name);
        if (!problem.empty()) {
            std::fprintf(stderr, "tessary: --kb %s: %s\n", kb_name.c_str(), problem.c_str());
            start_error_ = true;
            return false;
        }
    }
    if (!line.debug && !file_exists(kb_name + ".dta")) return false;
    RunStartScript(kb_name);
    bool has_startup = value_type(find_variable("startup")) == KIND_FUNCTION;
    if (!line.debug && !has_startup) return false;
    if (has_startup) RunScriptText("startup", 0);
    if (line.debug) {
        CreateSDIFrame(1);
        show_console_prompt(); // the console asks for a statement as soon as it opens
    }
    return true;
}

void CMerowndApp::LoadTimerLibrary() {
    std::string path = options_.program_folder + "/" + TIMER_LIBRARY;
    timer_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!timer_library) return;
    // The canvas views and the window commands drive schedules through its exports, bound by
    // ordinal.
    using Table = const OrdinalExport *(*)(std::uint32_t *);
    auto table = reinterpret_cast<Table>(dlsym(timer_library, "timer_ordinal_table"));
    std::uint32_t count = 0;
    const OrdinalExport *exports = table ? table(&count) : nullptr;
    BindSchedulerCalls(exports, count);
}

void CMerowndApp::SetRegistryKeys(const std::string &company, const std::string &product) {
    saved_registry_key = registry_key;
    saved_profile_name = profile_name;
    registry_key = company;
    profile_name = product;
    platform_set_registry_folder(registry_folder(company, product));
}

void CMerowndApp::RestoreRegistryKeys() {
    registry_key = saved_registry_key;
    profile_name = saved_profile_name;
    platform_set_registry_folder(registry_folder(registry_key, profile_name));
}

int CMerowndApp::Run() {
    if (!InitInstance() || !main_window) {
        // Start-up ended, or left no window that could end the message loop.
        ExitInstance();
        return start_error_ ? 1 : 0;
    }
    set_idle_handler([](long count) { return the_app && the_app->OnIdle(count); });
    run_application_loop();
    set_idle_handler(nullptr);
    return ExitInstance();
}
