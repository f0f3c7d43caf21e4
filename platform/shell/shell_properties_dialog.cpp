/*
 * Shows the properties of one item in a form with an Ok button. The constructor asks the folder
 * for the shown name and the parsing path, reads the entry with lstat when the path is absolute,
 * and adds the rows that depend on the disk only if that worked. SizeText gives sizes in a rounded
 * unit together with the exact bytes.
 */
#include "platform/shell/shell_properties_dialog.h"

#include "platform/shell/shell_folder.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <string>

namespace {

// Digits in groups of three, whatever the locale; sizes are never negative.
QString grouped(std::int64_t value) {
    const QString digits = QString::number(value);
    QString text;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with six
        // left and one with three left, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += QLatin1Char(',');
        text += digits[i];
    }
    return text;
}

QString kind_text(const struct stat &st, bool known, const QString &name) {
    // Without a result from lstat the mode means nothing, so this test has to come first.
    if (!known) return QStringLiteral("Folder");
    if (S_ISDIR(st.st_mode)) return QStringLiteral("Folder");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("Link");
    static const QMimeDatabase types;
    return types.mimeTypeForFile(name, QMimeDatabase::MatchExtension).comment();
}

QLabel *value_label(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    // Lets the user select and copy a value, such as a long path.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

QString SizeText(std::int64_t bytes) {
    const QString exact = grouped(bytes) + QStringLiteral(" bytes");
    if (bytes < 1024) return exact;
    const char *units[] = {"KB", "MB", "GB", "TB"};
    double shown = double(bytes) / 1024;
    int unit = 0;
    // 1536 bytes give "1.5 KB (1,536 bytes)". The loop stops at the last unit, so larger sizes
    // show as thousands of TB instead of running past the array.
    while (shown >= 1024 && unit < 3) {
        shown /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2 (%3)")
        .arg(QString::number(shown, 'f', 1), QString::fromLatin1(units[unit]), exact);
}

ShellPropertiesDialog::ShellPropertiesDialog(ShellFolder &folder, const ItemIdList &item,
                                             QWidget *parent)
    : QDialog(parent) {
    QString name, path;
    folder.GetDisplayNameOf(item, SHGDN_NORMAL, name);
    folder.GetDisplayNameOf(item, SHGDN_FORPARSING, path);
    setWindowTitle(QStringLiteral("%1 Properties").arg(name));
    const std::string file = path.toStdString();
    struct stat st {};
    // A link is described itself, not its target. When the path is not absolute, lstat is skipped
    // and st stays zeroed.
    const bool on_disk = path.startsWith(QLatin1Char('/')) && ::lstat(file.c_str(), &st) == 0;

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), value_label(name, this));
    form->addRow(QStringLiteral("Type:"), value_label(kind_text(st, on_disk, name), this));
    if (on_disk) {
        // For "/a" the slash is at 0 and the location is "/", not an empty text.
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        form->addRow(QStringLiteral("Location:"),
                     value_label(slash > 0 ? path.left(slash) : QStringLiteral("/"), this));
        // A folder's st_size is not the size of what it holds, so folders get no size row.
        if (!S_ISDIR(st.st_mode))
            form->addRow(QStringLiteral("Size:"), value_label(SizeText(st.st_size), this));
        const QDateTime modified = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
        form->addRow(
            QStringLiteral("Modified:"),
            value_label(QLocale::c().toString(modified, QStringLiteral("yyyy-MM-dd HH:mm")), this));
        std::string target;
        // Only one step is resolved: a link to another link shows that second link.
        if (S_ISLNK(st.st_mode) && ResolveShortcut(file, target))
            form->addRow(QStringLiteral("Target:"),
                         value_label(QString::fromStdString(target), this));
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
