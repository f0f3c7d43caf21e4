/*
 * Runs a list box, inside a captioned frame when its field floats, and reports its selections to
 * the field's window. Create derives the window styles from the field, builds the frame first when
 * one is needed, then the list within it, and applies the tab stops last. Selection changes and
 * double clicks reach OnChildNotify, which sends the event and, when the answer is not zero, posts
 * the text to the drop target. While the mouse is captured, key presses and releases switch the
 * cursor.
 */
#include "fields/list_box.h"

#include "fields/field_commands.h"
#include "fields/frame_box.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/message_ids.h"

#include <QGroupBox>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr WindowStyle LIST_BASE_STYLE = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL |
                                        WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS | LBS_USETABSTOPS |
                                        LBS_NOINTEGRALHEIGHT;
constexpr std::size_t MAX_TAB_STOPS = 128;

// The frame's caption: the field object's "title" when it is a char or text value.
const char *list_frame_title(const CPR_FIELD *field) {
    if (is_no_value(field->object)) return nullptr;
    return char_or_text_of(KelGetAttr(field->object, "title"));
}

// The part of the frame's window inside its title and border.
QRect list_frame_client_rect(QWidget *frame) {
    auto *box = qobject_cast<QGroupBox *>(frame);
    if (!box) return frame->rect();
    // The style works out the room inside, so the title's height follows the frame's font and the
    // platform's look. Both the frame and the label are named as present for the title to be
    // counted.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    QRect inside = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                QStyle::SC_GroupBoxContents, box);
    return inside.isValid() ? inside : frame->rect();
}

// The average character width of the list's font, four dialog units.
int list_dialog_base_unit(const QWidget *list) {
    return text_metrics(list->font()).tmAveCharWidth;
}
} // namespace

CList_Box *ListBoxOfWidget(const QWidget *widget) {
    return dynamic_cast<CList_Box *>(FieldControl::Of(widget));
}

CList_Box *ListBoxOf(const CPR_FIELD *field) {
    return field && field->type == FIELD_LIST ? ListBoxOfWidget(field->control) : nullptr;
}

CList_Box::CList_Box(CPR_FIELD *field) : FieldControl(field) {
    ReadDragAttributes();
}

CList_Box::~CList_Box() {
    DropAllLinks();
}

void CList_Box::Forget() {
    DropAllLinks();
    if (frame_) {
        // The frame lets go of the list before its window is destroyed, so it holds no pointer to
        // this object while closing.
        frame_->SetList(nullptr);
        DestroyWindow(frame_->handle());
        frame_ = nullptr;
    }
    FieldControl::Forget();
}

bool CList_Box::Create(const char *, const QRect &rect, QWidget *parent) {
    CPR_FIELD *f = field();
    WindowStyle style = LIST_BASE_STYLE;
    if (f && f->orientation == 2) style |= LBS_SORT;
    if (!f || !f->hidden) style |= WS_VISIBLE;
    if (f && f->subtype == LIST_MULTI) style |= LBS_MULTIPLESEL;
    if (f && f->horizontalScrollBar) style |= WS_HSCROLL;
    dragList_ = f && f->subtype == LIST_DRAG;
    QRect place = rect;
    QWidget *holder = parent;
    if (f && (f->style & FIELD_STYLE_FLOATING)) {
        frame_ = new CFrameBox;
        if (!frame_->Create(list_frame_title(f), rect, parent)) {
            // No window came into being, so the frame object is deleted directly; further down, a
            // frame that has a window is ended through DestroyWindow.
            delete frame_;
            frame_ = nullptr;
            return false;
        }
        holder = frame_->widget();
        place = list_frame_client_rect(frame_->widget());
        style &= ~WS_CLIPSIBLINGS;
    }
    if (!CreateWindow(LISTBOX_CLASS, style, QString(), place, holder)) {
        if (frame_) DestroyWindow(frame_->handle());
        frame_ = nullptr;
        return false;
    }
    // The frame learns of the list only once the list has its window.
    if (frame_) frame_->SetList(this);
    if (auto *list = qobject_cast<QListWidget *>(widget()))
        list->viewport()->installEventFilter(this);
    ApplyTabStopsAttribute();
    return true;
}

void CList_Box::FillFrame(const QRect &client) {
    if (QWidget *w = widget()) {
        w->setGeometry(frame_ ? list_frame_client_rect(frame_->widget()) : client);
        w->update();
    }
}

void CList_Box::SetTabStops(int units) {
    // A count of 1 makes the list repeat the stop at every multiple of the given units.
    SendMessage(handle(), LB_SETTABSTOPS, 1, LParam(&units));
}

// An int gives a stop every n dialog units; a text of comma-separated pixel widths gives a
// stop after each width but the last, and all of them the horizontal extent.
void CList_Box::ApplyTabStopsAttribute() {
    CPR_FIELD *f = field();
    if (!f || is_no_value(f->object)) return;
    Symbol *stops = KelGetAttr(f->object, "tabstops");
    if (is_no_value(stops)) return;
    if (value_type(stops) == TYPE_INT) {
        SetTabStops(value_int(stops));
        return;
    }
    const char *text = char_or_text_of(stops);
    if (!text) return;
    // Pixels per dialog unit: an average width of 8 gives 2. The floor of 1 prevents a division by
    // zero with fonts narrower than 4 pixels.
    const int unit = std::max(1, list_dialog_base_unit(widget()) / 4);
    std::vector<int> units;
    long extent = 0, sum = 0;
    // With 2 pixels per unit, "100,60,40" gives stops at 50 and 80 units and an extent of 200
    // pixels. Parsing ends at the first number not directly followed by a comma, and widths past
    // the stop limit still add to the extent.
    for (const char *p = text;;) {
        char *end = nullptr;
        long width = std::strtol(p, &end, 10);
        extent += width;
        if (*end != ',') break;
        sum += width / unit;
        if (units.size() < MAX_TAB_STOPS) units.push_back(int(sum));
        p = end + 1;
    }
    if (!units.empty()) SendMessage(handle(), LB_SETTABSTOPS, units.size(), LParam(units.data()));
    SendMessage(handle(), LB_SETHORIZONTALEXTENT, WParam(extent), 0);
}

LResult CList_Box::OnChildNotify(int code) {
    if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return 0;
    CPR_FIELD *f = field();
    if (!f || !f->window) return 0;
    // Read before the event goes out, so the text posted to the drop target is the one selected
    // before the script ran.
    const std::string text = EventText();
    if (f->subtype == LIST_LINK && dropTarget_) return 0;
    const int selected = int(SendMessage(handle(), LB_GETCURSEL, 0, 0));
    // The selection counts from 1; no selection is -1 from the list and so becomes 0. A
    // multiple-selection list sends 1 whatever is selected.
    const int y = f->subtype == LIST_MULTI ? 1 : selected + 1;
    Symbol *value = make_char(text.c_str());
    const char *function = f->function ? f->function.get() : nullptr;
    int answer = SendWindowMessage(f->window, code == LBN_DBLCLK ? 2 : 1, y, function,
                                   MESSAGE_FIELD, value, f);
    free_value(value);
    // The field is asked for again because the script's handler may have removed it during the
    // event.
    if (answer != 0 && dropTarget_ && field()) PostDropBlock(dropTarget_, text, dropPoint_);
    return 0;
}

LResult CList_Box::OnChar(WParam character, LParam flags) {
    CPR_FIELD *f = field();
    // A field without a canvas object passes its characters to the parent; one on a canvas, or a
    // control without a field, uses the base handling.
    if (f && !f->canvasObject) {
        PostCharToParent(character, flags);
        return 0;
    }
    return FieldControl::OnChar(character, flags);
}

bool CList_Box::OnKeyDown(int key) {
    if (key == VK_CONTROL && Captured()) ShowCursor(dragCursor_);
    return false;
}

bool CList_Box::OnWindowMessage(MessageId message, WParam, LParam, LResult &) {
    // Scrolling moves the items, so the link lines have to follow them. Neither case claims the
    // message, and the list still receives it.
    if (message == WM_VSCROLL) UpdateLinkLines();
    // The release of any key, not just Ctrl, puts the cursor back during a drag.
    if (message == WM_KEYUP && dragList_ && Captured()) RestoreCursor();
    return false;
}
