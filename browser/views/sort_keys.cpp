/*
 * Decides the order of items in two ways. A sort item holds one value, and its Compare tests that
 * value against another item's under a comparison code, through holds(). A sort order holds no
 * values: it passes two ints to the view's comparison for its property. MakeSortOrder turns a
 * run-time id into the template instance for it. The id modulo SORT_DOWN picks the property, so
 * ids that lie SORT_DOWN apart share a name and a comparison.
 */
#include "browser/views/sort_keys.h"

namespace {

template <typename T> bool holds(const T &a, const T &b, int code) {
    switch (code) {
    case SORT_LESS:
        return a < b;
    case SORT_GREATER:
        return a > b;
    case SORT_LESS_EQUAL:
        return a <= b;
    case SORT_GREATER_EQUAL:
        return a >= b;
    // Any code other than the four above tests for equality.
    default:
        return a == b;
    }
}

const char *const kPropertyNames[] = {"Name",   "Date",  "Size",    "Extension",
                                      "Height", "Width", "BitCount"};

} // namespace

bool CSortItemString::Compare(const CSortItem *other, int code) const {
    const auto &right = static_cast<const CSortItemString *>(other)->m_pszText;
    // std::string compares as unsigned characters, as the byte-string comparison does.
    return holds(m_pszText.compare(right), 0, code);
}

// The cast is unchecked, so the other item must hold the same Value type.
template <typename Value>
bool CSortItemNumber<Value>::Compare(const CSortItem *other, int code) const {
    return holds(m_value, static_cast<const CSortItemNumber<Value> *>(other)->m_value, code);
}

// The template bodies are in this .cpp, so a value type that is not instantiated here would not
// link elsewhere.
template class CSortItemNumber<int>;
template class CSortItemNumber<std::int64_t>;
template class CSortItemNumber<double>;

template <int Id>
CSortOrder<Id>::CSortOrder(SortComparisons *view)
    : CSortObj(view, kPropertyNames[Id % SORT_DOWN]) {}

template <int Id> int CSortOrder<Id>::Compare(int a, int b) {
    switch (Id % SORT_DOWN) {
    case SORT_NAME_UP:
        return m_pView->CompareByName(a, b);
    case SORT_DATE_UP:
        return m_pView->CompareByDate(a, b);
    case SORT_SIZE_UP:
        return m_pView->CompareBySize(a, b);
    case SORT_EXT_UP:
        return m_pView->CompareByExtension(a, b);
    case SORT_HEIGHT_UP:
        return m_pView->CompareByHeight(a, b);
    case SORT_WIDTH_UP:
        return m_pView->CompareByWidth(a, b);
    default:
        return m_pView->CompareByBitCount(a, b);
    }
}

template class CSortOrder<0>;
template class CSortOrder<1>;
template class CSortOrder<2>;
template class CSortOrder<3>;
template class CSortOrder<4>;
template class CSortOrder<5>;
template class CSortOrder<6>;
template class CSortOrder<7>;
template class CSortOrder<8>;
template class CSortOrder<9>;
template class CSortOrder<10>;
template class CSortOrder<11>;
template class CSortOrder<12>;
template class CSortOrder<13>;

// The caller owns the new object; an id outside 0 to 13 gives null.
CSortObj *MakeSortOrder(int id, SortComparisons *view) {
    switch (id) {
    case 0:
        return new CSortOrder<0>(view);
    case 1:
        return new CSortOrder<1>(view);
    case 2:
        return new CSortOrder<2>(view);
    case 3:
        return new CSortOrder<3>(view);
    case 4:
        return new CSortOrder<4>(view);
    case 5:
        return new CSortOrder<5>(view);
    case 6:
        return new CSortOrder<6>(view);
    case 7:
        return new CSortOrder<7>(view);
    case 8:
        return new CSortOrder<8>(view);
    case 9:
        return new CSortOrder<9>(view);
    case 10:
        return new CSortOrder<10>(view);
    case 11:
        return new CSortOrder<11>(view);
    case 12:
        return new CSortOrder<12>(view);
    case 13:
        return new CSortOrder<13>(view);
    default:
        return nullptr;
    }
}

bool IsImageSortId(int id) {
    // A negative id leaves a meaningless remainder, which the id >= 0 test below rejects.
    const int property = id % SORT_DOWN;
    return id >= 0 && id <= 13 && property >= SORT_HEIGHT_UP;
}
