/*
 * Carries out text commands from scripts on a tree-view window and passes the window's
 * notifications back as MESSAGE_FIELD calls. HandleMessage matches the command text and either
 * acts on current_ and parent_ directly or hands the rest of the text to a method such as Insert
 * or SelectFrom. Both handles are shared with OnNotify, which clears them when their item is
 * deleted and moves current_ to the item of an event. busy_ is held during inserting, deleting and
 * relabelling so that notices raised by these changes do not reach the script. Create has to run
 * first, since it makes the window and the image list.
 */
#include "fields/tree_view.h"

#include "fields/field_drop_block.h"
#include "fields/field_values.h"
#include "fields/item_pictures.h"
#include "fields/view_attributes.h"
#include "records/cpr_field.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "platform/gui/fonts.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QScopedValueRollback>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

// The data number of a message: read with "%d"; false when none can be read.
bool read_data_number(const char *text, std::intptr_t &number) {
    int n = 0;
    // Text after the number is ignored, so "12abc" reads as 12; "abc" fails and leaves the
    // caller's number untouched.
    if (std::sscanf(text, "%d", &n) != 1) return false;
    number = n;
    return true;
}

// An item's data from its text: "17" gives 17, while empty text, text without a leading number, or
// text that starts with a byte above 127 gives -1.
std::intptr_t tree_data_of_text(const std::string &data) {
    const auto first = static_cast<unsigned char>(data.empty() ? 0 : data[0]);
    int number = -1;
    if (first >= 1 && first <= 127 && std::sscanf(data.c_str(), "%d", &number) != 1) number = -1;
    return number;
}

} // namespace

bool CMeroTree::Create(const char *, const QRect &rect, QWidget *parent) {
    CPR_FIELD *f = field();
    Symbol *object = f ? f->object : MUSYM;
    WindowStyle style = WS_CHILD | WS_CLIPSIBLINGS | TVS_SHOWSELALWAYS;
    if (ViewAttributeIs(object, "display_buttons", "yes")) style |= TVS_HASBUTTONS;
    if (ViewAttributeIs(object, "display_lines", "yes")) style |= TVS_HASLINES;
    if (ViewAttributeIs(object, "display_rowsel", "yes")) style |= TVS_FULLROWSELECT;
    if (ViewAttributeIs(object, "border", "yes")) style |= WS_BORDER;
    // Without this attribute the mode stays 0 and inserts leave the parent as it is, until a "set
    // expand" or "set collapse" command changes it.
    if (ViewAttributeIs(object, "display_expand", "yes")) expandMode_ = 2;
    ensure_ = ViewAttributeIs(object, "display_ensure", "yes");
    sort_ = ViewAttributeIs(object, "order", "yes");
    if (!f || !f->hidden) style |= WS_VISIBLE;
    if (!CreateWindow(TREEVIEW_CLASS, style, QString(), rect, parent)) return false;
    DragAcceptFiles(widget(), true);
    if (f && f->box) {
        SendMessage(handle(), TVM_SETBKCOLOR, 0, LParam(f->box->background));
        SendMessage(handle(), TVM_SETTEXTCOLOR, 0, LParam(f->box->foreground));
    }
    treeProcedure_ = ViewProcedureAttribute(object, "tree_func");
    int indent = 0;
    // The indent is sent only when the attribute is an int, so otherwise the control keeps its
    // own.
    if (ViewIntAttribute(object, "indent", indent))
        SendMessage(handle(), TVM_SETINDENT, WParam(indent), 0);
    // A missing attribute leaves the member alone, so each side keeps its preset 16. Both must be
    // read before the image list is built with that size.
    ViewIntAttribute(object, "image_width", imageSize_.rwidth());
    ViewIntAttribute(object, "image_height", imageSize_.rheight());
    images_ = std::make_unique<ImageList>(imageSize_);
    // The control is given only the address; images_ keeps the ownership, so the list has to live
    // as long as the tree uses it.
    SendMessage(handle(), TVM_SETIMAGELIST, 0, LParam(images_.get()));
    return true;
}

// Relation is one of the TVGN_ codes. The result is 0 when there is no such item, which is what
// ends the loops over children and parents.
TreeItemHandle CMeroTree::Next(int relation, TreeItemHandle item) const {
    return TreeItemHandle(SendMessage(handle(), TVM_GETNEXTITEM, WParam(relation), LParam(item)));
}

std::intptr_t CMeroTree::DataOf(TreeItemHandle item) const {
    TreeViewItem query;
    query.mask = TVIF_PARAM;
    query.item = item;
    // A failed query also gives 0, so the result does not tell it from an item whose data is 0.
    return SendMessage(handle(), TVM_GETITEM, 0, LParam(&query)) ? query.param : 0;
}

int CMeroTree::AddItemImage(const std::string &name) {
    if (name.empty() || !images_) return -1;
    for (const ImageNameEntry &entry : imageNames_)
        if (entry.name == name) return entry.index;
    // Only a picture that could be added is remembered; a failed name gives -1 now and is tried
    // again at its next use.
    const int index = AddItemPicture(field(), *images_, name);
    if (index >= 0) imageNames_.push_back({name, index});
    return index;
}

// List and names are emptied together: a name left behind would make AddItemImage return an index
// into the emptied list.
void CMeroTree::ClearImages() {
    if (images_) images_->Clear();
    imageNames_.clear();
}

TreeItemHandle CMeroTree::InsertTreeItem(TreeItemHandle parent, const std::string &normal_name,
                                         const std::string &selected_name, const std::string &data,
                                         const std::string &text) {
    TreeViewInsert insert;
    insert.parent = parent ? parent : TVI_ROOT;
    insert.after = TVI_LAST;
    // The item structure takes a writable pointer, so the text is copied; the copy has to last
    // until the insert message has been sent.
    std::string own_text = text;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.text = own_text.data();
    insert.item.param = tree_data_of_text(data);
    insert.item.image = AddItemImage(normal_name);
    insert.item.selectedImage = AddItemImage(selected_name);
    // The picture bits are set only for real indices, so a -1 from AddItemImage is not passed off
    // as a picture.
    if (insert.item.image >= 0) insert.item.mask |= TVIF_IMAGE;
    if (insert.item.selectedImage >= 0) insert.item.mask |= TVIF_SELECTEDIMAGE;
    return TreeItemHandle(SendMessage(handle(), TVM_INSERTITEM, 0, LParam(&insert)));
}

TreeItemHandle CMeroTree::FindItemByData(std::intptr_t data) const {
    return TreeItemHandle(SendMessage(handle(), TVM_FINDPARAM, 0, LParam(data)));
}

TreeItemHandle CMeroTree::FindItemByDataText(const char *text) const {
    std::intptr_t data = 0;
    // Text without a number finds nothing, rather than searching for data 0.
    return read_data_number(text, data) ? FindItemByData(data) : 0;
}

// Splits "normal|selected|data|text" at the first three bars. For "folder|open|7|A|B" the data is
// 7 and the text is "A|B", since later bars stay in the text. Fewer than three bars insert
// nothing. parent_ does not move, so repeated inserts make siblings until "set child" goes a level
// down.
int CMeroTree::Insert(const char *rest_text) {
    const std::string rest = rest_text;
    const std::size_t first = rest.find('|');
    const std::size_t second = first == std::string::npos ? first : rest.find('|', first + 1);
    // A missing bar is passed on as npos. Searching from npos + 1 would start again at 0, and
    // "a|b" would seem to have a third bar.
    const std::size_t third = second == std::string::npos ? second : rest.find('|', second + 1);
    if (third == std::string::npos) return 0;
    QScopedValueRollback<bool> busy(busy_, true);
    const TreeItemHandle item =
        InsertTreeItem(parent_, rest.substr(0, first), rest.substr(first + 1, second - first - 1),
                       rest.substr(second + 1, third - second - 1), rest.substr(third + 1));
    if (!item) return 0;
    current_ = item;
    // This comes after the insert, when the parent has its new child, and still under busy_, so an
    // expanding notice does not become an event. At the top level there is no parent to expand.
    if (expandMode_ != 0 && parent_)
        SendMessage(handle(), TVM_EXPAND, expandMode_ == 2 ? TVE_EXPAND : TVE_COLLAPSE,
                    LParam(parent_));
    widget()->update();
    return 1;
}

// Moves parent_ one level up and, with sorting on, sorts the children of the item it arrives at.
// current_ stays where it was. Fails when parent_ is already the top level.
int CMeroTree::SetParentUp() {
    if (!parent_) return 0;
    parent_ = Next(TVGN_PARENT, parent_);
    if (sort_) SendMessage(handle(), TVM_SORTCHILDREN, 0, LParam(parent_ ? parent_ : TVI_ROOT));
    return 1;
}

int CMeroTree::DeleteCurrent() {
    if (!current_) return 0;
    QScopedValueRollback<bool> busy(busy_, true);
    // The parent is asked for while the handle is still valid. Deletion notices may clear current_
    // and parent_ in OnNotify; both are then set to this item, or to 0 after deleting a top-level
    // item.
    const TreeItemHandle above = Next(TVGN_PARENT, current_);
    if (!SendMessage(handle(), TVM_DELETEITEM, 0, LParam(current_))) return 0;
    parent_ = current_ = above;
    return 1;
}

// Moves from the selection, or from the first root item when nothing is selected, over visible
// items only; a number is looked up in the whole tree. busy_ is not set here, so a TVN_SELCHANGED
// raised by the selection does go to the script.
int CMeroTree::SelectFrom(const char *rest) {
    TreeItemHandle from = Next(TVGN_CARET, 0);
    if (!from) from = Next(TVGN_ROOT, 0);
    TreeItemHandle target = 0;
    if (std::strcmp(rest, "next") == 0)
        target = from ? Next(TVGN_NEXTVISIBLE, from) : 0;
    else if (std::strcmp(rest, "previous") == 0)
        target = from ? Next(TVGN_PREVIOUSVISIBLE, from) : 0;
    else
        target = FindItemByDataText(rest);
    if (!target || !SendMessage(handle(), TVM_SELECTITEM, TVGN_CARET, LParam(target))) return 0;
    current_ = target;
    SendMessage(handle(), TVM_ENSUREVISIBLE, 0, LParam(target));
    return 1;
}

// Changes the text of the selected item, which need not be current_.
int CMeroTree::Label(const char *rest) {
    QScopedValueRollback<bool> busy(busy_, true);
    const TreeItemHandle selected = Next(TVGN_CARET, 0);
    if (!selected) return 0;
    std::string text = rest;
    TreeViewItem item;
    item.mask = TVIF_TEXT;
    item.item = selected;
    item.text = text.data();
    return SendMessage(handle(), TVM_SETITEM, 0, LParam(&item)) ? 1 : 0;
}

// "parent 5" tests parent_ and all its ancestors, "child 5" only the direct children of parent_
// (the top level when it is 0), and a bare "5" the whole tree. Text without a number gives 0.
int CMeroTree::Is(const char *rest) const {
    std::intptr_t data = 0;
    if (TextStartsWith(rest, "parent ")) {
        if (!read_data_number(rest + 7, data)) return 0;
        for (TreeItemHandle item = parent_; item; item = Next(TVGN_PARENT, item))
            if (DataOf(item) == data) return 1;
        return 0;
    }
    if (TextStartsWith(rest, "child ")) {
        if (!read_data_number(rest + 6, data)) return 0;
        for (TreeItemHandle item = Next(TVGN_CHILD, parent_ ? parent_ : TVI_ROOT); item;
             item = Next(TVGN_NEXT, item))
            if (DataOf(item) == data) return 1;
        return 0;
    }
    return FindItemByDataText(rest) ? 1 : 0;
}

// The answer is 1 for a command carried out or a test that holds, and 0 for everything else,
// including values that are not text. Commands with an argument are matched with their trailing
// space, and the offset added to the text is the length of that prefix.
int CMeroTree::HandleMessage(Symbol *value) {
    if (is_no_value(value) || !handle() || value->flags & FLAG_LOGICAL ||
        value_type(value) != TYPE_CHAR || !value_text(value))
        return 0;
    const char *text = value_text(value);
    CPR_FIELD *f = field();
    if (TextStartsWith(text, "font ")) {
        const Font *font = GetCachedFont(f ? f->window : nullptr, text + 5, 0);
        if (font) widget()->setFont(font->qfont);
        widget()->update();
        return 1;
    }
    if (TextStartsWith(text, "bgc ") || TextStartsWith(text, "txc ")) {
        SendMessage(handle(), text[0] == 'b' ? TVM_SETBKCOLOR : TVM_SETTEXTCOLOR, 0,
                    LParam(ColorFromText(text + 4)));
        return 1;
    }
    if (std::strcmp(text, "clear") == 0) {
        // The notices for the deleted items must not become events. The pictures go after the
        // items, so no item is left with an index into an emptied list.
        QScopedValueRollback<bool> busy(busy_, true);
        SendMessage(handle(), TVM_DELETEITEM, 0, LParam(TVI_ROOT));
        ClearImages();
        current_ = parent_ = 0;
        return 1;
    }
    if (std::strcmp(text, "set expand") == 0 || std::strcmp(text, "set collapse") == 0) {
        // Character 4 is the first letter after "set ". The mode affects later inserts only.
        expandMode_ = text[4] == 'e' ? 2 : 1;
        return 1;
    }
    if (std::strcmp(text, "set root") == 0) {
        current_ = parent_ = 0;
        return 1;
    }
    if (std::strcmp(text, "set parent") == 0) return SetParentUp();
    if (std::strcmp(text, "set child") == 0) {
        // Later inserts go under the current item; without one, parent_ becomes 0 and they go to
        // the top level.
        parent_ = current_;
        return 1;
    }
    std::intptr_t data = 0;
    if (TextStartsWith(text, "use sibling ")) {
        if (!current_ || !read_data_number(text + 12, data)) return 0;
        // The search covers the direct children of the current item and moves only current_.
        for (TreeItemHandle item = Next(TVGN_CHILD, current_); item; item = Next(TVGN_NEXT, item))
            if (DataOf(item) == data) {
                current_ = item;
                return 1;
            }
        return 0;
    }
    if (TextStartsWith(text, "use found ")) {
        if (!read_data_number(text + 10, data)) return 0;
        // Searches the whole tree and moves current_ but not parent_, so "set child" must follow
        // before inserts go under the found item.
        const TreeItemHandle found = FindItemByData(data);
        if (!found) return 0;
        current_ = found;
        return 1;
    }
    if (TextStartsWith(text, "insert ")) return Insert(text + 7);
    if (std::strcmp(text, "delete current") == 0) return DeleteCurrent();
    if (TextStartsWith(text, "select ")) return SelectFrom(text + 7);
    if (TextStartsWith(text, "label ")) return Label(text + 6);
    if (TextStartsWith(text, "is ")) return Is(text + 3);
    if (std::strcmp(text, "has children") == 0) {
        TreeViewItem query;
        query.mask = TVIF_CHILDREN;
        query.item = current_;
        return current_ && SendMessage(handle(), TVM_GETITEM, 0, LParam(&query)) && query.children
                   ? 1
                   : 0;
    }
    return 0;
}

Symbol *CMeroTree::ControlValue() {
    const TreeItemHandle selected = Next(TVGN_CARET, 0);
    // 0 stands both for no selection and for a selected item whose data is 0.
    return make_int(selected ? std::int32_t(DataOf(selected)) : 0);
}

LResult CMeroTree::OnNotify(LParam record) {
    auto *notice = reinterpret_cast<TreeViewNotify *>(record);
    if (!notice || notice->header.from != handle()) return 1;
    // Handled before the busy_ test, because DeleteCurrent and "clear" delete while busy_ is set
    // and the stale handles must be dropped then too.
    if (notice->header.code == TVN_DELETEITEM) {
        // A handle that names a deleted item names nothing more.
        if (notice->item == current_) current_ = 0;
        if (notice->item == parent_) parent_ = 0;
        return 1;
    }
    if (busy_) return 1;
    const char *event = nullptr;
    int x = 1;
    TreeItemHandle item = 0;
    switch (notice->header.code) {
    case NM_DBLCLK:
        event = "select";
        // A double click sends the same "select" text as a selection change; the script tells them
        // apart by this 2 in place of 1.
        x = 2;
        item = Next(TVGN_CARET, 0);
        break;
    case NM_RCLICK: {
        // The item is found from the cursor position, turned into the widget's own coordinates. A
        // right click beside the items makes no event.
        QPoint at = widget()->mapFromGlobal(cursor_screen_position());
        item = TreeItemHandle(SendMessage(handle(), TVM_HITTEST, 0, LParam(&at)));
        if (item) event = "rbtndown";
        break;
    }
    case TVN_ITEMEXPANDING:
        item = notice->item;
        if (item) event = notice->action == TVE_COLLAPSE ? "collapsing" : "expanding";
        break;
    case TVN_SELCHANGED:
        item = notice->item;
        event = "select";
        if (ensure_ && item) SendMessage(handle(), TVM_ENSUREVISIBLE, 0, LParam(item));
        break;
    default:
        break;
    }
    if (!event) return 0;
    // Moved before the script is called, so commands it sends in answer work on the item of the
    // event.
    if (item) current_ = item;
    CPR_FIELD *f = field();
    if (!f || !f->window) return 0;
    Symbol *text = make_char(event);
    const int answer =
        SendWindowMessage(f->window, x, item ? int(DataOf(item)) : 0,
                          f->function ? f->function.get() : nullptr, MESSAGE_FIELD, text, f);
    free_value(text);
    // The called procedure may have changed the control's field, so the old pointer is only
    // compared here, not read.
    if (answer != 0 || field() != f) return 0;
    notice->result = 1;
    return 1;
}

// Returns true with the result filled in for messages dealt with here, and false for the rest. The
// character, dialog-code and right-button messages are sent straight to CallBase.
bool CMeroTree::OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) {
    switch (message) {
    case WM_REFLECT_BASE + WM_NOTIFY:
        result = OnNotify(lparam);
        return true;
    case WM_REFLECT_BASE + WM_COMMAND:
        result = 1;
        return true;
    case WM_DROPFILES:
        PassDropToProcedure(MemHandle(wparam), treeProcedure_, field()->object);
        result = 0;
        return true;
    case WM_CHAR:
    case WM_GETDLGCODE:
    case WM_RBUTTONDOWN:
        result = CallBase(message, wparam, lparam);
        return true;
    default:
        return false;
    }
}
