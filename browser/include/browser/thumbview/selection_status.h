// The status bar's text of the thumbnail view's selection: the type and size of one selected
// item, the number of several, or the number of items when nothing is selected.
#pragma once

#include <cstdint>
#include <string>

// What the text tells of the one selected item.
struct StatusItem {
    bool browsable_folder = false;
    std::string type_name; // the file-type list's name of the file, empty when it has none
    std::string own_type;  // the item's own type text
    std::uint64_t size = 0;
};

// `single` is read only when exactly one item is selected.
std::string SelectionStatusText(int selected_count, int item_count, const StatusItem &single);
