/*
 * Exercises the item classes on small bitmaps and real files: how a picture is sized, painted and
 * paged, how file facts are read, and how names, flags and link targets are answered. The drawing
 * test puts a bitmap into a picture, draws it through a context bound to a memory surface,
 * flushes, and then reads single pixels back. The file tests create their files with POSIX calls
 * in a QTemporaryDir, which removes them when the test ends. Several tests ask the same question
 * before and after a change, so the order of their lines matters.
 */
#include "browser/items/dib_image.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/render/kit_bitmap.h"
#include "test_item.h"

#include "platform/base/system_colours.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {

KitBitmap Filled(int width, int height, QRgb colour, int perspective = KIT_UPRIGHT) {
    KitBitmap b;
    b.image = QImage(width, height, QImage::Format_RGB32);
    b.image.fill(colour);
    b.view_perspective = perspective;
    return b;
}

// A picture whose bitmap the test puts in, as the item classes do.
class TestPicture : public CDIBImage {
public:
    // Stores a copy, so the caller may go on using its own bitmap; a record put in earlier is
    // freed by the assignment.
    void Put(const KitBitmap &bitmap) { m_bitmap = std::make_unique<KitBitmap>(bitmap); }
};

} // namespace

TEST(KitBitmap, TheFourTurnedPerspectivesSwapWidthAndHeight) {
    for (int perspective = 1; perspective <= 8; ++perspective) {
        const KitBitmap b = Filled(100, 300, qRgb(1, 2, 3), perspective);
        // These four perspectives lie on their side: 100 x 300 stored is shown as 300 x 100. The
        // other four only mirror or turn by half, which keeps the sides.
        const bool turned =
            perspective == 4 || perspective == 5 || perspective == 7 || perspective == 8;
        EXPECT_EQ(b.ShownWidth(), turned ? 300 : 100) << perspective;
        EXPECT_EQ(b.ShownHeight(), turned ? 100 : 300) << perspective;
        TestPicture picture;
        picture.Put(b);
        EXPECT_EQ(picture.GetSize(), QSize(b.ShownWidth(), b.ShownHeight()));
    }
    TestPicture empty;
    // Without a bitmap record the size is empty and the answer is 0, so callers need no check of
    // their own first.
    EXPECT_EQ(empty.GetSize(), QSize(0, 0));
    EXPECT_EQ(empty.KitOperation111(), 0);
}

TEST(DibImage, DrawsCentredInTheCellAndWidePicturesFromTheLeft) {
    DrawContext context;
    const auto surface = create_color_bitmap(200, 100);
    surface->image().fill(qRgb(0, 0, 0));
    context.selectBitmap(surface);
    // A system colour keeps red in its low byte while QRgb keeps blue there, so the channels are
    // taken out one at a time.
    const QRgb window =
        qRgb(GetRValue(GetSysColor(COLOR_WINDOW)), GetGValue(GetSysColor(COLOR_WINDOW)),
             GetBValue(GetSysColor(COLOR_WINDOW)));
    // If the window colour were the picture's red, the edge checks below could not tell picture
    // from background.
    ASSERT_NE(window, qRgb(255, 0, 0));

    TestPicture picture;
    picture.Put(Filled(100, 50, qRgb(255, 0, 0)));
    // Centring gives (120 - 100) / 2 = 10 and (60 - 50) / 2 = 5, so the picture covers x 10 to 109
    // and y 5 to 54. The checks take its two far corners and the pixels just outside them.
    picture.Draw(context, QRect(0, 0, 120, 60), QPoint(0, 0));
    context.flush();
    // This is a reference to the surface's own image, so the later draws are seen through it too.
    const QImage &pixels = surface->image();
    EXPECT_EQ(pixels.pixel(10, 5), qRgb(255, 0, 0));
    EXPECT_EQ(pixels.pixel(109, 54), qRgb(255, 0, 0));
    EXPECT_EQ(pixels.pixel(9, 5), window);
    EXPECT_EQ(pixels.pixel(110, 54), window);
    EXPECT_EQ(pixels.pixel(10, 4), window);
    EXPECT_EQ(pixels.pixel(120, 60), window); // the fill reaches one past the cell
    EXPECT_EQ(pixels.pixel(121, 61), qRgb(0, 0, 0));

    TestPicture wide;
    wide.Put(Filled(150, 20, qRgb(0, 0, 255)));
    // Centring a width of 150 in 120 would start at -15 and lose the left edge; the picture starts
    // at 0 instead. Its height still fits and is centred: (60 - 20) / 2 = 20, so rows 20 to 39.
    wide.Draw(context, QRect(0, 0, 120, 60), QPoint(0, 0));
    context.flush();
    EXPECT_EQ(pixels.pixel(0, 20), qRgb(0, 0, 255));
    EXPECT_EQ(pixels.pixel(149, 39), qRgb(0, 0, 255)); // runs past the cell
    EXPECT_EQ(pixels.pixel(0, 19), window);

    // A turned picture is drawn as shown: 20 x 10 stored, 10 x 20 shown.
    TestPicture turned;
    KitBitmap b = Filled(20, 10, qRgb(0, 255, 0), KIT_TURNED_LEFT);
    b.image.setPixel(0, 0, qRgb(9, 9, 9)); // stored top left: shown bottom left
    turned.Put(b);
    // The cell is 30 x 30, so the shown 10 x 20 lands on x 10 to 19 and y 5 to 24. Had the stored
    // 20 x 10 been centred, it would start at x 5 and cover (20, 5), which is checked to be
    // background.
    turned.Draw(context, QRect(0, 0, 30, 30), QPoint(0, 0));
    context.flush();
    EXPECT_EQ(pixels.pixel(10, 5), qRgb(0, 255, 0));
    EXPECT_EQ(pixels.pixel(10, 24), qRgb(9, 9, 9));
    EXPECT_EQ(pixels.pixel(20, 5), window);
}

TEST(DibImage, PagesListAppendSelectAndCount) {
    TestPicture picture;
    EXPECT_EQ(picture.GetPageCount(), 0);
    EXPECT_EQ(picture.GetPageList(), nullptr);
    EXPECT_FALSE(picture.SelectPage(0)); // no list

    // The first append makes the list, which was null until now.
    ASSERT_TRUE(picture.AppendPage(Filled(4, 4, qRgb(1, 0, 0))));
    ASSERT_NE(picture.GetPageList(), nullptr);
    ASSERT_TRUE(picture.AppendPage(Filled(6, 6, qRgb(2, 0, 0))));
    EXPECT_EQ(picture.GetPageCount(), 2);
    EXPECT_EQ(picture.GetPageList()->items[0].image.width(), 4); // first append went to 0

    // Selecting a page needs both the list and a bitmap record to receive the page. An empty
    // record, as put in next, is enough.
    EXPECT_FALSE(picture.SelectPage(0)); // a list but no bitmap record
    picture.Put(KitBitmap());
    ASSERT_TRUE(picture.SelectPage(1));
    EXPECT_EQ(picture.GetSize(), QSize(6, 6));
    // Valid indexes run from 0 to the count less one. A refused index leaves the selected page as
    // it was.
    EXPECT_FALSE(picture.SelectPage(2)); // the count itself
    EXPECT_FALSE(picture.SelectPage(-1));
    EXPECT_EQ(picture.GetSize(), QSize(6, 6)); // still on its page
    EXPECT_TRUE(picture.SelectPage(0));
    EXPECT_EQ(picture.GetSize(), QSize(4, 4));

    // Freeing drops the page list and the bitmap record together, so the picture answers like a
    // new one.
    picture.Free();
    EXPECT_EQ(picture.GetPageList(), nullptr);
    EXPECT_EQ(picture.GetBitmap(), nullptr);
    EXPECT_EQ(picture.GetPageCount(), 0);
}

TEST(ImageFileData, AMissingFileAnswersNothingAndIsAskedForAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("later.jpg").toStdString();
    LinkImageData data(path);
    EXPECT_EQ(data.GetFileSize(), 0u);
    EXPECT_EQ(data.GetLastWriteTime(), 0u);
    EXPECT_EQ(data.GetCreationTime(), 0u);
    // The failed questions above must not be remembered as an answer, or the file written below
    // would never be noticed.
    EXPECT_FALSE(data.IsLoaded());

    // The file appears: the next question finds it.
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "12345", 5), 5);
    ::close(fd);
    EXPECT_EQ(data.GetFileSize(), 5u);
    EXPECT_TRUE(data.IsLoaded());
    // The time is counted as in a Windows FILETIME, in 100-nanosecond steps from 1601, so the
    // start of 1970 is already this large.
    EXPECT_GT(data.GetLastWriteTime(), 116444736000000000u); // after 1970
    EXPECT_FALSE(data.IsReadOnly());
    EXPECT_FALSE(data.IsHidden());
    EXPECT_TRUE(data.GetShortName().empty());
}

TEST(ImageFileData, SizesPastFourGigabytesAreKeptWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("big.avi").toStdString();
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // This is 5 x 2^30 bytes. Cut to 32 bits it would read as 1073741824, so the check fails if
    // the size passes through a 32-bit value anywhere.
    ASSERT_EQ(::ftruncate(fd, 5368709120), 0); // sparse: takes no room
    ::close(fd);
    LinkImageData data(path);
    EXPECT_EQ(data.GetFileSize(), 5368709120u);
}

TEST(ImageFileData, HiddenAndReadOnlyComeFromTheNameAndTheMode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(".locked").toStdString();
    // The mode has no write bit, yet this open may still write, because the mode of a newly
    // created file governs later opens only.
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0444);
    ASSERT_GE(fd, 0);
    ::close(fd);
    LinkImageData data(path);
    EXPECT_TRUE(data.IsHidden());
    EXPECT_TRUE(data.IsReadOnly());
}

TEST(LinkImageData, AnswersTheTargetForPathFolderAndExtension) {
    LinkImageData data("/pics/b.jpg");
    EXPECT_EQ(data.GetPath(), "/pics/b.jpg");
    // Folder and extension are not split off here: all three questions get the whole target path.
    EXPECT_EQ(data.GetFolder(), "/pics/b.jpg");
    EXPECT_EQ(data.GetExtension(), "/pics/b.jpg");
    EXPECT_EQ(data.GetFileSize(), 0u); // the target is not there
    EXPECT_EQ(data.GetLastWriteTime(), 0u);
    EXPECT_FALSE(data.IsLoaded());
}

TEST(VtImage, ArchivesAreNotBrowsableFolders) {
    // The cases show that the extension is compared without regard to case, that a dot in a
    // folder's name does not make it an archive, and that an item not marked as a folder is not
    // browsable whatever its name.
    struct Case {
        const char *path;
        bool folder, browsable;
    } cases[] = {
        {"/d/archive.zip", true, false}, {"/d/setup.CAB", true, false}, {"/d/photos", true, true},
        {"/d/photos.2005", true, true},  {"/d/photos", false, false},
    };
    for (const Case &c : cases) {
        TestItem item(c.path);
        item.SetFolder(c.folder);
        // The class-qualified calls bypass virtual dispatch, so each class's own answer is tested
        // whatever the item's type overrides.
        EXPECT_EQ(item.CVTImage::IsBrowsableFolder(), c.browsable) << c.path;
        EXPECT_FALSE(item.CImageFileData::IsBrowsableFolder());
    }
}

TEST(VtImage, FlagsAreBitsZeroAndThree) {
    TestItem item("/d/x.png");
    EXPECT_EQ(item.GetFlags(), 0u);
    item.SetHidden(true);
    item.SetFolder(true);
    // Hidden is bit 3 (8) and folder is bit 0 (1), together 9. Clearing one must leave the other,
    // as the 8 below shows.
    EXPECT_EQ(item.GetFlags(), 9u);
    EXPECT_TRUE(item.CVTImage::IsHidden());
    item.SetFolder(false);
    EXPECT_EQ(item.GetFlags(), 8u);
    item.SetHidden(false);
    EXPECT_EQ(item.GetFlags(), 0u);
}

TEST(VtImage, ShortcutsAreLabelledWithoutLnkOnlyWithTargetData) {
    TestItem shortcut("/d/Report.LNK");
    EXPECT_EQ(shortcut.ResolveShortcutTarget(), "Report.LNK");
    shortcut.SetLinkTarget("/d/Report.doc");
    EXPECT_EQ(shortcut.ResolveShortcutTarget(), "Report");

    // Only an ending is cut off: ".lnk" in the middle of a name stays, even with target data
    // present.
    TestItem plain("/d/notes.lnk.txt");
    plain.SetLinkTarget("/d/notes.lnk.txt");
    EXPECT_EQ(plain.ResolveShortcutTarget(), "notes.lnk.txt");
}

TEST(VtImage, LinkTargetDataIsMadeOnlyWhenAskedToResolve) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string target = dir.filePath("b.jpg").toStdString();
    const std::string link = dir.filePath("b.jpg.lnk").toStdString();
    const int fd = ::open(target.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // A symbolic link whose name ends in .lnk plays the shortcut, so resolving it means following
    // the link.
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    TestItem item(link);
    // Asked with false, the item makes no target data and falls back to its own path.
    EXPECT_EQ(item.GetLinkTargetData(false), link);
    EXPECT_FALSE(item.HasLinkTarget());
    EXPECT_EQ(item.GetLinkTargetData(true), target);
    ASSERT_TRUE(item.HasLinkTarget());
    EXPECT_EQ(item.GetLinkTargetData(false), target); // kept

    // A shortcut whose target is gone describes itself.
    ASSERT_EQ(::unlink(target.c_str()), 0);
    // A new item is needed, since the first one has kept its target data. The link itself still
    // exists; just the file it leads to is gone.
    TestItem broken(link);
    EXPECT_EQ(broken.GetLinkTargetData(true), link);
}

TEST(VtImage, PathsNamesAndPagesComeFromTheNameObject) {
    TestItem item("/d/sub/page.html");
    EXPECT_EQ(item.GetPath(), "/d/sub/page.html");
    EXPECT_EQ(item.GetFolder(), "/d/sub");
    EXPECT_EQ(item.GetExtension(), "html");
    EXPECT_EQ(item.GetFileName(), "page.html");
    // The page number makes no difference for a single file: each page lies at the item's own
    // path.
    EXPECT_EQ(item.GetPagePath(0), item.GetPagePath(5));
    EXPECT_EQ(item.GetPagePath(5), "/d/sub/page.html");
    item.SetTag(7);
    EXPECT_EQ(item.GetTag(), 7u);
    item.SetPath("/e/other.gif");
    EXPECT_EQ(item.GetFileName(), "other.gif");
    EXPECT_EQ(item.GetFolder(), "/e");
}
