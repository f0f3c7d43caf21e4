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

// What one order compares of an item, read once per item for a sort: folders first, then the
// two numbers, then the text, then the name (texts without case). Signed numbers are stored
// with their order kept.
struct ItemSortKey {
    bool folder = false;
    std::uint64_t primary = 0, secondary = 0;
    const QString *text = nullptr;
    const QString *name = nullptr;
    bool name_folded = false; // the name is case-folded already and compares as it is
};

// The key of the item at `index` for the property of a sort id (its direction aside).
ItemSortKey ItemSortKeyOf(const SortableItems &items, int index, int sort_id);
// Negative when a sorts before b in ascending order, 0 when equal, positive after; 1 or -1
// when they differ.
int CompareItemSortKeys(const ItemSortKey &a, const ItemSortKey &b);

class ItemComparisons : public SortComparisons {
public:
    explicit ItemComparisons(const SortableItems &items) : m_items(items) {}
    int CompareFolderFirst(int a, int b) const;
    int CompareByName(int a, int b) override { return Compare(a, b, SORT_NAME_UP); }
    int CompareByExtension(int a, int b) override { return Compare(a, b, SORT_EXT_UP); }
    int CompareByDate(int a, int b) override { return Compare(a, b, SORT_DATE_UP); }
    int CompareBySize(int a, int b) override { return Compare(a, b, SORT_SIZE_UP); }
    int CompareByBitCount(int a, int b) override { return Compare(a, b, SORT_BITCOUNT_UP); }
    int CompareByWidth(int a, int b) override { return Compare(a, b, SORT_WIDTH_UP); }
    int CompareByHeight(int a, int b) override { return Compare(a, b, SORT_HEIGHT_UP); }

private:
    int Compare(int a, int b, int sort_id) const;
    const SortableItems &m_items;
};

// The order of the sort command with that direction; any other command gives name ascending.
int SortIdForCommand(int command, bool ascending);
// The order of a stored kind: kinds outside 1 to 13 give name ascending.
int NormalSortId(int id);
// The details list's column command of an order, 0 for the image orders, which have none.
int DetailsCommandForSortId(int id);
// The items' new order by a sort id, as its sort order ranks them: order[k] is the index of
// the item that goes to position k. Each item's key is read once.
std::vector<int> SortItemOrder(const SortableItems &items, int count, int sort_id);
