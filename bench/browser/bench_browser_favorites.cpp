// The favorites store loading 2,000 favorites in 50 folders, with an order.cif naming every
// fifth of them, against the plain walk of the same tree that reads each file whole. Both sides
// read every file from the page cache (warm). The store's side: the toolbar collection (walk,
// every favorite file read and parsed, the order applied), and the favorites menu with its
// 2,000 commands and 50 pop-ups.
#include "browser/favorites/favorites.h"
#include "browser/favorites/favorites_host.h"
#include "interleaved.h"
#include "platform/base/whole_file.h"
#include "platform/gui/menus.h"
#include "ratio_reporter.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Each benchmark checks its result against these two: 50 * 40 = 2,000 collected favorites, 50 * 41
// = 2,050 menu items and 2,001 files walked, so the counts follow when either is changed.
constexpr int kFolders = 50;
constexpr int kPerFolder = 40;

// Answers the store without a real window or favorites object behind it, so the benchmarks run the
// store's own work.
class BenchHost : public FavoritesHost {
public:
    QWidget *Window() override { return nullptr; }
    CFavorites *GetFavorites() override { return nullptr; }
    int AddFavoritesBarButton(int, const std::string &, const QString &, const std::string &, int,
                              const QString &) override {
        // The numbers run 1, 2, 3 and so on for one host, so no two calls get the same one and
        // none gets 0.
        return ++buttons;
    }
    void ClearFavoriteMenuItems() override {}
    void ReloadFavorites() override {}
    bool OpenFolderPath(const std::string &) override { return true; }
    bool FolderIconIndices(const std::string &, int &, int &) override { return false; }
    int buttons = 0;
};

// The folder is made on the first call and lives until the process exits; every path of the
// fixture derives from it.
testing_support::TempFolder &work() {
    static testing_support::TempFolder folder("bench-favorites");
    return folder;
}

FavoritesPlaces places() {
    return {work().file("Favorites"), work().file("program/Favorites"), work().file("program")};
}

// Must run before any benchmark, as the loops read this tree and none of them creates it.
void make_fixture() {
    const std::string root = places().folder;
    std::filesystem::create_directories(work().file("program"));
    std::string order = "[order]\r\n";
    for (int f = 0; f < kFolders; ++f) {
        char folder[32];
        std::snprintf(folder, sizeof folder, "Trips %02d", f);
        std::filesystem::create_directories(root + "/" + folder);
        for (int n = 0; n < kPerFolder; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, "Place %02d-%02d", f, n);
            // The photo paths are only text inside the favorites; no such pictures are made here.
            write_file_whole(root + "/" + folder + "/" + name + ".cff",
                             std::string("[Favorite]\r\nPath=/data/photos/") + name +
                                 "\r\nDisplay in Toolbar=1\r\nDisplayName=" + name +
                                 "\r\nSystemItem=FALSE\r\n");
            // Eight favorites of each folder are named, 400 in all. The number counts through all
            // folders, so folder 1, place 5 gives "Trips 01\Place 01-05.cff=46", from 1 * 40 + 5 +
            // 1.
            if (n % 5 == 0)
                order += std::string(folder) + "\\" + name +
                         ".cff=" + std::to_string(f * kPerFolder + n + 1) + "\r\n";
        }
    }
    write_file_whole(root + "/order.cif", order);
}

void BM_StoreCollect(benchmark::State &state) {
    BenchHost host;
    CFavorites store(&host, places());
    for (auto _ : state) {
        // A fresh list for each pass, because the count below must cover one collection only.
        FavoriteBarEntries entries;
        store.CollectToolbarFavorites(0, store.Folder(), entries);
        entries = CFavorites::SortByOrder(std::move(entries));
        if (entries.size() != std::size_t(kFolders * kPerFolder)) state.SkipWithError("count");
        benchmark::DoNotOptimize(entries.data());
    }
}

void BM_StoreMenu(benchmark::State &state) {
    BenchHost host;
    for (auto _ : state) {
        // The store is made inside the loop, so its construction and destruction are timed along
        // with the filling of the menu.
        CFavorites store(&host, places());
        Menu menu(Menu::Kind::popup);
        store.FillFavoritesBar(&menu);
        // Each folder adds its 40 commands and one more item for its own pop-up.
        if (store.m_items.size() != std::size_t(kFolders * (kPerFolder + 1)))
            state.SkipWithError("count");
    }
}

void BM_WalkAndRead(benchmark::State &state) {
    for (auto _ : state) {
        std::size_t files = 0, bytes = 0;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(places().folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            bytes += text.size();
            ++files;
        }
        // The one file beyond the favorites is order.cif, which lies in the root of the tree.
        if (files != std::size_t(kFolders * kPerFolder + 1)) state.SkipWithError("count");
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK(BM_StoreCollect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAndRead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // Qt picks its platform plugin when the application object is constructed, so this has to come
    // first. A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    make_fixture();
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_StoreCollect", "BM_WalkAndRead"}, {"BM_StoreMenu", "BM_WalkAndRead"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
