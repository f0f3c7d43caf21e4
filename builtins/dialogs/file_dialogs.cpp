// The file dialog built-ins: "SelectFile", "SelectFilePrev", "SelectFilesPrev", "SaveFile",
// "SelectDirectory" and "meroOpenFile". Paths are handed to the dialog as they are; the
// process's current folder stays as it was.
#include "builtins/builtin_arguments.h"
#include "builtins/dialog_owner.h"
#include "builtins/dialogs/common_dialog_builtins.h"
#include "builtins/dialogs/file_dialog_state.h"
#include "builtins/dialogs/preview_pane.h"

#include "app/merownd_app.h"
#include "app/windows/window_list.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/window_handles.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <memory>

#include <string>

namespace {

constexpr std::uint32_t DEFAULT_FILTER_TEXT = 41551;

// A text as it leaves the engine for the dialog.
QString outgoing(const char *text) {
    // A null text becomes an empty string, so callers can pass on a missing slot unchecked.
    return text ? ansi_to_qstring(KelOUT(text)) : QString();
}

// A path from the dialog as a char value of the engine; NOSYM when empty.
Symbol *incoming(const QString &path) {
    if (path.isEmpty()) return NOSYM;
    return make_char(convert_input_text(qstring_to_ansi(path).c_str()));
}

bool names_link_files(const QString &filter) {
    // Only these two spellings are found; a filter with ".Url" does not count.
    return filter.contains(QStringLiteral(".url")) || filter.contains(QStringLiteral(".URL"));
}

// What the plain file dialogs do as the user works: the filter pair of the initial name
// first, the first pattern in the name box without one, the typed name's extension
// following the pair picked.
void follow_filter(FileDialogRequest &request, const FileDialogState &state) {
    if (state.filter.isEmpty()) return;
    if (!state.initial_file.isEmpty())
        request.filter_index = FilterPairForName(state.filter, state.initial_file);
    else
        request.file_name = FirstFilterPattern(state.filter);
    // The handler keeps its own copy of the filter, so it does not depend on the shared state,
    // which is cleared once the dialog has closed.
    const QString filter = state.filter;
    request.filter_selected = [filter](int pair, const QString &typed) {
        // Without a valid pair number there is no pattern to follow, and the answer is an empty
        // string.
        return pair >= 1 ? NameForFilter(filter, pair, typed) : QString();
    };
}

// The path the procedure is asked about: the folder joined in front unless the path holds it.
QString joined_path(const QString &folder, const QString &path) {
    // Folder "/docs" and path "a.txt" give "/docs/a.txt"; path "/docs/a.txt" already holds the
    // folder and comes back unchanged. The slash is added only when the folder does not end in
    // one.
    if (path.contains(folder, Qt::CaseInsensitive)) return path;
    return folder.endsWith(u'/') ? folder + path : folder + u'/' + path;
}

// Asks the script procedure about the chosen path; its "no" refuses the choice.
bool procedure_accepts(Symbol *procedure, const QString &path) {
    Symbol *answer = CallScriptProcedure(1, procedure, incoming(path));
    // The answer is judged before it is released, because a temporary value is gone after
    // free_value. Anything but a "no" accepts the path.
    const bool refused = is_no_answer(answer);
    if (answer && answer->storage == STORAGE_TEMPORARY) free_value(answer);
    return !refused;
}

QString existing_or_current(const QString &folder) {
    // An empty or missing folder falls back to the process's current one, so the dialog is given a
    // starting place either way.
    return !folder.isEmpty() && QFileInfo::exists(folder) ? folder : QDir::currentPath();
}

// The preview column beside the file list; the selection moving shows its file there.
void add_preview_pane(FileDialogRequest &request) {
    // Both handlers share this one pointer: the first fills it when the dialog asks for its side
    // panel, the second reads it as the selection moves. The QPointer turns null when the pane is
    // destroyed, so a late selection change does not touch a dead widget.
    auto pane = std::make_shared<QPointer<PreviewPane>>();
    request.side_panel = [pane](QWidget *dialog) {
        auto *made = new PreviewPane(true, dialog);
        *pane = made;
        return made;
    };
    request.current_changed = [pane](const QString &current) {
        if (*pane) (*pane)->ShowPreview(current);
        return QString();
    };
}

// The common path of the open, preview and save built-ins: check the arguments, fill the shared
// state, build the request, run the dialog and turn its paths into an engine value. The flags
// choose between opening and saving, one file or several, and a preview column.
Symbol *run_file_dialog_builtin(bool open, Symbol *filter, Symbol *path, Symbol *title,
                                Symbol *window, bool multiple, bool preview) {
    FileDialogState &state = TheFileDialogState();
    // Cleared before the arguments are checked, so a refused call leaves no filter or name from an
    // earlier dialog behind.
    state.filter.clear();
    state.initial_file.clear();
    const char *filter_text = text_argument(filter);
    const char *path_text = text_argument(path);
    const char *title_text = text_argument(title);
    CPR_WIN *record = window ? FindWindowRecord(window) : nullptr;
    // The window must have a record here; a window value that is not found is refused instead of
    // falling back to the main window.
    if (!filter_text || !path_text || !title_text || !record) return NOSYM;
    if (state.first_use) {
        state.last_folder = QStringLiteral(".");
        state.first_use = false;
    }
    state.initial_file = outgoing(path_text);
    state.filter = outgoing(filter_text);

    QString default_folder;
    if (!open) default_folder = state.initial_file.left(state.initial_file.lastIndexOf(u'/'));
    // The folder of the last completed dialog is the fallback. A value starting with "." stands
    // for no remembered folder, and a single character such as "/" is not used either.
    if (default_folder.isEmpty() && !state.last_folder.startsWith(u'.') &&
        state.last_folder.size() > 1)
        default_folder = state.last_folder;

    FileDialogRequest request;
    request.save = !open;
    request.title = outgoing(title_text);
    request.filter = state.filter;
    request.file_name = state.initial_file;
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // Opening demands a file and path that exist; saving must accept a new name, so it goes
    // without these two flags.
    if (open) request.flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (names_link_files(state.filter)) request.flags |= OFN_NODEREFERENCELINKS;
    if (multiple) request.flags |= OFN_ALLOWMULTISELECT;
    QString initial_folder = default_folder;
    // A path from the script decides the starting folder in place of the remembered one; the
    // branches below sort out what kind of path it is.
    if (!state.initial_file.isEmpty()) {
        if (QDir::currentPath().contains(state.initial_file)) {
            // The text is part of the current folder's own path, so the folder is left empty and
            // existing_or_current supplies the current one.
            initial_folder.clear();
        } else if (state.initial_file.contains(u'*')) {
            const qsizetype slash = state.initial_file.lastIndexOf(u'/');
            initial_folder = slash < 0 ? QString() : state.initial_file.left(slash);
            request.file_name = state.initial_file.mid(slash + 1);
        } else {
            // The whole path is offered as the folder; if nothing exists there, the call below
            // puts the current folder in its place.
            initial_folder = state.initial_file;
        }
    }
    request.folder = existing_or_current(initial_folder);
    // Must come after the state and the file name are set: it reads both state texts and, without
    // an initial name, overwrites the request's file name with the first pattern.
    follow_filter(request, state);
    if (preview) add_preview_pane(request);

    QWidget *owner = DialogOwner(record);
    request.owner = handle_of(owner);
    FileDialogAnswer answer;
    const bool chosen = run_file_dialog(request, answer);
    state.filter.clear();
    state.initial_file.clear();
    if (!chosen) return NOSYM;
    // Updated only after a choice, so a cancelled dialog keeps the folder remembered before. An
    // answer without a folder goes back to ".".
    state.last_folder = answer.folder.isEmpty() ? QStringLiteral(".") : answer.folder;
    if (!multiple) return incoming(answer.paths.empty() ? QString() : answer.paths.front());
    // Several files become one text, each path in quotes and followed by a space, so names
    // containing spaces can still be told apart. With no paths the text is empty and the answer is
    // NOSYM.
    QString list;
    for (const QString &file : answer.paths)
        list += u'"' + file + QStringLiteral("\" ");
    return incoming(list);
}

} // namespace

Symbol *bi_SelectFile(Symbol *filter, Symbol *path, Symbol *title, Symbol *window) {
    return run_file_dialog_builtin(true, filter, path, title, window, false, false);
}

Symbol *bi_SelectFilePrev(Symbol *filter, Symbol *path, Symbol *title, Symbol *window) {
    return run_file_dialog_builtin(true, filter, path, title, window, false, true);
}

Symbol *bi_SelectFilesPrev(Symbol *filter, Symbol *path, Symbol *title, Symbol *window) {
    return run_file_dialog_builtin(true, filter, path, title, window, true, true);
}

Symbol *bi_SaveFile(Symbol *filter, Symbol *path, Symbol *title, Symbol *window) {
    return run_file_dialog_builtin(false, filter, path, title, window, false, false);
}

// Picks a folder through the file dialog: the name box holds a wildcard, and the folder is taken
// from the path that comes back.
Symbol *bi_SelectDirectory(Symbol *filter, Symbol *folder, Symbol *title, Symbol *window) {
    FileDialogState &state = TheFileDialogState();
    const char *filter_text = text_argument(filter);
    const char *folder_text = text_argument(folder);
    const char *title_text = text_argument(title);
    // Only a missing window value is refused. One without a record goes on, and DialogOwner then
    // gives the main window.
    if (!window || !filter_text || !folder_text || !title_text) return NOSYM;
    if (state.first_use) state.last_folder = QStringLiteral(".");
    QString filter_string = outgoing(filter_text);
    // An empty filter is replaced by the program's localized text, or by the English one when
    // there is no application object or no such text.
    if (filter_string.isEmpty()) {
        const CMerowndApp *app = CMerowndApp::instance();
        const std::string localized = app ? app->LocalizedText(DEFAULT_FILTER_TEXT) : "";
        filter_string = localized.empty() ? QStringLiteral("All Files(*.*)|*.*||")
                                          : ansi_to_qstring(KelOUT(localized.c_str()));
    }
    FileDialogRequest request;
    request.title = outgoing(title_text);
    // An empty folder argument means the folder remembered from the last dialog; either is
    // replaced by the current folder if it does not exist.
    request.folder = existing_or_current(*folder_text ? outgoing(folder_text) : state.last_folder);
    request.filter = filter_string;
    request.file_name = FirstFilterPattern(filter_string);
    request.flags = OFN_NOVALIDATE | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // Files are shown but not chosen: selecting one puts the wildcard back.
    request.current_changed = [](const QString &) { return QStringLiteral("*.*"); };
    state.chosen_folder.clear();
    QWidget *owner = DialogOwner(FindWindowRecord(window));
    request.owner = handle_of(owner);
    FileDialogAnswer answer;
    const bool chosen = run_file_dialog(request, answer);
    if (!chosen) return NOSYM;
    const QString picked = answer.paths.empty() ? QString() : answer.paths.front();
    state.chosen_folder = QFileInfo(picked).isDir() ? picked : FolderOfChosenPath(picked);
    state.last_folder = answer.folder.isEmpty() ? QStringLiteral(".") : answer.folder;
    return incoming(state.chosen_folder);
}

// Runs an open or save dialog described by the slots of one options value, with an optional script
// procedure that can refuse the chosen path.
Symbol *bi_meroOpenFile(Symbol *options, Symbol *window) {
    FileDialogState &state = TheFileDialogState();
    // Reset before the first return, so that a procedure or text from an earlier call cannot carry
    // over.
    state.procedure = nullptr;
    state.filter.clear();
    state.initial_file.clear();
    if (!window) return NOSYM;
    if (state.first_use) state.last_folder = QStringLiteral(".");
    auto slot = [options](const char *name) { return KelGetAttr(options, name); };
    auto slot_is_yes = [&](const char *name) { return is_logical_word(slot(name), "yes"); };
    auto slot_is_absent = [&](const char *name) { return is_no_value(slot(name)); };

    FileDialogRequest request;
    request.title = outgoing(plain_text_argument(slot("title")));
    request.save = text_is(slot("mode"), "save");
    if (const char *name = plain_text_argument(slot("func")); name && *name) {
        // The name is taken up only if it is a function whose source can be loaded. Otherwise the
        // procedure stays null and the dialog runs without a check.
        Symbol *function = find_variable(name);
        if (function && function != nil_symbol() && function->kind == KIND_FUNCTION &&
            ensure_source_loaded(function))
            state.procedure = function;
    }
    // The initial folder is handed over as the script wrote it.
    const char *initial_directory = plain_text_argument(slot("initial_directory"));
    request.folder =
        existing_or_current(ansi_to_qstring(initial_directory ? initial_directory : ""));
    state.initial_file = outgoing(plain_text_argument(slot("initial_file")));
    state.filter = outgoing(plain_text_argument(slot("filters")));
    request.filter = state.filter;
    request.file_name = state.initial_file;
    if (slot_is_yes("multiselect")) request.flags |= OFN_ALLOWMULTISELECT;
    if (slot_is_yes("novalidate")) request.flags |= OFN_NOVALIDATE;
    if (slot_is_yes("file_must_exist")) request.flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    // This option and the overwrite prompt are on unless the script says otherwise: a missing slot
    // counts like "yes". The options above need an explicit "yes".
    if (slot_is_yes("hide_readonly") || slot_is_absent("hide_readonly"))
        request.flags |= OFN_HIDEREADONLY;
    if (slot_is_yes("already_exists_prompt") || slot_is_absent("already_exists_prompt"))
        request.flags |= OFN_OVERWRITEPROMPT;
    // The flag is set unless the slot holds YESSYM itself, so a missing slot leaves links
    // unresolved.
    if (slot("delink") != YESSYM) request.flags |= OFN_NODEREFERENCELINKS;
    follow_filter(request, state);
    // The handler captures the pointer itself, not the shared state, and is installed only when a
    // procedure was found.
    if (Symbol *procedure = state.procedure) {
        request.accept_check = [procedure](const QString &path) {
            return procedure_accepts(procedure, path);
        };
    }
    QWidget *owner = DialogOwner(FindWindowRecord(window));
    request.owner = handle_of(owner);
    FileDialogAnswer answer;
    const bool chosen = run_file_dialog(request, answer);
    // The procedure belongs to this dialog only: no later dialog asks it.
    state.procedure = nullptr;
    state.filter.clear();
    state.initial_file.clear();
    if (!chosen || answer.paths.empty()) return NOSYM;
    // With several files chosen only their folder is answered: for two files in "/docs" the path
    // is "/docs", which joined_path returns unchanged.
    const QString path = answer.paths.size() > 1 ? answer.folder : answer.paths.front();
    return incoming(answer.folder.isEmpty() ? path : joined_path(answer.folder, path));
}
