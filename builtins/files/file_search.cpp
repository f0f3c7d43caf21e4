// "find_file": a walk of a folder tree that calls a script function with the full path of
// every plain file matching the pattern. The function's "no" ends the walk, its "unknown"
// leaves the rest of the folder it is in; Escape typed meanwhile ends it too, while every
// other key the user types still reaches its window.
#include "builtins/files/file_listing.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "platform/gui/message_loop.h"

#include <QApplication>
#include <QKeyEvent>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Takes the Escape key from the application's input while a search runs.
class EscapeWatch : public QObject {
public:
    EscapeWatch() {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            qApp->installEventFilter(this);
    }
    ~EscapeWatch() override {
        if (QCoreApplication::instance()) qApp->removeEventFilter(this);
    }
    // Lets what is queued be delivered; true once Escape was typed.
    bool escape_typed() {
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) pump_pending_messages();
        return typed_;
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        if (static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape) return false;
        if (e->type() == QEvent::KeyPress) typed_ = true;
        return true;
    }

private:
    bool typed_ = false;
};

struct FileSearchState {
    int depth = 0;
    bool stop = false;
    std::string pattern;
    Symbol *function = nullptr;
    EscapeWatch escape;
};

bool searchable(const fs::directory_entry &entry, std::error_code &error) {
    std::string name = entry.path().filename().string();
    return !name.empty() && name[0] != '.' && !entry.is_symlink(error);
}

// False when the function's answer ends this folder's walk.
bool report_file(FileSearchState &state, const std::string &path) {
    Symbol *found = make_constant(TYPE_CHAR, 0, 0, convert_input_text(path.c_str()));
    Symbol *answer = CallScriptProcedure(1, state.function, found);
    bool go_on = true;
    if (is_no_answer(answer)) {
        state.stop = true;
        go_on = false;
    } else if (answer == MUSYM || is_logical_word(answer, "unknown")) {
        go_on = false;
    }
    if (answer && answer->storage == STORAGE_TEMPORARY) free_value(answer);
    return go_on;
}

void search_folder_tree(FileSearchState &state, const fs::path &folder) {
    ++state.depth;
    if (state.escape.escape_typed()) {
        state.stop = true;
        --state.depth;
        return;
    }
    std::error_code error;
    std::vector<fs::path> subfolders;
    bool go_on = true;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!searchable(*it, error)) continue;
        if (it->is_directory(error)) {
            subfolders.push_back(it->path());
            continue;
        }
        if (!it->is_regular_file(error)) continue;
        if (!NameMatchesPattern(state.pattern, it->path().filename().string())) continue;
        go_on = report_file(state, it->path().string());
        if (!go_on) break;
    }
    if (go_on) {
        for (const fs::path &sub : subfolders) {
            if (::chdir(sub.c_str()) != 0) continue;
            search_folder_tree(state, sub);
            if (state.stop) break;
            if (::chdir(folder.c_str()) != 0) break;
        }
    }
    --state.depth;
}

} // namespace

Symbol *bi_find_file(Symbol *function, Symbol *pattern, Symbol *start_folder) {
    const char *start = char_or_text_of(start_folder);
    const char *p = char_or_text_of(pattern);
    const char *name = char_or_text_of(function);
    if (!start || !p || !name) return MUSYM;
    Symbol *procedure = find_variable(name);
    if (procedure->kind != KIND_FUNCTION || !ensure_source_loaded(procedure)) return MUSYM;
    std::error_code error;
    fs::path saved = fs::current_path(error);
    if (error) return YESSYM;
    FileSearchState state;
    state.pattern = KelOUT(p);
    state.function = procedure;
    if (::chdir(KelOUT(start)) == 0) {
        search_folder_tree(state, fs::current_path(error));
        fs::current_path(saved, error); // a folder that went meanwhile leaves us where we are
    }
    return YESSYM;
}
