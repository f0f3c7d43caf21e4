/*
 * Turns click notifications into reports to the script and lets the arrow keys move the focus. A
 * notification that OnChildNotify lets through reaches ReportClick, which flips the check mark
 * first, then reports the event and settles the bound variable by the answer. OnKeyDown reports
 * nothing itself; it only arms buttons and moves the focus.
 */
#include "fields/radio_button.h"

#include "app/windows/cpr_win.h"
#include "fields/field_values.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/mero_modeless_dialog.h"
#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"

#include <QWidget>

WindowStyle CRadioButton::ButtonStyle() const {
    return BS_RADIOBUTTON;
}

bool CRadioButton::Create(const char *label, const QRect &rect, QWidget *parent) {
    // The group's arrows move the focus among its buttons, so none is a tab stop.
    return CreateWindow(BUTTON_CLASS, ChildStyle(false) | ButtonStyle(),
                        ansi_to_qstring(KelOUT(label ? label : "")), rect, parent);
}

LResult CRadioButton::OnChildNotify(int code) {
    if (code != BN_CLICKED) return 0;
    QWidget *w = widget();
    const bool modeless = w && CMeroModelessDialog::OfContent(w->parentWidget());
    if (modeless && armed_) {
        // The flag flips with each notification: the first sets it and goes on to ReportClick, the
        // second clears it and stops here. Without this the second would flip the check mark
        // straight back.
        secondClick_ = !secondClick_;
        if (!secondClick_) return 0;
    }
    if (!armed_) {
        armed_ = true;
        return 0;
    }
    ReportClick();
    return 1;
}

void CRadioButton::ReportClick() {
    SendMessage(handle(), BM_SETCHECK, GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    CPR_FIELD *f = field();
    if (!f) return;
    const bool bound = BoundVariableOf(f) != nullptr;
    const int answer = ReportFieldEvent(0, 0);
    // The control may have gone with the answer; the field record outlives the call.
    if (!bound || !field()) return;
    // Any answer but yes assigns the variable its own value, so that its demons still run.
    if (answer == 1)
        AssignToBoundVariable(f, f->GetValue());
    else
        RestoreBoundVariable(f);
}

bool CRadioButton::OnKeyDown(int key) {
    // 37 to 40 are the left, up, right and down arrow keys.
    if (key < 37 || key > 40) return false;
    CPR_FIELD *f = field();
    if (!f) return false;
    CPR_FIELD *neighbour = CPR_FIELD::FindRadioNeighbour(key, f);
    if (neighbour && neighbour->control) {
        if (auto *radio = dynamic_cast<CRadioButton *>(FieldControl::Of(neighbour->control)))
            radio->Arm();
        neighbour->control->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // With no neighbour to take the focus, it leaves for the next field on right or down and for
    // the previous one on left or up. The radio buttons on the same canvas side are armed before
    // that.
    if (f->window)
        for (CPR_FIELD *other = f->window->firstField; other; other = other->next)
            if (other->type == FIELD_RADIO_BOX && other->canvasSide == f->canvasSide &&
                other->control)
                if (auto *radio = dynamic_cast<CRadioButton *>(FieldControl::Of(other->control)))
                    radio->Arm();
    if (key == 39 || key == 40)
        f->FocusNext();
    else
        f->FocusPrevious();
    return true;
}
