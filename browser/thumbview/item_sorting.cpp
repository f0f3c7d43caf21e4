#include "browser/thumbview/item_sorting.h"

#include "browser/views/sort_permutation.h"

namespace {

template <typename T> int three_way(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int sign_of(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The sort commands, in the order of the ascending sort ids.
constexpr int kCommandOfId[] = {42139, 42145, 42147, 42142, 42143, 42144, 42146};

} // namespace

int ItemComparisons::CompareFolderFirst(int a, int b) const {
    const bool folder_a = m_items.IsBrowsableFolder(a), folder_b = m_items.IsBrowsableFolder(b);
    if (folder_a == folder_b) return 0;
    return folder_a ? -1 : 1;
}

int ItemComparisons::Ordered(int a, int b, int by_key) const {
    if (const int folders = CompareFolderFirst(a, b)) return folders;
    if (by_key) return by_key;
    return sign_of(QString::compare(m_items.GetName(a), m_items.GetName(b), Qt::CaseInsensitive));
}

int ItemComparisons::CompareByName(int a, int b) {
    return Ordered(a, b, 0);
}

int ItemComparisons::CompareByExtension(int a, int b) {
    return Ordered(a, b,
                   sign_of(QString::compare(m_items.GetTypeText(a), m_items.GetTypeText(b),
                                            Qt::CaseInsensitive)));
}

int ItemComparisons::CompareByDate(int a, int b) {
    return Ordered(a, b, three_way(m_items.GetModifiedTime(a), m_items.GetModifiedTime(b)));
}

int ItemComparisons::CompareBySize(int a, int b) {
    return Ordered(a, b, three_way(m_items.GetFileSize(a), m_items.GetFileSize(b)));
}

int ItemComparisons::CompareByBitCount(int a, int b) {
    int wa, ha, ba, wb, hb, bb;
    m_items.GetImageInfo(a, wa, ha, ba);
    m_items.GetImageInfo(b, wb, hb, bb);
    return Ordered(a, b, three_way(ba, bb));
}

int ItemComparisons::CompareByWidth(int a, int b) {
    int wa, ha, ba, wb, hb, bb;
    m_items.GetImageInfo(a, wa, ha, ba);
    m_items.GetImageInfo(b, wb, hb, bb);
    const int by_width = three_way(wa, wb);
    return Ordered(a, b, by_width ? by_width : three_way(ha, hb));
}

int ItemComparisons::CompareByHeight(int a, int b) {
    int wa, ha, ba, wb, hb, bb;
    m_items.GetImageInfo(a, wa, ha, ba);
    m_items.GetImageInfo(b, wb, hb, bb);
    const int by_height = three_way(ha, hb);
    return Ordered(a, b, by_height ? by_height : three_way(wa, wb));
}

int SortIdForCommand(int command, bool ascending) {
    for (int id = 0; id < SORT_DOWN; ++id)
        if (kCommandOfId[id] == command) return ascending ? id : id + SORT_DOWN;
    return SORT_NAME_UP;
}

int NormalSortId(int id) {
    return id >= 1 && id <= 13 ? id : SORT_NAME_UP;
}

int DetailsCommandForSortId(int id) {
    const int normal = NormalSortId(id);
    return IsImageSortId(normal) ? 0 : kCommandOfId[normal % SORT_DOWN];
}

std::vector<int> SortItemOrder(CSortObj &sorter, int count) {
    return SortedOrder(count, [&](int a, int b) { return sorter.IsBefore(a, b); });
}
