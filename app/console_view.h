// The edit view of the engine console: shows the engine's output, and hands each line typed
// and ended with Enter to the engine, either to a script that waits for console input or as
// a statement to run.
#pragma once

#include <QPlainTextEdit>

#include <string_view>

class CMeroCmdView : public QPlainTextEdit {
public:
    explicit CMeroCmdView(QWidget *parent = nullptr);

    // Engine text (bytes in the engine's code page, lines ended by CR LF) added at the end;
    // from 1,000 lines on, the first 200 lines go first.
    void AppendEngineText(std::string_view text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

constexpr int CONSOLE_LINE_LIMIT = 1000;
constexpr int CONSOLE_LINES_DROPPED = 200;

// The engine's wait for a console line: pumps the program's messages until a line arrives;
// false when the message loop has ended meanwhile.
bool pump_until_console_line();
