// The drag storage's share: catalog and cursor streams, which cursor texts load a cursor, and
// the drop key of a catalog.
#include "platform/gui/drag_storage.h"

#include "platform/base/program_folder.h"
#include "platform/gui/cursors.h"
#include "testing/cursor_file.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// A file the test puts into the program folder for as long as it lives.
class ProgramFolderFile {
public:
    // The process id in the name keeps test processes that run at the same time from overwriting
    // or removing each other's file.
    explicit ProgramFolderFile(const std::string &name)
        : path_(program_folder() + "/" + name + "." + std::to_string(::getpid()) + ".cur") {
        const QByteArray bytes = testing_support::cursor_file_bytes(Qt::blue);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test loads the path.
        std::ofstream(path_, std::ios::binary).write(bytes.constData(), bytes.size());
    }
    ~ProgramFolderFile() { std::filesystem::remove(path_); }
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// Each call has a storage and a share of its own, so no earlier text can make this one count as
// unchanged; a 0 here means that the text loaded no cursor.
int read_after_writing(const std::string &text) {
    DragStorage storage;
    CBrowserObjectShare share(&storage);
    share.WriteCursor(text);
    return share.ReadCursor();
}

TEST(DragShare, CatalogStreamReadsBackBySizeThenBytes) {
    DragStorage storage;
    CBrowserObjectShare share(&storage);
    std::uint32_t size = 99;
    EXPECT_FALSE(share.ReadCatalog(nullptr, &size)) << "no catalog stream yet";
    // The path has 8 bytes and the bracketed key 7, which makes 15 without a terminator.
    EXPECT_EQ(share.WriteCatalog("/p/a.jpg<PHOTO>", 15), 15u);
    // A null buffer asks for the size alone.
    ASSERT_TRUE(share.ReadCatalog(nullptr, &size));
    EXPECT_EQ(size, 15u);
    char buffer[8];
    // The size goes in as the room in the buffer and comes back as the bytes read. Eight bytes
    // hold just the path, with no terminator, so the string is built from the size.
    size = sizeof buffer;
    ASSERT_TRUE(share.ReadCatalog(buffer, &size));
    EXPECT_EQ(std::string(buffer, size), "/p/a.jpg");
    // An empty catalog is not the same as none: reading it succeeds with size 0, while the read
    // before the first write failed.
    EXPECT_EQ(share.WriteCatalog("", 0), 0u);
    ASSERT_TRUE(share.ReadCatalog(nullptr, &size));
    EXPECT_EQ(size, 0u);

    CBrowserObjectShare none(nullptr);
    EXPECT_FALSE(none.HasStorage());
    EXPECT_FALSE(none.ReadCatalog(nullptr, &size));
    EXPECT_EQ(none.WriteCatalog("x", 1), 0u);
    EXPECT_FALSE(none.WriteCursor("default"));
    EXPECT_EQ(none.ReadCursor(), 0);
}

TEST(DragShare, TheSameCursorTextGivesACursorOnce) {
    DragStorage storage;
    // Two shares over one storage play the two ends of a drag: what one writes, the other reads.
    CBrowserObjectShare target(&storage), source(&storage);
    target.WriteCursor("tessary::270");
    const int first = source.ReadCursor();
    EXPECT_NE(first, 0);
    ASSERT_TRUE(cursor_of_id(first));
    target.WriteCursor("tessary::270");
    EXPECT_EQ(source.ReadCursor(), 0) << "unchanged text";
    EXPECT_EQ(source.GetCursorText(), "tessary::270");
    target.WriteCursor("default");
    // A result of 0 stands both for unchanged text and for the standard cursors. The text is still
    // taken over in the second case, so GetCursorText tells the two apart.
    EXPECT_EQ(source.ReadCursor(), 0) << "the standard cursors";
    EXPECT_EQ(source.GetCursorText(), "default");
    source.WriteCursor("tessary::270");
    EXPECT_EQ(source.GetCursorText(), "") << "writing forgets what was read";
    // With the read text forgotten, the same text counts as new again, and it gives the id it gave
    // before.
    EXPECT_EQ(source.ReadCursor(), first);
}

TEST(DragShare, OnlyPackCursorsAndProgramFolderFilesLoad) {
    const ProgramFolderFile inside("drag_share_inside");
    EXPECT_NE(read_after_writing(inside.path()), 0);
    EXPECT_EQ(cursor_of_id(read_after_writing(inside.path()))->hotSpot(), QPoint(3, 5));

    testing_support::TempFolder outside_folder;
    const std::string outside = outside_folder.file("outside.cur");
    const QByteArray bytes = testing_support::cursor_file_bytes(Qt::blue);
    std::ofstream(outside, std::ios::binary).write(bytes.constData(), bytes.size());
    // The file loads when asked for directly, so the refusals below come from where it lies and
    // not from its content.
    ASSERT_NE(load_cursor_file(outside), 0) << "a good cursor file";
    const std::string link =
        program_folder() + "/drag_share_link." + std::to_string(::getpid()) + ".cur";
    // The link's own path is inside the program folder, but it resolves to the file outside.
    std::filesystem::create_symlink(outside, link);

    const std::string folder_name = std::filesystem::path(program_folder()).filename().string();
    const char *refused[] = {"::",           "tessary::", "::270",   "tessary::no such cursor",
                             "nowhere::270", "default",   "copy.cur"};
    for (const char *text : refused)
        EXPECT_EQ(read_after_writing(text), 0) << text;
    // The third path names the existing inside file by a detour: for a folder /opt/app it reads
    // /opt/app/../app/ and the file name. It is refused although it ends at a file that loads by
    // its plain path.
    const std::string paths[] = {
        outside,
        link,
        program_folder() + "/../" + folder_name + "/" +
            std::filesystem::path(inside.path()).filename().string(),
        program_folder() + "/no_such.cur",
    };
    for (const std::string &path : paths)
        EXPECT_EQ(read_after_writing(path), 0) << path;
    // This removes the link and leaves its target. A failed EXPECT does not return, so the loops
    // above cannot skip it.
    std::filesystem::remove(link);
}

TEST(DragShare, TheRunningStorageIsTheOneRegistered) {
    EXPECT_EQ(RunningDragStorage(), nullptr);
    DragStorage storage;
    SetRunningDragStorage(&storage);
    EXPECT_EQ(RunningDragStorage(), &storage);
    // The registration is a plain pointer to a local object, so it has to be taken back before the
    // storage goes out of scope.
    SetRunningDragStorage(nullptr);
    EXPECT_EQ(RunningDragStorage(), nullptr);
    EXPECT_STREQ(BROWSER_DRAG_MIME, "application/x-tessary-MEROCLIP");
}

TEST(DragShare, ACatalogNamesItsDropKey) {
    // The key runs from the first "<" to the next ">", or to the end where none follows; without a
    // "<" it is empty.
    const std::pair<const char *, const char *> cases[] = {
        {"/p/a.jpg<PHOTO>", "PHOTO"},
        {"/p/a.jpg", ""},
        {"", ""},
        {"x<open to the end", "open to the end"},
        {"<a><b>", "a"},
    };
    for (const auto &[catalog, key] : cases)
        EXPECT_EQ(CatalogDropKey(catalog), key) << catalog;
}

} // namespace
