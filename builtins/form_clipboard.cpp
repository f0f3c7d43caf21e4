// The plain-text clipboard of the form built-ins: text goes as text/plain, a list of dropped
// files comes as text/uri-list and is read as quoted names.
#include "builtins/builtin_arguments.h"
#include "builtins/form_builtins.h"

#include "platform/gui/ansi_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QUrl>

#include <string>

namespace {

// At most this many dropped names are read.
constexpr int DROPPED_NAMES_READ = 64;

QClipboard *application_clipboard() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

std::string dropped_names(const QList<QUrl> &urls) {
    std::string joined;
    for (int i = 0; i < urls.size() && i < DROPPED_NAMES_READ; ++i) {
        std::string name = qstring_to_ansi(urls[i].toLocalFile());
        if (name.empty()) continue;
        joined += "\"" + name + "\" ";
    }
    return joined;
}

} // namespace

Symbol *bi_w_getbuffer() {
    // Without the application's windows there is no clipboard to open.
    QClipboard *clipboard = application_clipboard();
    if (!clipboard) return NOSYM;
    const QMimeData *data = clipboard->mimeData();
    // File managers put the names as text beside the list; a copy of files is read as the
    // list, as where the list comes alone.
    if (data && data->hasFormat(QStringLiteral("text/plain")) && !data->hasUrls())
        return make_char(qstring_to_ansi(data->text()).c_str());
    if (data && data->hasUrls()) return make_text(dropped_names(data->urls()).c_str());
    return make_char("");
}

Symbol *bi_w_clip_active(Symbol *text) {
    const char *bytes = text_argument(text);
    if (!bytes) return NOSYM;
    QClipboard *clipboard = application_clipboard();
    if (!clipboard) return MUSYM;
    auto *data = new QMimeData;
    data->setText(ansi_to_qstring(bytes));
    clipboard->setMimeData(data);
    return YESSYM;
}
