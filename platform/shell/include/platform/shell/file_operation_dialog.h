// The monitor of file operations that the user sees: a progress dialog that appears when the
// work lasts longer than half a second, the replace question, the delete question and error
// boxes, all owned by one window.
#pragma once

#include "platform/shell/file_operation.h"

#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;

class FileOperationDialog : public FileOperationMonitor {
public:
    explicit FileOperationDialog(QWidget *owner);
    ~FileOperationDialog() override;

    void Begin(const FileOperationRequest &request, std::int64_t bytes, int files) override;
    bool Progress(const std::string &path, std::int64_t done) override;
    int AskOverwrite(const std::string &target, const std::string &source) override;
    bool ConfirmDelete(const std::vector<std::string> &paths, bool to_trash) override;
    void Error(const std::string &path, const std::string &message) override;
    void End() override;

private:
    QPointer<QWidget> owner_;
    std::unique_ptr<QProgressDialog> progress_;
    std::int64_t bytes_ = 0;
    int files_ = 0, files_seen_ = 0;
};

// The operation with that dialog as its monitor.
int ShellFileOperation(FileOperationRequest &request, QWidget *owner);
