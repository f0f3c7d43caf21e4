#include "platform/shell/shell_context_menu.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

bool OpenWithDesktop(const std::string &document) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || document.empty()) return false;
    // A path the opener cannot take for one of its options.
    const std::string argument = document[0] == '-' ? "./" + document : document;
    return QProcess::startDetached(opener, {QString::fromStdString(argument)});
}
