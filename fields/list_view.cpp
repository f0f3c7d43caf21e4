#include "fields/list_view.h"

#include "fields/field_drop_block.h"
#include "fields/field_values.h"
#include "fields/item_pictures.h"
#include "fields/view_attributes.h"
#include "records/cpr_field.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_messages.h"
#include "canvas/object_imaging_hooks.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/input_state.h"
#include "platform/gui/list_views.h"
#include "platform/gui/message_ids.h"

#include <QImage>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t MOVED_TEXT_LIMIT = 253;

int view_of_attributes(Symbol *object) {
    if (ViewAttributeIs(object, "list_view", "yes")) return LV_VIEW_LIST;
    if (ViewAttributeIs(object, "small_icon_view", "yes")) return LV_VIEW_SMALLICON;
    if (ViewAttributeIs(object, "report_view", "yes")) return LV_VIEW_DETAILS;
    return LV_VIEW_ICON;
}

// The data text's number: read when it starts with a character from 1 to 127.
std::intptr_t data_of_text(const std::string &data) {
    const auto first = static_cast<unsigned char>(data.empty() ? 0 : data[0]);
    int number = -1;
    if (first >= 1 && first <= 127 && std::sscanf(data.c_str(), "%d", &number) != 1) number = -1;
    return number;
}

Symbol *int_with_item_slots(int value, const std::vector<std::pair<int, std::intptr_t>> &items) {
    Symbol *result = make_int(value);
    for (const auto &[index, data] : items) {
        const std::string name = std::to_string(10001 + index);
        Symbol *slot = make_int(std::int32_t(data));
        def_slot(result, name.c_str(), slot, YESSYM, MUSYM);
        free_value(slot);
    }
    return result;
}

} // namespace

bool CMeroList::Create(const char *, const QRect &rect, QWidget *parent) {
    CPR_FIELD *f = field();
    Symbol *object = f ? f->object : MUSYM;
    WindowStyle style = WS_CHILD | WS_CLIPSIBLINGS | LVS_SHOWSELALWAYS | LVS_SINGLESEL |
                        WindowStyle(view_of_attributes(object));
    if (ViewAttributeIs(object, "border", "yes")) style |= WS_BORDER;
    if (ViewAttributeIs(object, "multi_selection", "yes")) style &= ~LVS_SINGLESEL;
    if (ViewAttributeIs(object, "order", "yes")) style |= LVS_SORTASCENDING;
    if (!f || !f->hidden) style |= WS_VISIBLE;
    if (!CreateWindow(LISTVIEW_CLASS, style, QString(), rect, parent)) return false;
    DragAcceptFiles(widget(), true);
    if (f && f->box) {
        SendMessage(handle(), LVM_SETBKCOLOR, 0, LParam(f->box->background));
        SendMessage(handle(), LVM_SETTEXTBKCOLOR, 0, LParam(f->box->background));
        SendMessage(handle(), LVM_SETTEXTCOLOR, 0, LParam(f->box->foreground));
    }
    listProcedure_ = ViewProcedureAttribute(object, "list_func");
    ViewIntAttribute(object, "small_image_width", smallSize_.rwidth());
    ViewIntAttribute(object, "small_image_height", smallSize_.rheight());
    ViewIntAttribute(object, "large_image_width", largeSize_.rwidth());
    ViewIntAttribute(object, "large_image_height", largeSize_.rheight());
    MakeImageLists();
    return true;
}

void CMeroList::MakeImageLists() {
    QScopedValueRollback<bool> busy(busy_, true);
    // The view lets go of the old lists before they go.
    auto small_images = std::make_unique<ImageList>(smallSize_);
    auto large_images = std::make_unique<ImageList>(largeSize_);
    SendMessage(handle(), LVM_SETIMAGELIST, LVSIL_SMALL, LParam(small_images.get()));
    SendMessage(handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, LParam(large_images.get()));
    smallImages_ = std::move(small_images);
    largeImages_ = std::move(large_images);
}

int CMeroList::ItemCount() const {
    return int(SendMessage(handle(), LVM_GETITEMCOUNT, 0, 0));
}

int CMeroList::SelectedAfter(int item) const {
    return int(SendMessage(handle(), LVM_GETNEXTITEM, WParam(item), LVNI_SELECTED));
}

std::intptr_t CMeroList::ItemData(int item) const {
    ListViewItem query;
    query.mask = LVIF_PARAM;
    query.item = item;
    SendMessage(handle(), LVM_GETITEM, 0, LParam(&query));
    return query.param;
}

int CMeroList::AddItemImages(const std::string &small_name, const std::string &large_name) {
    if (small_name.empty() || !smallImages_ || !largeImages_) return -1;
    bool replaced = false;
    CPV2_Image *picture = LoadItemImage(field(), small_name, &replaced);
    if (!picture) return -1;
    const std::string &large_name_used = large_name.empty() ? small_name : large_name;
    // The same name is the same picture, read once for both lists, unless the script named
    // another picture for it. The large size comes first: a picture drawn at its own size
    // needs no scaling, and the small one then scales it once.
    const bool same = large_name_used == small_name && !replaced;
    std::optional<ItemBitmap> large;
    if (same) large = ItemBitmapAt(picture, largeSize_);
    const ItemBitmap small = ItemBitmapAt(picture, smallSize_);
    ImagingHooks().deletePicture(picture);
    const int index = smallImages_->AddMasked(small.bitmap, small.mask);
    if (index < 0) return -1;
    // Both lists keep one index per item: a large picture that fails leaves a clear one.
    const int large_index = large ? largeImages_->AddMasked(large->bitmap, large->mask)
                                  : AddItemPicture(field(), *largeImages_, large_name_used);
    if (large_index < 0) {
        QImage clear(largeSize_, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        largeImages_->AddMasked(clear, 0);
    }
    return index;
}

int CMeroList::InsertListItem(int position, const std::string &small_name,
                              const std::string &large_name, const std::string &data,
                              const std::string &text) {
    const int image = AddItemImages(small_name, large_name);
    std::string own_text = text;
    ListViewItem item;
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
    item.item = position;
    item.text = own_text.data();
    item.image = image;
    item.param = data_of_text(data);
    return int(SendMessage(handle(), LVM_INSERTITEM, 0, LParam(&item)));
}

int CMeroList::DeleteItem(const char *rest) {
    if (ItemCount() == 0) return 0;
    const int number = std::atoi(rest);
    int index = number - 1;
    if (number == 0) {
        index = int(SendMessage(handle(), LVM_FINDITEM, WParam(-1), LParam(KelOUT(rest))));
        if (index < 0) return 0;
    }
    return SendMessage(handle(), LVM_DELETEITEM, WParam(index), 0) ? 1 : 0;
}

int CMeroList::MoveSelectedItems(const char *rest) {
    const int count = ItemCount();
    if (count < 2 || SelectedAfter(-1) < 0) return 0;
    QScopedValueRollback<bool> busy(busy_, true);
    const int direction = std::strcmp(rest, "up") == 0 ? -1 : 1;
    int moved = 0;
    for (int i = SelectedAfter(-1); i >= 0;) {
        const int j = i + direction;
        if (j < 0 || j >= count) {
            i = SelectedAfter(i);
            continue;
        }
        char text_i[MOVED_TEXT_LIMIT + 1] = {}, text_j[MOVED_TEXT_LIMIT + 1] = {};
        ListViewItem a, b;
        for (auto [item, index, text] : {std::tuple{&a, i, text_i}, std::tuple{&b, j, text_j}}) {
            item->mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
            item->item = index;
            item->stateMask = LVIS_SELECTED;
            item->text = text;
            item->textMax = int(MOVED_TEXT_LIMIT + 1);
            SendMessage(handle(), LVM_GETITEM, 0, LParam(item));
        }
        std::swap(a.item, b.item);
        for (ListViewItem *item : {&a, &b}) {
            item->stateMask = LVIS_SELECTED;
            if (item->image < 0) item->mask &= ~LVIF_IMAGE;
            SendMessage(handle(), LVM_SETITEM, 0, LParam(item));
        }
        SendMessage(handle(), LVM_ENSUREVISIBLE, WParam(j), 0);
        moved = 1;
        // Moving down, the search goes on after the item just moved.
        i = SelectedAfter(direction > 0 ? j : i);
    }
    return moved;
}

int CMeroList::SelectItem(int position) {
    const int count = ItemCount();
    if (position < 1 || count == 0) return 0;
    const int index = std::min(position - 1, count - 1);
    QScopedValueRollback<bool> busy(busy_, true);
    ListViewItem state;
    state.state = state.stateMask = LVIS_SELECTED;
    SendMessage(handle(), LVM_SETITEMSTATE, WParam(index), LParam(&state));
    SendMessage(handle(), LVM_ENSUREVISIBLE, WParam(index), 0);
    widget()->update();
    return 1;
}

void CMeroList::SetView(int view) {
    QScopedValueRollback<bool> busy(busy_, true);
    if (SendMessage(handle(), LVM_GETVIEW, 0, 0) != view)
        SendMessage(handle(), LVM_SETVIEW, WParam(view), 0);
}

int CMeroList::HandleMessage(Symbol *value) {
    if (is_no_value(value) || !handle()) return 0;
    if (value_type(value) == TYPE_INT) return SelectItem(value_int(value));
    const char *text = char_or_text_of(value);
    if (!text) return 0;
    CPR_FIELD *f = field();
    if (TextStartsWith(text, "font ")) {
        const Font *font = GetCachedFont(f ? f->window : nullptr, text + 5, 0);
        if (font) widget()->setFont(font->qfont);
        widget()->update();
        return 1;
    }
    if (TextStartsWith(text, "bgc ") || TextStartsWith(text, "txc ")) {
        const LParam colour = LParam(ColorFromText(text + 4));
        if (text[0] == 'b') {
            SendMessage(handle(), LVM_SETBKCOLOR, 0, colour);
            SendMessage(handle(), LVM_SETTEXTBKCOLOR, 0, colour);
        } else {
            SendMessage(handle(), LVM_SETTEXTCOLOR, 0, colour);
        }
        widget()->update();
        return 1;
    }
    if (std::strcmp(text, "clear") == 0) {
        QScopedValueRollback<bool> busy(busy_, true);
        SendMessage(handle(), LVM_DELETEALLITEMS, 0, 0);
        MakeImageLists();
        return 1;
    }
    if (std::strcmp(text, "activate") == 0 || std::strcmp(text, "inactivate") == 0) {
        widget()->setEnabled(text[0] == 'a');
        return 1;
    }
    if (TextStartsWith(text, "insert ")) {
        const std::string rest = text + 7;
        const std::size_t first = rest.find('|');
        const std::size_t second = first == std::string::npos ? first : rest.find('|', first + 1);
        const std::size_t third = second == std::string::npos ? second : rest.find('|', second + 1);
        if (third == std::string::npos) return 0;
        QScopedValueRollback<bool> busy(busy_, true);
        return InsertListItem(
                   ItemCount(), rest.substr(0, first), rest.substr(first + 1, second - first - 1),
                   rest.substr(second + 1, third - second - 1), rest.substr(third + 1)) >= 0
                   ? 1
                   : 0;
    }
    const struct {
        const char *verb;
        int view;
    } views[] = {{"icon_view", LV_VIEW_ICON},
                 {"list_view", LV_VIEW_LIST},
                 {"small_icon_view", LV_VIEW_SMALLICON},
                 {"report_view", LV_VIEW_DETAILS}};
    for (const auto &v : views)
        if (std::strcmp(text, v.verb) == 0) {
            SetView(v.view);
            return 1;
        }
    if (TextStartsWith(text, "delete ")) return DeleteItem(text + 7);
    if (TextStartsWith(text, "items ")) return MoveSelectedItems(text + 6);
    return 0;
}

Symbol *CMeroList::ControlValue() {
    CPR_FIELD *f = field();
    Symbol *object = f ? f->object : MUSYM;
    const int count = ItemCount();
    Symbol *get_index = is_no_value(object) ? MUSYM : KelGetAttr(object, "get_index");
    if (!is_no_value(get_index) && value_type(get_index) == TYPE_INT && value_int(get_index) < 0) {
        std::vector<std::pair<int, std::intptr_t>> items;
        for (int i = 0; i < count; ++i)
            items.emplace_back(i, ItemData(i));
        return int_with_item_slots(count, items);
    }
    const int first = SelectedAfter(-1);
    if (first < 0) return MUSYM;
    Symbol *info = is_no_value(object) ? MUSYM : KelGetAttr(object, "get_info");
    const char *kind =
        !is_no_value(info) && value_type(info) == TYPE_CHAR ? value_text(info) : nullptr;
    if (kind && std::strcmp(kind, "index") == 0) return make_int(first + 1);
    if (kind && std::strcmp(kind, "data") == 0) return make_int(std::int32_t(ItemData(first)));
    if (kind) {
        char text[1024] = {};
        ListViewItem query;
        query.mask = LVIF_TEXT;
        query.item = first;
        query.text = text;
        query.textMax = int(sizeof text);
        SendMessage(handle(), LVM_GETITEM, 0, LParam(&query));
        return make_char(text);
    }
    std::vector<std::pair<int, std::intptr_t>> selected;
    for (int i = first; i >= 0; i = SelectedAfter(i))
        selected.emplace_back(i, ItemData(i));
    return int_with_item_slots(first + 1, selected);
}

int CMeroList::ReportItemEvent(const char *event, int x, std::intptr_t data) {
    CPR_FIELD *f = field();
    if (!f || !f->window) return 1;
    Symbol *text = make_char(event);
    const int answer = SendWindowMessage(
        f->window, x, int(data), f->function ? f->function.get() : nullptr, MESSAGE_FIELD, text, f);
    free_value(text);
    return answer;
}

LResult CMeroList::OnNotify(LParam record) {
    auto *header = reinterpret_cast<NotifyHeader *>(record);
    if (!header || header->from != handle() || busy_) return 1;
    auto *notice = reinterpret_cast<ListViewNotify *>(record);
    const char *event = nullptr;
    int x = 1;
    std::intptr_t data = notice->param;
    switch (header->code) {
    case LVN_ITEMCHANGED:
        if (!(notice->changed & LVIF_STATE) || notice->item < 0) break;
        if (notice->newState & LVIS_SELECTED)
            event = "select";
        else if (notice->oldState & LVIS_SELECTED)
            event = "unselect";
        break;
    case LVN_ITEMCHANGING:
    case NM_DBLCLK:
        if (eventRefused_) {
            notice->result = 1;
            return 1;
        }
        if (header->code == LVN_ITEMCHANGING) {
            if (notice->item >= 0 && notice->oldState != notice->newState) event = "changing";
        } else if (const int first = SelectedAfter(-1); first >= 0) {
            event = "select";
            x = 2;
            data = ItemData(first);
        }
        break;
    default:
        break;
    }
    if (!event) {
        eventRefused_ = false;
        return 0;
    }
    CPR_FIELD *f = field();
    const int answer = ReportItemEvent(event, x, data);
    if (field() != f) return 1;
    eventRefused_ = answer == 0;
    if (!eventRefused_) return 0;
    notice->result = 1;
    return 1;
}

bool CMeroList::OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) {
    switch (message) {
    case WM_REFLECT_BASE + WM_NOTIFY:
        result = OnNotify(lparam);
        return true;
    case WM_REFLECT_BASE + WM_COMMAND:
        result = 1; // nothing of the view's goes further
        return true;
    case WM_DROPFILES:
        PassDropToProcedure(MemHandle(wparam), listProcedure_, field()->object);
        result = 0;
        return true;
    case WM_CHAR:
        if (wparam == '\t') {
            if (GetKeyState(VK_SHIFT) & 0x8000)
                field()->FocusPrevious();
            else
                field()->FocusNext();
            result = 0;
            return true;
        }
        result = CallBase(message, wparam, lparam);
        return true;
    case WM_KEYDOWN:
    case WM_GETDLGCODE:
    case WM_RBUTTONDOWN:
        result = CallBase(message, wparam, lparam);
        return true;
    default:
        return false;
    }
}
