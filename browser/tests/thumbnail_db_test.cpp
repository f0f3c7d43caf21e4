// The thumbnail cache pair: its byte layouts, opening and recovery, stale records, pages, keys,
// saving and hostile index files.
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/render/imaging_kit.h"
#include "browser/render/kit_bitmap.h"
#include "browser/thumbdb/index_bytes.h"
#include "browser/thumbdb/record_table.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "platform/base/registry.h"
#include "platform/base/whole_file.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/shell_folder.h"
#include "testing/temp_folder.h"
#include "tree_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs CThumbnailDB against real files in temporary folders and compares both the bytes on disk
// and the records read back. A typical test stores a thumbnail, closes the database so that the
// index is written, and then looks the file up or lists its folder, which opens the pair again.
// Later tests list folders through the shell, the file system and tree nodes, and check which
// entries get a record, an icon or a folder mark. Cache paths, file types, enumeration flags and
// the platform code are application globals, so the tests that change them save the old values and
// put them back.
std::string file_bytes(const std::string &path) {
    std::string bytes;
    EXPECT_TRUE(read_file_whole(path, bytes)) << path;
    return bytes;
}

// Uses the index's own AppendU32, so expected bytes have the byte order the database writes.
std::string u32_bytes(std::uint32_t value) {
    std::string out;
    AppendU32(out, value);
    return out;
}

std::uint32_t u32_at(const std::string &bytes, std::size_t at) {
    IndexReader in(std::make_shared<const std::string>(bytes), at);
    std::uint32_t value = 0;
    EXPECT_TRUE(in.ReadU32(value));
    return value;
}

// Sets access and write time to a whole second. A failed ASSERT leaves only this helper; the
// calling test goes on.
void set_write_time(const std::string &path, std::int64_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Find matches a record by this time, so a test must pass the converted value and read it again
// after changing the file's time.
std::int64_t write_seconds(const std::string &path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return LocalWriteSeconds(info);
}

// Icon entries of a parsing-name listing carry the whole path.
std::string last_name(const std::string &name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A 16 by 12 picture in one colour; the kit's calls report success with 1 or more.
KitBitmap small_picture(QRgb colour) {
    KitBitmap bitmap;
    EXPECT_GE(ImagingKit::CreateBitmap(bitmap, 16, 12, 24), 1);
    EXPECT_GE(ImagingKit::Fill(bitmap, colour), 1);
    return bitmap;
}

class ThumbnailDB : public ::testing::Test {
protected:
    void SetUp() override {
        saved_data = theBrowserApp().m_thumbDataPath;
        saved_index = theBrowserApp().m_thumbIndexPath;
        // Set before any test body runs, because the database takes its pair from these paths when
        // it opens.
        theBrowserApp().m_thumbDataPath = data();
        theBrowserApp().m_thumbIndexPath = index();
        // One mount at the root covers every path used here, so results do not depend on the
        // machine's own mounts.
        SetMountTable([] { return std::vector<MountEntry>{{"/", "ext4", "", false}}; });
        fs::create_directory(photos());
    }
    void TearDown() override {
        // Closing may still write the index, so it comes first, while the paths name the test's
        // own pair.
        db.Close();
        SetMountTable({});
        theBrowserApp().m_thumbDataPath = saved_data;
        theBrowserApp().m_thumbIndexPath = saved_index;
    }

    std::string data() const { return cache.file("pair.ctf"); }
    std::string index() const { return cache.file("pair.cxf"); }
    std::string photos() const { return cache.file("photos"); }
    std::string photo(const std::string &name) {
        const std::string path = photos() + "/" + name;
        // An existing file is left alone: writing it again would change its write time and make a
        // stored record stale.
        if (!fs::exists(path)) write_file_whole(path, "not a picture: the cache never reads it");
        return path;
    }
    // Returns the offset of the first page in the data file, or 0 when nothing was stored. Zero
    // cannot be a real offset, as the file starts with an 8 byte header. The source size of 640 by
    // 480 differs from the 16 by 12 bitmap on purpose, so the record shows which of the two was
    // kept.
    std::uint32_t add(const std::string &path, const KitBitmapList *pages = nullptr) {
        const KitBitmap bitmap = small_picture(qRgb(200, 40, 40));
        const std::uint16_t width = 640, height = 480, bits = 24;
        return db.AddThumbnail(path, nullptr, nullptr, 24, &bitmap, &width, &height, &bits, pages);
    }

    // Declared before the database, so it is destroyed after it and the folder outlives the open
    // files.
    testing_support::TempFolder cache{"thumbdb"};
    CThumbnailDB db;
    std::string saved_data, saved_index;
};

TEST_F(ThumbnailDB, FirstOpenMakesBothHeadersAndACleanCloseWritesBlocksAndDirectory) {
    ASSERT_TRUE(db.Open(false));
    // The explicit length is needed because the header contains zero bytes, at which a plain
    // literal would end.
    EXPECT_EQ(file_bytes(data()), std::string("TDMI\x00\x02\x00\x00", 8));
    // The ninth byte is the open flag: 1 while the database is open, 0 after a clean close.
    EXPECT_EQ(file_bytes(index()), std::string("XIMI\x00\x00\x00\x00\x01", 9));

    const std::string a = photo("a.jpg");
    set_write_time(a, 1262347200); // 2010
    const std::uint32_t offset = add(a);
    EXPECT_EQ(offset, 8u);
    db.Close();

    // The index as it must be, byte for byte.
    ThumbnailRecord record;
    record.m_pageCount = 1;
    record.m_dataOffset = 8;
    record.m_sourceWidth = 640;
    record.m_sourceHeight = 480;
    record.m_sourceBits = 24;
    record.m_lastWriteTime = FileTimeFromUnix(1262347200, 0);
    record.m_name = "a.jpg";
    record.m_type = "JPG";
    // Used only for its Hash, so the expected layout follows whatever bucket the table itself
    // would choose.
    CRecordTable hasher(RECORD_BUCKETS, 0);
    std::string expected("XIMI\x00\x00\x00\x00\x00", 9);
    // Holds the place of the directory's position, which is known only after the record block is
    // built. The block therefore starts at 9 + 4 = 13.
    expected += u32_bytes(0);
    const std::size_t block = expected.size();
    // Each bucket is a run of entries, every one led by a '.', and ends with a zero byte. An empty
    // bucket is thus just one zero byte.
    for (int bucket = 0; bucket < RECORD_BUCKETS; ++bucket) {
        if (bucket == hasher.Hash("a.jpg")) {
            expected.push_back('.');
            record.Write(expected);
        }
        expected.push_back('\0');
    }
    // The directory begins where the block ends, so the position is filled in now, before the
    // directory is appended.
    PutU32(expected, 9, std::uint32_t(expected.size()));
    // The directory has the same bucket form, but hashes folder paths; an entry holds the path and
    // the position of that folder's record block.
    for (int bucket = 0; bucket < RECORD_BUCKETS; ++bucket) {
        if (bucket == hasher.Hash(photos())) {
            expected.push_back('.');
            AppendString(expected, photos());
            AppendU32(expected, std::uint32_t(block));
        }
        expected.push_back('\0');
    }
    EXPECT_EQ(file_bytes(index()), expected);

    // Read back, the record is the same.
    ThumbnailRecord *found = db.Find(a, write_seconds(a));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_pageCount, 1u);
    EXPECT_EQ(found->m_dataOffset, 8u);
    EXPECT_EQ(found->m_flags, 0);
    EXPECT_EQ(found->m_sourceWidth, 640);
    EXPECT_EQ(found->m_sourceHeight, 480);
    EXPECT_EQ(found->m_sourceBits, 24);
    EXPECT_EQ(found->m_lastWriteTime, record.m_lastWriteTime);
    EXPECT_EQ(found->m_type, "JPG");
    EXPECT_EQ(found->m_name, "a.jpg");
    EXPECT_EQ(found->m_fullPath, a);
    // Behind the empty buckets before its own and its marker.
    EXPECT_EQ(found->m_indexPosition, block + std::size_t(hasher.Hash("a.jpg")) + 1);
}

TEST_F(ThumbnailDB, APairLeftOpenIsMadeAnewEmpty) {
    const std::string a = photo("a.jpg");
    ASSERT_NE(add(a), 0u);
    db.Close();
    std::string bytes = file_bytes(index());
    // Puts the open flag back, as a process that ended without closing the database would leave
    // it.
    bytes[8] = 1;
    ASSERT_TRUE(write_file_whole(index(), bytes));

    ASSERT_TRUE(db.Open(false));
    EXPECT_FALSE(db.IsReadOnly());
    // Only the header is left: the old thumbnail goes together with its record, since offsets are
    // of use only when both files agree.
    EXPECT_EQ(file_bytes(data()).size(), 8u);
    EXPECT_EQ(db.Find(a, write_seconds(a)), nullptr);
}

// Unlike a pair left open, an unreadable index is not replaced by opening. Open returns false and
// the files stay until something is added.
TEST_F(ThumbnailDB, ABadIndexMakesTheDatabaseReadOnlyUntilAnAdditionReplacesThePair) {
    struct Case {
        const char *what;
        std::string index;
    };
    // The first index fails on its fourth byte; the other two end before the ninth byte, where the
    // open flag belongs.
    const Case cases[] = {
        {"wrong magic", std::string("XIMX\x00\x00\x00\x00\x00\x0D\x00\x00\x00", 13)},
        {"seven bytes", std::string("XIMI\x00\x00\x00", 7)},
        {"no open flag", std::string("XIMI\x00\x00\x00\x00", 8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round left the database open after its last lookup, so it is closed before
        // both files are overwritten.
        db.Close();
        ASSERT_TRUE(write_file_whole(data(), std::string("TDMI\x00\x02\x00\x00junk", 12)));
        ASSERT_TRUE(write_file_whole(index(), c.index));
        EXPECT_FALSE(db.Open(true));
        EXPECT_TRUE(db.IsReadOnly());
        const std::string a = photo("a.jpg");
        // The data file had 12 bytes, so an append would return 12; 8 shows that the pair was
        // started again.
        EXPECT_EQ(add(a), 8u);
        EXPECT_FALSE(db.IsReadOnly());
        db.Close();
        EXPECT_EQ(file_bytes(data()).substr(0, 8), std::string("TDMI\x00\x02\x00\x00", 8));
        ASSERT_TRUE(db.Open(false));
        EXPECT_NE(db.Find(a, write_seconds(a)), nullptr);
    }
}

TEST_F(ThumbnailDB, ADataFileLockedByAnotherWriterOpensReadOnly) {
    // Creates the pair first, because the plain open below does not create a missing file.
    ASSERT_TRUE(db.Open(true));
    db.Close();
    // flock locks belong to the open file: a second open stands for another process.
    const int other = ::open(data().c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(db.Open(true));
    EXPECT_TRUE(db.IsReadOnly());
    // Read-only because of a lock is not the same as read-only because of a bad index: here an
    // addition is refused and must not replace the pair in use.
    EXPECT_EQ(add(photo("a.jpg")), 0u);
    ::close(other);
    // Closing the other descriptor gave up the lock, and a new Open must try again and not keep
    // the read-only state.
    EXPECT_TRUE(db.Open(true));
    EXPECT_FALSE(db.IsReadOnly());
}

TEST_F(ThumbnailDB, AChangedFileGetsANewRecordAtTheHeadAndTheOldOneIsSavedStale) {
    const std::string a = photo("a.jpg");
    set_write_time(a, 1262347200);
    const std::uint32_t first = add(a);
    ASSERT_EQ(first, 8u);
    db.Close();

    // One second later is enough to make the stored record out of date.
    set_write_time(a, 1262347201);
    const std::int64_t now = write_seconds(a);
    EXPECT_EQ(db.Find(a, now), nullptr);
    const std::uint32_t second = add(a);
    // The new picture is appended behind the old one, whose bytes stay in the data file.
    EXPECT_GT(second, first);
    ThumbnailRecord *found = db.Find(a, now);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_dataOffset, second);
    db.Close();

    ASSERT_TRUE(db.Open(false));
    CRecordTable hasher(RECORD_BUCKETS, 0);
    // The lookup also makes the file's folder the table's current one, which GetCurrent relies on
    // below.
    ASSERT_NE(db.Find(a, now), nullptr);
    CTableLink *folder = db.GetRecordTable().GetCurrent();
    ASSERT_NE(folder, nullptr);
    // Both records have the same name and so share a bucket. New ones go in at the head, so a
    // search meets the valid record first.
    const ThumbnailRecord *head = folder->GetHead(hasher.Hash("a.jpg"));
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->m_next, nullptr);
    EXPECT_EQ(head->m_dataOffset, second);
    EXPECT_EQ(head->m_flags, 0);
    EXPECT_EQ(head->m_next->m_dataOffset, first);
    // The stale mark was read from the index, so it survives saving; the head has flags 0.
    EXPECT_EQ(head->m_next->m_flags, RECORD_STALE);
}

TEST_F(ThumbnailDB, AWriteTimeIn2040RoundTrips) {
    const std::string a = photo("a.jpg");
    // Signed 32-bit seconds end at 2147483647, in 2038, so a narrowed value would not come back
    // equal.
    const std::int64_t in2040 = 2208988800; // 2040-01-01, past 32-bit seconds
    set_write_time(a, in2040);
    ASSERT_NE(add(a), 0u);
    db.Close();
    ThumbnailRecord *found = db.Find(a, write_seconds(a));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_lastWriteTime, FileTimeFromUnix(in2040, 0));
    // Compares the upper half by itself, so a failure tells whether the high 32 bits were lost.
    EXPECT_EQ(found->m_lastWriteTime >> 32, FileTimeFromUnix(in2040, 0) >> 32);
}

TEST_F(ThumbnailDB, AThreePageThumbnailWritesThreeFramedPagesAndOneRecord) {
    KitBitmapList *list = nullptr;
    ASSERT_GE(ImagingKit::CreateList(list), 1);
    for (int page = 0; page < 3; ++page)
        ASSERT_GE(ImagingKit::InsertCopy(list, small_picture(qRgb(page * 100, 0, 0)), page), 1);
    const std::string doc = photo("doc.pdf");
    const std::uint32_t offset = add(doc, list);
    // The list still belongs to the caller after the addition and is freed before any check can
    // leave the test.
    ImagingKit::DestroyList(list);
    ASSERT_EQ(offset, 8u);

    const std::string bytes = file_bytes(data());
    // Pages follow each other behind the header, each a 4 byte length and then that many bytes. A
    // first page of 300 bytes would put the second at 8 + 4 + 300 = 312.
    std::size_t at = 8;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const std::uint32_t length = u32_at(bytes, at);
        ASSERT_GT(length, 2u);
        // Keeps a wrong length from sending the walk past the end of the data.
        ASSERT_LE(at + 4 + length, bytes.size());
        // FF D8 is the marker that starts every JPEG stream.
        EXPECT_EQ(bytes.substr(at + 4, 2), "\xFF\xD8"); // each page a picture of its own
        at += 4 + length;
    }
    EXPECT_EQ(at, bytes.size());
    ThumbnailRecord *found = db.Find(doc, write_seconds(doc));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_pageCount, 3u);
    // The record points at the first page only; the later ones are reached through the lengths.
    EXPECT_EQ(found->m_dataOffset, 8u);
}

TEST_F(ThumbnailDB, APageListWithoutAFirstItemWritesNothing) {
    KitBitmapList *list = nullptr;
    ASSERT_GE(ImagingKit::CreateList(list), 1);
    const std::string doc = photo("doc.pdf");
    // The single bitmap is passed as well, but a given list takes precedence: with no first page
    // nothing is stored, not even that bitmap.
    EXPECT_EQ(add(doc, list), 0u);
    ImagingKit::DestroyList(list);
    EXPECT_EQ(file_bytes(data()).size(), 8u);
    EXPECT_EQ(db.Find(doc, write_seconds(doc)), nullptr);
}

TEST_F(ThumbnailDB, APathWithoutASeparatorIsStoredUnderTheEmptyKey) {
    // Starts with a value other than empty to show that SplitPath overwrites the folder.
    std::string folder = "x", name;
    CThumbnailDB::SplitPath("a.jpg", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "a.jpg");
    // A slash in first place does not count as a separator, so it stays part of the name.
    CThumbnailDB::SplitPath("/a.jpg", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "/a.jpg");
    CThumbnailDB::SplitPath("/x/y/a.jpg", folder, name);
    EXPECT_EQ(folder, "/x/y");
    EXPECT_EQ(name, "a.jpg");

    photo("a.jpg");
    const fs::path saved = fs::current_path();
    // The relative name must resolve both for the addition and for reading the write time, so both
    // happen inside the photos folder.
    fs::current_path(photos());
    const std::uint32_t offset = add("a.jpg");
    const std::int64_t time = write_seconds("a.jpg");
    // Put back before the next ASSERT, so a failure there cannot leave later tests in a folder
    // that is about to vanish.
    fs::current_path(saved);
    ASSERT_EQ(offset, 8u);
    db.Close();
    ASSERT_TRUE(db.Open(false));
    ThumbnailRecord *found = db.Find("a.jpg", time);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(db.GetRecordTable().GetCurrent()->GetKey(), "");
    // With an empty key no slash is put in front of the name when the full path is built.
    EXPECT_EQ(found->m_fullPath, "a.jpg");
}

// Needs a file system that tells case apart. Names are compared exactly, so the second addition
// must neither replace nor hide the first.
TEST_F(ThumbnailDB, NamesThatDifferInCaseAreTwoRecords) {
    const std::string lower = photo("a.jpg"), upper = photo("A.JPG");
    const std::uint32_t first = add(lower), second = add(upper);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    db.Close();
    ThumbnailRecord *a = db.Find(lower, write_seconds(lower));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_dataOffset, first);
    ThumbnailRecord *b = db.Find(upper, write_seconds(upper));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_dataOffset, second);
}

TEST_F(ThumbnailDB, APairThatWouldPassFourGibibytesStartsAnew) {
    const std::string a = photo("a.jpg"), b = photo("b.jpg");
    ASSERT_NE(add(a), 0u);
    db.Close();
    // Sparse: the size is there without the disk space.
    fs::resize_file(data(), 0xFFFFFF00u);
    EXPECT_EQ(add(b), 8u);
    db.Close();
    EXPECT_LT(fs::file_size(data()), 0x10000u);
    // Starting anew gives up all earlier thumbnails, so only the file just added can be found.
    EXPECT_EQ(db.Find(a, write_seconds(a)), nullptr);
    EXPECT_NE(db.Find(b, write_seconds(b)), nullptr);
}

TEST_F(ThumbnailDB, StringsTheIndexCouldNotReadBackAreNeverAdded) {
    ASSERT_TRUE(db.Open(true));
    // One byte over the limit: strings of up to 1023 bytes are accepted, as the comment further
    // down shows.
    const std::string longName(1024, 'n');
    EXPECT_EQ(add(photos() + "/" + longName), 0u);
    const KitBitmap bitmap = small_picture(qRgb(1, 2, 3));
    const std::string a = photo("a.jpg");
    EXPECT_EQ(db.AddThumbnail(a, std::string(1024, 'c').c_str(), nullptr, 24, &bitmap, nullptr,
                              nullptr, nullptr, nullptr),
              0u);
    // The refusal comes before any picture is written, so the data file still holds only its
    // header.
    EXPECT_EQ(fs::file_size(data()), 8u);
    EXPECT_EQ(db.AddThumbnail(a, std::string(1023, 'c').c_str(), nullptr, 24, &bitmap, nullptr,
                              nullptr, nullptr, nullptr),
              8u);
    db.Close();
    ThumbnailRecord *found = db.Find(a, write_seconds(a));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_comment.size(), 1023u);
}

} // namespace

namespace {

// Adds a private registry folder and a short list of file types to the cache fixture, then fills
// the photos folder with five entries that differ in how they are listed.
class FolderListing : public ThumbnailDB {
protected:
    void SetUp() override {
        ThumbnailDB::SetUp();
        saved_registry = platform_registry_folder();
        // The thumbnail size is written to the registry, so it goes to a temporary folder and not
        // to the user's settings.
        platform_set_registry_folder(registry.path().string());
        saved_types = std::move(theBrowserApp().m_fileTypes);
        // A list that was moved from has no promised content, so a fresh one is assigned before
        // types are added.
        theBrowserApp().m_fileTypes = CFileTypeList();
        theBrowserApp().m_fileTypes.Add(std::make_unique<CFileType>(
            "JPEG", "jpg", CFileType::CATEGORY_IMAGE, CFileType::METHOD_IMAGING_KIT, 0));
        theBrowserApp().m_fileTypes.Add(std::make_unique<CFileType>(
            "Archive", "zip", CFileType::CATEGORY_DOCUMENT, CFileType::METHOD_HANDLER, 0));
        theBrowserApp().m_fileTypes.Add(
            std::make_unique<CFileType>("MP3", "mp3", CFileType::CATEGORY_AUDIO,
                                        CFileType::METHOD_HANDLER, CFileType::HANDLER_MP3));
        photo("a.jpg");
        photo("notes.txt");
        photo("song.mp3");
        fs::create_directory(photos() + "/sub");
        // A folder with an archive's extension: whether it counts as a file or as a folder depends
        // on the listing and the thumbnail size.
        fs::create_directory(photos() + "/x.zip");
    }
    void TearDown() override {
        // The base closes the database first, while the test's file types and registry are still
        // in place.
        ThumbnailDB::TearDown();
        theBrowserApp().m_fileTypes = std::move(saved_types);
        platform_set_registry_folder(saved_registry);
    }

    // The listing of the photos folder through the shell, by entry name.
    std::map<std::string, const FolderEntry *> list_shell(int thumbnailSize) {
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", thumbnailSize);
        std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
        // The shell works by item ids: the path becomes an id, the id a bound folder, and that
        // folder lists the ids of its content.
        ItemIdList id;
        EXPECT_EQ(desktop->ParseDisplayName(QString::fromStdString(photos()), id), S_OK);
        std::shared_ptr<ShellFolder> folder;
        EXPECT_EQ(desktop->BindToObject(id, folder), S_OK);
        std::vector<ItemIdList> ids;
        EXPECT_EQ(folder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids), S_OK);
        EXPECT_TRUE(db.ListShellFolder(folder, ids, nullptr, photos(), false));
        return by_name();
    }
    std::map<std::string, const FolderEntry *> by_name() const {
        // The pointers belong to the database. If a name occurs twice, the later entry wins.
        std::map<std::string, const FolderEntry *> entries;
        for (const FolderEntry *entry : db.GetFolderEntries())
            entries[entry->m_name] = entry;
        return entries;
    }

    testing_support::TempFolder registry{"thumbdb-registry"};
    std::string saved_registry;
    CFileTypeList saved_types;
};

TEST_F(FolderListing, FilesWithThumbnailsCarryTheirRecordsAndTheRestShowIcons) {
    const std::uint32_t offset = add(photos() + "/a.jpg");
    ASSERT_NE(offset, 0u);
    db.Close();

    auto entries = list_shell(2);
    ASSERT_EQ(entries.size(), 5u);
    const FolderEntry *a = entries["a.jpg"];
    ASSERT_NE(a, nullptr);
    // An icon index of -1 marks an entry that shows a thumbnail in place of an icon. It does not
    // need a record yet, as x.zip below shows.
    EXPECT_EQ(a->m_iconIndex, -1);
    EXPECT_FALSE(a->m_folder);
    ASSERT_NE(a->m_record, nullptr);
    EXPECT_EQ(a->m_record->m_dataOffset, offset);
    EXPECT_NE(a->m_itemId, nullptr);
    EXPECT_NE(a->m_shellFolder, nullptr);
    // A folder named as an archive is a file; it has no thumbnail yet.
    const FolderEntry *zip = entries["x.zip"];
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip->m_iconIndex, -1);
    EXPECT_EQ(zip->m_record, nullptr);
    // A plain text file, a folder and an MP3, which is a known type but still gets an icon.
    for (const char *icon : {"notes.txt", "sub", "song.mp3"}) {
        SCOPED_TRACE(icon);
        const FolderEntry *entry = entries[icon];
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->m_iconIndex, -1);
        EXPECT_EQ(entry->m_record, nullptr);
        EXPECT_EQ(entry->m_folder, std::string(icon) == "sub");
        EXPECT_EQ(entry->m_kind, ENTRY_PLAIN);
    }

    // With size 0 thumbnails are off, so even a file with a stored record shows its icon and
    // carries no record.
    entries = list_shell(0);
    ASSERT_EQ(entries.size(), 5u);
    for (const char *name : {"a.jpg", "notes.txt", "sub", "song.mp3"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(entries[name]->m_iconIndex, -1);
        EXPECT_EQ(entries[name]->m_record, nullptr);
    }
    // Only files the browser makes thumbnails of become file entries: a folder never does.
    EXPECT_TRUE(entries["x.zip"]->m_folder);
}

TEST_F(FolderListing, TheFileSystemListingLeavesFoldersOutAndStaleRecordsOff) {
    const std::string a = photos() + "/a.jpg";
    set_write_time(a, 1262347200);
    ASSERT_NE(add(a), 0u);
    db.Close();
    ASSERT_TRUE(db.ListFolder(nullptr, photos(), false));
    auto entries = by_name();
    // Only the three files remain; x.zip is left out as a directory in spite of its extension.
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.count("sub"), 0u);
    EXPECT_EQ(entries.count("x.zip"), 0u);
    ASSERT_EQ(entries.count("a.jpg"), 1u);
    EXPECT_NE(entries["a.jpg"]->m_record, nullptr);
    EXPECT_EQ(entries["notes.txt"]->m_record, nullptr);

    set_write_time(a, 1262347201);
    // The trailing slash must not matter: the records are stored under the path without it.
    ASSERT_TRUE(db.ListFolder(nullptr, photos() + "/", false));
    entries = by_name();
    ASSERT_EQ(entries.count("a.jpg"), 1u);
    // The file is still listed, but its record has the older time and is not attached.
    EXPECT_EQ(entries["a.jpg"]->m_record, nullptr);

    // A folder that cannot be read also clears the previous listing, so old entries are not taken
    // for its content.
    EXPECT_FALSE(db.ListFolder(nullptr, photos() + "/missing", false));
    EXPECT_TRUE(db.GetFolderEntries().empty());
}

TEST_F(FolderListing, TheFileSystemListingGivesFilesTheShellListingsIconsAndRecords) {
    ASSERT_NE(add(photos() + "/a.jpg"), 0u);
    db.Close();
    for (int thumbnailSize : {2, 0}) {
        SCOPED_TRACE(thumbnailSize);
        // Keeps icon and data offset as plain numbers, because the listing that follows replaces
        // the database's entries.
        std::map<std::string, std::pair<int, std::uint32_t>> shell;
        for (const auto &[name, entry] : list_shell(thumbnailSize))
            shell[name] = {entry->m_iconIndex, entry->m_record ? entry->m_record->m_dataOffset : 0};
        ASSERT_TRUE(db.ListFolder(nullptr, photos(), false));
        const auto entries = by_name();
        ASSERT_EQ(entries.size(), 3u);
        for (const auto &[name, entry] : entries) {
            SCOPED_TRACE(name);
            ASSERT_EQ(shell.count(name), 1u);
            EXPECT_EQ(entry->m_iconIndex, shell[name].first);
            // Offset 0 can stand for "no record", since real data starts at 8.
            EXPECT_EQ(entry->m_record ? entry->m_record->m_dataOffset : 0, shell[name].second);
        }
        // At size 2 the picture has its record and no icon, at size 0 the reverse.
        EXPECT_EQ(entries.at("a.jpg")->m_iconIndex == -1, thumbnailSize != 0);
        EXPECT_EQ(entries.at("a.jpg")->m_record != nullptr, thumbnailSize != 0);
    }
}

} // namespace

namespace {

// A folder of the folder tree lists through the shell: its files with their records, its
// sub-folder as a folder entry.
TEST_F(TreeTest, AFolderNodeListsItsFilesAndSubFolders) {
    make_folders({"T/sub"});
    const std::string folder = desktop() + "/T";
    for (const char *name : {"a.jpg", "notes.txt"})
        ASSERT_TRUE(write_file_whole(folder + "/" + name, "bytes"));
    const std::string saved_data = theBrowserApp().m_thumbDataPath;
    const std::string saved_index = theBrowserApp().m_thumbIndexPath;
    // The pair lies outside the listed folder T, so its two files do not add to the three entries
    // expected.
    theBrowserApp().m_thumbDataPath = home() + "/pair.ctf";
    theBrowserApp().m_thumbIndexPath = home() + "/pair.cxf";
    CFileTypeList saved_types = std::move(theBrowserApp().m_fileTypes);
    theBrowserApp().m_fileTypes = CFileTypeList();
    theBrowserApp().m_fileTypes.Add(std::make_unique<CFileType>(
        "JPEG", "jpg", CFileType::CATEGORY_IMAGE, CFileType::METHOD_IMAGING_KIT, 0));
    const std::uint32_t saved_flags = theBrowserApp().m_enumFlags;
    // Both flags are set so that the listing through the node returns files as well as
    // sub-folders.
    theBrowserApp().m_enumFlags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;

    CThumbnailDB db;
    const KitBitmap bitmap = small_picture(qRgb(9, 9, 9));
    const std::uint32_t offset = db.AddThumbnail(folder + "/a.jpg", nullptr, nullptr, 24, &bitmap,
                                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(offset, 8u);
    db.Close();

    CPhysicalTreeRootCtl *root = insert_root();
    CTreeCtlData *node = root->FindChildByName(QStringLiteral("T"));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(db.ListFolder(node, folder, false));
    std::map<std::string, const FolderEntry *> entries;
    for (const FolderEntry *entry : db.GetFolderEntries())
        entries[last_name(entry->m_name)] = entry;
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_NE(entries["a.jpg"]->m_record, nullptr);
    EXPECT_EQ(entries["a.jpg"]->m_record->m_dataOffset, offset);
    EXPECT_EQ(entries["a.jpg"]->m_iconIndex, -1);
    EXPECT_TRUE(entries["sub"]->m_folder);
    EXPECT_EQ(entries["sub"]->m_record, nullptr);
    EXPECT_FALSE(entries["notes.txt"]->m_folder);
    EXPECT_NE(entries["notes.txt"]->m_iconIndex, -1);
    // Closed while the paths still name this test's pair.
    db.Close();

    theBrowserApp().m_enumFlags = saved_flags;
    theBrowserApp().m_fileTypes = std::move(saved_types);
    theBrowserApp().m_thumbDataPath = saved_data;
    theBrowserApp().m_thumbIndexPath = saved_index;
}

} // namespace

namespace {

// The shell's names of what a folder below the desktop lists, in-folder.
std::vector<ItemIdList> listed_ids(const std::string &path, std::shared_ptr<ShellFolder> &folder) {
    // Item ids have a meaning only within the folder that listed them, so the folder is handed
    // back along with them.
    ItemIdList id;
    EXPECT_EQ(ShellDesktopFolder()->ParseDisplayName(QString::fromStdString(path), id), S_OK);
    EXPECT_EQ(ShellDesktopFolder()->BindToObject(id, folder), S_OK);
    std::vector<ItemIdList> ids;
    EXPECT_EQ(folder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids), S_OK);
    return ids;
}

std::map<std::string, const FolderEntry *> entries_by_name(const CThumbnailDB &db) {
    std::map<std::string, const FolderEntry *> entries;
    for (const FolderEntry *entry : db.GetFolderEntries())
        entries[entry->m_name] = entry;
    return entries;
}

// Under the tree's root a link whose ".lnk" file lies in the listed folder is named by that
// file and shown as no folder; every link is a shortcut entry.
TEST_F(TreeTest, AShortcutUnderTheRootIsNamedByItsLinkFile) {
    make_folders({"T"});
    // Both links lead to the folder T, so any difference between them comes from their names
    // alone.
    ASSERT_EQ(::symlink((desktop() + "/T").c_str(), (desktop() + "/Trip.lnk").c_str()), 0);
    ASSERT_EQ(::symlink((desktop() + "/T").c_str(), (desktop() + "/Bare").c_str()), 0);
    CPhysicalTreeRootCtl *root = insert_root();
    std::shared_ptr<ShellFolder> folder;
    const std::vector<ItemIdList> ids = listed_ids(desktop(), folder);
    CThumbnailDB db;
    ASSERT_TRUE(db.ListShellFolder(folder, ids, root, desktop(), false));
    auto entries = entries_by_name(db);
    // The shell shows this link as "Trip"; since "Trip.lnk" exists in the listed folder, that file
    // name is used.
    ASSERT_EQ(entries.count("Trip.lnk"), 1u);
    EXPECT_FALSE(entries["Trip.lnk"]->m_folder);
    EXPECT_EQ(entries["Trip.lnk"]->m_kind, ENTRY_SHORTCUT);
    EXPECT_EQ(entries.count("Trip"), 0u);
    // No "Bare.lnk" beside it: the shown name stays.
    ASSERT_EQ(entries.count("Bare"), 1u);
    EXPECT_EQ(entries["Bare"]->m_kind, ENTRY_SHORTCUT);
    ASSERT_EQ(entries.count("T"), 1u);
    EXPECT_EQ(entries["T"]->m_kind, ENTRY_PLAIN);
    EXPECT_TRUE(entries["T"]->m_folder);

    // Away from the root the same link keeps its shown name.
    db.ClearFolderEntries();
    ASSERT_TRUE(db.ListShellFolder(folder, ids, nullptr, desktop(), false));
    entries = entries_by_name(db);
    EXPECT_EQ(entries.count("Trip.lnk"), 0u);
    ASSERT_EQ(entries.count("Trip"), 1u);
    EXPECT_EQ(entries["Trip"]->m_kind, ENTRY_SHORTCUT);
}

// On the platform whose shell calls some files below the desktop folders, such a folder is one
// only where the tree holds it; a folder named as a picture then lists as a file.
TEST_F(TreeTest, PlatformCode0x40TakesFoldersTheTreeLacksForFiles) {
    make_folders({"T", "U", "album.jpg"});
    // The tree holds T alone.
    SetDesktopChildMaker(DesktopChildKind::DesktopFolder,
                         [](CTreeCtlData *parent, const QString &name, ItemIdListPtr id,
                            std::uint32_t attributes) -> CPhysicalTreeCtlItem * {
                             if (name != QStringLiteral("T")) return nullptr;
                             return new TestFolderItem(parent, name, std::move(id), attributes);
                         });
    CFileTypeList saved_types = std::move(theBrowserApp().m_fileTypes);
    theBrowserApp().m_fileTypes = CFileTypeList();
    theBrowserApp().m_fileTypes.Add(std::make_unique<CFileType>(
        "JPEG", "jpg", CFileType::CATEGORY_IMAGE, CFileType::METHOD_IMAGING_KIT, 0));
    const int saved_version = theBrowserApp().m_osVersion;
    std::vector<ItemIdList> ids;
    const std::shared_ptr<ShellFolder> desktopFolder = ShellDesktopFolder();
    // The ids are listed once and used for both rounds, so only the platform code differs between
    // them.
    ASSERT_EQ(desktopFolder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids), S_OK);
    CPhysicalTreeRootCtl *root = insert_root();
    ASSERT_NE(root->FindChildByName(QStringLiteral("T")), nullptr);
    ASSERT_EQ(root->FindChildByName(QStringLiteral("U")), nullptr);
    const std::string t = desktop() + "/T", u = desktop() + "/U", album = desktop() + "/album.jpg";
    for (const int version : {2048, 0x40}) {
        SCOPED_TRACE(version);
        theBrowserApp().m_osVersion = version;
        // A new database for each round starts without entries from the round before.
        CThumbnailDB db;
        ASSERT_TRUE(db.ListShellFolder(desktopFolder, ids, root, desktop(), false));
        auto entries = entries_by_name(db);
        ASSERT_EQ(entries.count(t), 1u);
        EXPECT_TRUE(entries[t]->m_folder);
        ASSERT_EQ(entries.count(u), 1u);
        // U is missing from the tree, so with code 0x40 it is listed as a file; T is in the tree
        // and stays a folder.
        EXPECT_EQ(entries[u]->m_folder, version != 0x40);
        if (version == 0x40) {
            ASSERT_EQ(entries.count("album.jpg"), 1u);
            // Once taken for a file, its jpg extension makes it a thumbnail entry under its bare
            // name. In the other round it is a folder with an icon, named by its whole path.
            EXPECT_EQ(entries["album.jpg"]->m_iconIndex, -1);
            EXPECT_FALSE(entries["album.jpg"]->m_folder);
        } else {
            ASSERT_EQ(entries.count(album), 1u);
            EXPECT_NE(entries[album]->m_iconIndex, -1);
            EXPECT_TRUE(entries[album]->m_folder);
        }
    }
    theBrowserApp().m_osVersion = saved_version;
    theBrowserApp().m_fileTypes = std::move(saved_types);
}

// A tree item that the shell does not back, its icon by its name's length.
class PlainNode : public CParentTreeCtlItem {
public:
    PlainNode(CTreeCtlData *parent, const QString &name, TreeControl *tree)
        : CParentTreeCtlItem(parent, name), tree_(tree) {}
    TreeControl *GetTreeCtrl() override { return tree_; }
    void GetIconIndices(int &image, int &selected, bool) override {
        // The name's length serves as a recognisable icon index: "abc" gives 3 and "a" gives 1.
        image = int(GetName().size());
        selected = 0;
    }
    int PopulateChildren() override { return 0; }
    std::uint32_t CanDelete() override { return 0; }
    void RefreshChildren() override {}
    bool HasChildren() override { return true; }
    // The added mark lets a test tell the display name from the plain name.
    QString GetDisplayName(std::uint32_t) override { return GetName() + QStringLiteral("!"); }
    bool NotifyChanged() override { return true; }
    // Deletes itself, so a node has to be created with new.
    void Destroy() override { delete this; }

private:
    // Not owned; the control must outlive the node.
    TreeControl *tree_;
};

// The root of such a tree lists its children, in order, as folders with their tree icons.
TEST_F(TreeTest, ARootTheShellDoesNotBackListsItsChildrenAsFolders) {
    auto *root = new PlainNode(nullptr, QStringLiteral("Favorites"), control_.get());
    ASSERT_TRUE(root->InsertIntoTree(root));
    for (const char *name : {"abc", "a"}) {
        auto *child = new PlainNode(root, QString::fromLatin1(name), control_.get());
        ASSERT_TRUE(child->InsertIntoTree(child));
    }
    CThumbnailDB db;
    // A path is passed too, but for such a root the entries come from its children and not from
    // the files there.
    ASSERT_TRUE(db.ListFolder(root, desktop(), false));
    const std::vector<FolderEntry *> &entries = db.GetFolderEntries();
    ASSERT_EQ(entries.size(), 2u);
    // Each was inserted first.
    EXPECT_EQ(entries[0]->m_name, "a!");
    // Icon 1 comes from the plain name "a"; the display name "a!" would have given 2.
    EXPECT_EQ(entries[0]->m_iconIndex, 1);
    EXPECT_EQ(entries[1]->m_name, "abc!");
    EXPECT_EQ(entries[1]->m_iconIndex, 3);
    for (const FolderEntry *entry : entries) {
        EXPECT_TRUE(entry->m_folder);
        EXPECT_EQ(entry->m_record, nullptr);
    }
    // A child of it is no root: it lists the files of the path.
    ASSERT_TRUE(write_file_whole(desktop() + "/x.txt", "x"));
    // The call starts a new listing, so the two folder entries from before are gone and only the
    // file remains.
    ASSERT_TRUE(db.ListFolder(root->GetFirstChild(), desktop(), false));
    ASSERT_EQ(db.GetFolderEntries().size(), 1u);
    EXPECT_EQ(db.GetFolderEntries()[0]->m_name, "x.txt");
    // The nodes keep a bare pointer to the fixture's control, so they are taken out while it still
    // exists.
    root->RemoveNode();
}

} // namespace
