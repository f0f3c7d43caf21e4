// The thumbnail view's comparisons of two items, on which its fourteen sort orders stand, and
// the sort of its items with one of them. Every comparison puts browsable folders first, then
// compares its key, then the names without case. Sizes and times are 64-bit.
#pragma once

#include "browser/views/sort_keys.h"

#include <QString>

#include <cstdint>
#include <vector>

// What the comparisons read of the item at an index.
class SortableItems {
public:
    virtual ~SortableItems() = default;
    // A folder that is entered (not "." or ".."); false for a missing item.
    virtual bool IsBrowsableFolder(int index) const = 0;
    virtual const QString &GetName(int index) const = 0;
    // The type text of the item's file data, empty without one.
    virtual const QString &GetTypeText(int index) const = 0;
    virtual std::uint64_t GetModifiedTime(int index) const = 0;
    virtual std::uint64_t GetFileSize(int index) const = 0;
    // The thumbnail image's facts, all 0 for an item without one.
    virtual void GetImageInfo(int index, int &width, int &height, int &bit_count) const = 0;
};

class ItemComparisons : public SortComparisons {
public:
    explicit ItemComparisons(const SortableItems &items) : m_items(items) {}
    int CompareFolderFirst(int a, int b) const;
    int CompareByName(int a, int b) override;
    int CompareByExtension(int a, int b) override;
    int CompareByDate(int a, int b) override;
    int CompareBySize(int a, int b) override;
    int CompareByBitCount(int a, int b) override;
    int CompareByWidth(int a, int b) override;
    int CompareByHeight(int a, int b) override;

private:
    // Folders first, then the key's order, then the names.
    int Ordered(int a, int b, int by_key) const;
    const SortableItems &m_items;
};

// The order of the sort command with that direction; any other command gives name ascending.
int SortIdForCommand(int command, bool ascending);
// The order of a stored kind: kinds outside 1 to 13 give name ascending.
int NormalSortId(int id);
// The details list's column command of an order, 0 for the image orders, which have none.
int DetailsCommandForSortId(int id);
// The items' new order: order[k] is the index of the item that goes to position k.
std::vector<int> SortItemOrder(CSortObj &sorter, int count);
