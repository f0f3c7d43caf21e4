// Sorting the browser's items through its sort orders against std::sort with the same
// comparison inline; the thumbnail view's 50,000 items by name and by size through its
// comparisons against std::sort on the same keys; a report list's 100,000 size cells (random,
// sorted, reversed) against reading the same keys and std::sort; file-type lookups against a hash
// map of lower-cased extensions; and the record allocator against malloc and
// std::pmr::unsynchronized_pool_resource.
#include "browser/items/record_block_allocator.h"
#include "browser/thumbview/item_sorting.h"
#include "browser/views/bytes_formatter.h"
#include "browser/views/file_types.h"
#include "browser/views/list_sort.h"
#include "browser/views/sort_keys.h"
#include "interleaved.h"
#include "ratio_reporter.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <memory_resource>
#include <numeric>
#include <random>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kItems = 100000;

// Parallel lists: entry i of each describes item i, and the sorts move only the item numbers.
struct Items {
    std::vector<std::string> names;
    std::vector<std::int64_t> sizes;
    std::vector<bool> folders;
};

const Items &items() {
    static const Items all = [] {
        Items it;
        // The fixed seed gives the same data in every run, so times can be compared between runs.
        std::mt19937 random(7);
        for (int i = 0; i < kItems; ++i) {
            char name[32];
            // The five digits hold every index up to 99999, so all names are equally long and
            // different, and their text order is the order of the indices.
            std::snprintf(name, sizeof name, "IMG_%05d.jpg", i);
            it.names.push_back(name);
            it.sizes.push_back(std::int64_t(random() % 5000000));
            // Items 0, 97, 194 and so on are folders, 1,031 of them, so the sorted order is not
            // simply the order of the indices.
            it.folders.push_back(i % 97 == 0);
        }
        return it;
    }();
    return all;
}

// The comparison both sides make: folders first, then the names without case.
int compare_names(int a, int b) {
    // Negative when a comes first, as with strcmp. No two items share a name, so distinct items
    // never compare equal and the sorted order is the same whichever algorithm makes it.
    const Items &it = items();
    if (it.folders[a] != it.folders[b]) return it.folders[a] ? -1 : 1;
    return strcasecmp(it.names[a].c_str(), it.names[b].c_str());
}

// Every key leads to the same comparison, so the cost of comparing does not depend on which of
// them a sort order picks.
class ItemView : public SortComparisons {
public:
    int CompareByName(int a, int b) override { return compare_names(a, b); }
    int CompareByExtension(int a, int b) override { return compare_names(a, b); }
    int CompareByDate(int a, int b) override { return compare_names(a, b); }
    int CompareBySize(int a, int b) override { return compare_names(a, b); }
    int CompareByBitCount(int a, int b) override { return compare_names(a, b); }
    int CompareByWidth(int a, int b) override { return compare_names(a, b); }
    int CompareByHeight(int a, int b) override { return compare_names(a, b); }
};

// 0 random, 1 already sorted, 2 reversed.
std::vector<int> start_order(int kind) {
    std::vector<int> order(kItems);
    std::iota(order.begin(), order.end(), 0);
    // The indices must be sorted before the other cases can be derived, as folders move to the
    // front: 0, 97, 194, ..., then 1, 2, 3 and on.
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return compare_names(a, b) < 0; });
    // The generator is made anew with the same seed on each call, so both sides start from the
    // same shuffled order.
    if (kind == 0) std::shuffle(order.begin(), order.end(), std::mt19937(3));
    if (kind == 2) std::reverse(order.begin(), order.end());
    return order;
}

void BM_SortObj(benchmark::State &state) {
    ItemView view;
    // The view is declared first and so is destroyed last, after the sort order that was given its
    // address.
    std::unique_ptr<CSortObj> by_name(MakeSortOrder(SORT_NAME_UP, &view));
    const std::vector<int> start = start_order(int(state.range(0)));
    for (auto _ : state) {
        // Each pass sorts a fresh copy; sorting in place would leave every later pass with sorted
        // input. The copy is timed, on both sides alike.
        std::vector<int> order = start;
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return by_name->IsBefore(a, b); });
        benchmark::DoNotOptimize(order.data());
    }
}

// The same comparison of the view, called straight from the comparator.
void BM_PlainSort(benchmark::State &state) {
    ItemView items_view;
    // Through the base class the comparison is the interface's virtual call, so what BM_SortObj
    // adds to this is the step through IsBefore.
    SortComparisons &view = items_view;
    const std::vector<int> start = start_order(int(state.range(0)));
    for (auto _ : state) {
        std::vector<int> order = start;
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return view.CompareByName(a, b) < 0; });
        benchmark::DoNotOptimize(order.data());
    }
}

// The thumbnail view's items: names, folder flags and 64-bit sizes, in a random order.
constexpr int kViewItems = 50000;

// Only names, folder flags and sizes hold real data. Type, time and image information are the same
// for all items, so sorts by those keys would have nothing to tell apart.
class ViewItems : public SortableItems {
public:
    ViewItems() {
        std::mt19937 random(5);
        for (int i = 0; i < kViewItems; ++i) {
            // The number is not padded, so names sort as text: "Photo 10.jpg" comes before "Photo
            // 9.jpg". Numbers may repeat, so two items can have the same name.
            names.push_back(QString("Photo %1.jpg").arg(random() % 1000000));
            folders.push_back(i % 61 == 0);
            // Widened before multiplying, because the product reaches about 30 billion and needs
            // more than 32 bits.
            sizes.push_back(std::uint64_t(random()) * 7);
        }
    }
    bool IsBrowsableFolder(int i) const override { return folders[std::size_t(i)]; }
    const QString &GetName(int i) const override { return names[std::size_t(i)]; }
    // The interface returns a reference, so the empty text has to be a member that outlives the
    // call.
    const QString &GetTypeText(int) const override { return empty; }
    std::uint64_t GetModifiedTime(int) const override { return 0; }
    std::uint64_t GetFileSize(int i) const override { return sizes[std::size_t(i)]; }
    void GetImageInfo(int, int &w, int &h, int &b) const override { w = h = b = 0; }

    std::vector<QString> names;
    std::vector<bool> folders;
    std::vector<std::uint64_t> sizes;
    QString empty;
};

const ViewItems &view_items() {
    static const ViewItems all;
    return all;
}

// 0 by name, 1 by size.
void BM_ViewSort(benchmark::State &state) {
    const int id = state.range(0) == 0 ? SORT_NAME_UP : SORT_SIZE_UP;
    for (auto _ : state)
        benchmark::DoNotOptimize(SortItemOrder(view_items(), kViewItems, id).data());
}

void BM_ViewPeerSort(benchmark::State &state) {
    const ViewItems &it = view_items();
    const bool by_size = state.range(0) == 1;
    for (auto _ : state) {
        std::vector<int> order(kViewItems);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            // The flags differ here, so a comes first exactly when it is the folder, whichever key
            // is sorted by.
            if (it.folders[a] != it.folders[b]) return bool(it.folders[a]);
            // Items of equal size fall through to the name. If that is equal too, neither comes
            // first and std::sort may leave them either way round.
            if (by_size && it.sizes[a] != it.sizes[b]) return it.sizes[a] < it.sizes[b];
            return QString::compare(it.names[a], it.names[b], Qt::CaseInsensitive) < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
}

// A report list's Size column: 0 random, 1 sorted, 2 reversed.
constexpr int kRows = 100000;

std::vector<std::string> size_cells(int kind) {
    std::vector<std::int64_t> sizes;
    // The 64-bit generator is needed, as sizes go up to 5,000,000,000, more than 32 bits can hold.
    std::mt19937_64 random(9);
    for (int i = 0; i < kRows; ++i)
        sizes.push_back(std::int64_t(random() % 5000000000ULL));
    // Sorted as numbers before they become text, because the text of the cells does not sort by
    // size: "10 KB" would come before "9 KB".
    if (kind != 0) std::sort(sizes.begin(), sizes.end());
    if (kind == 2) std::reverse(sizes.begin(), sizes.end());
    std::vector<std::string> cells;
    for (std::int64_t size : sizes)
        cells.push_back(BytesFormatter(size));
    return cells;
}

void BM_ListSortBySize(benchmark::State &state) {
    const std::vector<std::string> cells = size_cells(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SortRowOrder(cells, SORT_BYTES, true).data());
}

// The same keys read inline: the number before the blank times the unit's factor.
void BM_ListPeerSort(benchmark::State &state) {
    const std::vector<std::string> cells = size_cells(int(state.range(0)));
    for (auto _ : state) {
        std::vector<std::int64_t> keys;
        keys.reserve(cells.size());
        for (const std::string &cell : cells) {
            // For a cell "1.5 MB" the blank is at 3, the unit is "MB", strtod stops at the blank
            // with 1.5, and the key is 1572864. Without a blank, npos + 1 wraps to 0, so the whole
            // cell is taken as the unit and the factor is 1.
            const std::size_t blank = cell.find(' ');
            const std::string unit = cell.substr(blank + 1);
            const double factor = unit == "KB"   ? 1024.0
                                  : unit == "MB" ? 1048576.0
                                  : unit == "GB" ? 1073741824.0
                                  : unit == "TB" ? 1099511627776.0
                                                 : 1.0;
            keys.push_back(std::int64_t(std::strtod(cell.c_str(), nullptr) * factor));
        }
        std::vector<int> order(cells.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return keys[a] < keys[b] || (keys[a] == keys[b] && a < b); });
        benchmark::DoNotOptimize(order.data());
    }
}

std::vector<std::string> lookup_names() {
    std::vector<std::string> names;
    // The mixed case makes both sides fold letters, and "tar.gz" has a second dot, of which the
    // peer uses the last.
    const char *extensions[] = {"JPG", "png", "txt", "Mov", "tar.gz", "nef", "none", "HTML"};
    for (int i = 0; i < 1000000; ++i)
        names.push_back("/photos/day " + std::to_string(i % 300) + "/file." + extensions[i % 8]);
    return names;
}

void BM_FindByFileName(benchmark::State &state) {
    CFileTypeList list;
    list.LoadAllTypes();
    // The library may call this function several times while it settles on a number of iterations;
    // the million names are built only the first time.
    static const std::vector<std::string> names = lookup_names();
    for (auto _ : state)
        for (const std::string &name : names)
            benchmark::DoNotOptimize(list.FindByFileName(name));
}

void BM_HashMapLookup(benchmark::State &state) {
    std::unordered_map<std::string, const BuiltInFileType *> map;
    // Walked from the last row to the first, so that where an extension occurs twice the earlier
    // row overwrites the later one and is the one found.
    for (int row = BuiltInFileTypeCount() - 1; row >= 0; --row)
        map[BuiltInFileTypeAt(row).extension] = &BuiltInFileTypeAt(row);
    static const std::vector<std::string> names = lookup_names();
    // Kept outside the loop so that its buffer is reused and the peer does not pay for an
    // allocation with every name.
    std::string key;
    for (auto _ : state)
        for (const std::string &name : names) {
            const std::size_t dot = name.rfind('.');
            // Copies what follows the last dot, so "file.tar.gz" gives "gz" and "file.JPG" gives
            // "JPG", lowered next to "jpg".
            key.assign(name, dot + 1);
            for (char &c : key)
                c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            auto found = map.find(key);
            benchmark::DoNotOptimize(found == map.end() ? nullptr : found->second);
        }
}

constexpr int kBlocks = 1000000;

std::vector<std::size_t> block_sizes() {
    std::vector<std::size_t> sizes;
    std::mt19937 random(11);
    // Gives 64 to 200 bytes, 132 on average, so with all blocks taken at once about 132 MB are in
    // use.
    for (int i = 0; i < kBlocks; ++i)
        sizes.push_back(64 + random() % 137);
    return sizes;
}

// 0: all loaded, then all freed; 1: interleaved, each block freed soon after it was taken.
template <typename Allocate, typename Release>
void run_blocks(benchmark::State &state, Allocate allocate, Release release) {
    static const std::vector<std::size_t> sizes = block_sizes();
    std::vector<void *> blocks(kBlocks);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            for (int i = 0; i < kBlocks; ++i)
                blocks[i] = allocate(sizes[i]);
            for (int i = 0; i < kBlocks; ++i)
                release(blocks[i], sizes[i]);
        } else {
            for (int i = 0; i < kBlocks; ++i) {
                blocks[i] = allocate(sizes[i]);
                // Frees in the order of taking, eight blocks behind: block 0 goes when block 8 has
                // been taken. The loop ends with block 999,991 freed, and the one below frees the
                // last eight.
                if (i >= 8) release(blocks[i - 8], sizes[i - 8]);
            }
            for (int i = kBlocks - 8; i < kBlocks; ++i)
                release(blocks[i], sizes[i]);
        }
        benchmark::DoNotOptimize(blocks.data());
    }
}

void BM_RecordAllocator(benchmark::State &state) {
    // Made once for all iterations, so memory it keeps after the frees can serve the next pass.
    // The pool below is treated the same way.
    RecordBlockAllocator allocator;
    run_blocks(
        state, [&](std::size_t n) { return allocator.Allocate(n); },
        [&](void *p, std::size_t) { allocator.Free(p); });
}

void BM_Malloc(benchmark::State &state) {
    run_blocks(
        state, [](std::size_t n) { return std::malloc(n); },
        [](void *p, std::size_t) { std::free(p); });
}

void BM_PoolResource(benchmark::State &state) {
    std::pmr::unsynchronized_pool_resource pool;
    run_blocks(
        state, [&](std::size_t n) { return pool.allocate(n, 8); },
        [&](void *p, std::size_t n) { pool.deallocate(p, n, 8); });
}

} // namespace

BENCHMARK(BM_SortObj)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSort)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPeerSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortBySize)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPeerSort)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByFileName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashMapLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordAllocator)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Malloc)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolResource)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    // Each name is paired with the peer run on the same argument. The record allocator appears
    // twice for each pattern, once against malloc and once against the pool.
    RatioReporter reporter({{"BM_SortObj/0", "BM_PlainSort/0"},
                            {"BM_SortObj/1", "BM_PlainSort/1"},
                            {"BM_SortObj/2", "BM_PlainSort/2"},
                            {"BM_ViewSort/0", "BM_ViewPeerSort/0"},
                            {"BM_ViewSort/1", "BM_ViewPeerSort/1"},
                            {"BM_ListSortBySize/0", "BM_ListPeerSort/0"},
                            {"BM_ListSortBySize/1", "BM_ListPeerSort/1"},
                            {"BM_ListSortBySize/2", "BM_ListPeerSort/2"},
                            {"BM_FindByFileName", "BM_HashMapLookup"},
                            {"BM_RecordAllocator/0", "BM_Malloc/0"},
                            {"BM_RecordAllocator/1", "BM_Malloc/1"},
                            {"BM_RecordAllocator/0", "BM_PoolResource/0"},
                            {"BM_RecordAllocator/1", "BM_PoolResource/1"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
