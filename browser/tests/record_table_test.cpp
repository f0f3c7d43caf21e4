// The record table: its hash, folder keys by volume, exact names, saving and loading in chain
// order, and hostile index bytes.
#include "browser/document/browser_settings.h"
#include "browser/render/imaging_kit.h"
#include "browser/render/kit_bitmap.h"
#include "browser/thumbdb/index_bytes.h"
#include "browser/thumbdb/record_table.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "platform/base/whole_file.h"
#include "platform/shell/shell_drives.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

ThumbnailRecord *made_record(const std::string &name, std::uint32_t offset) {
    ThumbnailRecord *record = ThumbnailRecord::Make();
    record->m_name = name;
    record->m_dataOffset = offset;
    record->m_pageCount = 1;
    record->m_type = "JPG";
    record->m_lastWriteTime = FileTimeFromUnix(1262347200, 0);
    return record;
}

const std::int64_t kRecordTime = FileTimeToLocalSeconds(FileTimeFromUnix(1262347200, 0));

std::string saved(CRecordTable &table) {
    std::string out("XIMI\x00\x00\x00\x00\x00", 9);
    table.Save(out);
    return out;
}

// (folder key, name, offset) of every record, in bucket and chain order.
std::vector<std::string> chains(const CRecordTable &table) {
    std::vector<std::string> seen;
    for (int bucket = 0; bucket < table.GetBucketCount(); ++bucket)
        for (CTableLink *folder = table.GetFirstFolder(bucket); folder; folder = folder->GetNext())
            for (int b = 0; b < RECORD_BUCKETS; ++b)
                for (ThumbnailRecord *r = folder->GetHead(b); r; r = r->m_next)
                    seen.push_back(folder->GetKey() + "|" + r->m_name + "|" +
                                   std::to_string(r->m_dataOffset));
    return seen;
}

class RecordTable : public ::testing::Test {
protected:
    void SetUp() override {
        SetMountTable([this] { return mounts; });
    }
    void TearDown() override { SetMountTable({}); }

    std::vector<MountEntry> mounts{{"/", "ext4", "", false}};
};

TEST_F(RecordTable, HashAddsTheBytesAtEvenPositions) {
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    EXPECT_EQ(table.Hash("A"), 65);
    EXPECT_EQ(table.Hash(""), 0);
    EXPECT_EQ(table.Hash("ABCD"), (65 + 67) % 211);
    EXPECT_EQ(table.Hash(std::string(10, '\xFF')), 5 * 255 % 211);
    CRecordTable small(7, KEY_BY_VOLUME);
    EXPECT_EQ(small.Hash("A"), 65 % 7);
}

TEST_F(RecordTable, NamesThatShareABucketAreToldApart) {
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    ASSERT_EQ(table.Hash("IXG1.JPG"), table.Hash("IYG1.JPG"));
    table.InsertRecord("/p", "IXG1.JPG", made_record("IXG1.JPG", 100));
    table.InsertRecord("/p", "IYG1.JPG", made_record("IYG1.JPG", 200));
    ThumbnailRecord *x = table.FindRecord("/p", "IXG1.JPG", kRecordTime);
    ThumbnailRecord *y = table.FindRecord("/p", "IYG1.JPG", kRecordTime);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->m_dataOffset, 100u);
    EXPECT_EQ(y->m_dataOffset, 200u);
    EXPECT_EQ(x->m_fullPath, "/p/IXG1.JPG");
    EXPECT_EQ(table.FindRecord("/p", "ixg1.jpg", kRecordTime), nullptr);
    CTableLink *folder = table.GetCurrent();
    EXPECT_TRUE(folder->Contains("IYG1.JPG"));
    EXPECT_FALSE(folder->Contains("iyg1.jpg"));
    folder->Remove("IYG1.JPG");
    EXPECT_FALSE(folder->Contains("IYG1.JPG"));
    EXPECT_TRUE(folder->Contains("IXG1.JPG"));
}

TEST_F(RecordTable, FoldersOnMountedVolumesAreKeyedByTheVolume) {
    mounts.push_back({"/media/u/HOLIDAY", "vfat", "HOLIDAY", true, "/dev/sdb1", "1234-ABCD"});
    mounts.push_back({"/media/u/one", "ext4", "", true, "/dev/sdc1", "uuid-one"});
    mounts.push_back({"/media/u/two", "ext4", "", true, "/dev/sdd1", "uuid-two"});
    mounts.push_back({"/mnt/bare", "ext4", "", false, "/dev/sde1", ""});
    struct Case {
        const char *folder;
        const char *key;
    };
    const Case cases[] = {
        {"/media/u/HOLIDAY/PHOTOS", "||HOLIDAY||/PHOTOS"},
        {"/media/u/HOLIDAY", "||HOLIDAY||"},
        {"/media/u/one/PICS", "||uuid-one||/PICS"},
        {"/media/u/two/PICS", "||uuid-two||/PICS"},
        {"/mnt/bare/PICS", "||||/PICS"},
        {"/home/u/Photos", "/home/u/Photos"},
        {"/home/u/photos", "/home/u/photos"},
        {"", ""},
    };
    for (const Case &c : cases) {
        CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
        EXPECT_EQ(table.FolderKey(c.folder), c.key) << c.folder;
        table.Select(c.folder);
        EXPECT_EQ(table.GetCurrent()->GetKey(), c.key);
    }
    // The same disc in another place keeps its key, so its thumbnails are found again.
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    table.InsertRecord("/media/u/HOLIDAY/PHOTOS", "A.JPG", made_record("A.JPG", 8));
    mounts[1].root = "/media/u/HOLIDAY1";
    ASSERT_NE(table.FindRecord("/media/u/HOLIDAY1/PHOTOS", "A.JPG", kRecordTime), nullptr);
}

TEST_F(RecordTable, ALookupWithAnotherTimeMarksTheRecordStaleAndANewerOneIsFound) {
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    table.InsertRecord("/p", "A.JPG", made_record("A.JPG", 8));
    EXPECT_EQ(table.FindRecord("/p", "A.JPG", kRecordTime + 1), nullptr);
    CTableLink *folder = table.GetCurrent();
    ThumbnailRecord *old = folder->FindByName("A.JPG");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_flags, RECORD_STALE);
    ThumbnailRecord *newer = made_record("A.JPG", 500);
    newer->m_lastWriteTime = FileTimeFromUnix(1262347201, 0);
    table.InsertRecord("/p", "A.JPG", newer);
    EXPECT_EQ(table.FindRecord("/p", "A.JPG", kRecordTime + 1), newer);
}

TEST_F(RecordTable, SavingAfterALoadWithoutLookupsRewritesEveryBlockInChainOrder) {
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    // Folders that share a bucket, names that share one, and a name twice.
    const char *folders[] = {"/a/x", "/a/y", "/b", "/a/x1", "/c/d/e"};
    std::uint32_t offset = 8;
    for (const char *folder : folders)
        for (const char *name : {"IXG1.JPG", "IYG1.JPG", "Z.PNG", "IXG1.JPG"})
            table.InsertRecord(folder, name, made_record(name, offset += 100));
    const std::vector<std::string> before = chains(table);
    const std::string first = saved(table);

    auto bytes = std::make_shared<const std::string>(first);
    CRecordTable loaded(RECORD_BUCKETS, KEY_BY_VOLUME);
    ASSERT_TRUE(loaded.Load(bytes, 9));
    for (int bucket = 0; bucket < RECORD_BUCKETS; ++bucket)
        for (CTableLink *f = loaded.GetFirstFolder(bucket); f; f = f->GetNext())
            EXPECT_FALSE(f->IsLoaded());
    const std::string second = saved(loaded);
    EXPECT_EQ(second, first);
    EXPECT_EQ(chains(loaded), before);
    EXPECT_EQ(before.size(), 20u);

    // A lookup reads its folder's one bucket; the others are read for the save.
    CRecordTable looked(RECORD_BUCKETS, KEY_BY_VOLUME);
    ASSERT_TRUE(looked.Load(bytes, 9));
    ASSERT_NE(looked.FindRecord("/a/x", "Z.PNG", kRecordTime), nullptr);
    EXPECT_EQ(saved(looked), first);
    EXPECT_EQ(chains(looked), before);
}

TEST_F(RecordTable, AFolderWhoseBlockCannotBeReadIsLeftOutOfTheSave) {
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    table.InsertRecord("/good", "A.JPG", made_record("A.JPG", 8));
    table.InsertRecord("/bad", "B.JPG", made_record("B.JPG", 108));
    table.InsertRecord("/bad", "Z.PNG", made_record("Z.PNG", 208));
    ASSERT_LT(table.Hash("B.JPG"), table.Hash("Z.PNG"));
    std::string bytes = saved(table);
    // Spoil the bad folder's later record: its name grows past 1,023 characters. The offsets
    // behind it move with it. B.JPG, in an earlier bucket, reads well, but the block does not.
    CRecordTable probe(RECORD_BUCKETS, KEY_BY_VOLUME);
    ASSERT_TRUE(probe.Load(std::make_shared<const std::string>(bytes), 9));
    probe.Select("/good");
    const std::uint32_t good_block = probe.GetCurrent()->GetBlockOffset();
    probe.Select("/bad");
    const std::uint32_t bad_block = probe.GetCurrent()->GetBlockOffset();
    const std::size_t name = bytes.find("Z.PNG", bad_block);
    ASSERT_NE(name, std::string::npos);
    std::uint32_t directory = 0;
    ASSERT_TRUE(IndexReader(std::make_shared<const std::string>(bytes), 9).ReadU32(directory));
    bytes.insert(name, std::string(1024, 'Z'));
    PutU32(bytes, 9, directory + 1024);
    auto shift = [&](const char *key, std::uint32_t block) {
        const std::size_t at = bytes.find(key, name + 1024) + std::strlen(key) + 1;
        PutU32(bytes, at, block > name ? block + 1024 : block);
    };
    shift("/good", good_block);
    shift("/bad", bad_block);

    CRecordTable loaded(RECORD_BUCKETS, KEY_BY_VOLUME);
    ASSERT_TRUE(loaded.Load(std::make_shared<const std::string>(bytes), 9));
    EXPECT_EQ(loaded.FindRecord("/bad", "B.JPG", kRecordTime), nullptr);
    EXPECT_FALSE(loaded.GetCurrent()->IsLoaded());
    ASSERT_NE(loaded.FindRecord("/good", "A.JPG", kRecordTime), nullptr);
    const std::string rewritten = saved(loaded);
    CRecordTable again(RECORD_BUCKETS, KEY_BY_VOLUME);
    ASSERT_TRUE(again.Load(std::make_shared<const std::string>(rewritten), 9));
    again.LoadAllFolders();
    EXPECT_EQ(chains(again), std::vector<std::string>{"/good|A.JPG|8"});
}

// An index holding one folder "/p" with one record "A.JPG".
std::string one_folder_index() {
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    table.InsertRecord("/p", "A.JPG", made_record("A.JPG", 8));
    std::string out("XIMI\x00\x00\x00\x00\x00", 9);
    table.Save(out);
    return out;
}

struct HostileIndex {
    const char *what;
    std::string bytes;
};

std::vector<HostileIndex> hostile_indexes() {
    const std::string good = one_folder_index();
    const std::uint32_t directory = [&] {
        IndexReader in(std::make_shared<const std::string>(good), 9);
        std::uint32_t value = 0;
        in.ReadU32(value);
        return value;
    }();
    std::vector<HostileIndex> cases;
    std::string header(good.substr(0, 9));
    // A directory whose key runs 1,024 bytes without an end.
    std::string long_key = header;
    AppendU32(long_key, 13);
    long_key += std::string(RECORD_BUCKETS, '\0');
    long_key.push_back('.');
    long_key += std::string(1024, 'K');
    long_key.push_back('\0');
    PutU32(long_key, 9, 13 + RECORD_BUCKETS);
    cases.push_back({"key of 1,024 bytes", long_key});
    std::string past = good;
    PutU32(past, 9, std::uint32_t(good.size() + 1));
    cases.push_back({"directory offset past the end", past});
    std::string at_end = good;
    PutU32(at_end, 9, std::uint32_t(good.size()));
    cases.push_back({"directory offset at the end", at_end});
    std::string inside = good;
    PutU32(inside, 9, 4);
    cases.push_back({"directory offset inside the header", inside});
    const std::size_t block_word = good.find(std::string("/p\0", 3), directory) + 3;
    std::string block_in_header = good;
    PutU32(block_in_header, block_word, 9);
    cases.push_back({"block offset inside the header", block_in_header});
    std::string block_past = good;
    PutU32(block_past, block_word, directory);
    cases.push_back({"block offset at the directory", block_past});
    cases.push_back({"directory cut short", good.substr(0, good.size() - 1)});
    cases.push_back({"no directory offset", good.substr(0, 11)});
    return cases;
}

TEST_F(RecordTable, HostileDirectoriesFailTheLoad) {
    // The cases are built right: the good index loads.
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    ASSERT_TRUE(table.Load(std::make_shared<const std::string>(one_folder_index()), 9));
    for (const HostileIndex &c : hostile_indexes())
        EXPECT_FALSE(table.Load(std::make_shared<const std::string>(c.bytes), 9)) << c.what;
}

TEST_F(RecordTable, HostileIndexFilesMakeTheDatabaseReadOnlyAndTheNextAdditionReplacesThem) {
    testing_support::TempFolder folder{"thumbdb"};
    const std::string saved_data = theBrowserApp().m_thumbDataPath;
    const std::string saved_index = theBrowserApp().m_thumbIndexPath;
    theBrowserApp().m_thumbDataPath = folder.file("p.ctf");
    theBrowserApp().m_thumbIndexPath = folder.file("p.cxf");
    const std::string photo = folder.file("a.jpg");
    ASSERT_TRUE(write_file_whole(photo, "bytes"));
    KitBitmap bitmap;
    ASSERT_GE(ImagingKit::CreateBitmap(bitmap, 8, 8, 24), 1);
    for (const HostileIndex &c : hostile_indexes()) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_file_whole(folder.file("p.ctf"), std::string("TDMI\0\2\0\0", 8)));
        ASSERT_TRUE(write_file_whole(folder.file("p.cxf"), c.bytes));
        CThumbnailDB db;
        EXPECT_FALSE(db.Open(false));
        EXPECT_TRUE(db.IsReadOnly());
        EXPECT_EQ(db.AddThumbnail(photo, nullptr, nullptr, 24, &bitmap, nullptr, nullptr, nullptr,
                                  nullptr),
                  8u);
        db.Close();
        std::string index;
        ASSERT_TRUE(read_file_whole(folder.file("p.cxf"), index));
        EXPECT_NE(index, c.bytes);
        EXPECT_EQ(index[8], 0);
    }
    theBrowserApp().m_thumbDataPath = saved_data;
    theBrowserApp().m_thumbIndexPath = saved_index;
}

TEST_F(RecordTable, StringsStopAt1023Characters) {
    // Each case: that many 's', then an ending zero or none.
    struct Case {
        std::size_t letters;
        bool ended;
        bool reads;
    };
    const Case cases[] = {
        {1023, true, true}, {1024, true, false}, {1024, false, false},
        {5, false, false},  {0, true, true},     {0, false, false},
    };
    for (const Case &c : cases) {
        std::string bytes(c.letters, 's');
        if (c.ended) bytes.push_back('\0');
        IndexReader in(std::make_shared<const std::string>(bytes));
        std::string text = "before";
        EXPECT_EQ(ThumbnailRecord::ReadString(in, text), c.reads) << bytes.size();
        EXPECT_EQ(text.size(), c.reads ? bytes.size() - 1 : 6u);
        EXPECT_EQ(in.Position(), c.reads ? bytes.size() : 0u);
    }
}

} // namespace
