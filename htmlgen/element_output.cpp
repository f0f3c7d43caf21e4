/*
 * Numbers the output records of elements and sorts lists of them by group, then row, then column.
 * Serials come from a counter in the shared save state, so they go on rising from one record to
 * the next.
 */
#include "htmlgen/element_output.h"

#include "htmlgen/save_state.h"

#include <utility>

ElementOutput make_element_output() {
    ElementOutput record;
    record.serial = ++save_state().element_counter;
    return record;
}

namespace {

// Negative before, 0 equal, positive after.
int compare_elements(const ElementOutput *a, const ElementOutput *b) {
    if (a->sort_group != b->sort_group) return a->sort_group < b->sort_group ? -1 : 1;
    if (a->row != b->row) return a->row < b->row ? -1 : 1;
    if (a->column != b->column) return a->column < b->column ? -1 : 1;
    return 0;
}

// Partitions around the last element; the smaller side is sorted first, the larger one in
// the loop, so the depth stays logarithmic.
void quicksort(std::vector<ElementOutput *> &list, long low, long high) {
    // The indexes are signed because high can drop to low - 1, even -1, for an empty side.
    while (low < high) {
        ElementOutput *pivot = list[static_cast<std::size_t>(high)];
        long i = low, j = high - 1;
        for (;;) {
            while (i < high && compare_elements(list[static_cast<std::size_t>(i)], pivot) <= 0)
                ++i;
            while (j > low && compare_elements(list[static_cast<std::size_t>(j)], pivot) >= 0)
                --j;
            if (i >= j) break;
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        // Here i is the first element greater than the pivot, or high itself, so the swap puts the
        // pivot in its final place. Keys 3 1 2 become 1 3 2, then 1 2 3.
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(high)]);
        if (i - low < high - i) {
            quicksort(list, low, i - 1);
            low = i + 1;
        } else {
            quicksort(list, i + 1, high);
            high = i - 1;
        }
    }
}

} // namespace

// Elements that compare equal may change their relative order.
void SortList(std::vector<ElementOutput *> &list) {
    if (list.size() < 2) return;
    quicksort(list, 0, static_cast<long>(list.size()) - 1);
}
