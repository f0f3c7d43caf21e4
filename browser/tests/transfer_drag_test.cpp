// The drag side: the file list block, the descriptors and their contents, what the source does
// with the effects a target wrote back, and the cursor feedback over the page canvas.
#include "browser/document/browser_settings.h"
#include "browser/transfer/drag_source.h"
#include "browser/transfer/drop_containers.h"
#include "browser/transfer/drop_effects.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dropped_files.h"
#include "test_item.h"
#include "testing/temp_folder.h"
#include "transfer_files.h"
#include "util/mero_exception.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QIODevice>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

std::string folder_string(const testing_support::TempFolder &folder) {
    return folder.path().string();
}

// A controller whose drag is a function of the test: it plays the target on the drag's data.
class ScriptedController : public DragControllerOLE {
public:
    // The base class gets no window, because RunDrag below replaces the step that would start a
    // real toolkit drag. The tests hand in just the target function and leave the source null.
    explicit ScriptedController(std::function<std::uint32_t(QMimeData &)> target,
                                CBrowserDrag *source = nullptr)
        : DragControllerOLE(nullptr, source), target_(std::move(target)) {}
    // Plays the whole drag in one call. The target function gets the drag's own mime data, so
    // whatever effects it writes there can be read by DragSource once this returns, and its answer
    // becomes the effect of the drag.
    std::uint32_t RunDrag(QDrag &drag, std::uint32_t allowed) override {
        allowed_ = allowed;
        const std::uint32_t answer = target_(*drag.mimeData());
        // The deletion is deferred because the caller still holds the drag by reference. A QDrag
        // owns its mime data, so deleting it at once would also destroy the effects the target has
        // just written.
        drag.deleteLater();
        return answer;
    }
    std::uint32_t allowed_ = 0;

private:
    std::function<std::uint32_t(QMimeData &)> target_;
};

TEST(DragFileList, TwoPathsMakeTheBlockWithItsTwoEndingZeros) {
    FolderSystemWindowItem first("/a/bc"), second("/a/defg");
    const DragItems items{&first, &second};
    DataContainerHG block(items);
    // The names start after a 20-byte header. "/a/bc" takes 5 bytes and its zero, "/a/defg" takes
    // 7 and its zero, and two zeros close the list: 20 + 6 + 8 + 2 = 36.
    ASSERT_EQ(mem_size(block.Block()), std::size_t(20 + 6 + 8 + 2));
    // The pointer is used just between this lock and the unlock below, so all the byte checks have
    // to stay inside that pair.
    const auto *bytes = static_cast<const unsigned char *>(mem_lock_for_reading(block.Block()));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 20) << "pFiles";
    EXPECT_EQ(bytes[16], 0) << "fWide: 8-bit paths";
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes) + 20), "/a/bc");
    // The second name begins at 20 + 6 = 26 and its own zero sits at 33, which leaves bytes 34 and
    // 35 for the two ending zeros.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes) + 26), "/a/defg");
    EXPECT_EQ(bytes[34], 0);
    EXPECT_EQ(bytes[35], 0);
    mem_unlock(block.Block());
    EXPECT_EQ(block.Count(), 2);
    EXPECT_EQ(DragQueryFileCount(block.Block()), 2);

    try {
        // An empty selection has to throw in the constructor. If it does not, ADD_FAILURE records
        // the missing exception, since the catch block with its check would never run.
        DataContainerHG none{DragItems{}};
        ADD_FAILURE() << "no items made a block";
    } catch (const mero::MeroException &e) {
        EXPECT_STREQ(e.what(), "no items selected");
    }
}

// The name goes from file system bytes to a file URL and back. Both readers are checked, Qt's own
// URL list and DataContainerHD, and both must give the same bytes as the path that went in.
TEST(DragFileList, NamesOutsideAsciiSurviveTheUriList) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("ü.jpg");
    write_file(path, "x");
    TestItem item(path);
    FileSystemWindowItem dragged(&item);
    DragContainerOLE container({&dragged});
    BrowserDataSource data;
    container.Fill(data);
    ASSERT_EQ(data.urls().size(), 1);
    EXPECT_EQ(QFile::encodeName(data.urls()[0].toLocalFile()).toStdString(), path);
    DataContainerHD dropped(&data);
    EXPECT_EQ(dropped.GetFile(0), path);
}

TEST(DragDescriptors, EachKindOfItemGetsItsFlagsAndMedia) {
    testing_support::TempFolder folder;
    const std::string empty = folder.file("empty.txt"), plain = folder.file("plain.txt"),
                      huge = folder.file("huge.bin");
    write_file(empty, "");
    write_file(plain, "twelve bytes");
    write_file(huge, "");
    // The shift needs the wide type, as 4 << 30 does not fit an int. The result is 2^32 bytes,
    // which splits into a high word of 1 and a low word of 0.
    std::filesystem::resize_file(huge, std::uintmax_t(4) << 30); // sparse
    TestItem emptyItem(empty), plainItem(plain), hugeItem(huge);
    FolderSystemWindowItem dir(folder_string(folder));
    FileSystemWindowItem a(&emptyItem), b(&plainItem), c(&hugeItem);
    // Entries keep the order of the items, and the indexes below rely on it: 0 is the folder, 1
    // the empty file, 2 the twelve bytes and 3 the 4 GiB file.
    DescriptorBuilder builder({&dir, &a, &b, &c});
    const std::vector<DescriptorObject> &entries = builder.Entries();
    ASSERT_EQ(entries.size(), 4u);

    const FILEDESCRIPTOR &folderEntry = entries[0].descriptor;
    EXPECT_EQ(folderEntry.dwFileAttributes, 0x10u);
    // The whole flag word is compared instead of single bits, so a time or size flag added to
    // folders would fail here.
    EXPECT_EQ(folderEntry.dwFlags, std::uint32_t(FD_ATTRIBUTES)) << "no times, no size";
    EXPECT_EQ(entries[0].media, 10u);
    EXPECT_EQ(folderEntry.cFileName, folder.path().filename().string());

    // The size flag is missing for the empty file and for the 4 GiB file below, and both have a
    // low size word of 0. A reader of the descriptors can't take a missing flag to mean an empty
    // file.
    EXPECT_FALSE(entries[1].descriptor.dwFlags & FD_FILESIZE) << "empty file";
    EXPECT_EQ(entries[1].media, 15u);
    EXPECT_TRUE(entries[1].descriptor.dwFlags & FD_WRITESTIME);
    EXPECT_TRUE(entries[2].descriptor.dwFlags & FD_FILESIZE);
    EXPECT_EQ(entries[2].descriptor.nFileSizeLow, 12u);
    EXPECT_EQ(entries[2].descriptor.cFileName, "plain.txt");
    EXPECT_FALSE(entries[3].descriptor.dwFlags & FD_FILESIZE) << "4 GiB: the low word is 0";
    EXPECT_EQ(entries[3].descriptor.nFileSizeHigh, 1u);

    BrowserDataSource data;
    // From here on the data answers GetContents by entry index, with the same numbering as the
    // builder's entries.
    data.SetDescriptors(builder);
    ContentsMedium medium;
    EXPECT_FALSE(data.GetContents(0, TYMED_ISTORAGE, medium)) << "storages are not rendered";
    EXPECT_FALSE(data.GetContents(0, TYMED_ISTREAM, medium)) << "a folder gives no stream";
    ASSERT_TRUE(data.GetContents(0, TYMED_FILE, medium));
    EXPECT_EQ(medium.fileName, folder_string(folder));
    // Neither global memory nor a stream is given for the 4 GiB entry. Both media are tried
    // because each is rendered on request and could be limited separately.
    for (std::uint32_t tymed : {TYMED_HGLOBAL, TYMED_ISTREAM}) {
        ContentsMedium over;
        EXPECT_FALSE(data.GetContents(3, tymed, over)) << "over 4 GB, medium " << tymed;
    }
    ContentsMedium global, stream, none;
    // An empty file is a success with zero bytes, not a refusal. A target that treated an empty
    // block as a failure would lose such files.
    ASSERT_TRUE(data.GetContents(1, TYMED_HGLOBAL, global));
    EXPECT_TRUE(global.global.isEmpty()) << "the empty file's size comes from the file system";
    ASSERT_TRUE(data.GetContents(2, TYMED_ISTREAM, stream));
    ASSERT_TRUE(stream.stream);
    // Reading to the end without a seek gives the full text, so the stream is handed over open and
    // at its beginning.
    EXPECT_EQ(stream.stream->readAll(), "twelve bytes");
    EXPECT_FALSE(data.GetContents(4, TYMED_FILE, none)) << "beyond the entries";

    // The descriptors travel in their byte layout and read back the same.
    const QByteArray block = data.data(TransferMimeType(FORMAT_FILE_GROUP_DESCRIPTOR));
    // The block is a 4-byte count followed by one record of 332 bytes for each entry, here 4 + 4 *
    // 332 = 1332 bytes.
    ASSERT_EQ(block.size(), 4 + 4 * 332);
    std::optional<std::vector<FILEDESCRIPTOR>> read = DecodeFileGroupDescriptor(block);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 4u);
    EXPECT_EQ((*read)[2].cFileName, "plain.txt");
    EXPECT_EQ((*read)[3].nFileSizeHigh, 1u);
    EXPECT_EQ((*read)[1].ftLastWriteTime, entries[1].descriptor.ftLastWriteTime);
    // The cut block keeps the count of 4 but holds one record, 336 bytes in all. Decoding has to
    // compare the count with the length before it reads records, and answers with an empty
    // optional.
    EXPECT_FALSE(DecodeFileGroupDescriptor(block.left(4 + 332))) << "a count beyond the block";
    // Three bytes are too short even for the count itself.
    EXPECT_FALSE(DecodeFileGroupDescriptor(QByteArray(3, '\0')));
}

TEST(DragEffects, TheSourceDeletesOnlyWhatATargetLeftItToMove) {
    testing_support::TempFolder folder;
    const std::string a = folder.file("a.jpg"), b = folder.file("b.jpg");
    // The fields performed and logical are what the target writes into the data, with 0 for not
    // writing it at all. The answer is what the drag returns, and result is what DoDrag makes of
    // the three.
    struct Case {
        const char *what;
        std::uint32_t performed, logical, answer;
        std::uint32_t result;
        bool deleted;
    };
    // Files go when the target reports a performed move and the drag also answers move. In the
    // first row the logical effect makes the result a move, yet the files stay, because the target
    // has dealt with them. In the third row the copy answer keeps them although the result is
    // still a move.
    const Case cases[] = {
        {"our folder moved them itself", 0, DROPEFFECT_MOVE, DROPEFFECT_NONE, DROPEFFECT_MOVE,
         false},
        {"performed move with a move result", DROPEFFECT_MOVE, 0, DROPEFFECT_MOVE, DROPEFFECT_MOVE,
         true},
        {"performed move with a copy result", DROPEFFECT_MOVE, 0, DROPEFFECT_COPY, DROPEFFECT_MOVE,
         false},
        {"the canvas sets neither", 0, 0, DROPEFFECT_COPY, DROPEFFECT_COPY, false},
        {"the logical effect decides", 0, DROPEFFECT_LINK, DROPEFFECT_COPY, DROPEFFECT_LINK, false},
    };
    for (const Case &c : cases) {
        // Both files are written again in each round, since a row that deletes them would leave
        // nothing for the next row to check.
        write_file(a, "a");
        write_file(b, "b");
        TestItem itemA(a), itemB(b);
        FileSystemWindowItem first(&itemA), second(&itemB);
        DragContainerWE container({&first, &second});
        ScriptedController controller([&](QMimeData &data) {
            // A zero is left unwritten so that the source meets a missing format, as it would with
            // a target that knows nothing of these effects.
            if (c.performed) WriteEffectData(data, FORMAT_PERFORMED_EFFECT, c.performed);
            if (c.logical) SetLogicalPerformedEffectOf(&data, c.logical);
            return c.answer;
        });
        DragSource source(container, controller);
        // The mask carries one bit besides move, copy and link. The expected results are still
        // single plain effects.
        EXPECT_EQ(source.DoDrag(DROPEFFECT_MOVE | DROPEFFECT_COPY | DROPEFFECT_LINK | 0x100),
                  c.result)
            << c.what;
        EXPECT_EQ(std::filesystem::exists(a), !c.deleted) << c.what;
        EXPECT_EQ(std::filesystem::exists(b), !c.deleted) << c.what;
    }
}

TEST(DragStorageOfAViewDrag, LivesWithItsContainerAndCarriesTheCatalog) {
    FolderSystemWindowItem item("/p");
    EXPECT_EQ(CBrowserApp::GetDragStorage(), nullptr);
    {
        // Constructing the view's container publishes the drag storage and its destruction
        // withdraws it, so the inner block marks the exact life of the storage.
        DragContainerWE container({&item});
        ASSERT_NE(CBrowserApp::GetDragStorage(), nullptr);
        CBrowserObjectShare share(CBrowserApp::GetDragStorage());
        // The size starts at 1 so that the 0 checked below proves that ReadCatalog wrote it. The
        // null buffer asks for the size alone.
        std::uint32_t size = 1;
        ASSERT_TRUE(share.ReadCatalog(nullptr, &size)) << "made empty";
        EXPECT_EQ(size, 0u);
        // The length 15 counts the 8 characters of the path and the 7 of "<PHOTO>", without the
        // ending zero.
        share.WriteCatalog("/p/a.jpg<PHOTO>", 15);
        ScriptedController controller([](QMimeData &data) {
            // The catalog was written after the container was made and still reaches the target,
            // so the data must take it from the storage no earlier than the start of the drag.
            EXPECT_EQ(data.data(CBrowserApp::GetClipboardFormat()), "/p/a.jpg<PHOTO>");
            EXPECT_TRUE(data.hasUrls());
            return DROPEFFECT_COPY;
        });
        DragSource(container, controller).DoDrag(DROPEFFECT_COPY);
    }
    EXPECT_EQ(CBrowserApp::GetDragStorage(), nullptr);

    // A tree drag carries no storage.
    DragContainerOLE tree({&item});
    ScriptedController controller([](QMimeData &data) {
        EXPECT_FALSE(data.hasFormat(CBrowserApp::GetClipboardFormat()));
        return DROPEFFECT_NONE;
    });
    EXPECT_EQ(DragSource(tree, controller).DoDrag(DROPEFFECT_COPY), DROPEFFECT_NONE);
}

TEST(DragFeedback, TheCanvasCursorShowsUntilItSaysDefault) {
    // The canvas and the feedback share this storage. The canvas writes a cursor text into it, and
    // GiveFeedback looks at that text when the effect is the canvas one.
    DragStorage storage;
    CBrowserDrag feedback(&storage);
    QWidget window;
    // The drag is a child of the window, which deletes it, so the test does not.
    auto *drag = new QDrag(&window);
    feedback.SetDrag(drag);
    CBrowserObjectShare canvas(&storage);

    // False tells the caller to use the standard cursors, and true means that the feedback has set
    // its own.
    EXPECT_FALSE(feedback.GiveFeedback(DROPEFFECT_COPY)) << "ordinary targets: standard cursors";
    EXPECT_FALSE(feedback.ImageShown());
    canvas.WriteCursor("tessary::270");
    EXPECT_TRUE(feedback.GiveFeedback(DROPEFFECT_CANVAS));
    EXPECT_TRUE(feedback.ImageShown());
    const int cursor = feedback.CustomCursor();
    ASSERT_NE(cursor, 0);
    const QPixmap shown = drag->dragCursor(Qt::CopyAction);
    EXPECT_FALSE(shown.isNull());
    // Pixmaps are turned into images because images compare by their pixels.
    EXPECT_EQ(shown.toImage(), cursor_of_id(cursor)->pixmap().toImage());
    EXPECT_TRUE(feedback.GiveFeedback(DROPEFFECT_CANVAS)) << "the same text: the cursor stays";
    EXPECT_EQ(feedback.CustomCursor(), cursor);

    canvas.WriteCursor("default");
    EXPECT_FALSE(feedback.GiveFeedback(DROPEFFECT_CANVAS)) << "default: standard cursors";
    // A null pixmap hands the cursor back to the toolkit, so "default" has to clear the earlier
    // one and not just stop setting it.
    EXPECT_TRUE(drag->dragCursor(Qt::CopyAction).isNull());
    EXPECT_FALSE(feedback.GiveFeedback(DROPEFFECT_NONE));
    EXPECT_EQ(feedback.CustomCursor(), 0) << "leaving the canvas forgets the cursor";
}

TEST(DragFeedback, ARealDragEndsCleanlyWithNothingDropped) {
    testing_support::TempFolder folder;
    const std::string photo = folder.file("photo.jpg");
    write_file(photo, "p");
    QWidget window;
    window.show();
    TestItem item(photo);
    FileSystemWindowItem dragged(&item);
    {
        // The container comes first in this block because the feedback uses its storage. Leaving
        // the block ends both before the last check for a remaining drag storage.
        DragContainerWE container({&dragged});
        CBrowserDrag feedback(container.Storage());
        DragControllerOLE controller(&window, &feedback);
        // The offscreen platform ends a drag at once, with no target.
        EXPECT_EQ(DragSource(container, controller).DoDrag(DROPEFFECT_MOVE | DROPEFFECT_COPY),
                  DROPEFFECT_NONE);
        EXPECT_FALSE(feedback.ImageShown());
        EXPECT_EQ(feedback.CustomCursor(), 0);
    }
    EXPECT_EQ(DragTreeFolder(folder.path().string(), DROPEFFECT_COPY, &window), DROPEFFECT_NONE);
    // A move was among the offered effects, but without a target the photo has to stay where it
    // is.
    EXPECT_TRUE(std::filesystem::exists(photo));
    EXPECT_EQ(CBrowserApp::GetDragStorage(), nullptr);
    QApplication::processEvents(); // the toolkit disposes of its drags
}

} // namespace
