// The application object: start-up prepares the process and the engine and hands control to
// the application knowledge base's start procedure; idle processing carries out deferred
// closes, deletions, redraws and a requested quit; exit releases what start-up made.
#pragma once

#include "app/command_line.h"
#include "platform/gui/single_instance.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using BOOL = int;
class CMerowndDoc;
class CMeroSDIFrame;
struct CPR_WIN;

// Process-wide values many parts of the program read.
extern std::int32_t OsVersionClass;
extern std::int32_t SystemLanguage;
// Set by the quit built-in and by closing the main frame or the console; never cleared.
extern std::int32_t QuitFlag;

class CMerowndApp {
public:
    // What start-up takes from outside: the command line, and the places it looks in, which
    // tests point at fixtures.
    struct Options {
        CommandLine command_line;
        std::string program_folder;  // where the knowledge base and the libraries sit
        QString instance_folder;     // the single-instance lock; the runtime folder when empty
        std::string language_module; // the pack of interface texts
        // The built-in library's part: binding its built-ins once the engine has started,
        // and the redraw of queued charts at idle time. A shell without it runs scripts
        // with the engine's built-ins only.
        void (*register_builtins)() = nullptr;
        void (*refresh_charts)() = nullptr;
        // The canvas's part: deleting the groups left without enough members.
        void (*purge_deleted_groups)() = nullptr;
    };

    explicit CMerowndApp(Options options);
    ~CMerowndApp();
    CMerowndApp(const CMerowndApp &) = delete;
    CMerowndApp &operator=(const CMerowndApp &) = delete;

    static CMerowndApp *instance();

    BOOL InitInstance();
    bool OnIdle(long count);
    int ExitInstance();
    // Start-up, the message loop while start-up succeeded, exit; the process's exit status.
    int Run();

    void SetRegistryKeys(const std::string &company, const std::string &product);
    void RestoreRegistryKeys();
    std::uint16_t GetClipboardFormat() const { return clipboard_format; }
    QWidget *GetMediaBrowser() const { return media_browser; }
    void SetMediaBrowser(QWidget *browser) { media_browser = browser; }
    const std::string &HelpPath() const { return help_path; }

    // Deferred deletion: the object is deleted at the next idle time.
    void DeferDelete(QObject *object, int list = 0);
    void DeferredDelete();
    // A frame that is going away is no longer the SDI frame or the main window.
    void ForgetFrame(QWidget *frame);

    // The localized text of an id loaded at start-up, in the engine's code page; "" when
    // the id is not one of them.
    const std::string &LocalizedText(std::uint32_t id) const;

    // The members, in the order the rest of the program knows them.
    std::string saved_registry_key;
    std::string saved_profile_name;
    std::string program_resource_module;
    std::int32_t saved_wait_cursor_count = 0;
    QPointer<QWidget> media_browser;
    CSingleInstance single_instance;
    std::string resource_library; // the language folder of the interface texts in use
    CMerowndDoc *console_document = nullptr;
    CMerowndDoc *document_being_created = nullptr;
    // The current event window and the close-pending flag are the window layer's
    // CurrentMessageWindow and WindowClosePending.
    std::int32_t purge_pending = 0;
    std::int32_t delete_pending = 0;
    std::vector<QPointer<QObject>> deferred_deletions[2];
    QWidget *print_preview_frame = nullptr;
    std::int32_t printer_changed = 0;
    CMeroSDIFrame *sdi_frame = nullptr;
    void *timer_library = nullptr;
    QPointer<QWidget> active_field_control;
    std::uint16_t clipboard_format = 0;
    QString clipboard_mime_type;

    // The framework's members the start-up and the frames set.
    QWidget *main_window = nullptr;
    std::string registry_key;
    std::string profile_name;
    std::string help_path;
    std::vector<std::string> recent_files;
    std::map<std::uint32_t, QImage> shared_bitmaps;

private:
    void ShowStartError(const QString &text);
    bool ChooseLanguage();
    void LoadLocalizedTexts();
    bool StartEngine();
    bool RunApplicationKnowledgeBase();
    void LoadTimerLibrary();
    void RunQuitPasses();

    Options options_;
    std::map<std::uint32_t, std::string> localized_texts_;
    bool engine_started_ = false;
    bool start_error_ = false; // start-up stopped after telling the user why
};

// The start script and "startup" run through the script runner.
void RunStartScript(const std::string &kb_name);
