// Sorting rows or items by an index permutation: the order is found with std::sort over the
// indices (the comparison a strict weak order; equal keys keep no particular order), then the
// elements are moved in place along the permutation's cycles, one exchange per element moved.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

// order[k] is the former index of the element that goes to position k.
template <typename Less> std::vector<int> SortedOrder(int count, Less less) {
    std::vector<int> order(std::size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), less);
    return order;
}

// Moves the elements into `order` through swap(i, j) of two positions.
template <typename Swap> void PermuteInPlace(const std::vector<int> &order, Swap swap) {
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
        std::size_t current = start;
        while (!placed[current]) {
            placed[current] = true;
            const std::size_t next = std::size_t(order[current]);
            if (next == start) break;
            swap(int(current), int(next));
            current = next;
        }
    }
}
