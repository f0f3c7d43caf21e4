#include "browser/transfer/wait_dialog.h"

#include "browser/document/browser_settings.h"
#include "browser/transfer/file_transfer.h"
#include "platform/shell/shell_icon.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <ctime>

#include <sys/stat.h>

namespace {

constexpr std::uint32_t ALREADY_CONTAINS_STRING = 41560;
constexpr std::uint32_t DETAILS_STRING = 41561;
constexpr std::uint32_t UNKNOWN_DETAILS_STRING = 41562;
constexpr int QUESTION_ICON_SIZE = 32;

// A printf pattern of our own pack filled in order: each %d and %s takes the next value.
QString fill_pattern(const QString &pattern, const QStringList &values) {
    QString text;
    int next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == u'%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == u'd' || pattern[i + 1] == u's');
        if (placeholder && next < values.size()) {
            text += values[next++];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

QLabel *icon_label(const QIcon &icon, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setPixmap(icon.pixmap(QUESTION_ICON_SIZE, QUESTION_ICON_SIZE));
    label->setFixedSize(QUESTION_ICON_SIZE, QUESTION_ICON_SIZE);
    return label;
}

} // namespace

QString FileDetailsText(const std::string &path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) return QString();
    // The size in KB counts only the low 32 bits, rounded down.
    const std::uint32_t kilobytes = std::uint32_t(facts.st_size) >> 10;
    struct tm local {};
    char when[128] = {};
    if (!::localtime_r(&facts.st_mtime, &local) || !std::strftime(when, sizeof when, "%c", &local))
        when[0] = '\0';
    return fill_pattern(CBrowserApp::LoadBrowserString(DETAILS_STRING),
                        QStringList{QString::number(kilobytes), QString::fromLocal8Bit(when)});
}

CDialogFileOverwrite::CDialogFileOverwrite(QWidget *parent, const std::string &existingPath,
                                           const std::string &newPath, bool allowYesToAll,
                                           bool newWithoutDetails)
    : QDialog(parent) {
    message = fill_pattern(CBrowserApp::LoadBrowserString(ALREADY_CONTAINS_STRING),
                           QStringList{QString::fromStdString(PathNamePart(existingPath))});
    existingDetails = FileDetailsText(existingPath);
    newDetails = newWithoutDetails ? CBrowserApp::LoadBrowserString(UNKNOWN_DETAILS_STRING)
                                   : FileDetailsText(newPath);
    setWindowTitle(QStringLiteral("Confirm File Replace"));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        QString::fromStdString(PathNamePart(existingPath)), QMimeDatabase::MatchExtension);
    const QIcon fileIcon = shell_icon_of_name(type.iconName());

    auto *grid = new QGridLayout;
    grid->addWidget(icon_label(style()->standardIcon(QStyle::SP_MessageBoxQuestion), this), 0, 0);
    auto *messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("message"));
    grid->addWidget(messageLabel, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Would you like to replace the existing file"), this),
                    1, 1, 1, 2);
    grid->addWidget(icon_label(fileIcon, this), 2, 1);
    auto *existingLabel = new QLabel(existingDetails, this);
    existingLabel->setObjectName(QStringLiteral("existingDetails"));
    grid->addWidget(existingLabel, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("With this one?"), this), 3, 1, 1, 2);
    grid->addWidget(icon_label(fileIcon, this), 4, 1);
    auto *newLabel = new QLabel(newDetails, this);
    newLabel->setObjectName(QStringLiteral("newDetails"));
    grid->addWidget(newLabel, 4, 2);

    auto *buttons = new QHBoxLayout;
    const std::pair<const char *, int> answers[] = {
        {"&Yes", Yes}, {"Yes &All", YesAll}, {"&No", No}, {"Cancel", Cancel}};
    for (const auto &[text, answer] : answers) {
        auto *button = new QPushButton(QString::fromLatin1(text), this);
        button->setAutoDefault(answer == Yes);
        connect(button, &QPushButton::clicked, this, [this, answer = answer] { Choose(answer); });
        if (answer == YesAll) yesAll_ = button;
        buttons->addWidget(button);
    }
    yesAll_->setEnabled(allowYesToAll);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CDialogFileOverwrite::Choose(int answer) {
    choice = answer;
    done(answer == Cancel ? QDialog::Rejected : QDialog::Accepted);
}

void CDialogFileOverwrite::reject() {
    choice = Cancel;
    QDialog::reject();
}

int CDialogFileOverwrite::DoModal() {
    choice = Cancel;
    exec();
    return choice;
}
