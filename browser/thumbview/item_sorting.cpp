/*
 * Sorts items by reducing each one to a key and comparing keys. SortItemOrder builds every key
 * once, then hands SortedOrder a comparison over them; ItemComparisons::Compare builds two keys
 * for a single comparison. Ascending and descending ids lie SORT_DOWN apart and share one key, and
 * the descending order comes from swapping the two sides. That swap covers the folder test too, so
 * folders lead an ascending order and close a descending one.
 */
#include "browser/thumbview/item_sorting.h"

#include "browser/views/sort_permutation.h"

namespace {

// Compares instead of subtracting, since a difference of unsigned values would wrap round.
template <typename T> int three_way(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int sign_of(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// A signed number as an unsigned one of the same order.
std::uint64_t ordered(int value) {
    // Widening keeps the sign, and flipping the top bit moves negative numbers below the others:
    // -1 becomes 0x7FFFFFFFFFFFFFFF, 0 becomes 0x8000000000000000.
    return std::uint64_t(std::int64_t(value)) ^ (1ULL << 63);
}

int compare_texts(const QString *a, const QString *b) {
    // A missing text counts as equal, which passes the decision on to the next part of the key.
    if (!a || !b) return 0;
    return sign_of(QString::compare(*a, *b, Qt::CaseInsensitive));
}

// The sort commands, in the order of the ascending sort ids.
constexpr int kCommandOfId[] = {42139, 42145, 42147, 42142, 42143, 42144, 42146};

} // namespace

// The key only points at the item's name and type text, so it must not outlive the strings that
// the items hand out.
ItemSortKey ItemSortKeyOf(const SortableItems &items, int index, int sort_id) {
    ItemSortKey key;
    key.folder = items.IsBrowsableFolder(index);
    key.name = &items.GetName(index);
    int width = 0, height = 0, bits = 0;
    switch (NormalSortId(sort_id) % SORT_DOWN) {
    case SORT_DATE_UP:
        key.primary = items.GetModifiedTime(index);
        break;
    case SORT_SIZE_UP:
        key.primary = items.GetFileSize(index);
        break;
    case SORT_EXT_UP:
        key.text = &items.GetTypeText(index);
        break;
    case SORT_HEIGHT_UP:
        items.GetImageInfo(index, width, height, bits);
        // The other dimension breaks ties: at equal height the narrower image comes first.
        key.primary = ordered(height);
        key.secondary = ordered(width);
        break;
    case SORT_WIDTH_UP:
        items.GetImageInfo(index, width, height, bits);
        key.primary = ordered(width);
        key.secondary = ordered(height);
        break;
    case SORT_BITCOUNT_UP:
        items.GetImageInfo(index, width, height, bits);
        key.primary = ordered(bits);
        break;
    default:
        break;
    }
    return key;
}

// The first part that differs decides: folder, primary, secondary, text, then name.
int CompareItemSortKeys(const ItemSortKey &a, const ItemSortKey &b) {
    if (a.folder != b.folder) return a.folder ? -1 : 1;
    if (const int by_primary = three_way(a.primary, b.primary)) return by_primary;
    if (const int by_secondary = three_way(a.secondary, b.secondary)) return by_secondary;
    if (const int by_text = compare_texts(a.text, b.text)) return by_text;
    // Folded names have lost their case already, so the cheaper exact comparison gives the order.
    // Both sides must be folded; otherwise the comparison below ignores case itself.
    if (a.name_folded && b.name_folded && a.name && b.name)
        return sign_of(QString::compare(*a.name, *b.name, Qt::CaseSensitive));
    return compare_texts(a.name, b.name);
}

int ItemComparisons::CompareFolderFirst(int a, int b) const {
    const bool folder_a = m_items.IsBrowsableFolder(a), folder_b = m_items.IsBrowsableFolder(b);
    if (folder_a == folder_b) return 0;
    return folder_a ? -1 : 1;
}

// A descending id compares like its ascending twin here; no reversal takes place.
int ItemComparisons::Compare(int a, int b, int sort_id) const {
    return CompareItemSortKeys(ItemSortKeyOf(m_items, a, sort_id),
                               ItemSortKeyOf(m_items, b, sort_id));
}

// The position in the table is the ascending id, so the table's seven entries need SORT_DOWN to be
// 7: command 42145 gives 1 ascending and 8 descending. An unknown command sorts by name.
int SortIdForCommand(int command, bool ascending) {
    for (int id = 0; id < SORT_DOWN; ++id)
        if (kCommandOfId[id] == command) return ascending ? id : id + SORT_DOWN;
    return SORT_NAME_UP;
}

int NormalSortId(int id) {
    return id >= 1 && id <= 13 ? id : SORT_NAME_UP;
}

// Both directions give the same command, as 1 and 8 both lead to 42145; an image sort has none and
// gives 0.
int DetailsCommandForSortId(int id) {
    const int normal = NormalSortId(id);
    return IsImageSortId(normal) ? 0 : kCommandOfId[normal % SORT_DOWN];
}

std::vector<int> SortItemOrder(const SortableItems &items, int count, int sort_id) {
    sort_id = NormalSortId(sort_id);
    std::vector<ItemSortKey> keys;
    // A negative count would turn into a huge size without the lower bound.
    keys.reserve(std::size_t(std::max(count, 0)));
    for (int index = 0; index < count; ++index)
        keys.push_back(ItemSortKeyOf(items, index, sort_id));
    // By name every comparison reaches the names: they are folded once, not at each comparison.
    std::vector<QString> folded;
    if (sort_id % SORT_DOWN == SORT_NAME_UP) {
        // The keys point into this vector, so it must not reallocate while it is filled; without
        // the reserve the earlier pointers would dangle.
        folded.reserve(keys.size());
        for (ItemSortKey &key : keys) {
            folded.push_back(key.name->toCaseFolded());
            key.name = &folded.back();
            key.name_folded = true;
        }
    }
    // A descending order is the exact reverse of its ascending twin.
    if (sort_id >= SORT_DOWN)
        return SortedOrder(count,
                           [&](int a, int b) { return CompareItemSortKeys(keys[b], keys[a]) < 0; });
    return SortedOrder(count,
                       [&](int a, int b) { return CompareItemSortKeys(keys[a], keys[b]) < 0; });
}
