/*
 * Turns Qt key events into the character and virtual-key codes that the view's ProcessKey takes,
 * and leaves other keys to QLineEdit. Tab and Enter are caught in event(), while Ctrl+Backspace,
 * Escape, Up and Down are caught in keyPressEvent(). Both paths fill the shared held_modifiers
 * before calling OnChar or OnKeyDown and clear it afterwards, so a modifier from one event does
 * not leak into the next.
 */
#include "calc/view/table_edit.h"

#include "calc/sheet/table_doc.h"
#include "calc/view/table_view.h"

#include "app/id_pools.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QKeyEvent>

namespace {
constexpr int CHAR_TAB = 9;
constexpr int CHAR_RETURN = 13;
constexpr int CHAR_CTRL_BACKSPACE = 127;
constexpr int MODIFIER_SHIFT = 16;
// 0x11 is 17 and already contains the bit of 16, so Ctrl with Shift (16 | 17) gives the same 17 as
// Ctrl alone.
constexpr int MODIFIER_CTRL = 0x11;

// The event's own modifiers count, so that a key synthesised without its modifier keys
// is seen as the user meant it.
Qt::KeyboardModifiers held_modifiers = Qt::NoModifier;

bool shift_down() {
    return (held_modifiers & Qt::ShiftModifier) || GetKeyState(VK_SHIFT) < 0;
}

bool ctrl_down() {
    return (held_modifiers & Qt::ControlModifier) || GetKeyState(VK_CONTROL) < 0;
}

// Null when there is no document or its view is not a CTableView, so callers test the result.
CTableView *view_of(CTableDoc *document) {
    return document ? dynamic_cast<CTableView *>(document->GetTableView()) : nullptr;
}

// The character a key gives the character handler, 0 for none.
int character_of(const QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return CHAR_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CHAR_RETURN;
    case Qt::Key_Backspace:
        // Plain Backspace gives 0 and reaches QLineEdit. With Ctrl it gives 127, which OnChar
        // drops and keyPressEvent counts as handled, so the text stays as it is.
        return (event->modifiers() & Qt::ControlModifier) ? CHAR_CTRL_BACKSPACE : 0;
    default:
        return 0;
    }
}

int virtual_key_of(const QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}
} // namespace

CTableEdit::CTableEdit(CTableDoc *document, QWidget *parent)
    : QLineEdit(parent), document_(document), id_(AllocControlId()) {
    setFrame(false);
}

CTableEdit::~CTableEdit() {
    if (id_) FreeControlId(id_);
}

void CTableEdit::OnChar(int character, int repeat, int flags) {
    if (character == CHAR_CTRL_BACKSPACE) return;
    if (character != CHAR_TAB && character != CHAR_RETURN) return;
    CTableView *view = view_of(document_);
    if (!view) return;
    // For characters Ctrl travels in the view's modifierKeys, and only Shift goes in the modifier
    // argument.
    if (ctrl_down()) view->modifierKeys |= MODIFIER_CTRL;
    view->ProcessKey(character, repeat, flags, shift_down() ? MODIFIER_SHIFT : 0);
}

bool CTableEdit::OnKeyDown(int key, int repeat, int flags) {
    if (key != VK_ESCAPE && key != VK_UP && key != VK_DOWN) return false;
    if (CTableView *view = view_of(document_))
        view->ProcessKey(key, repeat, flags,
                         (shift_down() ? MODIFIER_SHIFT : 0) | (ctrl_down() ? MODIFIER_CTRL : 0));
    // The key counts as handled even when there is no view to take it.
    return true;
}

bool CTableEdit::event(QEvent *event) {
    // Tab and Enter reach the view before focus handling or the edit control see them.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int character = character_of(key);
        if (character == CHAR_TAB || character == CHAR_RETURN) {
            held_modifiers = key->modifiers();
            OnChar(character, 1, 0);
            held_modifiers = Qt::NoModifier;
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CTableEdit::keyPressEvent(QKeyEvent *event) {
    held_modifiers = event->modifiers();
    const int character = character_of(event);
    bool handled = false;
    if (character == CHAR_CTRL_BACKSPACE) {
        OnChar(character, 1, 0);
        handled = true;
    } else if (const int key = virtual_key_of(event)) {
        handled = OnKeyDown(key, 1, 0);
    }
    held_modifiers = Qt::NoModifier;
    if (!handled) QLineEdit::keyPressEvent(event);
}
