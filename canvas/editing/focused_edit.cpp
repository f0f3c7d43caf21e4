/*
 * Runs cut, copy, paste and clear on the text edit that has the keyboard focus. FocusedTextEdit
 * accepts three Qt classes, and EditCommand tests for the same three and passes the typed pointer
 * to one template; other widgets are ignored. Clear is built here from a selection and a deletion,
 * and leaves the clipboard alone.
 */
#include "canvas/editing/focused_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <type_traits>

namespace {

// Characters the caret's clear takes: a CR LF pair goes as one.
int focus_clear_width(const QString &text, int at) {
    // The caller must have checked that at is inside the text; only the index after it is checked
    // here.
    return at + 1 < text.size() && text[at] == u'\r' && text[at + 1] == u'\n' ? 2 : 1;
}

void focus_clear_line_edit(QLineEdit *edit) {
    if (!edit->hasSelectedText()) {
        const int at = edit->cursorPosition();
        if (at >= edit->text().size()) return;
        // Selecting the characters after the caret lets the same del() serve both cases.
        edit->setSelection(at, focus_clear_width(edit->text(), at));
    }
    edit->del();
}

template <class Edit> void focus_clear_document_edit(Edit *edit) {
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection()) {
        const QString text = edit->toPlainText();
        const int at = cursor.position();
        if (at >= text.size()) return;
        cursor.setPosition(at + focus_clear_width(text, at), QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    // textCursor() hands out a copy, so the edit's own caret is set from it afterwards.
    edit->setTextCursor(cursor);
}

template <class Edit> void focus_run_command(Edit *edit, EditCommandKind command) {
    switch (command) {
    case EDIT_COMMAND_CUT:
        edit->cut();
        break;
    case EDIT_COMMAND_COPY:
        edit->copy();
        break;
    case EDIT_COMMAND_PASTE:
        edit->paste();
        break;
    case EDIT_COMMAND_CLEAR:
        // Chosen at compile time, because QLineEdit has no textCursor() and the other branch would
        // not compile for it.
        if constexpr (std::is_same_v<Edit, QLineEdit>)
            focus_clear_line_edit(edit);
        else
            focus_clear_document_edit(edit);
        break;
    }
}

} // namespace

QWidget *FocusedTextEdit() {
    // Without a QApplication there are no widgets, and the focus is not asked for.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus) ||
        qobject_cast<QTextEdit *>(focus))
        return focus;
    return nullptr;
}

void EditCommand(QWidget *edit, EditCommandKind command) {
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        focus_run_command(line, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        focus_run_command(plain, command);
    else if (auto *rich = qobject_cast<QTextEdit *>(edit))
        focus_run_command(rich, command);
}
