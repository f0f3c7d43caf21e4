// Edit controls: a line edit for one line, a plain-text edit for several. The toolkit keeps
// a line break as one character; the program counts it as the CR LF pair its texts hold.
#include "platform/gui/control_kinds.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <cstdint>

namespace {

// One view of either edit widget in the toolkit's plain offsets.
class EditAccess {
public:
    // At most one of the two casts succeeds. The other methods test line and otherwise use multi
    // without a check, so valid() has to hold before they are called.
    explicit EditAccess(QWidget *widget)
        : line(qobject_cast<QLineEdit *>(widget)), multi(qobject_cast<QPlainTextEdit *>(widget)) {}
    bool valid() const { return line || multi; }
    QString plain() const { return line ? line->text() : multi->toPlainText(); }
    // QLineEdit reports -1 as the start when nothing is selected, so the caret stands in for both
    // ends of an empty selection.
    int selection_start() const {
        return line ? (line->hasSelectedText() ? line->selectionStart() : line->cursorPosition())
                    : multi->textCursor().selectionStart();
    }
    int selection_end() const {
        return line ? (line->hasSelectedText() ? line->selectionEnd() : line->cursorPosition())
                    : multi->textCursor().selectionEnd();
    }
    void select(int anchor, int position) {
        if (line) {
            // QLineEdit takes a start and a signed length: anchor 5 and position 2 give -3, which
            // selects backwards and leaves the caret at 2.
            line->setSelection(anchor, position - anchor);
            return;
        }
        QTextCursor cursor = multi->textCursor();
        // The first setPosition moves anchor and caret together, the second moves the caret alone;
        // in the other order the selection would collapse.
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        // textCursor() hands out a copy, so the change shows only once it is set back.
        multi->setTextCursor(cursor);
    }
    // Both widgets replace the selected text, or insert at the caret when nothing is selected.
    void replace_selection(const QString &text) {
        if (line)
            line->insert(text);
        else
            multi->textCursor().insertText(text);
    }
    // Lines are the text's paragraphs; a single-line edit has one.
    int line_count() const { return line ? 1 : multi->document()->blockCount(); }
    int line_start(int index) const {
        return line ? 0 : multi->document()->findBlockByNumber(index).position();
    }
    int line_of(int plain_offset) const {
        return line ? 0 : multi->document()->findBlock(plain_offset).blockNumber();
    }
    int line_length(int index) const {
        // A block's length includes its separator: the paragraph "abc" has length 4 and answers 3.
        return line ? int(line->text().size())
                    : int(multi->document()->findBlockByNumber(index).length()) - 1;
    }
    void set_read_only(bool on) {
        if (line)
            line->setReadOnly(on);
        else
            multi->setReadOnly(on);
    }

    QLineEdit *line;
    QPlainTextEdit *multi;
};

// Brings the program's text to the one-character breaks that the plain offsets count; a lone CR or
// LF passes through unchanged.
QString multi_line_plain(const QString &text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return plain;
}

// Answers in the program's offsets, where a break counts two. The optional outputs get the full
// 32-bit values, while the packed result keeps the low 16 bits of each: a start of 70000 is stored
// whole but packed as 4464.
LResult packed_selection(const EditAccess &edit, WParam start_out, LParam end_out) {
    QString plain = edit.plain();
    int start = edit_offset_from_plain(plain, edit.selection_start());
    int end = edit_offset_from_plain(plain, edit.selection_end());
    if (start_out) *reinterpret_cast<std::uint32_t *>(start_out) = std::uint32_t(start);
    if (end_out) *reinterpret_cast<std::uint32_t *>(end_out) = std::uint32_t(end);
    return MAKELONG(std::uint16_t(start), std::uint16_t(end));
}

// EM_SETSEL: a start of -1 removes the selection, an end of -1 (or beyond) is the text's end.
void set_selection(EditAccess &edit, int start, int end) {
    QString plain = edit.plain();
    // The limit is measured in the program's units, like start and end: "a\nb" has 3 plain
    // characters and a length of 4.
    int length = edit_offset_from_plain(plain, int(plain.size()));
    if (start < 0) {
        // The caret stays at the end of the old selection, whatever end was passed.
        int caret = edit.selection_end();
        edit.select(caret, caret);
        return;
    }
    if (end < 0 || end > length) end = length;
    start = std::min(start, length);
    // Both offsets are converted against the same text. They are not swapped when start exceeds
    // end; the caret goes to end, so 0 and -1 select everything with the caret last.
    edit.select(plain_offset_from_edit(plain, start), plain_offset_from_edit(plain, end));
}

} // namespace

// Adds one for each break before the offset. In "ab\ncd" the plain offset 3, the "c", becomes 4,
// while 2, the break itself, stays 2.
int edit_offset_from_plain(const QString &plain, int plain_offset) {
    int breaks = 0;
    for (int i = 0; i < plain_offset && i < plain.size(); ++i)
        if (plain[i] == '\n') ++breaks;
    return plain_offset + breaks;
}

// The inverse: walks the text adding 2 for a break and 1 for other characters. In "ab\ncd" the
// offset 4 gives 3, and 3, between CR and LF, gives 2. Offsets past the end give the plain size,
// negative ones 0.
int plain_offset_from_edit(const QString &plain, int edit_offset) {
    int counted = 0;
    for (int i = 0; i < plain.size(); ++i) {
        int width = plain[i] == '\n' ? 2 : 1;
        if (counted + width > edit_offset) return i; // inside a CR LF pair: before the break
        counted += width;
    }
    return int(plain.size());
}

QWidget *make_edit(WindowStyle style, QWidget *parent) {
    // ES_RIGHT wins when both alignment bits are set.
    Qt::Alignment align = style & ES_RIGHT    ? Qt::AlignRight
                          : style & ES_CENTER ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
    if (style & ES_MULTILINE) {
        auto *edit = new QPlainTextEdit(parent);
        // Without a horizontal scroll bar, long lines wrap at the widget's width.
        edit->setLineWrapMode(style & WS_HSCROLL ? QPlainTextEdit::NoWrap
                                                 : QPlainTextEdit::WidgetWidth);
        // The bars follow the style and not the amount of text, so the as-needed policy is not
        // used.
        edit->setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(style & WS_HSCROLL ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
        edit->setReadOnly(style & ES_READONLY);
        edit->setFrameShape(style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
        // The option comes back by value, so it is changed and then stored again.
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(align);
        edit->document()->setDefaultTextOption(option);
        return edit;
    }
    auto *edit = new QLineEdit(parent);
    edit->setAlignment(align | Qt::AlignVCenter);
    edit->setReadOnly(style & ES_READONLY);
    edit->setFrame(style & WS_BORDER);
    if (style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

void connect_edit(QWidget *widget, WindowHandle window, WindowStyle) {
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        QObject::connect(line, &QLineEdit::textChanged,
                         [window] { SendNotification(window, EN_CHANGE); });
    else if (auto *multi = qobject_cast<QPlainTextEdit *>(widget))
        QObject::connect(multi, &QPlainTextEdit::textChanged,
                         [window] { SendNotification(window, EN_CHANGE); });
}

// A multi-line edit takes the text with its pairs reduced to single breaks, a line edit takes it
// as it is. Another kind of widget is left alone.
bool set_edit_text(QWidget *widget, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->setText(text);
    else if (auto *multi = qobject_cast<QPlainTextEdit *>(widget))
        multi->setPlainText(multi_line_plain(text));
    else
        return false;
    return true;
}

bool edit_text(const QWidget *widget, QString &out) {
    if (auto *line = qobject_cast<const QLineEdit *>(widget)) {
        out = line->text();
    } else if (auto *multi = qobject_cast<const QPlainTextEdit *>(widget)) {
        out = multi->toPlainText();
        // Restores the CR LF pairs, so the length of this text agrees with what
        // edit_offset_from_plain gives for its end.
        out.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    } else {
        return false;
    }
    return true;
}

LResult edit_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    EditAccess edit(widget_of(window));
    if (!edit.valid()) return DefWindowProc(window, message, wparam, lparam);
    QString plain = edit.plain();
    // wParam -1 (as a 32-bit value) asks about the caret's line.
    auto line_arg = [&](WParam w) {
        // The cast through 32 bits turns 0xFFFFFFFF into -1 even if WParam is wider.
        int line = int(std::int32_t(w));
        return line < 0 ? edit.line_of(edit.selection_start()) : line;
    };
    switch (message) {
    case EM_GETSEL:
        return packed_selection(edit, wparam, lparam);
    case EM_SETSEL:
        set_selection(edit, int(std::int32_t(wparam)), int(std::int32_t(lparam)));
        return 0;
    case EM_GETLINECOUNT:
        return edit.line_count();
    case EM_LINEINDEX: {
        int line = line_arg(wparam);
        if (line >= edit.line_count()) return -1;
        return edit_offset_from_plain(plain, edit.line_start(line));
    }
    case EM_LINEFROMCHAR: {
        int offset = int(std::int32_t(wparam));
        return offset < 0 ? edit.line_of(edit.selection_start())
                          : edit.line_of(plain_offset_from_edit(plain, offset));
    }
    case EM_LINELENGTH: {
        int offset = int(std::int32_t(wparam));
        int line = offset < 0 ? edit.line_of(edit.selection_start())
                              : edit.line_of(plain_offset_from_edit(plain, offset));
        return edit.line_length(line);
    }
    case EM_REPLACESEL:
        // Pairs become single breaks before the insertion, because the offset helpers count each
        // "\n" as a whole pair.
        edit.replace_selection(message_text(lparam).replace(QLatin1String("\r\n"), "\n"));
        return 0;
    case EM_SETREADONLY:
        edit.set_read_only(wparam != 0);
        return 1;
    case EM_LIMITTEXT:
        // Zero brings back 32767, QLineEdit's default limit.
        if (edit.line) edit.line->setMaxLength(wparam ? int(wparam) : 32767);
        return 0;
    case WM_GETDLGCODE:
        // A multi-line edit keeps Enter and Tab; Escape still cancels its dialog.
        return DLGC_WANTCHARS | DLGC_WANTARROWS |
               (edit.multi && wparam != WParam(VK_ESCAPE) ? DLGC_WANTALLKEYS : 0);
    default:
        return control_default(window, message, wparam, lparam);
    }
}
