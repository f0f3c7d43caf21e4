// The thumbnail view's selection: the selected indices in the order they were selected (each at
// most once; the head is "the" selected item) with one bit per item, so that a test for one
// index never searches the list.
#pragma once

#include <vector>

// Key flags of a selection, as the mouse messages carry them.
enum SelectionKeys { SELECT_REPLACE = 0, SELECT_SHIFT = 4, SELECT_ADD = 8 };

class SelectionList {
public:
    bool IsSelected(int index) const {
        return index >= 0 && std::size_t(index) < m_bits.size() && m_bits[std::size_t(index)];
    }
    // Keys 0 replace the selection, 8 add to it; adding a selected index changes nothing.
    // False when nothing changed.
    bool Select(int index, int keys);
    bool Deselect(int index);
    // Deselects every listed index in one pass over the list.
    void DeselectAll(const std::vector<int> &indices);
    void Clear();
    // Every index below `count`, ascending.
    void SelectAll(int count);
    // The indices below `count` that were not selected, ascending.
    void Invert(int count);
    int GetCount() const { return int(m_order.size()); }
    bool IsEmpty() const { return m_order.empty(); }
    // -1 when empty; position -1 is the head, or the tail with `from_tail`.
    int GetSelectionAt(int position, bool from_tail) const;
    const std::vector<int> &Indices() const { return m_order; }
    // The smallest and largest selected index, -1 for both when nothing is selected.
    void GetBounds(int &low, int &high) const;

    // Shift-press on an item: the block from the smallest to the largest selected index,
    // stretched to the pressed one, replaces the selection; nothing stays selected when
    // nothing was.
    void ShiftSelectTo(int index);
    // Shift-move of the keys to `index`: the block from the selection's bounds to it, selected
    // from the far end towards the new one; nothing stays selected when nothing was.
    void ExtendTo(int index);

private:
    std::vector<int> m_order;
    std::vector<bool> m_bits;
};
