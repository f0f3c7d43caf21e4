/*
 * Builds message texts from the browser's string table and shows them in a box owned by the window
 * nearest to the calling page.
 */
#include "browser/options/options_messages.h"

#include "browser/document/browser_settings.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window_handles.h"

#include <QWidget>

namespace {

QString ProgramName() {
    const QString name = CBrowserApp::LoadBrowserString(CBrowserApp::kProductNameString);
    // A missing name in the string table falls back to a fixed one, so the box has a caption.
    return name.isEmpty() ? QStringLiteral("Tessary") : name;
}

int Show(QWidget *page, const QString &text, std::uint32_t type) {
    const WindowHandle owner = page ? nearest_handle(page) : 0;
    // The temporary UTF-8 arrays live until the call returns, which keeps both pointers valid.
    return MessageBox(owner, text.toUtf8().constData(), ProgramName().toUtf8().constData(), type);
}

} // namespace

QString OptionsMessageText(std::uint32_t id, std::initializer_list<int> numbers) {
    // Only "%d" is filled, so a translated text cannot make a format read what is not there.
    QString text = CBrowserApp::LoadBrowserString(id);
    qsizetype from = 0;
    for (int number : numbers) {
        const qsizetype at = text.indexOf(QStringLiteral("%d"), from);
        if (at < 0) break;
        const QString digits = QString::number(number);
        text.replace(at, 2, digits);
        // Searching resumes after the inserted digits: "%d of %d" with 3 and 10 becomes "3 of 10".
        // Surplus numbers are ignored.
        from = at + digits.size();
    }
    return text;
}

int ShowOptionsMessage(QWidget *page, std::uint32_t id, std::uint32_t type,
                       std::initializer_list<int> numbers) {
    return Show(page, OptionsMessageText(id, numbers), type);
}

void ShowNotANumber(QWidget *page) {
    Show(page, QObject::tr("Please enter a number."), MB_OK | MB_ICONEXCLAMATION);
}
