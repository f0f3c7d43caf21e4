/*
 * Gives the folder combo box its own keys and a single callback for a chosen folder. The combo
 * creates the edit field as its child, and the field finds the combo again through its parent
 * widget. Enter in the field and a pick from the list both end in on_chosen, which may be empty
 * and is tested before each call.
 */
#include "history_combo.h"

#include <QKeyEvent>

CFtpHistoryEdit::CFtpHistoryEdit(QWidget *parent) : QLineEdit(parent) {}

bool CFtpHistoryEdit::event(QEvent *event) {
    // Tab must reach the edit field instead of moving the focus before it sees the key.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CFtpHistoryEdit::keyPressEvent(QKeyEvent *event) {
    auto *combo = qobject_cast<QComboBox *>(parentWidget());
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Going back can arrive as Backtab or as Tab with Shift held.
        bool previous = event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier;
        QWidget *from = combo ? static_cast<QWidget *>(combo) : this;
        QWidget *to = previous ? from->previousInFocusChain() : from->nextInFocusChain();
        // Past the combo's own children, to the next control that takes Tab.
        auto takes_tab = [from](QWidget *widget) {
            return !from->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() &&
                   (widget->focusPolicy() & Qt::TabFocus);
        };
        // The focus chain is a ring, so the search ends at the starting widget when no other
        // control takes Tab.
        while (to && to != from && !takes_tab(to))
            to = previous ? to->previousInFocusChain() : to->nextInFocusChain();
        if (to) to->setFocus(previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *history = dynamic_cast<CFtpHistoryCombo *>(combo); history && history->on_chosen)
            history->on_chosen();
        // The key does not reach the base class, so the line edit emits no returnPressed for it.
        return;
    case Qt::Key_Escape:
        undo();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

CFtpHistoryCombo::CFtpHistoryCombo(QWidget *parent) : QComboBox(parent) {
    setEditable(true);
    setLineEdit(new CFtpHistoryEdit(this));
    // The pane decides what enters the list.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxCount(most_items);
    // activated is emitted for the user's choices, not when code changes the current item.
    connect(this, &QComboBox::activated, this, [this] {
        if (on_chosen) on_chosen();
    });
}

QString CFtpHistoryCombo::GetEditText() const {
    return lineEdit()->text();
}

void CFtpHistoryCombo::SetEditText(const QString &text) {
    // Changes the text alone; the list and its current index stay.
    lineEdit()->setText(text);
}

int CFtpHistoryCombo::FindExact(const QString &folder) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(folder, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
