/*
 * Runs a check box control and keeps it in step with the variable bound to its field. Inward, a
 * value is turned into a word that sets the check state, acts as a common verb or becomes the
 * label. Outward, a click is reported as a field event, and its result decides whether the new
 * state is written to the variable or the old value is put back. The class also serves radio
 * boxes, which have no unknown state.
 */
#include "fields/check_box.h"

#include "fields/field_values.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/canvas_view.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"

#include <QApplication>
#include <QWidget>

#include <cstring>

namespace {

QString check_box_label(const char *label) {
    return ansi_to_qstring(KelOUT(label ? label : ""));
}

// Logical values stand for the words whose text they have, as the attachment table pushes a
// variable's "yes", "no" and "unknown".
const char *check_verb_text(Symbol *value) {
    if (is_logical_word(value, "yes")) return "yes";
    if (is_logical_word(value, "no")) return "no";
    if (value == MUSYM || is_logical_word(value, "unknown")) return "unknown";
    return char_or_text_of(value);
}
} // namespace

WindowStyle CCheckBox::ButtonStyle() const {
    // Both styles are automatic: the control changes its own state on a click, so by the time
    // BN_CLICKED arrives GetCheck returns the new one. Without a field the box has two states.
    return field() && field()->subtype == 3 ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
}

bool CCheckBox::Create(const char *label, const QRect &rect, QWidget *parent) {
    return CreateWindow(BUTTON_CLASS, ChildStyle(true) | ButtonStyle(), check_box_label(label),
                        rect, parent);
}

int CCheckBox::GetCheck() const {
    return int(SendMessage(handle(), BM_GETCHECK, 0, 0));
}

std::optional<int> CCheckBox::CheckState() const {
    // No control is reported as an empty result, so it is not mistaken for unchecked, which is 0.
    if (!handle()) return std::nullopt;
    return GetCheck();
}

int CCheckBox::HandleMessage(Symbol *value) {
    const char *text = value ? check_verb_text(value) : nullptr;
    // Returns 0 for a value without text, an empty text or a control that does not exist yet.
    if (!text || !*text || !handle()) return 0;
    int result = ApplyVerb(text);
    // A transparent box shows its parent behind it, so the parent has to be redrawn under the
    // changed mark or label.
    if (result && field() && field()->transparent) RepaintParentBehind();
    return result;
}

int CCheckBox::ApplyVerb(const char *text) {
    const struct {
        const char *word;
        int check;
    } checks[] = {{"yes", BST_CHECKED},
                  {"select", BST_CHECKED},
                  {"no", BST_UNCHECKED},
                  {"unselect", BST_UNCHECKED},
                  {"unknown", BST_INDETERMINATE}};
    // The words must match exactly, case included; "Yes" passes through to the verbs and the label
    // below.
    for (const auto &c : checks)
        if (std::strcmp(text, c.word) == 0) {
            SendMessage(handle(), BM_SETCHECK, WParam(c.check), 0);
            return 1;
        }
    // "notify" is no check box verb: it is a caption like any other text.
    if (std::strcmp(text, "notify") != 0) {
        int common = HandleCommonVerb(text);
        // A negative result means that the word is no common verb, and it then becomes the label.
        // Zero is a real answer and is returned as it is.
        if (common >= 0) return common;
    }
    SetLabel(text);
    return 1;
}

void CCheckBox::RepaintParentBehind() {
    QWidget *w = widget();
    // The geometry is in the parent's coordinates, as update expects. Qt queues the repaint and
    // does not paint here.
    if (QWidget *parent = w ? w->parentWidget() : nullptr) parent->update(w->geometry());
}

Symbol *CCheckBox::ControlValue() {
    switch (GetCheck()) {
    case BST_CHECKED:
        return YESSYM;
    case BST_INDETERMINATE:
        // A radio box is either chosen or not, so an indeterminate mark counts as no.
        return field() && field()->type == FIELD_RADIO_BOX ? NOSYM : MUSYM;
    default:
        return NOSYM;
    }
}

LResult CCheckBox::OnChildNotify(int code) {
    if (code != BN_CLICKED) return 0;
    // Anything but a plain yes undoes the click: the variable shows its old value again.
    if (ReportFieldEvent(0, 0) == 1) {
        if (field()) AssignToBoundVariable(field(), ControlValue());
    } else if (field()) {
        RestoreBoundVariable(field());
    }
    return 1;
}

bool CCheckBox::OnKeyDown(int key) {
    CPR_FIELD *neighbour = CPR_FIELD::FindRadioNeighbour(key, field());
    // False tells the caller that the key was not used, also when the neighbour exists but has no
    // control.
    if (!neighbour || !neighbour->control) return false;
    neighbour->control->setFocus(Qt::OtherFocusReason);
    return true;
}

void CCheckBox::OnKillFocus() {
    QWidget *w = widget();
    // A box placed directly on a canvas view keeps its state when it loses the focus.
    if (!w || dynamic_cast<CMeroCanvasView *>(w->parentWidget())) return;
    // The pushed look goes from the box that takes the focus when it is one of ours.
    QWidget *next = QApplication::focusWidget();
    FieldControl *taker = next ? FieldControl::Of(next) : nullptr;
    FieldControl *target = dynamic_cast<CCheckBox *>(taker) ? taker : this;
    SendMessage(target->handle(), BM_SETSTATE, 0, 0);
}
