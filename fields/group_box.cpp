#include "fields/group_box.h"

#include "fields/field_values.h"
#include "records/cpr_field.h"

#include "app/merownd_app.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/system_tables.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace {

// The corner ellipses of the drawn frame are 6 by 6.
constexpr int GROUP_CORNER_RADIUS = 3;

QColor system_colour(int index) {
    return QColor::fromRgb(color_to_rgb(GetSysColor(index)));
}
} // namespace

bool CGroupBox::Create(const char *label, const QRect &rect, QWidget *parent) {
    WindowStyle style = 0;
    if (OsVersionClass == OS_CLASS_THEMED && field() && field()->transparent) {
        style = WS_CHILD | BS_OWNERDRAW;
    } else {
        style = WS_CHILD | WS_CLIPSIBLINGS | BS_GROUPBOX;
        if (field()) field()->transparent = 0;
    }
    if (!field() || !field()->hidden) style |= WS_VISIBLE;
    QString caption = ansi_to_qstring(KelOUT(label ? label : ""));
    if (!CreateWindow(BUTTON_CLASS, style, caption, rect, parent)) return false;
    // Clicks inside the box belong to the controls and the canvas below it.
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    return true;
}

int CGroupBox::HandleMessage(Symbol *value) {
    const char *text = is_no_value(value) ? nullptr : char_or_text_of(value);
    QWidget *w = widget();
    if (!text || !*text || !w) return 0;
    if (TextStartsWith(text, "font "))
        HandleCommonVerb(text);
    else
        SetLabel(text);
    if (field() && field()->transparent)
        if (QWidget *parent = w->parentWidget()) parent->update(w->geometry());
    return 1;
}

Symbol *CGroupBox::ControlValue() {
    return TextValueOrEmpty(qstring_to_ansi(GetWindowText(handle())).c_str());
}

bool CGroupBox::OnWindowMessage(MessageId message, WParam, LParam lparam, LResult &result) {
    if (message == WM_REFLECT_BASE + WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DrawItemInfo *>(lparam));
        result = 1;
        return true;
    }
    if (message == WM_ERASEBKGND) {
        result = 0;
        return true;
    }
    return false;
}

void CGroupBox::DrawItem(const DrawItemInfo &item) {
    QWidget *w = widget();
    if (!(item.action & ODA_DRAWENTIRE) || !item.painter || !w) return;
    QPainter &painter = *item.painter;
    painter.save();
    const QString caption = GetWindowText(handle());
    painter.setFont(w->font());
    const QSize measured = QFontMetrics(w->font()).size(Qt::TextSingleLine, caption);
    const QRect frame = item.rect.adjusted(0, measured.height() / 2, 0, 0);
    const QRect caption_rect(6, -2, measured.width() + 4, measured.height() + 4);
    if (w->parentWidget()) {
        // The frame line stops at the caption, whose place keeps what lay below.
        painter.setClipRegion(QRegion(item.rect) - QRegion(caption_rect));
        painter.setPen(QPen(system_colour(COLOR_BTNSHADOW), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(0, 0, -1, -1), GROUP_CORNER_RADIUS,
                                GROUP_CORNER_RADIUS);
        painter.setClipping(false);
    }
    painter.setPen(system_colour(COLOR_WINDOWTEXT));
    painter.drawText(caption_rect, Qt::AlignCenter | Qt::TextSingleLine, caption);
    painter.restore();
}
