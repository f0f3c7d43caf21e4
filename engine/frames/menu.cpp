/*
 * Turns a frame into a menu in two steps. menu_build walks the frame's slot tree, takes the first
 * name, row, col and border slots as settings and makes items of the other slots. menu_parse_items
 * then works on that record, splitting each item text into shown text, help and extra, and
 * measuring the width. The raw slot name stays in the item, so the second step can be repeated on
 * the same record.
 */
#include "menu_record.h"

#include "contree.h"
#include "errcodes.h"
#include "history.h"
#include "kbcode.h"
#include "symbol.h"
#include "value.h"

#include <algorithm>
#include <cstring>

namespace {

bool is_blank(char c) {
    return c == ' ';
}

// The shown text of an item text and whether it carries a marker.
std::string shown_text(const std::string &t, bool &marked) {
    marked = false;
    std::size_t n = t.size();
    if (n < 2) return t;
    if (n == 2) {
        if (is_blank(t[0]) && !is_blank(t[1])) {
            marked = true;
            return t.substr(1);
        }
        return t;
    }
    // Two nonblank characters and a blank are cut off without counting as a marker: "ab Open"
    // gives "Open", while "Open" comes back whole.
    if (!is_blank(t[0]) && !is_blank(t[1])) return is_blank(t[2]) ? t.substr(3) : t;
    if (!is_blank(t[0])) {
        if (n == 3 && is_blank(t[2])) return t;
        // One character and a blank do count: "o Open" gives "Open", marked.
        marked = true;
        return t.substr(2);
    }
    if (t == "   ") return "";
    marked = true;
    return t.substr(1);
}

} // namespace

void menu_report_nested_too_deeply(int frame_number) {
    Symbol *frame = symbol_by_number(frame_number);
    report_fatal_error(frame, frame, ERR_MENU_NESTED_TOO_DEEPLY);
}

int menu_build(int n, MenuRecord &menu) {
    if (n == 0) report_fatal_error(nil_symbol(), nil_symbol(), ERR_MENU_FRAME);
    Symbol *frame = symbol_by_number(n);
    if (frame == nil_symbol() || !ensure_frame_loaded(frame))
        report_fatal_error(frame, frame, ERR_MENU_FRAME);
    menu = MenuRecord{};
    // Each flag lets only the first slot of its name act as a setting; a later one with the same
    // name falls through to the last branch and becomes an item.
    bool name_seen = false, row_seen = false, col_seen = false, border_seen = false;
    walk_slot_tree(frame->slots, [&](SlotPacket *p) {
        Symbol *v = p->value;
        if (!name_seen && std::strcmp(p->name, "name") == 0) {
            name_seen = true;
            if (v->kind != KIND_VALUE || (v->type != TYPE_CHAR && v->type != TYPE_TEXT))
                report_fatal_error(v, v, ERR_FORM_NOT_TEXT);
            menu.title = v->value.string ? v->value.string : "";
        } else if (!row_seen && std::strcmp(p->name, "row") == 0) {
            row_seen = true;
            if (v->kind != KIND_VALUE || v->type != TYPE_INT || v->value.integer < 0)
                report_fatal_error(v, v, ERR_ROW_RANGE);
            menu.row = v->value.integer;
        } else if (!col_seen && std::strcmp(p->name, "col") == 0) {
            col_seen = true;
            if (v->kind != KIND_VALUE || v->type != TYPE_INT || v->value.integer < 0)
                report_fatal_error(v, v, ERR_COLUMN_RANGE);
            menu.column = v->value.integer;
        } else if (!border_seen && std::strcmp(p->name, "border") == 0) {
            border_seen = true;
            // Only a logical value reading "no" turns the border off; other values give 1.
            menu.border = is_logical(v) && is_logical_text(v, "no") ? 0 : 1;
        } else {
            MenuItem item;
            item.text = p->name;
            item.value = static_cast<int>(v->number);
            item.certification = static_cast<int>(p->certification->number);
            item.justification = static_cast<int>(p->justification->number);
            menu.items.push_back(item);
        }
    });
    if (menu.items.empty()) report_fatal_error(frame, frame, ERR_MENU_NO_ITEMS);
    return n;
}

// The item " Open|Help|X|Y" is marked and gives shown "Open", help "Help", extra "X|Y" and width
// 4. A text without a bar leaves help and extra unset, whereas "Open|" sets help to an empty
// string. Answers 1 if at least one item is marked.
int menu_parse_items(MenuRecord &menu, int &width, int &item_count, int &item_count_again) {
    bool any_marked = false;
    width = 0;
    for (MenuItem &item : menu.items) {
        bool marked = false;
        std::string s = shown_text(item.text, marked);
        item.key.reset();
        // The key is the whole item text, marker and bars included.
        if (marked) item.key = item.text;
        any_marked = any_marked || marked;
        item.help.reset();
        item.extra.reset();
        std::size_t bar = s.find('|');
        if (bar != std::string::npos) {
            std::string after = s.substr(bar + 1);
            s.erase(bar);
            std::size_t second = after.find('|');
            if (second != std::string::npos) {
                item.extra = after.substr(second + 1);
                after.erase(second);
            }
            item.help = after;
        }
        item.shown = s;
        width = std::max(width, static_cast<int>(s.size()));
    }
    menu.width = width;
    item_count = item_count_again = static_cast<int>(menu.items.size());
    return any_marked ? 1 : 0;
}
