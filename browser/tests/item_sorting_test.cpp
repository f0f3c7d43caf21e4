// The thumbnail view's comparisons and the sort of its items by the fourteen orders.
#include "browser/thumbview/item_sorting.h"
#include "browser/views/sort_permutation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One row of the fake view. Fields a test leaves out default to zero or empty text, so a case
// spells out just the keys it sorts by.
struct SortedFakeItem {
    SortedFakeItem(const char *item_name, bool is_folder, std::uint64_t file_size = 0,
                   std::uint64_t write_time = 0, const char *type_text = "", int w = 0, int h = 0,
                   int b = 0)
        : name(item_name), folder(is_folder), size(file_size), time(write_time), type(type_text),
          width(w), height(h), bits(b) {}
    QString name;
    bool folder;
    std::uint64_t size, time;
    QString type;
    int width, height, bits;
};

// Answers the sort's questions from a vector. Indexes are not checked, so the item count handed to
// the sort must not exceed the vector's size.
class SortedFakeItems : public SortableItems {
public:
    explicit SortedFakeItems(std::vector<SortedFakeItem> all) : items(std::move(all)) {}
    bool IsBrowsableFolder(int i) const override { return items[std::size_t(i)].folder; }
    const QString &GetName(int i) const override { return items[std::size_t(i)].name; }
    const QString &GetTypeText(int i) const override { return items[std::size_t(i)].type; }
    std::uint64_t GetModifiedTime(int i) const override { return items[std::size_t(i)].time; }
    std::uint64_t GetFileSize(int i) const override { return items[std::size_t(i)].size; }
    void GetImageInfo(int i, int &w, int &h, int &b) const override {
        const SortedFakeItem &item = items[std::size_t(i)];
        w = item.width, h = item.height, b = item.bits;
    }
    std::vector<SortedFakeItem> items;
};

// The names in the order `id` sorts them; the view's sort and std::sort over its sort order
// agree.
std::vector<std::string> sorted_names(const std::vector<SortedFakeItem> &items, int id) {
    SortedFakeItems view(items);
    ItemComparisons comparisons(view);
    // The unique_ptr owns the sort order that MakeSortOrder returns. It is declared after the
    // comparisons and the view, so it is destroyed before the objects it was built on.
    std::unique_ptr<CSortObj> sorter(MakeSortOrder(id, &comparisons));
    const std::vector<int> by_order =
        SortedOrder(int(items.size()), [&](int a, int b) { return sorter->IsBefore(a, b); });
    // Entry k of an order is the index of the item that belongs at place k, which is why the names
    // below are read through it. A mismatch between the two sorts is reported with the id, and the
    // names are still returned for the caller's own check.
    const std::vector<int> order = SortItemOrder(view, int(items.size()), id);
    EXPECT_EQ(order, by_order) << id;
    std::vector<std::string> names;
    for (int index : order)
        names.push_back(items[std::size_t(index)].name.toStdString());
    return names;
}

using Names = std::vector<std::string>;

// The ULL suffix makes the product 64 bits wide, so that multiples such as 5 * kGiB do not
// overflow.
constexpr std::uint64_t kGiB = 1024ULL * 1024 * 1024;

} // namespace

TEST(BrowserItemSorting, BySizeFoldersFirstThenSizesThenNames) {
    // The sizes catch a comparison cut to 32 bits: 4 GiB + 1 would shrink to 1 and tie with
    // "small", and 5 GiB would shrink to 1 GiB and land before two.iso. The two files of 100 bytes
    // tie, so their names decide.
    const std::vector<SortedFakeItem> items = {
        {"big.iso", false, 5 * kGiB}, {"Music", true, 0},
        {"B.txt", false, 100},        {"two.iso", false, 2 * kGiB},
        {"a.txt", false, 100},        {"docs", true, 0},
        {"small", false, 1},          {"four.iso", false, 4 * kGiB + 1}};
    EXPECT_EQ(sorted_names(items, SORT_SIZE_UP), (Names{"docs", "Music", "small", "a.txt", "B.txt",
                                                        "two.iso", "four.iso", "big.iso"}));
    // Descending is the exact reverse, folders after the files.
    EXPECT_EQ(
        sorted_names(items, SORT_SIZE_UP + SORT_DOWN),
        (Names{"big.iso", "four.iso", "two.iso", "B.txt", "a.txt", "small", "Music", "docs"}));
}

TEST(BrowserItemSorting, EveryKeyThenNames) {
    // Each key has a tie that the name must settle: a.jpg and none.txt share a date, B.jpg and
    // c.png share width and height, a.jpg and c.png share a bit depth, and the two JPEG type texts
    // differ only in case. The folder has the latest date, yet it comes first in ascending date
    // order.
    const std::vector<SortedFakeItem> items = {
        {"c.png", false, 9, 300, "PNG Image", 640, 480, 24},
        {"B.jpg", false, 8, 100, "jpeg image", 640, 480, 8},
        {"a.jpg", false, 7, 200, "JPEG Image", 480, 640, 24},
        {"none.txt", false, 6, 200, "Text", 0, 0, 0},
        {"Folder", true, 0, 900, "", 0, 0, 0},
    };
    struct Case {
        int id;
        Names names;
    } cases[] = {
        {SORT_NAME_UP, {"Folder", "a.jpg", "B.jpg", "c.png", "none.txt"}},
        {SORT_NAME_UP + SORT_DOWN, {"none.txt", "c.png", "B.jpg", "a.jpg", "Folder"}},
        {SORT_DATE_UP, {"Folder", "B.jpg", "a.jpg", "none.txt", "c.png"}},
        {SORT_EXT_UP, {"Folder", "a.jpg", "B.jpg", "c.png", "none.txt"}},
        {SORT_WIDTH_UP, {"Folder", "none.txt", "a.jpg", "B.jpg", "c.png"}},
        {SORT_HEIGHT_UP, {"Folder", "none.txt", "B.jpg", "c.png", "a.jpg"}},
        {SORT_BITCOUNT_UP, {"Folder", "none.txt", "B.jpg", "a.jpg", "c.png"}},
        {SORT_BITCOUNT_UP + SORT_DOWN, {"c.png", "a.jpg", "B.jpg", "none.txt", "Folder"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sorted_names(items, c.id), c.names) << c.id;
    // A number outside the table sorts by name, ascending.
    SortedFakeItems view(items);
    EXPECT_EQ(SortItemOrder(view, 5, 99), SortItemOrder(view, 5, SORT_NAME_UP));
    // The count argument decides how many items are sorted, so zero gives an empty order although
    // the view holds five.
    EXPECT_EQ(SortItemOrder(view, 0, SORT_SIZE_UP), std::vector<int>());
}

TEST(BrowserItemSorting, NamesWithoutCaseBeyondAscii) {
    // Case is ignored outside ASCII too, so äpfel precedes Ärger and ωa precedes Ωmega. Accented
    // letters are not filed under their base letter: äpfel comes after Zebra.
    const std::vector<SortedFakeItem> items = {
        {"Zebra", false},  {"äpfel", false},  {"Ärger", false}, {"apfel", false},
        {"ÖL", false},     {"oma", false},    {"Ωmega", false}, {"ωa", false},
        {"éclair", false}, {"Eclair2", false}};
    EXPECT_EQ(sorted_names(items, SORT_NAME_UP), (Names{"apfel", "Eclair2", "oma", "Zebra", "äpfel",
                                                        "Ärger", "éclair", "ÖL", "ωa", "Ωmega"}));
    // The returned names are dropped; these calls are for the check inside the helper that both
    // sorts agree.
    sorted_names(items, SORT_NAME_UP + SORT_DOWN);
    sorted_names(items, SORT_SIZE_UP);
}

TEST(BrowserItemSorting, ComparisonsAnswerOneOrMinusOne) {
    SortedFakeItems view(
        {{"x", false, 5 * kGiB, 2}, {"y", false, 1, 1}, {"d", true, 0}, {"X", false, 5 * kGiB, 2}});
    ItemComparisons comparisons(view);
    EXPECT_EQ(comparisons.CompareBySize(0, 1), 1); // not by the low 32 bits
    EXPECT_EQ(comparisons.CompareBySize(1, 0), -1);
    EXPECT_EQ(comparisons.CompareByDate(0, 1), 1);
    // A folder against a file is decided here, while two files give 0 and leave the decision to
    // the next key.
    EXPECT_EQ(comparisons.CompareFolderFirst(2, 0), -1);
    EXPECT_EQ(comparisons.CompareFolderFirst(0, 1), 0);
    EXPECT_EQ(comparisons.CompareBySize(2, 0), -1);
    EXPECT_EQ(comparisons.CompareBySize(0, 3), 0); // names equal without case
    EXPECT_EQ(comparisons.CompareByName(1, 0), 1);
}

TEST(BrowserItemSorting, CommandsKindsAndDetailsColumns) {
    // Descending adds 7 to the ascending id, so command 42147 is 2 ascending and 9 descending. An
    // unknown command gives 0 whichever direction is asked for, as 42000 shows.
    struct Case {
        int command;
        bool ascending;
        int id;
    } commands[] = {{42139, true, 0},  {42139, false, 7}, {42145, true, 1},   {42147, false, 9},
                    {42142, true, 3},  {42143, true, 4},  {42144, false, 12}, {42146, true, 6},
                    {42000, false, 0}, {0, true, 0}};
    for (const Case &c : commands)
        EXPECT_EQ(SortIdForCommand(c.command, c.ascending), c.id) << c.command;
    EXPECT_EQ(NormalSortId(5), 5);
    EXPECT_EQ(NormalSortId(14), 0);
    EXPECT_EQ(NormalSortId(-1), 0);
    // Indexed by id modulo 7, so both directions share a command: id 9 maps to entry 2, 42147. The
    // zeros are the keys that have no details command.
    const int details[] = {42139, 42145, 42147, 42142, 0, 0, 0};
    for (int id = 0; id < 14; ++id)
        EXPECT_EQ(DetailsCommandForSortId(id), details[id % 7]) << id;
    EXPECT_EQ(DetailsCommandForSortId(99), 42139);
}

TEST(BrowserItemSorting, PermutationMovesItemsInPlace) {
    std::vector<char> items = {'d', 'a', 'c', 'b', 'e'};
    // Holds the final place of each item, so it must read 0 to 4 once it has been moved along with
    // the items.
    std::vector<int> stored = {3, 0, 2, 1, 4};
    const std::vector<int> order =
        SortedOrder(int(items.size()), [&](int a, int b) { return items[a] < items[b]; });
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0, 4}));
    int swaps = 0;
    // The callback receives two positions and has to swap every parallel array at both, or the
    // arrays drift apart. Here swapping 0 with 1 and then 1 with 3 turns d a c b e into a b c d e.
    PermuteInPlace(order, [&](int i, int j) {
        std::swap(items[i], items[j]);
        std::swap(stored[i], stored[j]);
        ++swaps;
    });
    EXPECT_EQ(items, (std::vector<char>{'a', 'b', 'c', 'd', 'e'}));
    EXPECT_EQ(stored, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(swaps, 2); // one cycle of three, two fixed points
    PermuteInPlace(std::vector<int>{}, [&](int, int) { ++swaps; });
    EXPECT_EQ(swaps, 2);
}
