// Copy and move of real paths for the drops, through the shell file operation with the wait
// dialog and the overwrite question, and shortcuts, which are symbolic links here.
#pragma once

#include "platform/base/movable_memory.h"
#include "platform/shell/file_operation.h"
#include "platform/shell/file_operation_dialog.h"

#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDlgWait;
class QWidget;

// The paths of a file list block (each ended by a zero, one zero more at the end) copied or
// moved (FO_COPY, FO_MOVE) into the target folder; true when all was done.
bool ShellFileOperation(MemHandle fileList, const std::string &target, int operation,
                        std::uint32_t extraFlags);
bool ShellFileOperationOne(const std::string &path, const std::string &target, int operation,
                           std::uint32_t extraFlags);
// The block of one or more paths as ShellFileOperation reads it; 0 when none can be had.
MemHandle MakeFileList(const std::vector<std::string> &paths);

// What a shortcut's name ends in: "photo.jpg" gives "photo.jpg.lnk".
constexpr const char *SHORTCUT_SUFFIX = ".lnk";
// The last name of a path, trailing slashes ignored; the whole text when it has no slash.
std::string PathNamePart(const std::string &path);

// A symbolic link at the shortcut path to the target; an existing file is never replaced.
bool CreateShortcut(const std::string &target, const std::string &shortcutPath);

// The window the transfer dialogs belong to: the browser frame, else the active window.
QWidget *TransferOwnerWindow();

// The monitor of the drops' file operations: the wait dialog with the current file and a bar
// over the bytes, and the overwrite question; delete questions and errors are the shell's.
class TransferMonitor : public FileOperationDialog {
public:
    explicit TransferMonitor(QWidget *owner);
    ~TransferMonitor() override;

    void Begin(const FileOperationRequest &request, std::int64_t bytes, int files) override;
    bool Progress(const std::string &path, std::int64_t done) override;
    int AskOverwrite(const std::string &target, const std::string &source) override;
    void End() override;

private:
    QWidget *owner_;
    int continueFlag = 1;
    std::unique_ptr<CDlgWait> wait_;
    std::int64_t bytes_ = 0;
    int files_ = 0, filesSeen_ = 0;
    QElapsedTimer shown_;
};
