// The thumbnail cache pair against SQLite on the same work: 10,000 files of one folder, each
// stated, its picture saved by the imaging kit and stored, then the folder opened cold (its
// pages dropped from the page cache) and warm, and every file looked up by path and write time.
// Then the folder shown again: opened warm and every file looked up.
// SQLite keeps the same pictures as BLOBs in one WAL table keyed by folder, name and time, one
// commit per picture as the pair writes one page at a time. Then the record hash of 50,000
// names IMG_00001.JPG ... against std::unordered_map, with the hash's bucket histogram.
#include "browser/document/browser_settings.h"
#include "browser/render/imaging_kit.h"
#include "browser/render/kit_bitmap.h"
#include "browser/thumbdb/record_table.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "interleaved.h"
#include "platform/base/movable_memory.h"
#include "platform/shell/shell_drives.h"
#include "ratio_reporter.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// This count is both how many files make_fixtures creates and how many hits a lookup pass must
// score.
constexpr int kThumbnails = 10000;
// Up to 99,999 the %05d of camera_name gives names of one length, so 50,000 names differ only in
// their digits.
constexpr int kHashNames = 50000;

// The folder is made on the first call and lives until the program exits, so every path built from
// it stays valid through all the runs.
testing_support::TempFolder &work() {
    static testing_support::TempFolder folder("bench-thumbdb");
    return folder;
}

std::string photos() {
    return work().file("photos");
}
std::string sqlite_path() {
    return work().file("thumbs.sqlite");
}

// Pads the number with zeros to five digits: 7 becomes IMG_00007.JPG, 13 characters and the
// terminator, well inside the 32 bytes.
std::string camera_name(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%05d.JPG", n);
    return name;
}

// The full paths in order of creation. make_fixtures fills the list once; the fills and lookups of
// both sides walk it, so it must be complete before either fill runs.
std::vector<std::string> &sources() {
    static std::vector<std::string> paths;
    return paths;
}

// One plain 144 x 108 picture of 24 bits, built on first use and shared. Both sides store this
// same bitmap for every file, so neither gets easier pictures.
const KitBitmap &picture() {
    static const KitBitmap bitmap = [] {
        KitBitmap b;
        ImagingKit::CreateBitmap(b, 144, 108, 24);
        ImagingKit::Fill(b, qRgb(90, 140, 200));
        return b;
    }();
    return bitmap;
}

// Both sides look files up with this conversion of the write time, and the SQLite rows are stored
// with it. Another conversion on one side would make its lookups miss.
std::int64_t write_time(const std::string &path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return LocalWriteSeconds(info);
}

// Makes the next read of a file come from the disk. A file that can't be opened is passed over,
// which covers a -wal file that SQLite has already removed.
void drop_cached(const std::string &path) {
    const int file = ::open(path.c_str(), O_RDONLY);
    // The sync comes before the advice because POSIX_FADV_DONTNEED leaves pages that aren't
    // written yet in the cache.
    if (file < 0) return;
    ::fdatasync(file);
    ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

// --- ours

void fill_pair() {
    // Empties the pair first, so each call stores all the pictures again and leaves a full pair
    // for the benchmarks that read it.
    CThumbnailDB db;
    db.Delete();
    // The same source size and depth stand as literals in the INSERT of fill_sqlite; change both
    // together.
    const std::uint16_t width = 640, height = 480, bits = 24;
    for (const std::string &path : sources())
        db.AddThumbnail(path, nullptr, nullptr, 24, &picture(), &width, &height, &bits, nullptr);
    db.Close();
}

void BM_PairAdd(benchmark::State &state) {
    for (auto _ : state)
        fill_pair();
    // Read after the timed loop, when fill_pair has closed the pair: the size is that of both
    // files together.
    state.counters["bytes"] = double(std::filesystem::file_size(theBrowserApp().m_thumbDataPath) +
                                     std::filesystem::file_size(theBrowserApp().m_thumbIndexPath));
}

// A new CThumbnailDB each time makes the first Find carry the cost of getting at the files.
// Dropping the pages happens inside the timed loop, as it does on the SQLite side, so both cold
// figures include it.
void open_and_find_first(bool cold) {
    if (cold) {
        drop_cached(theBrowserApp().m_thumbDataPath);
        drop_cached(theBrowserApp().m_thumbIndexPath);
    }
    CThumbnailDB db;
    benchmark::DoNotOptimize(db.Find(sources()[0], write_time(sources()[0])));
}

void BM_PairOpenCold(benchmark::State &state) {
    for (auto _ : state)
        open_and_find_first(true);
}

void BM_PairOpenWarm(benchmark::State &state) {
    for (auto _ : state)
        open_and_find_first(false);
}

void BM_PairLookup(benchmark::State &state) {
    // The files are stated before the loop, so the timing holds lookups alone.
    std::vector<std::int64_t> times;
    for (const std::string &path : sources())
        times.push_back(write_time(path));
    // One object serves all iterations, unlike in BM_PairShowFolder, so what the first Find sets
    // up is not paid again in later passes.
    CThumbnailDB db;
    for (auto _ : state) {
        int found = 0;
        for (std::size_t i = 0; i < sources().size(); ++i)
            found += db.Find(sources()[i], times[i]) != nullptr;
        if (found != kThumbnails) state.SkipWithError("a record is missing");
    }
}

// The folder shown again: opened warm and every file looked up.
void BM_PairShowFolder(benchmark::State &state) {
    std::vector<std::int64_t> times;
    for (const std::string &path : sources())
        times.push_back(write_time(path));
    for (auto _ : state) {
        // Made inside the loop, so every iteration opens the pair again before its 10,000 lookups.
        CThumbnailDB db;
        for (std::size_t i = 0; i < sources().size(); ++i)
            benchmark::DoNotOptimize(db.Find(sources()[i], times[i]));
    }
}

// --- SQLite

sqlite3 *open_sqlite() {
    sqlite3 *db = nullptr;
    sqlite3_open(sqlite_path().c_str(), &db);
    // WAL mode is kept in the database file, but synchronous belongs to the connection and has to
    // be set at each open. With NORMAL in WAL mode a commit doesn't wait for a sync of its own.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                 nullptr);
    return db;
}

void fill_sqlite() {
    // The log and its shared-memory file go along with the database, so nothing of an earlier fill
    // is left when the table is created.
    for (const char *suffix : {"", "-wal", "-shm"})
        std::remove((sqlite_path() + suffix).c_str());
    sqlite3 *db = open_sqlite();
    // The key columns are the three that SqliteLookup compares, so a lookup goes through the key's
    // index instead of scanning the table.
    sqlite3_exec(db,
                 "CREATE TABLE thumbs (folder TEXT, name TEXT, time INTEGER, width INTEGER, "
                 "height INTEGER, bits INTEGER, picture BLOB, PRIMARY KEY (folder, name, time))",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    // Prepared once and bound anew for each row. No transaction is opened around the loop, so each
    // step commits by itself.
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO thumbs VALUES (?, ?, ?, 640, 480, 24, ?)", -1,
                       &insert, nullptr);
    for (const std::string &path : sources()) {
        const std::int64_t time = write_time(path);
        MemHandle block = 0;
        // The bitmap never changes, yet it is encoded for each row, so the figure includes 10,000
        // encodings.
        ImagingKit::SaveToMemory(picture(), ImagingKit::KIT_FORMAT_JPEG, 24,
                                 ImagingKit::KIT_QUALITY_DEFAULT, block);
        // Splits at the last slash: /a/photos/IMG_00001.JPG gives the folder /a/photos and the
        // name IMG_00001.JPG. Paths from make_fixtures always hold a slash.
        const std::size_t slash = path.rfind('/');
        sqlite3_bind_text(insert, 1, path.c_str(), int(slash), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, path.c_str() + slash + 1, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, time);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the block can be unlocked and freed in
        // this same pass.
        sqlite3_bind_blob(insert, 4, mem_lock_for_reading(block), int(mem_size(block)),
                          SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
        mem_unlock(block);
        mem_free(block);
    }
    // Finalized before the close, since sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void BM_SqliteAdd(benchmark::State &state) {
    for (auto _ : state)
        fill_sqlite();
    std::uintmax_t bytes = 0;
    // The log counts if it is still there. A missing file only sets the error code and adds
    // nothing.
    for (const char *suffix : {"", "-wal"}) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(sqlite_path() + suffix, error);
        if (!error) bytes += size;
    }
    state.counters["bytes"] = double(bytes);
}

// One connection with one prepared SELECT, held for as long as the object lives. The member
// initializer opens the connection before the constructor's body prepares on it.
struct SqliteLookup {
    sqlite3 *db = open_sqlite();
    sqlite3_stmt *select = nullptr;
    SqliteLookup() {
        sqlite3_prepare_v2(db,
                           "SELECT width, height, bits FROM thumbs WHERE folder = ? AND name = ? "
                           "AND time = ?",
                           -1, &select, nullptr);
    }
    ~SqliteLookup() {
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    // The strings are bound without copying, so path must stay alive until the step is done. The
    // bindings outlast the call, but the next call replaces them before it steps.
    bool Find(const std::string &path, std::int64_t time) {
        const std::size_t slash = path.rfind('/');
        sqlite3_bind_text(select, 1, path.c_str(), int(slash), SQLITE_STATIC);
        sqlite3_bind_text(select, 2, path.c_str() + slash + 1, -1, SQLITE_STATIC);
        sqlite3_bind_int64(select, 3, time);
        // The three columns are the primary key, so at most one row matches and a single step
        // decides. The picture isn't among the selected columns.
        const bool found = sqlite3_step(select) == SQLITE_ROW;
        sqlite3_reset(select);
        return found;
    }
};

void sqlite_open_and_find_first(bool cold) {
    if (cold)
        for (const char *suffix : {"", "-wal"})
            drop_cached(sqlite_path() + suffix);
    SqliteLookup lookup;
    benchmark::DoNotOptimize(lookup.Find(sources()[0], write_time(sources()[0])));
}

void BM_SqliteOpenCold(benchmark::State &state) {
    for (auto _ : state)
        sqlite_open_and_find_first(true);
}

void BM_SqliteOpenWarm(benchmark::State &state) {
    for (auto _ : state)
        sqlite_open_and_find_first(false);
}

void BM_SqliteLookup(benchmark::State &state) {
    std::vector<std::int64_t> times;
    for (const std::string &path : sources())
        times.push_back(write_time(path));
    // Connection and statement are ready before timing starts; BM_SqliteShowFolder makes them anew
    // in each iteration instead.
    SqliteLookup lookup;
    for (auto _ : state) {
        int found = 0;
        for (std::size_t i = 0; i < sources().size(); ++i)
            found += lookup.Find(sources()[i], times[i]);
        if (found != kThumbnails) state.SkipWithError("a row is missing");
    }
}

void BM_SqliteShowFolder(benchmark::State &state) {
    std::vector<std::int64_t> times;
    for (const std::string &path : sources())
        times.push_back(write_time(path));
    for (auto _ : state) {
        SqliteLookup lookup;
        for (std::size_t i = 0; i < sources().size(); ++i)
            benchmark::DoNotOptimize(lookup.Find(sources()[i], times[i]));
    }
}

// --- the record hash

std::vector<std::string> &hash_names() {
    // Built on the first call, so a benchmark that uses the names before its loop doesn't time
    // their making.
    static std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int n = 1; n <= kHashNames; ++n)
            made.push_back(camera_name(n));
        return made;
    }();
    return names;
}

void BM_RecordHashLookup(benchmark::State &state) {
    CTableLink *folder = CTableLink::Make("/photos");
    for (const std::string &name : hash_names()) {
        ThumbnailRecord *record = ThumbnailRecord::Make();
        record->m_name = name;
        folder->Insert(name, record);
    }
    for (auto _ : state)
        for (const std::string &name : hash_names())
            benchmark::DoNotOptimize(folder->FindByName(name));
    CTableLink::Destroy(folder);
}

void BM_UnorderedMapLookup(benchmark::State &state) {
    // Holds the same record type by value under a copy of the name, filled before the loop as the
    // record table is.
    std::unordered_map<std::string, ThumbnailRecord> records;
    for (const std::string &name : hash_names())
        records[name].m_name = name;
    for (auto _ : state)
        for (const std::string &name : hash_names())
            benchmark::DoNotOptimize(records.find(name));
}

// Counts the names that fall into each bucket by calling Hash directly; nothing is inserted. Hash
// must return 0 to RECORD_BUCKETS - 1, as its result is used as an index.
void print_bucket_histogram() {
    CTableLink *folder = CTableLink::Make("");
    std::vector<int> counts(RECORD_BUCKETS, 0);
    for (const std::string &name : hash_names())
        ++counts[std::size_t(folder->Hash(name))];
    CTableLink::Destroy(folder);
    // Empty buckets take part: counts of 2, 0 and 3 would print 2 of 3 used, 0 to 3 names a
    // bucket.
    const auto [least, most] = std::minmax_element(counts.begin(), counts.end());
    const int used = int(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 0; }));
    std::printf("record hash of %d camera names: %d of %d buckets used, %d to %d names a bucket\n",
                kHashNames, used, RECORD_BUCKETS, *least, *most);
}

// The order matters: the files and their paths first, then the places of the pair, then the two
// fills that need both. As both stores are full from here on, a reading benchmark also works when
// it is run alone.
void make_fixtures() {
    std::filesystem::create_directories(photos());
    for (int n = 1; n <= kThumbnails; ++n) {
        const std::string path = photos() + "/" + camera_name(n);
        // The temporary stream closes at the end of the statement, so the write time is settled
        // before a fill reads it.
        std::ofstream(path) << "x";
        sources().push_back(path);
    }
    theBrowserApp().m_thumbDataPath = work().file("pair.ctf");
    theBrowserApp().m_thumbIndexPath = work().file("pair.cxf");
    fill_pair();
    fill_sqlite();
}

} // namespace

// One iteration is a whole fill of 10,000 pictures and leaves its store full for the benchmarks
// below.
BENCHMARK(BM_PairAdd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqliteAdd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PairOpenCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOpenCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairOpenWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteOpenWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairShowFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteShowFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordHashLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapLookup)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // Without a platform chosen by the user, Qt draws offscreen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Keys by path: no volume is asked for its name.
    SetMountTable([] { return std::vector<MountEntry>{{"/", "ext4", "", false}}; });
    // Comes after the mount table is set, so that storing and looking up work under the same
    // table.
    make_fixtures();
    print_bucket_histogram();
    InitializeInterleaved(&argc, argv);
    // These strings repeat the function names registered above, ours first and the peer second;
    // renaming a function means changing it here too.
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_PairAdd", "BM_SqliteAdd"},
        {"BM_PairOpenCold", "BM_SqliteOpenCold"},
        {"BM_PairOpenWarm", "BM_SqliteOpenWarm"},
        {"BM_PairLookup", "BM_SqliteLookup"},
        {"BM_PairShowFolder", "BM_SqliteShowFolder"},
        {"BM_RecordHashLookup", "BM_UnorderedMapLookup"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
