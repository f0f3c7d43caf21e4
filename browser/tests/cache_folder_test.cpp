// The thumbnail cache folder: pair names, sizes, trimming by last use, clearing and moving.
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/document/cache_folder.h"

#include "platform/base/registry.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace {

// Runs CBrowserCacheFolder on real files and checks what is left on disk afterwards. The fixture
// redirects the registry and stores a temporary cache path before a test constructs the document
// object, which picks that path up as m_strCacheFolder. Tests then lay down pairs of a .ctf file
// and its .cxf index, sized by extending an empty file and aged by the index's file times, and
// call the size, trim, clear or move methods. The name and size helpers are checked separately,
// without the fixture.
void write_bytes(const std::string &path, std::uint64_t size) {
    std::ofstream(path, std::ios::binary);
    fs::resize_file(path, size);
}

// A pair whose index was last used at `when` (seconds after the epoch).
void make_pair(const std::string &folder, const std::string &name, std::uint64_t size,
               time_t when) {
    write_bytes(folder + name + ".ctf", size);
    write_bytes(folder + name + ".cxf", 0);
    // Both the access and the modification time are set, and only after the file is written, since
    // writing would stamp it with the present.
    const struct utimbuf times { when, when };
    ::utime((folder + name + ".cxf").c_str(), &times);
}

class BrowserCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The old folder is remembered before the switch, and the switch comes before the write,
        // so the cache setting lands in the temporary registry.
        saved_registry = platform_registry_folder();
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
    }
    void TearDown() override { platform_set_registry_folder(saved_registry); }
    testing_support::TempFolder registry{"browser-registry"}, cache{"browser-cache"};
    std::string saved_registry;
};

} // namespace

TEST(BrowserCacheNames, PairNamesSizesAndTargets) {
    const struct {
        const char *path, *name;
    } cases[] = {{"/home/u/Pictures/Trip 2004", "huPTrip_2004"},
                 {"/srv/Photos", "sPhotos"},
                 {"/media/u/My Photos/2004/Summer Trip", "muM2Summer_Trip"},
                 {"/", "_"}};
    for (const auto &c : cases) {
        // A name is a readable part plus 17 characters, a dash and 16 more: "huPTrip_2004" has 12,
        // so the whole name has 29. The readable part takes the first character of each parent
        // folder and the last folder in full, with spaces as underscores.
        const std::string name = MakeDatabaseName(c.path);
        EXPECT_EQ(name.substr(0, name.size() - 17), c.name) << c.path;
        EXPECT_EQ(name[name.size() - 17], '-');
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
    EXPECT_NE(MakeDatabaseName("/a/Trip 2004"), MakeDatabaseName("/b/Trip 2004"));
    EXPECT_EQ(MakeDatabaseName(""), "");
    EXPECT_EQ(CacheMegabytes(0), 0);
    EXPECT_EQ(CacheMegabytes(524288), 0);
    // The step to 1 is not at half a megabyte: 524288 bytes still give 0, while 548576, which is
    // 500000 short of 1048576, give 1.
    EXPECT_EQ(CacheMegabytes(548576), 1);
    // The target lies a tenth below the limit, but by no more than 10 MB: 100 gives 90, and 200
    // gives 190 rather than 180.
    EXPECT_EQ(CacheTrimTarget(50), 45);
    EXPECT_EQ(CacheTrimTarget(100), 90);
    EXPECT_EQ(CacheTrimTarget(200), 190);
    EXPECT_EQ(CacheTrimTarget(10), 9);
}

TEST_F(BrowserCache, FolderSizesAndClearing) {
    CBrowserCacheFolder doc;
    // The setting was stored without a closing slash; the document adds it, and the tests append
    // file names directly to this string.
    EXPECT_EQ(doc.m_strCacheFolder, cache.path().string() + "/");
    struct stat st;
    ASSERT_EQ(::stat(cache.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(doc.GetCacheSize(), 0);
    // A sparse pair of 5 GB counts its length, in 64 bits.
    write_bytes(doc.m_strCacheFolder + "big.ctf", 5ull << 30);
    write_bytes(doc.m_strCacheFolder + "big.cxf", 0);
    // 5 GB is 5120 MB. A length cut to 32 bits would leave 1 GB and show as 1024.
    EXPECT_EQ(doc.GetCacheSize(), 5120);
    EXPECT_GT(doc.GetCacheDiskSize(), 0);
    doc.SetDatabasePath("/srv/Photos");
    EXPECT_EQ(theBrowserApp().m_thumbDataPath,
              doc.m_strCacheFolder + MakeDatabaseName("/srv/Photos") + ".ctf");

    testing_support::TempFolder outside;
    write_bytes(outside.file("x.ctf"), 10);
    EXPECT_TRUE(doc.ClearCache());
    EXPECT_EQ(doc.GetCacheSize(), 0);
    // Clearing stays within the cache folder: a file with the same extension elsewhere survives.
    EXPECT_TRUE(fs::exists(outside.file("x.ctf")));
}

TEST_F(BrowserCache, FreeSpaceOfTheCacheDisk) {
    CBrowserCacheFolder doc;
    EXPECT_GT(doc.GetFreeDiskSpace(), 0);
    EXPECT_LE(doc.GetFreeDiskSpace(), doc.GetCacheDiskSize());
    // A folder that is missing is made for the cache; one that is there keeps its mode.
    testing_support::TempFolder chosen;
    ::chmod(chosen.path().c_str(), 0755);
    doc.m_strCacheFolder = chosen.path().string() + "/";
    EXPECT_GT(doc.GetFreeDiskSpace(), 0);
    struct stat st;
    ASSERT_EQ(::stat(chosen.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    doc.m_strCacheFolder = chosen.file("new") + "/";
    EXPECT_GT(doc.GetFreeDiskSpace(), 0);
    EXPECT_TRUE(fs::is_directory(chosen.file("new")));
    write_bytes(chosen.file("file"), 1);
    doc.m_strCacheFolder = chosen.file("file") + "/sub/";
    // A plain file stands where the parent folder would be, so the folder cannot be made. The
    // answer is -1, which a full disk's 0 cannot be mistaken for.
    EXPECT_EQ(doc.GetFreeDiskSpace(), -1);
    doc.m_strCacheFolder.clear();
    EXPECT_EQ(doc.GetFreeDiskSpace(), -1);
}

TEST_F(BrowserCache, TrimmingDeletesTheLeastRecentlyUsedPairs) {
    CBrowserCacheFolder doc;
    doc.m_nCacheLimit = 10;
    const std::string folder = doc.m_strCacheFolder;
    for (int i = 0; i < 6; ++i) // 12 MB, the oldest first
        make_pair(folder, "p" + std::to_string(i), 2 << 20, 1000000 + i * 100);
    EXPECT_TRUE(doc.TrimCache(false));
    // The limit of 10 MB gives a target of 9. Without p0 the 12 MB drop to 10, still too much;
    // without p1 they drop to 8, and the trim can stop.
    EXPECT_LE(doc.GetCacheSize(), 9);
    EXPECT_FALSE(fs::exists(folder + "p0.ctf"));
    EXPECT_FALSE(fs::exists(folder + "p1.cxf"));
    EXPECT_TRUE(fs::exists(folder + "p5.ctf"));

    write_bytes(folder + "lonely.ctf", 20 << 20); // no index: its deletion fails
    EXPECT_FALSE(doc.TrimCache(false));
    EXPECT_TRUE(doc.ClearCache());
    write_bytes(folder + "only.cxf", 20 << 20); // only index files: the trim ends
    EXPECT_FALSE(doc.TrimCache(false));
}

TEST_F(BrowserCache, AFailedMoveLeavesTheCacheWhereItWas) {
    CBrowserCacheFolder doc;
    const std::string folder = doc.m_strCacheFolder;
    for (const char *name : {"a", "b", "c"})
        make_pair(folder, name, 1000, 1000000);
    testing_support::TempFolder target;
    // The third file cannot arrive: a folder of its name stands in the way.
    const std::string arrival = target.path().string() + "/Temporary_Thumbnail_Files/";
    fs::create_directories(arrival);
    // Directory iteration has no promised order, so the third file is looked up instead of being
    // assumed to be "c".
    std::vector<std::string> order;
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".ctf") order.push_back(entry.path().filename().string());
    ASSERT_EQ(order.size(), 3u);
    fs::create_directories(arrival + order[2] + "/blocker");
    EXPECT_FALSE(doc.MoveCacheFolder(target.path().string()));
    // All three must be in the old folder, including any that had already moved when the failure
    // came.
    for (const char *name : {"a", "b", "c"})
        EXPECT_TRUE(fs::exists(folder + name + ".ctf")) << name;
    EXPECT_EQ(doc.m_strCacheFolder, folder);

    fs::remove_all(arrival + order[2]);
    // The arrival folder already exists from the first attempt, and that alone does not stop the
    // move.
    EXPECT_TRUE(doc.MoveCacheFolder(target.path().string()));
    EXPECT_TRUE(fs::exists(arrival + "a.cxf"));
    EXPECT_FALSE(fs::exists(folder + "a.ctf"));
}
