#include "builtins/colour_dialog_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/dialog_owner.h"
#include "colour_dialogs/dlg_color.h"
#include "colour_dialogs/monitor_setup.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"

#include <QCursor>
#include <QPoint>
#include <QWidget>

#include <cstdio>
#include <string>

namespace {

// Where the picker starts: an open window at (0, 0), a bound field at the bottom left of its
// control on the screen, (-1, -1) when the field has no control.
QPoint picker_base(const CPR_FIELD *field) {
    if (!field) return QPoint(0, 0);
    return field->control ? field->control->mapToGlobal(field->control->rect().bottomLeft())
                          : QPoint(-1, -1);
}

// A text of two whole numbers moves the point; "no" puts it at the pointer, "yes" and
// "unknown" leave the picker at its own place.
QPoint picker_point(Symbol *position, QPoint point) {
    if (position->flags & FLAG_LOGICAL)
        return is_logical_word(position, "no") ? QCursor::pos() : QPoint(-1, -1);
    if (value_type(position) != TYPE_CHAR || point == QPoint(-1, -1)) return point;
    const char *text = value_text(position);
    int dx = 0, dy = 0;
    // A text without both numbers moves nothing.
    if (!text || std::sscanf(text, "%d %d", &dx, &dy) != 2) return point;
    return point + QPoint(dx, dy);
}

} // namespace

Symbol *bi_w_opencolor(Symbol *position, Symbol *colour, Symbol *target) {
    if (value_type(colour) != TYPE_CHAR || (colour->flags & FLAG_LOGICAL)) return MUSYM;
    CPR_WIN *window = nullptr;
    CPR_FIELD *field = nullptr;
    if (!FindPickerTarget(target, &window, &field)) return MUSYM;
    const QPoint point = picker_point(position, picker_base(field));
    std::string text = value_text(colour) ? value_text(colour) : "";
    const bool chosen =
        OpenColorPicker(DialogOwner(window), text, PickerAnchor{0, 0, point.x(), point.y()});
    return chosen && !text.empty() ? make_char(text.c_str()) : NOSYM;
}

Symbol *bi_monitor_setup_dlg(Symbol *, Symbol *, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    QWidget *parent = w ? (w->dialog ? w->dialog : w->frame) : nullptr;
    if (!parent) return NOSYM;
    WaitCursorSuspended normal_pointer;
    return RunMonitorSetup(parent) ? YESSYM : NOSYM;
}
