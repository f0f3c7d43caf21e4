#include "app/console_view.h"

#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/xtmain.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/message_loop.h"

#include <QKeyEvent>
#include <QTextBlock>

namespace {

// Set while the engine waits in pump_until_console_line, and when a line ended the wait.
bool engine_waiting = false;
bool line_arrived = false;

// The engine's lines end in CR LF; the view keeps LF alone.
QString view_text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    return ansi_to_qstring(text);
}

} // namespace

bool pump_until_console_line() {
    bool was_waiting = engine_waiting;
    engine_waiting = true;
    line_arrived = false;
    bool alive = wait_while([] { return !line_arrived; });
    engine_waiting = was_waiting;
    return alive;
}

CMeroCmdView::CMeroCmdView(QWidget *parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void CMeroCmdView::AppendEngineText(std::string_view text) {
    if (document()->blockCount() >= CONSOLE_LINE_LIMIT) {
        QTextCursor first(document());
        first.movePosition(QTextCursor::Start);
        first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, CONSOLE_LINES_DROPPED);
        first.removeSelectedText();
    }
    moveCursor(QTextCursor::End);
    insertPlainText(view_text(KelOUT(std::string(text).c_str())));
}

void CMeroCmdView::keyPressEvent(QKeyEvent *event) {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The engine adds CR LF and cuts the line to its buffer.
    std::string line = qstring_to_ansi(textCursor().block().text());
    QPlainTextEdit::keyPressEvent(event);
    deliver_console_line(line.c_str());
    if (engine_waiting)
        line_arrived = true;
    else
        RunConsoleStatement();
}
