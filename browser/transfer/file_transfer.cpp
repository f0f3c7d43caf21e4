// The drops' copies and moves of real paths go through the shell file operation, which writes
// each file whole under a temporary name; the monitor here shows the browser's wait dialog and
// overwrite question and leaves delete questions and errors to the shell's own dialog.
#include "browser/transfer/file_transfer.h"

#include "browser/document/browser_settings.h"
#include "browser/transfer/wait_dialog.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <cstring>

#include <unistd.h>

namespace {

std::vector<std::string> list_paths(MemHandle list) {
    std::vector<std::string> paths;
    const std::size_t size = mem_size(list);
    const auto *bytes = static_cast<const char *>(mem_lock_for_reading(list));
    if (!bytes) return paths;
    std::size_t at = 0;
    while (at < size && bytes[at] != 0) {
        const void *end = std::memchr(bytes + at, 0, size - at);
        if (!end) break;
        const std::size_t length = std::size_t(static_cast<const char *>(end) - (bytes + at));
        paths.emplace_back(bytes + at, length);
        at += length + 1;
    }
    mem_unlock(list);
    return paths;
}

constexpr int UPDATE_INTERVAL_MS = 40;

const char *title_of(int function) {
    return function == FO_MOVE ? "Moving..." : function == FO_DELETE ? "Deleting..." : "Copying...";
}

} // namespace

QWidget *TransferOwnerWindow() {
    if (QWidget *frame = theBrowserApp().m_browserWindow) return frame;
    return QApplication::activeWindow();
}

MemHandle MakeFileList(const std::vector<std::string> &paths) {
    std::size_t size = 2;
    for (const std::string &path : paths) {
        if (path.empty() || path.size() > kMemMaxBlockSize - size - 1) return 0;
        size += path.size() + 1;
    }
    MemHandle list = mem_alloc(kMemMoveable | kMemZeroInit | kMemShare, size);
    auto *bytes = static_cast<char *>(mem_lock(list));
    if (!bytes) {
        mem_free(list);
        return 0;
    }
    std::size_t at = 0;
    for (const std::string &path : paths) {
        std::memcpy(bytes + at, path.data(), path.size());
        at += path.size() + 1;
    }
    mem_unlock(list);
    return list;
}

bool ShellFileOperation(MemHandle fileList, const std::string &target, int operation,
                        std::uint32_t extraFlags) {
    FileOperationRequest request;
    request.function = operation;
    request.from = list_paths(fileList);
    if (request.from.empty()) return false;
    if (operation != FO_DELETE) request.to = {target};
    request.flags = FOF_ALLOWUNDO | extraFlags;
    TransferMonitor monitor(TransferOwnerWindow());
    return ShellFileOperation(request, monitor) == 0;
}

bool ShellFileOperationOne(const std::string &path, const std::string &target, int operation,
                           std::uint32_t extraFlags) {
    const MemHandle list = MakeFileList({path});
    if (!list) return false;
    const bool done = ShellFileOperation(list, target, operation, extraFlags);
    mem_free(list);
    return done;
}

std::string PathNamePart(const std::string &path) {
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;
    const std::size_t slash = path.find_last_of('/', end - 1);
    return slash == std::string::npos || end == 0 ? path.substr(0, end)
                                                  : path.substr(slash + 1, end - slash - 1);
}

bool CreateShortcut(const std::string &target, const std::string &shortcutPath) {
    return !target.empty() && ::symlink(target.c_str(), shortcutPath.c_str()) == 0;
}

TransferMonitor::TransferMonitor(QWidget *owner) : FileOperationDialog(owner), owner_(owner) {}

TransferMonitor::~TransferMonitor() = default;

void TransferMonitor::Begin(const FileOperationRequest &request, std::int64_t bytes, int files) {
    bytes_ = bytes;
    files_ = files;
    filesSeen_ = 0;
    continueFlag = 1;
    shown_.invalidate();
    if (request.flags & FOF_SILENT) return;
    wait_ = std::make_unique<CDlgWait>(
        &continueFlag, QString::fromLatin1(title_of(request.function)), QString(), owner_);
}

bool TransferMonitor::Progress(const std::string &path, std::int64_t done) {
    if (!wait_) return continueFlag != 0;
    ++filesSeen_;
    const bool finished = bytes_ > 0 ? done >= bytes_ : filesSeen_ >= files_;
    // Many small files would spend their time drawing: the dialog follows a few times a
    // second, and always at the end.
    if (!finished && shown_.isValid() && shown_.elapsed() < UPDATE_INTERVAL_MS)
        return continueFlag != 0;
    shown_.start();
    const double part = bytes_ > 0   ? double(done) / double(bytes_)
                        : files_ > 0 ? double(filesSeen_) / double(files_)
                                     : 0.0;
    wait_->SetFileText(path);
    wait_->SetProgress(int(part * 100.0));
    wait_->PumpMessages();
    return continueFlag != 0;
}

int TransferMonitor::AskOverwrite(const std::string &target, const std::string &source) {
    CDialogFileOverwrite question(owner_, target, source, true, false);
    return question.DoModal();
}

void TransferMonitor::End() {
    wait_.reset();
}
