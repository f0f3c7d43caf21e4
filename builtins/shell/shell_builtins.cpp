#include "builtins/shell/shell_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "builtins/files/existing_folder.h"
#include "canvas/graphic_types.h"
#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "image/cpv2_image.h"
#include "records/gpk_records.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A path the started program cannot take for one of its options.
std::string as_path_argument(const std::string &path) {
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

bool is_executable_file(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The text of a slot of the document value when it holds a char value with a text.
std::string char_slot_text(Symbol *document, const char *slot) {
    Symbol *v = KelGetAttr(document, slot);
    const char *text = value_type(v) == TYPE_CHAR ? plain_text_argument(v) : nullptr;
    return text && *text ? KelOUT(text) : "";
}

Symbol *start_detached(const ShellCommand &command) {
    const QString program = QStandardPaths::findExecutable(QString::fromStdString(command.program));
    if (program.isEmpty()) return NOSYM;
    QStringList arguments;
    for (const std::string &a : command.arguments)
        arguments << QString::fromStdString(a);
    return logical_answer(
        QProcess::startDetached(program, arguments, QString::fromStdString(command.folder)));
}

Symbol *shell_execute(const std::string &verb, const char *document,
                      const std::string &parameters) {
    ShellCommand command;
    if (!ShellCommandFor(verb, KelOUT(document), parameters, command)) return NOSYM;
    return start_detached(command);
}

} // namespace

bool ShellCommandFor(const std::string &verb, const std::string &document,
                     const std::string &parameters, ShellCommand &command) {
    if (document.empty()) return false;
    const std::size_t slash = document.find_last_of('/');
    // A web address holds slashes too, but names no folder to work in.
    command.folder = slash == std::string::npos ? std::string() : document.substr(0, slash + 1);
    if (!IsExistingFolder(command.folder)) command.folder.clear();
    command.arguments.clear();
    if (verb == "print") {
        command.program = "lp";
        command.arguments.push_back(as_path_argument(document));
        return true;
    }
    if (verb != "open") return false;
    if (is_executable_file(document)) {
        // A program runs itself, its parameters split as words but never read by a shell.
        command.program = slash == std::string::npos ? "./" + document : document;
        for (const QString &word : QProcess::splitCommand(QString::fromStdString(parameters)))
            command.arguments.push_back(word.toStdString());
        return true;
    }
    command.program = "xdg-open";
    command.arguments.push_back(as_path_argument(document));
    return true;
}

bool OpenWithDesktop(const std::string &document) {
    const ShellCommand command{"xdg-open", {as_path_argument(document)}, {}};
    return start_detached(command) == YESSYM;
}

Symbol *bi_ShellExecute(Symbol *document) {
    const char *path = plain_text_argument(document);
    if (!path || !*path) return NOSYM;
    std::string verb = char_slot_text(document, "action");
    if (verb.empty()) verb = "open";
    return shell_execute(verb, path, char_slot_text(document, "arguments"));
}

Symbol *bi_ShellExecuteFile(Symbol *parameters, Symbol *file) {
    const char *path = plain_text_argument(file);
    const char *words = text_argument(parameters);
    if (!path || !words || !*path) return NOSYM;
    return shell_execute("open", path, KelOUT(words));
}

Symbol *bi_mkdir(Symbol *folder) {
    const char *text = text_argument(folder);
    if (!text) return MUSYM;
    if (!*text) return NOSYM;
    return logical_answer(::mkdir(KelOUT(text), 0777) == 0);
}

Symbol *bi_get_num_pages(Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return NOSYM;
    if (w->gpkList)
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
            if (o->definition == object && o->type == G_IMAGE && o->image)
                return make_int(o->image->pageCount);
    return make_int(0);
}

Symbol *bi_ocx_list() {
    // No class registry holds ActiveX controls here: the frame stays without slots.
    return make_char("");
}
