/*
 * Runs a tab bar whose tabs show and hide groups of the window's other fields. A change by mouse
 * or key runs in a fixed order: AskPageChange puts it to the procedure, SwitchPage swaps the
 * visible fields, SelectTab moves the bar and NotifyPageChanged tells of the result. SwitchPage
 * has to come before SelectTab because it learns the old page from the bar's current tab. Tab
 * indexes count from 0 inside, while the numbers exchanged with scripts count from 1.
 */
#include "fields/tabs_box.h"

#include "app/windows/cpr_win.h"
#include "records/cpr_field.h"

#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/controls.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/tab_hit_test.h"

#include <QWidget>

namespace {

// The bits of the field's style that pass to the tab control: of 0x1302 only 0x1300 is kept.
constexpr std::uint32_t TAB_STYLE_BYTE = 0xFF00;

// A slot names a tab only when its certification is plain text; logical words are turned away by
// their flag.
bool is_caption(Symbol *certification) {
    return !is_no_value(certification) && !(certification->flags & FLAG_LOGICAL) &&
           value_type(certification) == TYPE_CHAR && value_text(certification);
}

bool key_held(int key) {
    // The high bit tells that the key is down; the low bit is the toggle state and is ignored.
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

bool CTabsBox::Create(const char *, const QRect &rect, QWidget *parent) {
    CPR_FIELD *f = field();
    WindowStyle style = (f ? f->style & TAB_STYLE_BYTE : 0) | WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP;
    if (!f || !f->hidden) style |= WS_VISIBLE;
    if (!CreateTabControl(style, rect, parent)) return false;
    // The pages' fields stand on the control, whichever was made first.
    widget()->lower();
    // The field's status is the 0-based tab to start with. One outside the tabs, such as 2 with
    // two tabs, starts at the first.
    const int page = f ? f->status : 0;
    SelectTab(page >= 0 && page < PageCount() ? page : 0);
    return true;
}

bool CTabsBox::CreateTabControl(WindowStyle style, const QRect &rect, QWidget *parent) {
    if (!CreateWindow(TABCONTROL_CLASS, style, QString(), rect, parent)) return false;
    pageSlots_.clear();
    CPR_FIELD *f = field();
    if (f && !is_no_value(f->object)) {
        long slot = 0;
        for (SlotPacket *page : matching_slot_packets(f->object, "page*")) {
            // Counts slots without a caption too, because PageOf passes this number to
            // get_nth_slot_value. With captions on the first and third slots only, pageSlots_
            // becomes 1, 3.
            ++slot;
            if (is_caption(page->certification))
                AddPage(KelOUT(value_text(page->certification)), slot);
        }
    }
    // There is always a tab to show: with no captioned page a single "?" tab stands for slot 0,
    // which PageOf answers with null.
    if (pageSlots_.empty()) AddPage("?", 0);
    return true;
}

void CTabsBox::AddPage(const char *caption, long page_slot) {
    const LResult index =
        SendMessage(handle(), TCM_INSERTITEM, WParam(PageCount()), LParam(caption));
    // Only a tab that the control accepted is recorded, so that positions in pageSlots_ stay equal
    // to tab indexes.
    if (index >= 0) pageSlots_.push_back(page_slot);
}

int CTabsBox::CurrentTab() const {
    return int(SendMessage(handle(), TCM_GETCURSEL, 0, 0));
}

void CTabsBox::SelectTab(int index) {
    SendMessage(handle(), TCM_SETCURSEL, WParam(index), 0);
}

Symbol *CTabsBox::PageOf(int index) const {
    if (index < 0 || index >= PageCount() || !field()) return nullptr;
    const long slot = pageSlots_[std::size_t(index)];
    if (slot == 0 || is_no_value(field()->object)) return nullptr;
    Symbol *page = get_nth_slot_value(field()->object, "page*", slot);
    return is_no_value(page) ? nullptr : page;
}

void CTabsBox::ShowPageFields(Symbol *page, bool show) {
    CPR_FIELD *f = field();
    if (!page || !f || !f->window) return;
    for (CPR_FIELD *other = f->window->firstField; other; other = other->next) {
        // Pages are compared by symbol number. Fields that belong to no page are left as they are.
        if (!other->tabPage || other->tabPage->number != page->number) continue;
        if (show)
            other->ShowField();
        else
            other->HideField();
        other->hidden = show ? 0 : 1;
    }
}

// Leaves the bar itself alone. Called after SelectTab it would find the index already current and
// return 0 with the old page's fields still showing.
int CTabsBox::SwitchPage(int index) {
    const int current = CurrentTab();
    if (index == current || index < 0 || index >= PageCount()) return 0;
    ShowPageFields(PageOf(current), false);
    ShowPageFields(PageOf(index), true);
    return 1;
}

int CTabsBox::AskPageChange(int index) {
    CPR_FIELD *f = field();
    if (!f || !f->window || index == CurrentTab()) return 0;
    Symbol *asked = make_int(index + 1);
    const int answer = SendWindowMessage(
        f->window, 0, 0, f->preFunction ? f->preFunction.get() : nullptr, MESSAGE_FIELD, asked, f);
    free_value(asked);
    return answer != 0 ? 1 : 0;
}

void CTabsBox::NotifyPageChanged() {
    CPR_FIELD *f = field();
    if (!f || !f->window) return;
    Symbol *page = make_int(CurrentTab() + 1);
    SendWindowMessage(f->window, 0, 0, f->function ? f->function.get() : nullptr, MESSAGE_FIELD,
                      page, f);
    free_value(page);
}

// Takes the 1-based page number and changes the page without asking "pre_func" or telling "func".
// The current page or one out of range returns 0.
int CTabsBox::HandleMessage(Symbol *value) {
    if (is_no_value(value) || value_type(value) != TYPE_INT || !handle()) return 0;
    const int page = value_int(value);
    if (page < 1 || page > PageCount() || !SwitchPage(page - 1)) return 0;
    SelectTab(page - 1);
    return 1;
}

LResult CTabsBox::OnLButtonDown(WParam flags, LParam point) {
    CPR_FIELD *f = field();
    QWidget *w = widget();
    TabHitTest hit{QPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point))};
    // Negative when the press hits no tab. Such a press asks nothing and switches nothing, but
    // still goes to the base procedure and is followed by a notification.
    const int index = int(SendMessage(handle(), TCM_HITTEST, 0, LParam(&hit)));
    w->setFocus(Qt::MouseFocusReason);
    // Another field's input validation may keep the focus, and with it the click.
    if (w->window()->focusWidget() != w) return 0;
    // The procedure may have taken the control away, so the field is compared again before
    // anything more is touched.
    if (index >= 0 && (!AskPageChange(index) || field() != f)) return 0;
    SwitchPage(index);
    // The bar takes the press only once this procedure is done: the tab is selected now, so
    // that "func" hears of the new page.
    if (index >= 0) SelectTab(index);
    const LResult result = CallBase(WM_LBUTTONDOWN, flags, point);
    NotifyPageChanged();
    return result;
}

bool CTabsBox::OnTabKeyDown(int key) {
    const bool control = key_held(VK_CONTROL);
    const bool shift = key_held(VK_SHIFT);
    if (key == VK_TAB && !control) {
        if (shift)
            field()->FocusPrevious();
        else
            field()->FocusNext();
        return true;
    }
    // Only Ctrl+Tab gets here, and it goes on as a right arrow, or as a left arrow with Shift.
    if (key == VK_TAB) key = shift ? VK_LEFT : VK_RIGHT;
    if ((key != VK_LEFT && key != VK_RIGHT) || PageCount() == 0) return false;
    const int count = PageCount();
    // Adding the count keeps the sum from going below zero: with three tabs, left from 0 gives (0
    // - 1 + 3) % 3 = 2, and right from 2 gives 6 % 3 = 0.
    const int next = (CurrentTab() + (key == VK_LEFT ? -1 : 1) + count) % count;
    CPR_FIELD *f = field();
    // A refused arrow leaves the tab where it is: the bar's own arrow move would part the tab
    // from its page.
    if (!AskPageChange(next) || field() != f) return next != CurrentTab();
    SwitchPage(next);
    SelectTab(next);
    NotifyPageChanged();
    return true;
}

bool CTabsBox::OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) {
    switch (message) {
    case WM_LBUTTONDOWN:
        result = OnLButtonDown(wparam, lparam);
        return true;
    case WM_KEYDOWN:
        result = OnTabKeyDown(int(wparam)) ? 0 : CallBase(message, wparam, lparam);
        return true;
    case WM_GETDLGCODE:
        // Without this flag a dialog would use the Tab key for its own navigation and OnTabKeyDown
        // would not see it.
        result = CallBase(message, wparam, lparam) | DLGC_WANTTAB;
        return true;
    case WM_RBUTTONDOWN: // no context clicks
        result = CallBase(message, wparam, lparam);
        return true;
    default:
        return false;
    }
}
