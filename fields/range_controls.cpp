/*
 * Lets a scroll bar or a track bar stand for a whole number in a field's range. A scroll message
 * reflected to the control goes through the subclass's PositionAfterMove, and when that yields a
 * position, ReportMove sends it to the field's procedure and settles the bound variable by the
 * answer. Script messages take the other way in, through HandleMessage, which sets the position or
 * edits the range and step and reports no move. The range and step live in the field record, not
 * in the control, so after a change there ApplyRange or ApplyStep must carry it over.
 */
#include "fields/range_controls.h"

#include "fields/field_attributes.h"
#include "fields/field_values.h"
#include "records/cpr_field.h"

#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/scroll_view.h"
#include "platform/gui/track_bars.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The number after a verb, read as a decimal integer.
int range_verb_number(const char *text, std::size_t verb_length) {
    return int(std::strtol(text + verb_length, nullptr, 10));
}

} // namespace

int RangeControl::Low() const {
    return field() ? field()->minimum : 0;
}

int RangeControl::High() const {
    // Never below Low(), which std::clamp needs of its bounds. With minimum 10 and maximum 5 both
    // ends are 10, leaving a single position.
    return field() ? std::max(field()->maximum, field()->minimum) : 0;
}

int RangeControl::Step() const {
    // The cast keeps the low 16 bits as a signed number, so a step of 40000 counts as -25536. Zero
    // is possible too, and the callers that need a real step replace it with 1.
    return field() ? std::int16_t(field()->step) : 1;
}

Symbol *RangeControl::ControlValue() {
    return make_int(GetPosition());
}

bool RangeControl::OnWindowMessage(MessageId message, WParam wparam, LParam, LResult &result) {
    if (message != WM_REFLECT_BASE + WM_HSCROLL && message != WM_REFLECT_BASE + WM_VSCROLL)
        return false;
    // A reflected scroll message counts as handled even when its code moves nothing and no report
    // follows.
    result = 1;
    int position = 0;
    const bool vertical = message == WM_REFLECT_BASE + WM_VSCROLL;
    // The high word is read as signed so that positions below zero survive: 0xFFF6 arrives as -10.
    if (PositionAfterMove(LOWORD(wparam), std::int16_t(HIWORD(wparam)), vertical, position))
        ReportMove(std::clamp(position, Low(), High()));
    return true;
}

void RangeControl::ReportMove(int position) {
    CPR_FIELD *f = field();
    if (!f || !f->window) return;
    // Noted before the procedure runs, since the decision below is about the binding that the move
    // started with.
    const bool bound = BoundVariableOf(f) != nullptr;
    Symbol *reported = make_int(position);
    const int answer = SendWindowMessage(f->window, 0, 0, f->function ? f->function.get() : nullptr,
                                         MESSAGE_FIELD, reported, f);
    // The number sent is owned here and is freed once the procedure has answered.
    free_value(reported);
    // The control may have gone with the answer; the field record outlives the call.
    if (!bound || field() != f) return;
    // Only the answer 1 keeps the move. Any other answer puts the variable's value back through
    // RestoreBoundVariable.
    if (answer == 1)
        AssignToBoundVariable(f, f->GetValue());
    else
        RestoreBoundVariable(f);
}

// Returns 0 when the message is not taken and 1 when it is; with a field present, a text that
// matches no verb still counts as taken. Numbers set the position, and texts are tried as common
// verbs first, then as the range verbs, then as the subclass's own.
int RangeControl::HandleMessage(Symbol *value) {
    if (is_no_value(value) || !handle()) return 0;
    const int type = value_type(value);
    if (type == TYPE_INT || type == TYPE_FLOAT) {
        const double number = type == TYPE_INT ? value_int(value) : value_double(value);
        // Limited while still a double, so that a number too large for an int is cut to the range
        // before the conversion. In a range of 0 to 100, 1e12 gives 100 and 7.9 gives 7.
        const double limited = std::clamp(number, double(Low()), double(High()));
        SetControlPosition(int(limited)); // toward zero
        return 1;
    }
    const char *text = char_or_text_of(value);
    if (!text) return 0;
    // "notify" is kept from the common verbs and falls through to HandleOwnVerb.
    if (std::strcmp(text, "notify") != 0 && HandleCommonVerb(text) == 1) return 1;
    CPR_FIELD *f = field();
    if (!f) return 1;
    if (TextStartsWith(text, "range ")) {
        // Both numbers must be there: "range 10 50" finds the blank after 10 and sets 10 and 50,
        // while "range 10" finds none and changes nothing.
        const char *blank = std::strchr(text + 6, ' ');
        if (!blank) return 1;
        f->minimum = range_verb_number(text, 6);
        f->maximum = int(std::strtol(blank + 1, nullptr, 10));
        ApplyRange();
    } else if (TextStartsWith(text, "max ")) {
        f->maximum = range_verb_number(text, 4);
        ApplyRange();
    } else if (TextStartsWith(text, "min ")) {
        f->minimum = range_verb_number(text, 4);
        ApplyRange();
    } else if (TextStartsWith(text, "dec ")) {
        // Narrowed on storing, just as Step() narrows on reading.
        f->step = std::int16_t(range_verb_number(text, 4));
        ApplyStep();
    } else if (std::strcmp(text, "erase") == 0) {
        SetControlPosition(Low());
    } else {
        HandleOwnVerb(text);
    }
    if (QWidget *w = widget()) w->update();
    return 1;
}

bool CSlider::Create(const char *, const QRect &rect, QWidget *parent) {
    const bool vertical = field() && field()->orientation == 1;
    if (!CreateWindow(SCROLLBAR_CLASS, ChildStyle(false) | (vertical ? SBS_VERT : 0), QString(),
                      rect, parent))
        return false;
    // The range is sent as a message, so the window has to exist first. The slider starts at its
    // low end.
    ApplyRange();
    return true;
}

int CSlider::GetPosition() const {
    return int(SendMessage(handle(), SBM_GETPOS, 0, 0));
}

void CSlider::SetControlPosition(int position) {
    SendMessage(handle(), SBM_SETPOS, WParam(position), 1);
}

// Also moves the position to the low end, so a "min", "max" or "range" message loses the position
// chosen before.
void CSlider::ApplyRange() {
    SendMessage(handle(), SBM_SETRANGE, WParam(Low()), LParam(High()));
    SetControlPosition(Low());
}

bool CSlider::PositionAfterMove(int code, int thumb, bool vertical, int &position) {
    const int p = GetPosition();
    const int s = Step();
    // A step of 0 leaves the line arrows without effect but still lets a page click move by 1.
    const int page = s != 0 ? s : 1;
    switch (code) {
    case SB_LINEUP:
        position = p > Low() ? p - s : Low();
        break;
    case SB_LINEDOWN:
        position = p < High() ? p + s : High();
        break;
    case SB_PAGEUP:
        position = vertical ? (p > 0 ? p - page : 0) : p - page;
        break;
    case SB_PAGEDOWN:
        position = vertical ? (p < High() ? p + page : High()) : p + page;
        break;
    case SB_THUMBPOSITION:
        position = vertical && thumb >= High() ? High() : thumb;
        break;
    default:
        return false;
    }
    // Steps may overshoot: at 90 in a range of 0 to 100, a step of 30 gives 120 and ends at 100.
    // The control is set before the caller reports, so ControlValue agrees with the reported
    // number while the procedure runs.
    position = std::clamp(position, Low(), High());
    SetControlPosition(position);
    return true;
}

bool CTrackBar::Create(const char *, const QRect &rect, QWidget *parent) {
    CPR_FIELD *f = field();
    ticks_ = true;
    frequency_ = 10;
    // The script object's slots are read before the window is made, because the ticks choice goes
    // into the creation style. A value other than yes or no keeps the ticks on, and a frequency
    // that is not an int keeps 10.
    if (f && !is_no_value(f->object)) {
        Symbol *ticks = GetSlotOrAttribute(f->object, "ticks", 1);
        if (is_logical_word(ticks, "yes")) ticks_ = true;
        if (is_logical_word(ticks, "no")) ticks_ = false;
        Symbol *frequency = GetSlotOrAttribute(f->object, "frequency", 1);
        if (!is_no_value(frequency) && value_type(frequency) == TYPE_INT)
            frequency_ = value_int(frequency);
    }
    const bool vertical = f && f->orientation == 1;
    WindowStyle style = ChildStyle(false) | (vertical ? TBS_VERT : 0);
    style |= ticks_ ? TBS_AUTOTICKS : TBS_NOTICKS;
    if (!CreateWindow(TRACKBAR_CLASS, style, QString(), rect, parent)) return false;
    ApplyRange();
    ApplyStep();
    if (ticks_) SendMessage(handle(), TBM_SETTICFREQ, WParam(frequency_), 0);
    return true;
}

int CTrackBar::GetPosition() const {
    return int(SendMessage(handle(), TBM_GETPOS, 0, 0));
}

void CTrackBar::SetControlPosition(int position) {
    SendMessage(handle(), TBM_SETPOS, 1, LParam(position));
}

void CTrackBar::ApplyRange() {
    // The first message asks for no redraw and the second for one, so both ends change in a single
    // repaint.
    SendMessage(handle(), TBM_SETRANGEMIN, 0, LParam(Low()));
    SendMessage(handle(), TBM_SETRANGEMAX, 1, LParam(High()));
    SetControlPosition(Low());
}

void CTrackBar::ApplyStep() {
    // A page of 0 would leave page clicks without a move, so 1 takes its place.
    SendMessage(handle(), TBM_SETPAGESIZE, 0, LParam(Step() != 0 ? Step() : 1));
}

bool CTrackBar::HandleOwnVerb(const char *text) {
    if (!TextStartsWith(text, "frequency ")) return false;
    // Remembered even without ticks, but sent to the control only when it shows them.
    frequency_ = range_verb_number(text, 10);
    if (ticks_) SendMessage(handle(), TBM_SETTICFREQ, WParam(frequency_), 0);
    return true;
}

bool CTrackBar::PositionAfterMove(int code, int thumb, bool, int &position) {
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        // The track bar has already moved itself for these codes, so its position is read, not
        // computed as in CSlider.
        position = GetPosition();
        return true;
    case SB_THUMBPOSITION:
        position = std::clamp(thumb, Low(), High());
        SetControlPosition(position);
        return true;
    default:
        return false; // dragging, the ends and the end of tracking report nothing
    }
}
