// The orders of the browser's items. Sort keys are the typed keys of one list row that a list
// view sorts by a column; sort orders are the fourteen orders of the thumbnail view, each one
// property in one direction, asking the view to compare two of its items by that property.
#pragma once

#include <cstdint>
#include <string>

// Operator codes of CSortItem::Compare; any other code tests for equality.
enum SortOperator { SORT_LESS = 0, SORT_GREATER = 1, SORT_LESS_EQUAL = 2, SORT_GREATER_EQUAL = 3 };

class CSortItem {
public:
    virtual ~CSortItem() = default;
    // This key against another of the same class: true when `code` holds.
    virtual bool Compare(const CSortItem *other, int code) const = 0;

    int m_nIndex = 0;       // the row's index before sorting
    bool m_bPlaced = false; // set while the rows are rearranged
};

// Byte-wise, as unsigned characters: case matters and upper case sorts first.
class CSortItemString : public CSortItem {
public:
    explicit CSortItemString(std::string text) : m_pszText(std::move(text)) {}
    bool Compare(const CSortItem *other, int code) const override;
    std::string m_pszText;
};

template <typename Value> class CSortItemNumber : public CSortItem {
public:
    explicit CSortItemNumber(Value value) : m_value(value) {}
    bool Compare(const CSortItem *other, int code) const override;
    Value m_value;
};

extern template class CSortItemNumber<int>;
extern template class CSortItemNumber<std::int64_t>;
extern template class CSortItemNumber<double>;

// What a sort order asks of the view: for two item indexes, negative when a comes before b in
// ascending order, 0 when equal, positive after; folders come first in every comparison.
class SortComparisons {
public:
    virtual ~SortComparisons() = default;
    virtual int CompareByName(int a, int b) = 0;
    virtual int CompareByExtension(int a, int b) = 0;
    virtual int CompareByDate(int a, int b) = 0;
    virtual int CompareBySize(int a, int b) = 0;
    virtual int CompareByBitCount(int a, int b) = 0;
    virtual int CompareByWidth(int a, int b) = 0;
    virtual int CompareByHeight(int a, int b) = 0;
};

enum SortId {
    SORT_NAME_UP = 0,
    SORT_DATE_UP = 1,
    SORT_SIZE_UP = 2,
    SORT_EXT_UP = 3,
    SORT_HEIGHT_UP = 4,
    SORT_WIDTH_UP = 5,
    SORT_BITCOUNT_UP = 6,
    SORT_DOWN = 7, // a descending order's number is its ascending twin's plus this
};

class CSortObj {
public:
    CSortObj(SortComparisons *view, std::string name) : m_strName(std::move(name)), m_pView(view) {}
    virtual ~CSortObj() = default;
    virtual int GetSortId() const = 0;
    virtual bool IsEqual(int a, int b) = 0;
    virtual bool IsAfter(int a, int b) = 0;
    virtual bool IsBefore(int a, int b) = 0;

    std::string m_strName;
    SortComparisons *m_pView;
};

// One property in one direction: the fourteen classes below are its instances.
template <int Id> class CSortOrder : public CSortObj {
public:
    explicit CSortOrder(SortComparisons *view);
    int GetSortId() const override { return Id; }
    bool IsEqual(int a, int b) override { return Compare(a, b) == 0; }
    bool IsAfter(int a, int b) override {
        return Id >= SORT_DOWN ? Compare(a, b) < 0 : Compare(a, b) > 0;
    }
    bool IsBefore(int a, int b) override {
        return Id >= SORT_DOWN ? Compare(a, b) > 0 : Compare(a, b) < 0;
    }

private:
    int Compare(int a, int b);
};

using CSortFileNameUp = CSortOrder<0>;
using CSortFileDateUp = CSortOrder<1>;
using CSortFileSizeUp = CSortOrder<2>;
using CSortFileExtUp = CSortOrder<3>;
using CSortImageHeightUp = CSortOrder<4>;
using CSortImageWidthUp = CSortOrder<5>;
using CSortImageBitcountUp = CSortOrder<6>;
using CSortFileNameDown = CSortOrder<7>;
using CSortFileDateDown = CSortOrder<8>;
using CSortFileSizeDown = CSortOrder<9>;
using CSortFileExtDown = CSortOrder<10>;
using CSortImageHeightDown = CSortOrder<11>;
using CSortImageWidthDown = CSortOrder<12>;
using CSortImageBitcountDown = CSortOrder<13>;

// The order of a number 0 to 13, made for the view; null for any other number.
CSortObj *MakeSortOrder(int id, SortComparisons *view);
// True for the orders by image properties, whose items' image data must be read first.
bool IsImageSortId(int id);
