// Script menu definitions: a frame whose slots "name", "row", "col" and "border" give a
// menu's title, position and border and whose every other slot is an item: the slot name is
// the item text, the value what the item stands for (a further definition for a submenu).
// An item text marks its key with a blank after the first character ("O Open") or a
// leading blank; after a "|" come its help text and, after a second "|", an extra text.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct MenuItem {
    std::optional<std::string> key; // the slot name, when the text carries a marker
    std::string shown;
    int value = 0;
    int certification = 0;
    int justification = 0;
    std::optional<std::string> help;
    std::optional<std::string> extra;
    std::string text; // the slot name the item was built from
};

struct MenuRecord {
    std::optional<std::string> title;
    int row = 0;
    int column = 0;
    int width = 0;
    std::vector<MenuItem> items; // in slot-name order
    int border = 1;
};

// Fills the record from the definition frame numbered n; answers n.
int menu_build(int frame_number, MenuRecord &menu);
// Computes the shown texts, help and extra texts and the width; 1 when an item is marked.
int menu_parse_items(MenuRecord &menu, int &width, int &item_count, int &item_count_again);
// For the builder of a menu tree: the definition numbered frame_number nests too deeply or
// holds itself as a sub-menu. Reported like every menu error: the run is abandoned.
[[noreturn]] void menu_report_nested_too_deeply(int frame_number);
