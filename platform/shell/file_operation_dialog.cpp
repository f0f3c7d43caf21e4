/*
 * Shows a file operation to the user with Qt: a progress window, questions about replacing and
 * deleting, and error messages. The operation calls it as its monitor, on the caller's thread, and
 * waits for each answer. The progress window lives from Begin to End; the message boxes do not
 * depend on it.
 */
#include "platform/shell/file_operation_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// Byte totals can exceed the int range of a progress bar, so progress is scaled to fixed steps.
constexpr int PROGRESS_STEPS = 1000;
constexpr int SHOW_AFTER_MS = 500;

QString file_name_of(const std::string &path) {
    return QFileInfo(QString::fromStdString(path)).fileName();
}

} // namespace

FileOperationDialog::FileOperationDialog(QWidget *owner) : owner_(owner) {}

FileOperationDialog::~FileOperationDialog() = default;

void FileOperationDialog::Begin(const FileOperationRequest &request, std::int64_t bytes,
                                int files) {
    bytes_ = bytes;
    files_ = files;
    files_seen_ = 0;
    // Without a window Progress returns true, so a silent operation cannot be cancelled there.
    // Questions and errors still appear.
    if (request.flags & FOF_SILENT) return;
    const char *title = request.function == FO_MOVE     ? "Moving..."
                        : request.function == FO_DELETE ? "Deleting..."
                        : request.function == FO_RENAME ? "Renaming..."
                                                        : "Copying...";
    progress_ = std::make_unique<QProgressDialog>(owner_);
    progress_->setWindowTitle(QString::fromLatin1(title));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setRange(0, PROGRESS_STEPS);
    progress_->setMinimumDuration(SHOW_AFTER_MS);
    // Otherwise the window would reset and hide itself on reaching the last step, which can happen
    // before the operation ends.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
}

bool FileOperationDialog::Progress(const std::string &path, std::int64_t done) {
    if (!progress_) return true;
    ++files_seen_;
    // Goes by bytes if there are any: 512 of 2048 gives 0.25 and step 250. Without bytes the calls
    // are counted, so the third of 4 entries gives step 750. The limit of 1.0 below covers files
    // that grew after they were measured.
    const double part = bytes_ > 0   ? double(done) / double(bytes_)
                        : files_ > 0 ? double(files_seen_) / double(files_)
                                     : 0.0;
    progress_->setLabelText(QString::fromStdString(path));
    // A modal progress dialog handles pending events as it moves, Cancel among them.
    progress_->setValue(int(std::min(1.0, part) * PROGRESS_STEPS));
    return !progress_->wasCanceled();
}

// Two buttons share YesRole, so the answer is told by the button clicked and not by its role.
// Escape or closing the box counts as Cancel, which ends the whole operation.
int FileOperationDialog::AskOverwrite(const std::string &target, const std::string &source) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm File Replace"),
                    QStringLiteral("This folder already contains a file named '%1'.\n\n"
                                   "Would you like to replace the existing file?")
                        .arg(file_name_of(target)),
                    QMessageBox::NoButton, owner_);
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *yes_all = box.addButton(QStringLiteral("Yes &All"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton *chosen = box.clickedButton();
    if (chosen == yes) return OVERWRITE_YES;
    if (chosen == yes_all) return OVERWRITE_YES_ALL;
    if (chosen == no) return OVERWRITE_NO;
    return OVERWRITE_CANCEL;
}

bool FileOperationDialog::ConfirmDelete(const std::vector<std::string> &paths, bool to_trash) {
    const QString what = paths.size() == 1 ? QStringLiteral("'%1'").arg(file_name_of(paths[0]))
                                           : QStringLiteral("these %1 items").arg(paths.size());
    const QString question =
        to_trash ? QStringLiteral("Move %1 to the trash?").arg(what)
                 : QStringLiteral("Delete %1 for good? This cannot be undone.").arg(what);
    // Closing the box is not Yes, so nothing is deleted.
    return QMessageBox::question(owner_, QStringLiteral("Confirm Delete"), question) ==
           QMessageBox::Yes;
}

void FileOperationDialog::Error(const std::string &path, const std::string &message) {
    // Both texts go in with one arg call, so a "%2" inside the path is not taken for a
    // placeholder.
    QMessageBox::warning(owner_, QStringLiteral("File Operation"),
                         QStringLiteral("%1\n\n%2")
                             .arg(QString::fromStdString(path), QString::fromStdString(message)));
}

void FileOperationDialog::End() {
    // Does nothing if no window was made, as in a silent operation or one that failed before
    // Begin.
    progress_.reset();
}

// Blocks until the operation is over; the dialog lives only for this call.
int ShellFileOperation(FileOperationRequest &request, QWidget *owner) {
    FileOperationDialog dialog(owner);
    return ShellFileOperation(request, dialog);
}
