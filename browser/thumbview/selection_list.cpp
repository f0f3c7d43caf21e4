/*
 * Keeps the selected indices twice: m_order holds them in the order they were selected, m_bits has
 * a flag for each index. The two must agree, so every change goes to both. The range operations
 * read the bounds first, then clear the list and select anew, which also sets a new order.
 */
#include "browser/thumbview/selection_list.h"

#include <algorithm>

// Returns whether the selection changed, so selecting the sole selected item again gives false.
// The flags grow as needed and are not shrunk here.
bool SelectionList::Select(int index, int keys) {
    if (index < 0) return false;
    if (keys == SELECT_REPLACE) {
        if (m_order.size() == 1 && m_order.front() == index) return false;
        Clear();
    } else if (IsSelected(index)) {
        return false;
    }
    if (std::size_t(index) >= m_bits.size()) m_bits.resize(std::size_t(index) + 1);
    m_bits[std::size_t(index)] = true;
    m_order.push_back(index);
    return true;
}

bool SelectionList::Deselect(int index) {
    if (!IsSelected(index)) return false;
    m_bits[std::size_t(index)] = false;
    m_order.erase(std::find(m_order.begin(), m_order.end(), index));
    return true;
}

void SelectionList::DeselectAll(const std::vector<int> &indices) {
    for (int index : indices)
        if (IsSelected(index)) m_bits[std::size_t(index)] = false;
    // Clearing the flags first lets the order be cleaned in one pass, where Deselect would search
    // it for each index.
    std::erase_if(m_order, [&](int index) { return !m_bits[std::size_t(index)]; });
}

void SelectionList::Clear() {
    for (int index : m_order)
        m_bits[std::size_t(index)] = false;
    m_order.clear();
}

void SelectionList::SelectAll(int count) {
    Clear();
    for (int index = 0; index < count; ++index)
        Select(index, SELECT_ADD);
}

void SelectionList::Invert(int count) {
    // The old flags are copied because Clear wipes them. Indices from count upward are dropped,
    // not inverted.
    std::vector<bool> was(m_bits);
    was.resize(std::size_t(std::max(count, 0)));
    Clear();
    for (int index = 0; index < count; ++index)
        if (!was[std::size_t(index)]) Select(index, SELECT_ADD);
}

// Position -1 asks for an end of the order, the earliest selected or with from_tail the latest; -1
// as a result means there is none.
int SelectionList::GetSelectionAt(int position, bool from_tail) const {
    if (m_order.empty()) return -1;
    if (position == -1) return from_tail ? m_order.back() : m_order.front();
    if (position < 0 || std::size_t(position) >= m_order.size()) return -1;
    return m_order[std::size_t(position)];
}

void SelectionList::GetBounds(int &low, int &high) const {
    low = high = -1;
    if (m_order.empty()) return;
    const auto [min, max] = std::minmax_element(m_order.begin(), m_order.end());
    low = *min;
    high = *max;
}

// Moves one bound to the index: from 3 to 7, index 1 gives 1 to 7 and index 5 gives 3 to 5. An
// empty selection stays empty.
void SelectionList::ShiftSelectTo(int index) {
    int first, last;
    GetBounds(first, last);
    Clear();
    if (index < first)
        first = index;
    else
        last = index;
    if (first < 0 || last < 0) return;
    for (int i = first; i <= last; ++i)
        Select(i, SELECT_ADD);
}

void SelectionList::ExtendTo(int index) {
    int low, high;
    GetBounds(low, high);
    Clear();
    if (low < 0) return;
    if (low > index) {
        // Running downwards puts the high end first in the order: 3 to 7 extended to 1 is stored
        // as 7 down to 1, so GetSelectionAt(-1, false) then gives 7.
        for (int i = high; i >= index; --i)
            Select(i, SELECT_ADD);
    } else {
        for (int i = low; i <= index; ++i)
            Select(i, SELECT_ADD);
    }
}
