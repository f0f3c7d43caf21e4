#include "platform/gui/clipboard_text.h"

#include "platform/gui/ansi_text.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QUrl>

namespace {

QClipboard *application_clipboard() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

bool clipboard_available() {
    return application_clipboard() != nullptr;
}

ClipboardText read_clipboard_text() {
    ClipboardText contents;
    QClipboard *clipboard = application_clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return contents;
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls())
            contents.files.push_back(qstring_to_ansi(url.toLocalFile()));
        return contents;
    }
    if (data->hasFormat(QStringLiteral("text/plain"))) {
        contents.present = true;
        contents.text = qstring_to_ansi(data->text());
    }
    return contents;
}

bool set_clipboard_text(std::string_view text) {
    QClipboard *clipboard = application_clipboard();
    if (!clipboard) return false;
    auto *data = new QMimeData;
    data->setText(ansi_to_qstring(text));
    clipboard->setMimeData(data);
    return true;
}
