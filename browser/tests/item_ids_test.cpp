/*
 * Checks the id-list helpers against a real folder tree and against fake shell folders. The
 * fixture builds a temporary home, and real paths go through the desktop folder to give the lists
 * that the helpers' results are compared with. The desktop folder and the mount table are
 * process-wide state, so setup and teardown both reset them, and a test that installs a fake has
 * to put null back before it parses real files. The later tests cover the limits of
 * caller-supplied buffers, where a result that does not fit counts as a failure.
 */
#include "browser/tree/item_ids.h"

#include "platform/base/code_page.h"
#include "platform/shell/fake_shell_folder.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/special_folders.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// A home of its own with T/ holding a.jpg, a:b.jpg, café.jpg and the link b.jpg.lnk; the root
// file system is the one drive.
class ItemIds : public ::testing::Test {
protected:
    void SetUp() override {
        SetMountTable([] { return std::vector<MountEntry>{{"/", "ext4", "", false}}; });
        SetShellDesktopFolder(nullptr);
        // In this code page é is the single byte E9, while the file created below has the UTF-8
        // bytes C3 A9 in its name. The accented cases depend on that difference.
        set_ansi_code_page(CP_WESTERN);
        std::filesystem::create_directories(path("T"));
        for (const char *name : {"a.jpg", "a:b.jpg", "caf\xC3\xA9.jpg"})
            std::ofstream(path("T/") + name) << "x";
        ::symlink("a.jpg", path("T/b.jpg.lnk").c_str());
    }
    void TearDown() override {
        SetMountTable({});
        SetShellDesktopFolder(nullptr);
    }

    std::string home() const { return folder_.path().string(); }
    std::string path(const std::string &relative) const { return home() + "/" + relative; }

    // Uses EXPECT because gtest's ASSERT macros return void and cannot stand in a function that
    // returns a value. A failed parse is therefore reported, and the test goes on with whatever
    // the list holds.
    ItemIdList from_desktop(const std::string &absolute) {
        ItemIdList id;
        EXPECT_EQ(ShellDesktopFolder()->ParseDisplayName(QString::fromStdString(absolute), id),
                  S_OK);
        return id;
    }

    // Must stay declared before home_, whose initializer reads its path. Members are destroyed in
    // reverse order, so home_ goes while the folder object still exists.
    testing_support::TempFolder folder_{"tessary-item-ids"};
    testing_support::ScopedHome home_{folder_.path().string()};
};

} // namespace

TEST_F(ItemIds, SizesCopiesAndJoins) {
    EXPECT_EQ(GetItemIdListSize(nullptr), 0u);
    const ItemIdList terminator;
    EXPECT_EQ(GetItemIdListSize(&terminator), 2u);
    const ItemIdList a = ItemIdList::Single(ItemKind::Folder, "T");
    const ItemIdList b = ItemIdList::Single(ItemKind::File, "a.jpg");
    const ItemIdListPtr copied = ConcatItemIdLists(nullptr, &b);
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, b);
    const ItemIdListPtr joined = ConcatItemIdLists(&a, &b);
    // Both lists end in a two-byte terminator and the joined one keeps a single terminator, hence
    // the 2 taken off.
    EXPECT_EQ(GetItemIdListSize(joined.get()), a.size() + b.size() - 2);
    EXPECT_EQ(joined->depth(), 2u);
    EXPECT_EQ(GetNextItemId(*joined), b);
    EXPECT_EQ(*ConcatItemIdLists(&a, nullptr), a);
    // A copy of the first id alone: its count and two zero bytes.
    const ItemIdListPtr first = CopyItemId(nullptr, joined.get());
    ASSERT_TRUE(first);
    // The count is stored low byte first and includes its own two bytes, so the offset cb is where
    // the first id ends and the copy's terminator begins.
    const std::size_t cb = std::size_t(joined->data()[0]) | std::size_t(joined->data()[1]) << 8;
    ASSERT_EQ(first->size(), cb + 2);
    EXPECT_EQ(first->data()[cb], 0);
    EXPECT_EQ(first->data()[cb + 1], 0);
    EXPECT_EQ(*first, a);
    EXPECT_EQ(CopyItemId(nullptr, nullptr), nullptr);
    std::pmr::monotonic_buffer_resource pool;
    EXPECT_EQ(*CopyItemId(&pool, &b), b);
}

TEST_F(ItemIds, ParsingPaths) {
    auto fake = std::make_shared<FakeShellFolder>();
    SetShellDesktopFolder(fake);
    // A null folder gives null and does not fall back to the desktop folder. The fake is installed
    // there only to record calls, and it must see none.
    EXPECT_EQ(ParsePathToItemIdList(nullptr, path("T/a.jpg")), nullptr);
    EXPECT_TRUE(fake->calls.empty());
    SetShellDesktopFolder(nullptr);

    const ItemIdListPtr picture = PathToItemIdList(path("T/a.jpg"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, from_desktop(path("T/a.jpg")));
    EXPECT_EQ(PathToItemIdList(path("T/missing.jpg")), nullptr);
    const ItemIdListPtr colon = PathToItemIdList(path("T/a:b.jpg"));
    ASSERT_TRUE(colon);
    EXPECT_EQ(colon->last().name(), "a:b.jpg");
    // A name of the code page reaches its UTF-8 file.
    const ItemIdListPtr accented = PathToItemIdList(path("T/caf\xE9.jpg"));
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->last().name(), "caf\xC3\xA9.jpg");
    // Junk before a drive letter goes; the drive itself does not exist here.
    auto drives = std::make_shared<FakeShellFolder>();
    // The fake knows the item by its bare path, so the parse below succeeds only once "xyz" has
    // been cut off. The recorded call shows the exact text that reached the folder.
    drives->items.push_back({"C:\\Pictures", SFGAO_FOLDER, {}, nullptr});
    EXPECT_TRUE(ParsePathToItemIdList(drives.get(), "xyzC:\\Pictures"));
    EXPECT_EQ(drives->calls.back(), "ParseDisplayName C:\\Pictures");
    EXPECT_EQ(ParsePathToItemIdList(drives.get(), std::string(3000, 'p')), nullptr);
}

TEST_F(ItemIds, DisplayNamesInTheCodePage) {
    std::shared_ptr<ShellFolder> folder;
    ASSERT_EQ(ShellDesktopFolder()->BindToObject(from_desktop(path("T")), folder), S_OK);
    ItemIdList picture, link, accented;
    ASSERT_EQ(folder->ParseDisplayName("a.jpg", picture), S_OK);
    ASSERT_EQ(folder->ParseDisplayName("b.jpg.lnk", link), S_OK);
    ASSERT_EQ(folder->ParseDisplayName(QStringLiteral("caf\u00e9.jpg"), accented), S_OK);
    char name[SHELL_NAME_CHARS];
    ASSERT_TRUE(GetShellItemDisplayName(folder.get(), picture, SHGDN_FORPARSING, name));
    EXPECT_EQ(name, path("T/a.jpg"));
    // Both flags drop the .lnk ending of a link but keep the .jpg of a plain file, so b.jpg.lnk
    // reads as b.jpg.
    for (std::uint32_t flags : {SHGDN_NORMAL, SHGDN_INFOLDER}) {
        ASSERT_TRUE(GetShellItemDisplayName(folder.get(), picture, flags, name));
        EXPECT_STREQ(name, "a.jpg");
        ASSERT_TRUE(GetShellItemDisplayName(folder.get(), link, flags, name));
        EXPECT_STREQ(name, "b.jpg");
    }
    ASSERT_TRUE(GetShellItemDisplayName(folder.get(), accented, SHGDN_NORMAL, name));
    EXPECT_STREQ(name, "caf\xE9.jpg");
    // Absolute again through the parsing name.
    const ItemIdListPtr absolute = GetAbsoluteItemIdList(folder.get(), picture);
    ASSERT_TRUE(absolute);
    EXPECT_EQ(*absolute, from_desktop(path("T/a.jpg")));

    FakeShellFolder fake;
    fake.items.push_back({"a.jpg", 0, {}, nullptr});
    // S_FALSE is not an error code in COM terms, yet the helper must take it as "no name" and
    // leave the caller's buffer as it was.
    fake.displayNameAnswer = S_FALSE;
    std::strcpy(name, "unchanged");
    EXPECT_FALSE(GetShellItemDisplayName(&fake, fake.IdOf("a.jpg"), SHGDN_NORMAL, name));
    EXPECT_STREQ(name, "unchanged");
    // A name longer than the buffer is no name.
    fake.displayNameAnswer = S_OK;
    fake.items[0].parsingName = QString(300, 'n');
    EXPECT_FALSE(GetShellItemDisplayName(&fake, fake.IdOf("a.jpg"), SHGDN_FORPARSING, name));
    EXPECT_STREQ(name, "unchanged");
}

TEST_F(ItemIds, SpecialFolderParsingNames) {
    std::filesystem::create_directories(path("Desktop"));
    char name[SHELL_NAME_CHARS] = "unchanged";
    EXPECT_EQ(GetSpecialFolderParsingName(name, CSIDL_PRINTERS), E_FAIL);
    EXPECT_STREQ(name, "unchanged");
    ASSERT_EQ(GetSpecialFolderParsingName(name, CSIDL_DESKTOPDIRECTORY), S_OK);
    EXPECT_EQ(name, path("Desktop"));
    ASSERT_EQ(GetSpecialFolderParsingName(name, CSIDL_DRIVES), S_OK);
    EXPECT_STREQ(name, COMPUTER_PARSING_NAME);
}

TEST(AnsiAndWide, ConvertWhatFits) {
    char16_t wide[10];
    EXPECT_EQ(AnsiToWide(wide, "abc", 10), 3);
    EXPECT_EQ(std::u16string(wide), u"abc");
    // Three characters do not fit in two cells. The result is then 0 and an empty string, not a
    // shortened one; on success the count leaves out the terminator, as the 3 above shows.
    EXPECT_EQ(AnsiToWide(wide, "abc", 2), 0);
    EXPECT_EQ(wide[0], 0);
    char ansi[10];
    EXPECT_EQ(WideToAnsi(ansi, u"caf\u00e9", 10), 4);
    EXPECT_STREQ(ansi, "caf\xE9");
    EXPECT_EQ(WideToAnsi(ansi, u"abcdef", 3), 0);
    EXPECT_STREQ(ansi, "");
}
