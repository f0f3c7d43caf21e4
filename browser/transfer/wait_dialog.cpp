#include "browser/transfer/wait_dialog.h"

#include "browser/document/browser_settings.h"
#include "browser/document/browser_utilities.h"
#include "browser/transfer/file_transfer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The dialog's 187 x 93 units at the browser's dialog font.
constexpr int WAIT_WIDTH = 280, WAIT_HEIGHT = 151;
constexpr std::uint32_t COPYING_FILES_STRING = 41088;
constexpr int HIDE_COMMAND = 0;

} // namespace

CDlgWait::CDlgWait(int *continueFlag, const QString &caption, const QString &fileText,
                   QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), continueFlag_(continueFlag),
      file_(new QLabel(this)), bar_(new QProgressBar(this)) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(caption);
    setFixedSize(WAIT_WIDTH, WAIT_HEIGHT);
    file_->setObjectName(QStringLiteral("fileText"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgWait::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(file_);
    layout->addWidget(bar_);
    layout->addStretch();
    layout->addWidget(buttons);
    if (!fileText.isEmpty()) file_->setText(fileText);
    if (QWidget *main = parentWidget()) move(main->geometry().center() - rect().center());
    show();
}

CDlgWait::~CDlgWait() = default;

void CDlgWait::reject() {
    if (continueFlag_) *continueFlag_ = 0;
    QDialog::reject();
}

bool CDlgWait::PumpMessages() {
    QCoreApplication::processEvents();
    return !QCoreApplication::closingDown();
}

void CDlgWait::SetProgress(int percent) {
    bar_->setValue(std::clamp(percent, 0, 100));
}

void CDlgWait::SetFileText(const std::string &path) {
    mero::FileString text(path.c_str());
    FitPathToWindow(text, file_);
    file_->setText(QString::fromStdString(std::string(text.c_str())));
}

int CDlgWait::Progress() const {
    return bar_->value();
}

QString CDlgWait::FileText() const {
    return file_->text();
}

DlgWaitProgressMeter::~DlgWaitProgressMeter() = default;

CDlgWait &DlgWaitProgressMeter::EnsureDialog() {
    if (!dialog_)
        dialog_ = std::make_unique<CDlgWait>(&continueFlag, QString::fromStdString(range_.caption),
                                             QString(), TransferOwnerWindow());
    return *dialog_;
}

int DlgWaitProgressMeter::Percent() const {
    const double part =
        range_.low + range_.index * (range_.high - range_.low) / double(range_.count);
    return std::clamp(int(std::floor(100.0 * part + 1e-9)), 0, 100);
}

void DlgWaitProgressMeter::ShowProgress() {
    EnsureDialog().SetProgress(Percent());
}

void DlgWaitProgressMeter::title(const char *text) {
    range_.caption = text ? text : "";
    EnsureDialog().setWindowTitle(QString::fromStdString(range_.caption));
}

void DlgWaitProgressMeter::numberOfSteps(int count) {
    range_.count = std::max(1, count);
    range_.index = 0;
}

void DlgWaitProgressMeter::reset(const char *text) {
    range_.index = 0;
    if (text) range_.caption = text;
    EnsureDialog().setWindowTitle(QString::fromStdString(range_.caption));
    dialog_->PumpMessages();
}

void DlgWaitProgressMeter::step(int stringId) {
    ++range_.index;
    if (stringId != 0) {
        range_.text = CBrowserApp::LoadBrowserString(std::uint32_t(stringId)).toStdString();
        EnsureDialog().SetFileText(range_.text);
    }
    ShowProgress();
    dialog_->PumpMessages();
}

void DlgWaitProgressMeter::step(const char *text) {
    ++range_.index;
    if (text) {
        range_.text = text;
        EnsureDialog().SetFileText(range_.text);
    }
    ShowProgress();
    dialog_->PumpMessages();
    dialog_->setWindowTitle(CBrowserApp::LoadBrowserString(COPYING_FILES_STRING));
}

void DlgWaitProgressMeter::pushRange() {
    saved_.push_back(range_);
    const double width = (range_.high - range_.low) / double(range_.count);
    range_.low += range_.index * width;
    range_.high = range_.low + width;
    range_.count = 1;
    range_.index = 0;
}

bool DlgWaitProgressMeter::popRange() {
    if (saved_.empty()) return false;
    range_ = saved_.back();
    saved_.pop_back();
    step(0);
    return true;
}

bool DlgWaitProgressMeter::show(int command) {
    CDlgWait &dialog = EnsureDialog();
    const bool wasVisible = dialog.isVisible();
    if (command == HIDE_COMMAND)
        dialog.hide();
    else
        dialog.show();
    return wasVisible;
}
