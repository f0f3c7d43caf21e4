// A folder's thumbnails as the browser makes them: the folder listed, one item per file, the
// pictures made on the builder thread and handed over to the GUI thread, recorded in the cache
// pair, the pair closed, opened again and every picture read back at the Large size. The peer
// is vips_thumbnail of the same files (and of the same TIFF pages) into 144 x 108, on one
// thread; recording and reading back are extra work on our side. The JPEGs are 40 distinct
// 12-megapixel files (every second with a 160 x 120 EXIF thumbnail) linked under 2,000 names,
// so that both sides read from a warm cache; the TIFFs are 5 distinct files of 12 pages of
// 800 x 600 linked under 50 names. While ours builds, a 1 ms timer on the GUI thread records its
// longest wait; a folder change during a build records how long the stop took. Each side then
// runs alone in a child process of this program for its peak memory.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "browser/document/browser_settings.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/thumbnail_hand_over.h"
#include "browser/thumbdb/folder_entry.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "testing/child_process.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Name i is a link to file i % 40, so photo41.jpg is the same file as photo1.jpg.
constexpr int kJpegs = 2000, kDistinctJpegs = 40;
constexpr int kTiffs = 50, kDistinctTiffs = 5, kTiffPages = 12;
constexpr int kWidth = 4000, kHeight = 3000; // 12 megapixels
constexpr int kPageWidth = 800, kPageHeight = 600;
// The box for both sides. A 4000 x 3000 picture fills it exactly, as both have the shape 4:3.
constexpr QSize kLarge(144, 108);

// Held by pointer so that main can delete the folder at a chosen point. A child started with
// --side never creates one and works in the parent's folder.
std::unique_ptr<testing_support::TempFolder> folder;
std::string jpeg_folder, tiff_folder;

std::string jpeg_name(const std::string &in, int i) {
    return in + "/photo" + std::to_string(i) + ".jpg";
}
std::string tiff_name(const std::string &in, int i) {
    return in + "/scan" + std::to_string(i) + ".tif";
}

// Six threads share one set of pixels and one EXIF block, which they only read, and each writes
// files of its own.
void make_jpegs(const std::string &in) {
    const std::vector<std::uint8_t> pixels = testing_support::photo_pixels(kWidth, kHeight, 3);
    const std::vector<std::uint8_t> exif = testing_support::exif_with_photo_thumbnail(160, 120);
    std::atomic<int> next{0};
    std::vector<std::thread> makers;
    for (int m = 0; m < 6; ++m)
        makers.emplace_back([&] {
            // The atomic counter hands each index to exactly one thread; a thread ends when it
            // draws 40 or more.
            for (int i = next++; i < kDistinctJpegs; i = next++) {
                testing_support::JpegFixture f;
                f.width = kWidth, f.height = kHeight, f.quality = 85;
                // The pixels are the same in all files, so the comment is what makes each file's
                // bytes distinct.
                const std::string comment = "photo " + std::to_string(i);
                // Even files get the EXIF thumbnail: 20 of the 40. As 40 is even, links keep the
                // parity of their number, which makes 1,000 of the 2,000 names.
                if (i % 2 == 0) f.markers.push_back({0xE1, exif});
                f.markers.push_back({0xFE, {comment.begin(), comment.end()}});
                const auto bytes = testing_support::encode_jpeg(f, pixels);
                std::ofstream(jpeg_name(in, i), std::ios::binary)
                    .write(reinterpret_cast<const char *>(bytes.data()),
                           std::streamsize(bytes.size()));
            }
        });
    // All files must be written before the links are made, since a hard link needs an existing
    // target.
    for (std::thread &t : makers)
        t.join();
    for (int i = kDistinctJpegs; i < kJpegs; ++i)
        std::filesystem::create_hard_link(jpeg_name(in, i % kDistinctJpegs), jpeg_name(in, i));
}

// The pages of a tall picture saved as one TIFF of kTiffPages pages.
void make_tiffs(const std::string &in) {
    for (int i = 0; i < kDistinctTiffs; ++i) {
        // One picture 800 wide and 600 x 12 = 7,200 high, of three bytes a pixel. The page-height
        // item set on it is what tells the TIFF saver where to cut the pages.
        const std::vector<std::uint8_t> pixels =
            testing_support::photo_pixels(kPageWidth, kPageHeight * kTiffPages, 3);
        VipsImage *tall =
            vips_image_new_from_memory_copy(pixels.data(), pixels.size(), kPageWidth,
                                            kPageHeight * kTiffPages, 3, VIPS_FORMAT_UCHAR);
        vips_image_set_int(tall, "page-height", kPageHeight);
        if (!tall || vips_tiffsave(tall, tiff_name(in, i).c_str(), NULL)) {
            std::fprintf(stderr, "could not write a TIFF: %s\n", vips_error_buffer());
            std::exit(1);
        }
        g_object_unref(tall);
    }
    // After the five real files, scan7.tif links to scan2.tif, and so on up to 50 names.
    for (int i = kDistinctTiffs; i < kTiffs; ++i)
        std::filesystem::create_hard_link(tiff_name(in, i % kDistinctTiffs), tiff_name(in, i));
}

// The GUI thread's side of ours: the items of the folder, taking the builder's pictures.
class Folder : public ThumbnailResultSink {
public:
    // An item's place equals its job's place in FolderBuild::jobs; a result finds its item by that
    // index alone.
    std::vector<std::unique_ptr<CThumbnailImage>> items;
    // taken counts every result and made only the successes. The waiting loop in ours needs the
    // first, its check for failures the second.
    int taken = 0, made = 0;

    // The same 1 is put on every result in BuildThumbnails, so no result here belongs to another
    // generation.
    std::uint64_t CurrentGeneration() const override { return 1; }
    // A failed result still counts as taken; otherwise the loop in ours would wait for it forever.
    void TakeThumbnail(ThumbnailResult result) override {
        ++taken;
        if (!result.made) return;
        ++made;
        items[std::size_t(result.index)]->TakeThumbnail(std::move(result.picture));
    }
};

// The builder's side of ours.
class FolderBuild : public ThumbnailBuildTarget {
public:
    std::vector<ThumbnailJob> jobs;
    ThumbnailBuildSettings settings;
    // Weak, so the builder's side doesn't keep the items alive once ours has returned.
    std::weak_ptr<ThumbnailResultSink> sink;

    // Makes the jobs in order and hands over each result as soon as it is ready, failures
    // included. Returns false only when a stop was asked for.
    bool BuildThumbnails(int, const CBrowserSettings &) override {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            ThumbnailResult result;
            result.index = int(i);
            result.generation = 1;
            // Just the return value 1 counts as a picture made; any other makes the result a
            // failure.
            result.made = ThumbnailMaking::CreateThumbnail(settings, jobs[i], result.picture) == 1;
            // Asked after the picture is made and before it is handed over, so a picture finished
            // during a stop is dropped.
            if (theBrowserApp().IsBuildStopRequested()) return false;
            HandOverThumbnail(sink, std::move(result));
        }
        return true;
    }
};

// Filled by ours and printed by main. longest_wait_ms keeps the maximum over the runs, and stop_ms
// stays -1 until a build has been stopped early.
struct Measures {
    qint64 longest_wait_ms = 0;
    qint64 stop_ms = -1;
};
Measures measures;

void use_folder_cache(const std::string &in) {
    // The cache files lie beside the folder, not in it, so listing the folder doesn't find them.
    // Both are deleted, so each run has to make all its pictures.
    theBrowserApp().m_thumbDataPath = in + ".ctf";
    theBrowserApp().m_thumbIndexPath = in + ".cxf";
    ::unlink(theBrowserApp().m_thumbDataPath.c_str());
    ::unlink(theBrowserApp().m_thumbIndexPath.c_str());
}

// Lists the folder and prepares one item and job per file.
void list_folder(CThumbnailDB &db, const std::string &in, Folder &items, FolderBuild &build) {
    db.ListFolder(nullptr, in, false);
    for (const FolderEntry *entry : db.GetFolderEntries()) {
        if (entry->m_folder) continue;
        const std::string path = in + "/" + entry->m_name;
        auto item = std::make_unique<CThumbnailImage>(
            std::make_unique<CBrowserFileName>(path, false), 0, 0);
        ThumbnailJob job;
        // A file that gives no job gets no item either, which keeps the two lists in step. It
        // isn't lost silently: the count read back falls short of the number of files and the
        // caller reports a failure.
        if (!item->PrepareJob(kLarge, 24, job)) continue;
        build.jobs.push_back(job);
        items.items.push_back(std::move(item));
    }
}

// The whole of ours over a folder; the number of pictures read back, -1 on a failure.
int ours(const std::string &in, bool stop_early = false) {
    use_folder_cache(in);
    int read_back = 0;
    {
        // Declared before the build that holds a plain pointer to it, so it is destroyed after it.
        // The builder must have stopped before this block is left; both the waiting loop and the
        // early stop see to that.
        CThumbnailDB db;
        auto items = std::make_shared<Folder>();
        auto build = std::make_shared<FolderBuild>();
        build->settings.database = &db;
        // Lets the making of a picture ask about a stop too, besides the check between pictures in
        // BuildThumbnails.
        build->settings.stopRequested = [] { return theBrowserApp().IsBuildStopRequested(); };
        build->sink = items;
        // The jobs are complete before the target is set and the thread started, so the builder
        // never sees the list grow.
        list_folder(db, in, *items, *build);
        BuildThread::SetBuildTarget(build);
        QElapsedTimer since_tick;
        since_tick.start();
        QTimer tick;
        // restart returns the time since the last tick and begins anew. Ticks at 0, 1 and 9 ms
        // give a longest wait of 8 ms, which shows how long the event loop was held up.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            measures.longest_wait_ms = std::max(measures.longest_wait_ms, since_tick.restart());
        });
        tick.start(1);
        theBrowserApp().StartBuildThread(0);
        QElapsedTimer clock;
        clock.start();
        // Both conditions are needed: the builder can finish while results still wait to be taken,
        // and the last result can be taken while the thread is still ending.
        while (items->taken < int(build->jobs.size()) || theBrowserApp().IsBuilderRunning()) {
            // The 1 ms timer also keeps this wait from sleeping on when the builder ends without
            // sending an event.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The stop comes once the build has run for over 300 ms. A build that ends sooner is
            // read back as usual and leaves stop_ms at -1.
            if (stop_early && clock.elapsed() > 300) {
                QElapsedTimer stop;
                stop.start();
                // Only this call is timed. The 0 returned below is not a count, and main ignores
                // it.
                theBrowserApp().StopBuildThread();
                measures.stop_ms = stop.elapsed();
                BuildThread::SetBuildTarget(nullptr);
                return 0;
            }
        }
        tick.stop();
        BuildThread::SetBuildTarget(nullptr);
        if (items->made != int(build->jobs.size())) return -1;
        // Closed before a second object opens the same files, so the records read back come from
        // the files and not from the memory of the first object.
        db.Close();
        CThumbnailDB reopened;
        if (!reopened.Open(false)) return -1;
        for (const auto &item : items->items) {
            struct stat info {};
            if (::stat(item->GetPath().c_str(), &info) != 0) return -1;
            // The file is stated again and looked up by path and write time, as a later visit to
            // the folder would do.
            const ThumbnailRecord *record = reopened.Find(item->GetPath(), LocalWriteSeconds(info));
            if (!record) return -1;
            // A new item that knows only what the record holds: offset, page count and source
            // size. The picture still held by the old item plays no part.
            CThumbnailImage again(std::make_unique<CBrowserFileName>(item->GetPath(), false),
                                  record->m_dataOffset, int(record->m_pageCount));
            again.SetSourceInfo(record->m_sourceWidth, record->m_sourceHeight,
                                record->m_sourceBits);
            if (!again.LoadPicture(kLarge, 24)) return -1;
            ++read_back;
        }
    }
    return read_back;
}

bool vips_cell(const std::string &name) {
    VipsImage *out = nullptr;
    // Without the height option the box would be a square of the given width.
    if (vips_thumbnail(name.c_str(), &out, kLarge.width(), "height", kLarge.height(), NULL))
        return false;
    std::size_t size = 0;
    // vips computes pixels only when they are asked for; writing them to memory forces the
    // decoding and shrinking to happen.
    void *pixels = vips_image_write_to_memory(out, &size);
    g_free(pixels);
    g_object_unref(out);
    return pixels != nullptr;
}

// The peer over a folder: the JPEGs, or the same TIFF pages ours takes.
int peer(const std::string &in, bool tiffs) {
    int done = 0;
    if (!tiffs) {
        for (int i = 0; i < kJpegs; ++i)
            done += vips_cell(jpeg_name(in, i));
        return done;
    }
    // The same choice of pages as on our side, so both decode the same ones. The page number goes
    // into the file name as a load option, as in scan3.tif[page=0].
    const std::vector<int> pages = ThumbnailMaking::ChoosePages(kTiffPages, 10, 0);
    for (int i = 0; i < kTiffs; ++i) {
        bool all = true;
        // The call stands before the && so that every page is still made after one has failed. A
        // file counts only if all its pages succeeded.
        for (int page : pages)
            all = vips_cell(tiff_name(in, i) + "[page=" + std::to_string(page) + "]") && all;
        done += all;
    }
    return done;
}

// Argument 0 is the JPEG folder and 1 the TIFF folder. A run counts as failed unless every file of
// the folder was read back.
void BM_ours(benchmark::State &state) {
    const bool tiffs = state.range(0) == 1;
    const int files = tiffs ? kTiffs : kJpegs;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        if (ours(tiffs ? tiff_folder : jpeg_folder) != files) state.SkipWithError("ours failed");
    // Relies on the single iteration set in main: 2,000 files in 8,000 ms give 250 a second. A
    // TIFF counts once whatever its pages, and the lower bound of 1 ms avoids a division by zero.
    state.counters["images/s"] = files * 1000.0 / double(std::max<qint64>(clock.elapsed(), 1));
}

void BM_vips_thumbnail(benchmark::State &state) {
    const bool tiffs = state.range(0) == 1;
    const int files = tiffs ? kTiffs : kJpegs;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        if (peer(tiffs ? tiff_folder : jpeg_folder, tiffs) != files)
            state.SkipWithError("vips_thumbnail failed");
    state.counters["images/s"] = files * 1000.0 / double(std::max<qint64>(clock.elapsed(), 1));
}

void start_vips(const char *argv0) {
    VIPS_INIT(argv0);
    // One worker thread, and no cache of operations, so a repeated run can't take results from an
    // earlier one.
    vips_concurrency_set(1);
    vips_cache_set_max(0);
}

// The largest resident size this process has had, in KiB. The number follows the six characters of
// the label; stol skips the blanks before it and stops at the unit. -1 means the line wasn't
// found.
long own_peak() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The processor seconds of this process, every thread's, user and system.
double own_cpu_seconds() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // 2 s and 500,000 µs become 2.5.
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The child's side: the JPEG folder once, by one side; its peak memory and the processor time
// of the work when all went well.
int run_side(const std::string &side, const std::string &in) {
    // Taken after the libraries are set up, so their start isn't counted in the processor time.
    // The peak memory, however, covers the whole process.
    const double before = own_cpu_seconds();
    const bool ok = side == "vips" ? peer(in, false) == kJpegs : ours(in) == kJpegs;
    if (!ok) return 1;
    // run_alone reads this line back with the matching format; change both together.
    std::printf("%ld %.3f\n", own_peak(), own_cpu_seconds() - before);
    return 0;
}

// The -1 values stay when the child fails, and main tests the peak for being above 0.
struct SideRun {
    long peak_kib = -1;
    double cpu_seconds = -1;
};

// Starts this same program with three arguments, the form main recognizes as a child's. A process
// of its own is needed because a peak never goes down: in one process the second side would
// inherit the first one's.
SideRun run_alone(const char *side) {
    testing_support::ChildRun run;
    run.argv = {"/proc/self/exe", "--side", side, jpeg_folder};
    // Messages of the libraries stay out of the output that is parsed for the two numbers.
    run.merge_stderr = false;
    const testing_support::ChildResult result = testing_support::run_child(run);
    SideRun measured;
    if (result.exited_with(0))
        std::sscanf(result.output.c_str(), "%ld %lf", &measured.peak_kib, &measured.cpu_seconds);
    return measured;
}

void set_up(const char *argv0) {
    start_vips(argv0);
    theBrowserApp().m_fileTypes.LoadDefaultTypes();
    BuildThread::Install();
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so the other arguments stay for --side and the benchmark
    // library. Qt keeps a reference to this count, so it must live as long as the application.
    int qt_argc = 1;
    QGuiApplication application(qt_argc, argv);
    set_up(argv[0]);
    // Comes after the set-up, which a child needs as well, and before any files are made.
    if (argc == 4 && std::strcmp(argv[1], "--side") == 0) return run_side(argv[2], argv[3]);
    std::printf("making %d JPEGs of %d x %d and %d TIFFs of %d pages...\n", kDistinctJpegs, kWidth,
                kHeight, kDistinctTiffs, kTiffPages);
    std::fflush(stdout);
    folder = std::make_unique<testing_support::TempFolder>("bench-browser-thumbnails");
    jpeg_folder = folder->file("jpegs");
    tiff_folder = folder->file("tiffs");
    std::filesystem::create_directories(jpeg_folder);
    std::filesystem::create_directories(tiff_folder);
    make_jpegs(jpeg_folder);
    make_tiffs(tiff_folder);
    // The arguments become part of the names, BM_ours/0 and BM_ours/1, which the pairs given to
    // the reporter must match.
    benchmark::RegisterBenchmark("BM_ours", BM_ours)
        ->Arg(0)
        ->Arg(1)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_vips_thumbnail", BM_vips_thumbnail)
        ->Arg(0)
        ->Arg(1)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    InitializeInterleaved(&argc, argv, 3);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ours/0", "BM_vips_thumbnail/0"}, {"BM_ours/1", "BM_vips_thumbnail/1"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed before the early stop below, so that run doesn't enter the figure.
    std::printf("longest wait of the GUI thread's 1 ms timer while building: %lld ms\n",
                static_cast<long long>(measures.longest_wait_ms));
    ours(jpeg_folder, true);
    std::printf("a folder change stopped the builder in %lld ms\n",
                static_cast<long long>(measures.stop_ms));
    // The two children run one after the other and don't compete for the processor or memory.
    const SideRun mine = run_alone("ours"), theirs = run_alone("vips");
    if (mine.peak_kib > 0 && theirs.peak_kib > 0) {
        // A ratio below 1 means ours needs less: 300 against 400 KiB prints 0.75.
        std::printf("peak memory: ours %ld KiB, vips %ld KiB, ratio %.2f\n", mine.peak_kib,
                    theirs.peak_kib, double(mine.peak_kib) / double(theirs.peak_kib));
        std::printf("processor time of the JPEG folder alone: ours %.2f s, vips %.2f s, ratio "
                    "%.2f\n",
                    mine.cpu_seconds, theirs.cpu_seconds,
                    theirs.cpu_seconds > 0 ? mine.cpu_seconds / theirs.cpu_seconds : 0.0);
    } else {
        std::printf("peak memory: a side failed\n");
    }
    benchmark::Shutdown();
    // The folder has to last until both children are done, since they read the pictures in it.
    folder.reset();
    vips_shutdown();
    return 0;
}
