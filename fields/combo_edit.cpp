#include "fields/combo_edit.h"

#include "fields/combo_box.h"
#include "records/cpr_field.h"

#include "canvas/editing_seams.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

CComboEdit::CComboEdit(CCombBox *owner, QLineEdit *edit)
    : QObject(owner), owner_(owner), edit_(edit) {
    edit->installEventFilter(this);
}

bool CComboEdit::eventFilter(QObject *watched, QEvent *event) {
    CPR_FIELD *field = owner_->field();
    if (watched != edit_ || !field) return false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            owner_->CloseDropDown();
            if (key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ShiftModifier)
                field->FocusPrevious();
            else
                field->FocusNext();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            field->OnEnterKey();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::RightButton) return false;
        QPoint at = press->position().toPoint();
        return SendContextEvent(edit_, field->window, field, 0, at) != 0;
    }
    return false;
}
