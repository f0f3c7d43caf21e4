// The details view filled from a folder's items and painted once, against a QStandardItemModel
// holding the same cell texts shown by a tree view of the same size; and the sort of 100,000
// rows by their Size column in three starting orders, against std::sort of (key, row) pairs
// whose keys are read from the same size texts, the rows then put in that order.
#include "browser/items/file_item_image.h"
#include "browser/thumbview/selection_list.h"
#include "browser/tree/system_icons.h"
#include "browser/views/bytes_formatter.h"
#include "browser/views/details_view.h"
#include "browser/views/list_sort.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"
#include "interleaved.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Measures the details view in two ways, filling plus painting and sorting by size, each next to a
// plain Qt or standard library peer. Folder plays both the document and the view access that the
// details view asks for, with made-up items that need no files. A controller holds the keys in
// display order, and the keys index the items; arrange rewrites that order before a sort run. Both
// sides draw on the same folders and texts, and main pairs their results by benchmark name.
constexpr int kWidth = 760, kHeight = 480;
// 86,400 seconds of 10,000,000 ticks each, that is ticks of 100 nanoseconds.
constexpr std::uint64_t kTicksPerDay = 864000000000ULL;

// Claims to have its picture and draws nothing, so no image file is opened and the paths need not
// exist.
class BenchItem : public CFileItemImage {
public:
    BenchItem(const std::string &path, std::uint64_t size, FileTime time)
        : CFileItemImage(std::make_unique<CBrowserFileName>(path, false)), size_(size),
          time_(time) {}
    bool HasPictureFor(int, int) override { return true; }
    void GetPictureInfo(int &, int &, int &) override {}
    bool LoadPicture(const QSize &, int, int) override { return true; }
    void Draw(DrawContext &, const QRect *, QPoint) override {}
    FileTime GetCreationTime() override { return time_; }
    FileTime GetLastAccessTime() override { return time_; }
    FileTime GetLastWriteTime() override { return time_; }
    std::uint64_t GetFileSize() override { return size_; }

private:
    std::uint64_t size_;
    FileTime time_;
};

// A folder of items with sizes from 0 to several megabytes.
class Folder : public ThumbnailViewAccess, public ThumbnailListDocument {
public:
    explicit Folder(int count) : controller(this) {
        // The fixed seed gives the same sizes and times in every run, which keeps results
        // comparable.
        std::mt19937 random(7);
        for (int i = 0; i < count; ++i) {
            // Below 8 << 20, so from 0 to 8,388,607 bytes.
            const std::uint64_t size = random() % (8u << 20);
            const FileTime time = 130000000000000000ULL + (random() % 4000) * kTicksPerDay;
            items.push_back(std::make_unique<BenchItem>(
                "/media/photos/picture_" + std::to_string(i) + ".jpg", size, time));
            // The key equals the item's index in items, and the item is stored before its key is
            // announced, so the key can be looked up at once.
            controller.Add(std::uint32_t(i));
        }
    }
    CThumbnailListController &GetItems() override { return controller; }
    // Looks up by display position, so the answer follows the controller's present order; null
    // outside the range.
    CVTImage *GetItem(int position) override {
        return position >= 0 && position < controller.GetCount() ? controller.GetAt(position)
                                                                 : nullptr;
    }
    SelectionList &GetSelection() override { return selection; }
    CTreeCtlData *GetCurrentFolderItem() override { return nullptr; }
    std::vector<ItemIdList> GetSelectedItemIdLists() override { return {}; }
    bool OpenFolderPath(const std::string &) override { return false; }
    void RefreshView(int, bool) override {}
    void StartReloadTimer() override {}
    void StartRefreshTimer() override {}
    void SetDragSource(bool) override {}
    void SetDragItem(CVTImage *) override {}
    CVTImage *GetDragItem() override { return nullptr; }
    void SetStatusText(const std::string &) override {}
    void SendFrameCommand(int) override {}
    TargetView *GetTargetView() override { return nullptr; }
    QWidget *GetWindow() override { return nullptr; }

    // Looks up by key, whatever the order; null for an unknown key.
    CVTImage *GetItem(std::uint32_t key) const override {
        return key < items.size() ? items[key].get() : nullptr;
    }
    bool IsSystemImage(const CVTImage *) const override { return false; }
    const std::string &ItemFileName(const CVTImage *item) const override {
        // The cast is needed because GetFileName is not a const method.
        return const_cast<CVTImage *>(item)->GetFileName();
    }
    std::uint32_t GetItemState(std::uint32_t) const override { return 0; }
    void SetItemState(std::uint32_t, std::uint32_t) override {}

    std::vector<std::unique_ptr<CVTImage>> items;
    CThumbnailListController controller;
    SelectionList selection;
};

// The first call builds both folders, 110,000 items, whichever is asked for. Any count other than
// 10000 gets the large one.
Folder &folder_of(int count) {
    static Folder small(10000), large(100000);
    return count == 10000 ? small : large;
}

// The texts the details view shows, made once for the peer.
const std::vector<QStringList> &texts_of(int count) {
    static std::map<int, std::vector<QStringList>> made;
    auto found = made.find(count);
    if (found != made.end()) return found->second;
    Folder &folder = folder_of(count);
    DetailsRowModel rows;
    rows.Fill(&folder);
    std::vector<QStringList> texts(std::size_t(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < rows.columnCount(); ++column)
            texts[std::size_t(row)] << rows.CellText(row, column);
    // References into a std::map stay valid when other counts are added, so callers can hold on to
    // the result.
    return made[count] = std::move(texts);
}

// render() paints straight into the image, so the drawing is done within the timed pass instead of
// waiting for an event.
void paint(QWidget &widget) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    widget.render(&picture);
    benchmark::DoNotOptimize(picture.constBits());
}

void BM_DetailsFill(benchmark::State &state) {
    Folder &folder = folder_of(int(state.range(0)));
    CDetailsView view;
    view.resize(kWidth, kHeight);
    // The owner is set before the initial update; this setup lies outside the timed loop, which
    // refills the same view.
    view.SetOwnerView(&folder);
    view.OnInitialUpdate();
    for (auto _ : state) {
        view.FillList();
        paint(view);
    }
}

void BM_StandardModelFill(benchmark::State &state) {
    const std::vector<QStringList> &texts = texts_of(int(state.range(0)));
    QTreeView view;
    view.resize(kWidth, kHeight);
    view.setRootIsDecorated(false);
    // Lets the tree view take one row height for all rows instead of measuring each.
    view.setUniformRowHeights(true);
    for (auto _ : state) {
        // The 7 columns here and in the loop below must not exceed the cells in each row of texts.
        auto *model = new QStandardItemModel(0, 7, &view);
        model->setRowCount(int(texts.size()));
        for (int row = 0; row < int(texts.size()); ++row)
            for (int column = 0; column < 7; ++column)
                model->setItem(row, column, new QStandardItem(texts[std::size_t(row)][column]));
        // setModel neither deletes nor takes over the model, so the old one is fetched first and
        // deleted once the view has let go of it. On the first pass it is null, and deleting null
        // does nothing.
        QAbstractItemModel *old = view.model();
        view.setModel(model);
        delete old;
        paint(view);
    }
}

// The values are the benchmark argument, so they must stay within the DenseRange(0, 2) of the
// registrations.
enum Start { RANDOM = 0, SORTED = 1, REVERSED = 2 };

// The folder's controller put in the starting order by size.
void arrange(Folder &folder, int start) {
    // Starts again from keys in insertion order, so an earlier arrangement leaves no trace. RANDOM
    // keeps that order, in which the sizes are random already.
    std::vector<std::uint32_t> keys(folder.items.size());
    std::iota(keys.begin(), keys.end(), 0u);
    if (start != RANDOM)
        std::sort(keys.begin(), keys.end(), [&](std::uint32_t a, std::uint32_t b) {
            // REVERSED swaps the operands instead of negating less: a negated test would be true
            // for equal sizes, which std::sort does not allow.
            const bool less = folder.items[a]->GetFileSize() < folder.items[b]->GetFileSize();
            return start == SORTED
                       ? less
                       : folder.items[b]->GetFileSize() < folder.items[a]->GetFileSize();
        });
    for (std::size_t i = 0; i < keys.size(); ++i)
        folder.controller.SetKey(int(i), keys[i]);
}

void BM_DetailsSortBySize(benchmark::State &state) {
    Folder &folder = folder_of(100000);
    arrange(folder, int(state.range(0)));
    CDetailsView view;
    view.SetOwnerView(&folder);
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled with the clock stopped, since the pass before left the rows sorted and the
        // chosen starting order would be lost.
        view.Rows().Fill(&folder);
        state.ResumeTiming();
        view.SortItems(2, true, SORT_BYTES);
    }
}

void BM_StdSortBySize(benchmark::State &state) {
    Folder &folder = folder_of(100000);
    arrange(folder, int(state.range(0)));
    const int count = folder.controller.GetCount();
    std::vector<int> rows(static_cast<std::size_t>(count));
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the row numbers back to 0, 1, 2 and so on, untimed, as the swap at the end of a
        // pass leaves them sorted.
        std::iota(rows.begin(), rows.end(), 0);
        state.ResumeTiming();
        std::vector<std::pair<std::int64_t, int>> keys;
        keys.reserve(std::size_t(count));
        for (int row = 0; row < count; ++row) {
            // The key is taken from the formatted text and not from the number, and that cost
            // counts in the time.
            const BytesFormatter text(
                std::int64_t(folder.GetItem(rows[std::size_t(row)])->GetFileSize()));
            keys.emplace_back(SortKeyBytes(text), row);
        }
        // Pairs with equal keys compare by row, so ties keep their starting order as in a stable
        // sort.
        std::sort(keys.begin(), keys.end());
        std::vector<int> sorted(static_cast<std::size_t>(count));
        // Entry k receives the row that the k-th smallest key came from; a second vector is needed
        // because rows is still being read.
        for (int k = 0; k < count; ++k)
            sorted[std::size_t(k)] = rows[std::size_t(keys[std::size_t(k)].second)];
        rows.swap(sorted);
        benchmark::DoNotOptimize(rows.data());
    }
}

} // namespace

BENCHMARK(BM_DetailsFill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardModelFill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailsSortBySize)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortBySize)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // Set before QApplication is constructed, which reads it; a platform given from outside wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitSystemImageLists();
    InitializeInterleaved(&argc, argv);
    // The names carry the argument after a slash, as the benchmark library forms them, so a change
    // to the registered arguments has to be made here too.
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_DetailsFill/10000", "BM_StandardModelFill/10000"},
        {"BM_DetailsFill/100000", "BM_StandardModelFill/100000"},
        {"BM_DetailsSortBySize/0", "BM_StdSortBySize/0"},
        {"BM_DetailsSortBySize/1", "BM_StdSortBySize/1"},
        {"BM_DetailsSortBySize/2", "BM_StdSortBySize/2"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    FreeSystemImageLists();
    benchmark::Shutdown();
    return 0;
}
