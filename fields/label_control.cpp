/*
 * Keeps a label's text in the control object and paints it there, over an owner-drawn button that
 * supplies the clicks. Scripts reach it through HandleMessage, which tells a few verbs from new
 * text and asks for a repaint. The repaint arrives as a reflected draw-item message, which
 * OnWindowMessage gives to DrawItem; that takes the colours from the field's box and the font from
 * the widget. A click goes to the field's window as a field event.
 */
#include "fields/label_control.h"

#include "fields/field_commands.h"
#include "fields/field_values.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "app/windows/cursor_names.h"
#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/toolkit_colors.h"

#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

// The hotspot cursor, loaded on first use and kept for the process.
CursorId label_hotspot_cursor() {
    static const CursorId cursor = ProgramCursor(HOTSPOT_CURSOR_RESOURCE);
    return cursor;
}
} // namespace

bool CLabel::Create(const char *label, const QRect &rect, QWidget *parent) {
    WindowStyle style = ChildStyle(false) | BS_OWNERDRAW;
    // Set before the window exists, so the first drawing already has its text; the button itself
    // gets an empty caption.
    text_ = label ? label : "";
    if (!CreateWindow(BUTTON_CLASS, style, QString(), rect, parent)) return false;
    if (field() && field()->transparent) widget()->setAttribute(Qt::WA_TranslucentBackground);
    if (field() && field()->subtype == LABEL_SUBTYPE_HOTSPOT)
        if (std::optional<QCursor> shape = cursor_of_id(int(label_hotspot_cursor())))
            widget()->setCursor(*shape);
    return true;
}

int CLabel::HandleMessage(Symbol *value) {
    if (!value || !handle() || value == MUSYM || value == nil_symbol()) return 0;
    const int type = value_type(value);
    if ((type != TYPE_CHAR && type != TYPE_TEXT) || (value->flags & FLAG_LOGICAL)) return 0;
    const char *text = value_text(value);
    if (!text) text = "";
    QWidget *w = widget();
    // These four words are commands and can never be set as a label's text this way.
    if (std::strcmp(text, "activate") == 0 || std::strcmp(text, "inactivate") == 0 ||
        std::strcmp(text, "input") == 0 || std::strcmp(text, "end") == 0) {
        return HandleCommonVerb(text);
    }
    if (TextStartsWith(text, "font ")) {
        HandleCommonVerb(text);
        w->update();
        return 1;
    }
    // The expansion belongs to the engine's allocator: it is copied into text_ before being freed,
    // and a null result leaves the text as given.
    char *expanded = ExpandLineBreakEscapes(text);
    text_ = expanded ? expanded : text;
    engine_free(expanded);
    w->update();
    // A transparent label fills no background of its own, so the parent must redraw the area
    // beneath or the old text would show through the new.
    if (field() && field()->transparent)
        if (QWidget *parent = w->parentWidget()) parent->repaint(w->geometry());
    return 1;
}

LResult CLabel::OnChildNotify(int code) {
    if (code != BN_CLICKED) return 0;
    CPR_FIELD *f = field();
    if (f && f->window) {
        const char *function = f->function ? f->function.get() : nullptr;
        SendWindowMessage(f->window, 0, 0, function, MESSAGE_FIELD, f->GetValue(), f);
    }
    return 1;
}

LResult CLabel::OnChar(WParam character, LParam flags) {
    return CallBase(WM_CHAR, character, flags);
}

bool CLabel::OnWindowMessage(MessageId message, WParam, LParam lparam, LResult &result) {
    if (message == WM_REFLECT_BASE + WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DrawItemInfo *>(lparam));
        result = 1;
        return true;
    }
    // Claims the erasing as done without painting; DrawItem fills the background itself when the
    // label is not transparent.
    if (message == WM_ERASEBKGND) {
        result = 1;
        return true;
    }
    return false;
}

void CLabel::DrawItem(const DrawItemInfo &item) {
    QWidget *w = widget();
    // Focus and selection changes alone draw nothing, since a label looks the same in either
    // state.
    if (!(item.action & ODA_DRAWENTIRE) || !item.painter || !w) return;
    QPainter &painter = *item.painter;
    painter.save();
    const CPR_FIELD *f = field();
    if (f && !f->transparent && f->box)
        painter.fillRect(item.rect, color_to_qcolor(f->box->background));
    painter.setFont(w->font());
    painter.setPen(f && f->box ? color_to_qcolor(f->box->foreground) : QColor(Qt::black));
    QString shown = ansi_to_qstring(KelOUT(text_.c_str()));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    painter.drawText(item.rect, Qt::AlignLeft | Qt::AlignTop, shown);
    painter.restore();
}
