// The edit control that has the keyboard focus, and the clipboard commands sent to it in
// place of the canvas's own.
#pragma once

class QWidget;

enum EditCommandKind {
    EDIT_COMMAND_CUT,
    EDIT_COMMAND_COPY,
    EDIT_COMMAND_PASTE,
    EDIT_COMMAND_CLEAR
};

// A line, plain-text or rich-text edit with the focus; null otherwise.
QWidget *FocusedTextEdit();
// Clear without a selection takes the character at the caret, a carriage return with the line
// feed after it.
void EditCommand(QWidget *edit, EditCommandKind command);
