#include "launchers/frontdoor/program_launch.h"

#include "launchers/frontdoor/language_state.h"
#include "launchers/frontdoor/trace_monitor.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// A relative program is looked for in the working folder, then in the current folder; a bare
// name not found there is left to the search path.
QString program_path(const std::string &file, const std::string &working,
                     const std::string &current_folder) {
    const QString name = QString::fromStdString(file);
    if (name.startsWith('/')) return name;
    for (const std::string &base : {working, current_folder}) {
        if (base.empty()) continue;
        const QFileInfo candidate(QString::fromStdString(base) + "/" + name);
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return name;
}

} // namespace

std::string working_folder_for(const std::string &folder, const std::string &current_folder) {
    if (folder.size() < 2 || folder[0] == '/') return folder;
    if (!current_folder.empty() && current_folder.back() == '/') return current_folder + folder;
    return current_folder + "/" + folder;
}

bool ExecuteProgram(const std::string &file_text, const std::string &parameters_text,
                    const std::string &folder_text, int show_command,
                    const std::string &language_code, const std::string &current_folder) {
    const std::string file = with_language_code(file_text, language_code);
    const std::string parameters = with_language_code(parameters_text, language_code);
    const std::string folder = with_language_code(folder_text, language_code);
    TraceToMonitor("CMainView::Execute(%s,%s,%s,%d)", file.c_str(), parameters.c_str(),
                   folder.c_str(), show_command);
    const std::string working = working_folder_for(folder, current_folder);
    TraceToMonitor("CMainView::Execute() - ShellExecute(NULL, \"open\", %s, %s, %s, %d)",
                   file.c_str(), parameters.c_str(), working.c_str(), show_command);
    if (file.empty()) return false;
    QProcess process;
    process.setProgram(program_path(file, working, current_folder));
    process.setArguments(QProcess::splitCommand(QString::fromStdString(parameters)));
    // A relative or empty working folder is taken from the folder the program started in.
    process.setWorkingDirectory(
        QString::fromStdString(working.empty()     ? current_folder
                               : working[0] == '/' ? working
                                                   : working_folder_for(working, current_folder)));
    qint64 pid = 0;
    const bool started = process.startDetached(&pid);
    // The started program's id stands for the shell's result, the start error for the last error.
    TraceToMonitor("CMainView::Execute() - ShellExecute() return code : 0x%lx, GetLastError() : %d",
                   (unsigned long)pid, started ? 0 : int(process.error()));
    return started;
}
