/*
 * A line edit for in-place naming that hides itself when the edit ends and emits lostFocus at most
 * once after each SetName. SetName has to come before an edit, because it stores the text that
 * Escape restores and rearms the signal. Enter and Escape end in EndEdit, which leaves the signal
 * to focusOutEvent while the edit has the focus.
 */
#include "browser/views/edit_name.h"

#include <QCoreApplication>
#include <QKeyEvent>

CEditName::CEditName(QWidget *parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    hide();
}

void CEditName::SetName(const QString &name) {
    m_strStartName = name;
    setText(name);
    m_bSignalled = false;
}

void CEditName::CancelEdit() {
    setText(m_strStartName);
    EndEdit();
}

void CEditName::EndEdit() {
    // Hiding the focused edit moves the focus away, which signals the end.
    const bool had_focus = hasFocus();
    hide();
    // An edit without focus gets no focusOutEvent from hide(), so the signal is sent here.
    if (!had_focus && !m_bSignalled) {
        m_bSignalled = true;
        Q_EMIT lostFocus();
    }
}

void CEditName::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        CancelEdit();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EndEdit();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CEditName::keyReleaseEvent(QKeyEvent *event) {
    const bool to_parent =
        (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control) && parentWidget();
    if (to_parent) {
        QKeyEvent copy(QEvent::KeyRelease, event->key(), event->modifiers(), event->text(),
                       event->isAutoRepeat(), ushort(event->count()));
        QCoreApplication::sendEvent(parentWidget(), &copy);
    }
    QLineEdit::keyReleaseEvent(event);
    if (to_parent) event->accept(); // the parent has had it once
}

void CEditName::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    if (!m_bSignalled) {
        // Set before the signal, so that a slot which ends the edit again cannot emit it twice.
        m_bSignalled = true;
        Q_EMIT lostFocus();
    }
    hide();
}
