// The thumbnail view's drags and drops over a folder of a fixed drive in the folder tree: the
// catalog a drag writes, its picture, the refresh after a move, files dropped onto the view as
// a desktop drops them, and files pasted into a folder.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/frame/file_clipboard_commands.h"
#include "browser/items/dib_image.h"
#include "browser/items/resource_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/gui_hand_over.h"
#include "browser/render/kit_bitmap.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/drag_image.h"
#include "browser/transfer/drop_effects.h"
#include "browser/transfer/target_info.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_kinds.h"
#include "browser/views/view_refresh_timers.h"

#include "platform/base/registry.h"
#include "platform/gui/dropped_files.h"
#include "platform/gui/packed_dib.h"
#include "platform/shell/file_clipboard.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/trash.h"
#include "testing/temp_folder.h"
#include "tree_fixture.h"
#include "view_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A file that can't be opened gives an empty string, so comparing
// with some text also proves that the file exists.
std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A view whose modal drag the test plays.
class ScriptedView : public CBrowserAppView {
public:
    using CBrowserAppView::CBrowserAppView;
    // Plays the place where the drag ends: it sees the drag and answers the effect. A test must
    // set it before a drag runs, because calling an empty std::function throws.
    std::function<std::uint32_t(QDrag &)> target;
    int runs = 0;
    // The effects offered by the latest drag; a drag that never ran leaves it at 0.
    std::uint32_t allowed = 0;
    // Takes the place of the modal drag loop, so no mouse is needed and the answer comes at once.
    // The drag is deleted through the event loop, so the caller can still touch it after this
    // returns.
    std::uint32_t ExecDrag(DragControllerOLE &, QDrag &drag, std::uint32_t effects) override {
        ++runs;
        allowed = effects;
        const std::uint32_t answer = target(drag);
        drag.deleteLater();
        return answer;
    }
};

// Builds the data a file manager would offer. The paths are bytes in the file system's encoding,
// so they are decoded before they become URLs.
std::unique_ptr<QMimeData> uri_list(const std::vector<std::string> &paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const std::string &path : paths)
        urls << QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
    data->setUrls(urls);
    return data;
}

// Drops the data on the view's centre as the window system delivers a drop: enter, move,
// drop, with the one action the source allows. Whether the view took it.
bool drop_on(QWidget &view, const QMimeData &data, Qt::DropAction action,
             Qt::KeyboardModifiers keys = Qt::NoModifier) {
    const QPointF centre(view.width() / 2.0, view.height() / 2.0);
    QDragEnterEvent enter(centre.toPoint(), action, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(&view, &enter);
    // A refused enter ends the drop early, as no further events would follow. False can therefore
    // mean refused at the enter or not accepted at the drop; callers tell the two apart by looking
    // at the files.
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(centre.toPoint(), action, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(&view, &move);
    QDropEvent drop(centre, action, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(&view, &drop);
    return drop.isAccepted();
}

class ViewDrag : public TreeTest {
protected:
    testing_support::TempFolder registry{"drag-registry"}, cache{"drag-cache"};
    // Read when the fixture is constructed, before SetUp points the registry elsewhere, so
    // TearDown can put the old folder back.
    std::string savedRegistry = platform_registry_folder();
    std::uint32_t savedFlags = 0;
    std::function<void(int, const CBrowserSettings &)> savedBuild;
    std::shared_ptr<CBrowserAppDoc> doc = std::make_shared<CBrowserAppDoc>();
    std::unique_ptr<ScriptedView> view;
    CTreeCtlData *folder = nullptr;

    void SetUp() override {
        TreeTest::SetUp();
        RegisterFolderTreeKinds();
        for (const char *made : {"fixed/dest/sub", "fixed/src"})
            fs::create_directories(home() + "/" + made);
        // The folder "fixed" appears as a drive of its own beside the root. Both src and dest lie
        // on it, so a drop between them stays within one drive.
        SetMountTable([this] {
            return std::vector<MountEntry>{{"/", "ext4", "", false},
                                           {home() + "/fixed", "ext4", "", false}};
        });
        // The registry is redirected before the two settings are written, so they land in the
        // temporary folder and not in the user's own.
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
        ASSERT_TRUE(InitSystemImageLists());
        // The application object outlives a single test, so the default types are loaded just when
        // an earlier test has not done so.
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        savedFlags = theBrowserApp().m_enumFlags;
        theBrowserApp().m_enumFlags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
        savedBuild = BrowserApplicationHooks().buildThumbnails;
        // No thumbnails are built unless a test puts the saved builder back. Items therefore stay
        // unbuilt, and the placeholder can be tested without a race against a thread.
        BrowserApplicationHooks().buildThumbnails = [](int, const CBrowserSettings &) {};
        // Each file holds its own name as its text, so a test can later tell whether it was
        // replaced.
        for (const char *name : {"a.jpg", "b.jpg"})
            std::ofstream(dest(name)) << name;
        // Gives the folder the drop key that the catalog tests look for. The file lies in dest,
        // yet the view does not list it, as the names checked below show.
        std::ofstream(dest("tsDir.ini")) << "[Drop]\nKey=<PHOTO>\n";
        for (const char *name : {"one.jpg", "two.jpg"})
            std::ofstream(src(name)) << "new " << name;
        // Walks down the tree one level at a time. If a step finds nothing, open passes the null
        // on and the check below stops the set-up.
        folder = open(open(open(insert_root(), "Computer"), "fixed"), "dest");
        ASSERT_TRUE(dynamic_cast<CPhysicalLocalCtlItem *>(folder));
        folder->Expand();
        // Drops refresh the view, which it does once the browser's start folder was shown.
        BrowserViewTest::ShowInitialFolder();
        view = std::make_unique<ScriptedView>(doc);
        view->resize(4 * 104 + 30, 400);
        view->show();
        view->OnInitialUpdate();
        view->ChangeFolder(folder);
        ASSERT_EQ(view->GetCurrentFolderPath(), dest(""));
        ASSERT_EQ(names(), (std::vector<std::string>{"a.jpg", "b.jpg", "sub"}));
    }
    void TearDown() override {
        // The view goes first, while the document, the hooks and the icon lists it was shown with
        // are still there. The thread is stopped before the hooks and flags are put back.
        view.reset();
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
        BrowserApplicationHooks().buildThumbnails = savedBuild;
        theBrowserApp().m_enumFlags = savedFlags;
        FreeSystemImageLists();
        platform_set_registry_folder(savedRegistry);
        TreeTest::TearDown();
    }
    CTreeCtlData *open(CTreeCtlData *parent, const char *text) {
        if (!parent) return nullptr;
        // Children are made by expanding, so the parent is opened before its children are
        // searched.
        parent->Expand();
        const QString name = QString::fromLatin1(text);
        for (CTreeCtlData *child = parent->GetFirstChild(); child; child = child->GetNextSibling())
            if (child->GetName() == name || child->GetName().startsWith(name + " ")) return child;
        return nullptr;
    }
    std::string dest(const std::string &name) const {
        // An empty name gives the folder itself without a slash at the end, the form that
        // GetCurrentFolderPath returns.
        return home() + "/fixed/dest" + (name.empty() ? "" : "/" + name);
    }
    std::string src(const std::string &name) const { return home() + "/fixed/src/" + name; }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (int i = 0; i < view->GetItems().GetCount(); ++i)
            found.push_back(view->GetItems().GetAt(i)->GetFileName());
        // Sorted here, so comparisons do not depend on the order in which the view shows its
        // items.
        std::sort(found.begin(), found.end());
        return found;
    }
    int position(const std::string &name) const {
        int found = -1;
        // Answers -1 for a name the view does not show; tests use this to see whether the view has
        // read the folder again.
        return view->GetItems().FindByName(name, found) ? found : -1;
    }
    // Replaces the selection, adding the names in the order given. Each name must be shown by the
    // view, because a missing one would pass -1 on as its position.
    void select(const std::vector<std::string> &selected) {
        view->GetSelection().Clear();
        for (const std::string &name : selected)
            view->SelectItem(position(name), SELECT_ADD, false);
    }
    // The catalog of the next drag, which the target answers with the effect.
    QByteArray drag_catalog(std::uint32_t effect) {
        QByteArray catalog;
        // The target refers to this call's own variables, so it is good for this one drag; a later
        // RunDrag needs a target set anew. The drag source flag is checked inside it because it
        // holds only while the drag runs.
        view->target = [&](QDrag &drag) {
            catalog = drag.mimeData()->data(CBrowserApp::GetClipboardFormat());
            EXPECT_TRUE(view->IsDragSource());
            return effect;
        };
        view->RunDrag();
        return catalog;
    }
};

} // namespace

TEST_F(ViewDrag, TheCatalogNamesTheLastItemWithTheDropKeyOfASingleOne) {
    select({"a.jpg"});
    // With a single item the key follows the path directly, with nothing between. With two items
    // selected, further down, the catalog has the last one's path alone and no key.
    EXPECT_EQ(drag_catalog(DROPEFFECT_COPY).toStdString(), dest("a.jpg") + "<PHOTO>");
    EXPECT_EQ(view->allowed, DROPEFFECT_MOVE | DROPEFFECT_COPY | DROPEFFECT_LINK | 0x100u);
    EXPECT_FALSE(view->IsDragSource());
    EXPECT_EQ(view->GetDragItem(), nullptr);
    EXPECT_FALSE(view->GetRefreshTimers().IsReloadPending()) << "a copy does not reload";
    // A drag that took effect is a recent document of the desktop's.
    const std::string recent = read_file(home() + "/.local/share/recently-used.xbel");
    EXPECT_NE(
        recent.find(
            QUrl::fromLocalFile(QString::fromStdString(dest("a.jpg"))).toEncoded().toStdString()),
        std::string::npos)
        << recent;

    // The second drag differs in both the number of items and the effect: the copy before it left
    // no reload waiting, and the move sets one.
    select({"a.jpg", "b.jpg"});
    EXPECT_EQ(drag_catalog(DROPEFFECT_MOVE).toStdString(), dest("b.jpg"));
    EXPECT_TRUE(view->GetRefreshTimers().IsReloadPending()) << "a move reloads half a second on";

    // A folder the tree holds is dragged as a folder.
    select({"sub"});
    EXPECT_EQ(drag_catalog(DROPEFFECT_COPY).toStdString(), dest("sub") + "<PHOTO>");
    // Three calls of drag_catalog made three runs, so no drag was turned away or started twice.
    EXPECT_EQ(view->runs, 3);
}

TEST_F(ViewDrag, CutItemsAndFoldersMissingFromTheTreeAreNotDragged) {
    view->target = [](QDrag &) { return std::uint32_t(DROPEFFECT_COPY); };
    view->GetItems().GetAt(position("a.jpg"))->SetCutMarked();
    select({"a.jpg"});
    EXPECT_FALSE(view->CanDragSelection());
    // RunDrag must stop before it reaches the target. This is proved further down, where the run
    // count is still 0.
    view->RunDrag();
    select({"a.jpg", "b.jpg"});
    EXPECT_TRUE(view->CanDragSelection()) << "one item not cut is enough";

    // A folder made after the tree listed its parent: the view shows it, the tree does not.
    fs::create_directory(dest("late"));
    // Reads the folder again for the view alone, so the two now disagree about "late".
    view->RefreshView(0x11, false);
    ASSERT_GE(position("late"), 0);
    select({"b.jpg", "late"});
    EXPECT_TRUE(view->CanDragSelection());
    // CanDragSelection does not notice the folder without a tree node; StartDrag does, and then
    // drops the whole drag, b.jpg included. The checks below make sure that no drag item or source
    // flag is left behind.
    EXPECT_FALSE(view->StartDrag());
    EXPECT_EQ(view->runs, 0);
    EXPECT_EQ(view->GetDragItem(), nullptr);
    EXPECT_FALSE(view->IsDragSource());
}

TEST_F(ViewDrag, TheDragShowsTheThumbnailThePlaceholderOrNothing) {
    QImage shown;
    // Answers that nothing was dropped, so the same selection can be dragged again after its
    // picture changes.
    view->target = [&](QDrag &drag) {
        shown = drag.pixmap().toImage();
        return std::uint32_t(DROPEFFECT_NONE);
    };
    // Not built yet: the placeholder picture.
    CResourceImage placeholder(236);
    const std::unique_ptr<KitBitmap> expected = placeholder.LoadPicture();
    ASSERT_NE(expected, nullptr);
    select({"a.jpg"});
    view->RunDrag();
    // Just the size is compared with the placeholder's, so this check does not prove equal pixels.
    EXPECT_EQ(shown.size(), expected->image.size());

    // Built: its own picture, as the bitmap passed through a packed bitmap shows it.
    auto *item = dynamic_cast<CDIBImage *>(view->GetItems().GetAt(position("a.jpg")));
    ASSERT_NE(item, nullptr);
    ThumbnailPicture picture;
    picture.bitmap = std::make_unique<KitBitmap>();
    picture.bitmap->image = QImage(30, 20, QImage::Format_RGB32);
    picture.bitmap->image.fill(qRgb(200, 30, 40));
    // The picture is smaller than the 96 by 72 it was made for. The drag must show it at its own
    // 30 by 20, not stretched to the cell.
    picture.madeFor = QSize(96, 72);
    item->Adopt(std::move(picture));
    view->RunDrag();
    ASSERT_EQ(shown.size(), QSize(30, 20));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(200, 30, 40));
    EXPECT_EQ(shown.pixel(29, 19), qRgb(200, 30, 40));

    // A view with no placeholder: an unbuilt item drags without a picture, the drag runs.
    ScriptedView bare(std::make_shared<CBrowserAppDoc>());
    int runs = 0;
    bare.target = [&](QDrag &drag) {
        ++runs;
        EXPECT_TRUE(drag.pixmap().isNull());
        return std::uint32_t(DROPEFFECT_COPY);
    };
    bare.ChangeFolder(folder);
    // The position is looked up in the fixture's view and used in this one. That works because
    // both show the same folder with the same items.
    bare.GetSelection().Select(position("b.jpg"), SELECT_REPLACE);
    EXPECT_TRUE(bare.StartDrag());
    EXPECT_EQ(runs, 1);
}

TEST(DragImage, ThePixelsBeginPastTheMasksAndTheColourTable) {
    struct Case {
        int bits;
        std::uint32_t compression, used;
        std::size_t offset;
    };
    // The offset is the header of 40, plus 12 for the masks when the compression is 3, plus 4 for
    // each colour. An 8-bit bitmap naming no count has 256 colours, so 40 + 1024 = 1064; 32 bits
    // with masks and 2 colours give 40 + 12 + 8 = 60. Above 8 bits, a count of 0 means no table.
    const Case cases[] = {
        {8, 0, 0, 40 + 256 * 4}, {8, 0, 16, 40 + 16 * 4}, {4, 0, 0, 40 + 16 * 4},
        {1, 0, 0, 40 + 2 * 4},   {24, 0, 0, 40},          {24, 0, 3, 40 + 3 * 4},
        {16, 0, 0, 40},          {16, 3, 0, 52},          {32, 0, 0, 40},
        {32, 3, 0, 52},          {32, 3, 2, 52 + 2 * 4},  {64, 0, 0, 40},
    };
    for (const Case &c : cases) {
        unsigned char header[40] = {};
        // The fields are little-endian and the values here fit in one byte, so writing the lowest
        // byte of each is enough; the rest stays zero.
        header[0] = 40;
        header[14] = std::uint8_t(c.bits);
        header[16] = std::uint8_t(c.compression);
        header[32] = std::uint8_t(c.used);
        EXPECT_EQ(PackedDibPixelOffset(header), c.offset)
            << c.bits << " bits, compression " << c.compression << ", " << c.used << " used";
    }
}

TEST(DragImage, AnEightBitBitmapKeepsItsColoursAndABrokenBlockGivesNone) {
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    // The odd pixel sits in the last column of the last row. Rows of 5 bytes are padded to 8, so a
    // wrong row length or row order would move it.
    image.setPixel(4, 2, qRgb(250, 0, 0));
    const QImage shown = DragPictureOfDib(export_packed_dib(image, 8)).toImage();
    ASSERT_EQ(shown.size(), QSize(5, 3));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(shown.pixel(4, 2), qRgb(250, 0, 0));

    // The rows cut short.
    const MemHandle whole = export_packed_dib(image, 24);
    ASSERT_NE(whole, 0u);
    const std::size_t size = mem_size(whole);
    // At 24 bits a row of 5 pixels takes 15 bytes, padded to 16. Without the last 4 bytes the
    // final row is incomplete, and the block must be refused rather than read past its end.
    const MemHandle cut = mem_alloc(kMemMoveable, size - 4);
    std::memcpy(mem_lock(cut), mem_lock_for_reading(whole), size - 4);
    mem_unlock(cut);
    mem_unlock(whole);
    mem_free(whole);
    EXPECT_TRUE(DragPictureOfDib(cut).isNull());
    // A table that passes the block's end.
    const MemHandle head = mem_alloc(kMemMoveable | kMemZeroInit, 40);
    auto *bytes = static_cast<unsigned char *>(mem_lock(head));
    bytes[0] = 40;
    // One pixel by one, at 8 bits and with no colour count. That calls for 256 colours, so the
    // pixels would begin at 1064 in a block of 40 bytes.
    bytes[4] = bytes[8] = 1;
    bytes[14] = 8;
    mem_unlock(head);
    EXPECT_TRUE(DragPictureOfDib(head).isNull());
}

TEST_F(ViewDrag, FilesDroppedOnTheViewAreCopiedOrMovedInAndShown) {
    const auto copied = uri_list({src("one.jpg"), src("two.jpg")});
    EXPECT_TRUE(drop_on(*view, *copied, Qt::CopyAction));
    EXPECT_EQ(read_file(dest("one.jpg")), "new one.jpg");
    EXPECT_EQ(read_file(dest("two.jpg")), "new two.jpg");
    // The sources must survive a copy; the move further down takes the same two files and checks
    // the opposite.
    EXPECT_TRUE(fs::exists(src("one.jpg")));
    EXPECT_EQ(names(), (std::vector<std::string>{"a.jpg", "b.jpg", "one.jpg", "sub", "two.jpg"}));
    EXPECT_EQ(HeldTargetInfo(), nullptr) << "the drop lets the target go";

    // Clears the taken names first, so the move brings the files in under their own names and not
    // under new ones.
    fs::remove(dest("one.jpg"));
    fs::remove(dest("two.jpg"));
    // The view moves the files itself and leaves the source nothing to delete: it answers
    // that nothing was dropped for the source to finish.
    EXPECT_FALSE(drop_on(*view, *copied, Qt::MoveAction, Qt::ShiftModifier));
    EXPECT_EQ(read_file(dest("two.jpg")), "new two.jpg");
    EXPECT_FALSE(fs::exists(src("one.jpg")));
    EXPECT_FALSE(fs::exists(src("two.jpg")));
    EXPECT_GE(position("one.jpg"), 0);

    // Data that carries no files answers false, and nothing is read again.
    std::ofstream(dest("unseen.jpg")) << "x";
    QMimeData text;
    text.setText(QStringLiteral("words"));
    EXPECT_FALSE(view->OnDragEnter(&text, 0));
    EXPECT_FALSE(view->OnDrop(&text, DROPEFFECT_COPY));
    EXPECT_EQ(position("unseen.jpg"), -1);
    EXPECT_EQ(HeldTargetInfo(), nullptr) << "a failed drop lets the target go";

    // Leaving the view lets the target go.
    const auto more = uri_list({dest("a.jpg")});
    // No key is held, so the effect is the default one, and within a drive that is a move. The
    // enter also takes hold of the target, which the leave below has to release.
    EXPECT_EQ(view->OnDragEnter(more.get(), 0), DROPEFFECT_MOVE) << "within one drive";
    EXPECT_NE(HeldTargetInfo(), nullptr);
    view->OnDragLeave();
    EXPECT_EQ(HeldTargetInfo(), nullptr);

    // Refused, yet the source says it did something: the view reads the folder again.
    QMimeData performed;
    // Carries the effect the source reports and no files, so the drop is refused just as the text
    // was. The reported effect alone makes the difference.
    WriteEffectData(performed, FORMAT_PERFORMED_EFFECT, DROPEFFECT_MOVE);
    EXPECT_FALSE(view->OnDrop(&performed, DROPEFFECT_COPY));
    EXPECT_GE(position("unseen.jpg"), 0);
}

TEST_F(ViewDrag, PastedFilesFollowTheFramesCutOrCopyAndNeverReplaceAFile) {
    CBrowserWindow frame;
    // The application keeps a plain pointer to this local frame, so it is set back to null at the
    // end, before the frame goes out of scope.
    theBrowserApp().m_browserWindow = &frame;
    // After Cut: moved, the view read again, the copy mode put back.
    frame.m_bPasteCopies = 0;
    frame.m_bPasteCopiesSaved = 1;
    view->DropFiles(MakeDroppedFilesBlock({src("one.jpg")}, QPoint()), dest(""));
    EXPECT_EQ(read_file(dest("one.jpg")), "new one.jpg");
    EXPECT_FALSE(fs::exists(src("one.jpg")));
    EXPECT_GE(position("one.jpg"), 0);
    EXPECT_EQ(frame.m_bPasteCopies, 1);

    // After Copy, onto a taken name: the copy gets a new name, the old file stays.
    std::ofstream(src("a.jpg")) << "the other a";
    // The mode is 1 from the restore before, so this paste copies. The saved value is now 0, which
    // again makes the restore visible afterwards.
    frame.m_bPasteCopiesSaved = 0;
    view->DropFiles(MakeDroppedFilesBlock({src("a.jpg"), src("two.jpg")}, QPoint()), dest(""));
    EXPECT_EQ(read_file(dest("a.jpg")), "a.jpg");
    EXPECT_EQ(read_file(src("a.jpg")), "the other a");
    EXPECT_EQ(read_file(dest("two.jpg")), "new two.jpg");
    EXPECT_TRUE(fs::exists(src("two.jpg")));
    // The new name is not fixed by the test, so the copy is found by its contents. Exactly one may
    // exist, and the view must show it.
    std::vector<std::string> others;
    for (const auto &entry : fs::directory_iterator(dest("")))
        if (entry.is_regular_file() && read_file(entry.path().string()) == "the other a")
            others.push_back(entry.path().filename().string());
    ASSERT_EQ(others.size(), 1u);
    EXPECT_NE(others[0], "a.jpg");
    EXPECT_GE(position(others[0]), 0);
    EXPECT_EQ(frame.m_bPasteCopies, 0);

    // An empty block: nothing happens, the mode stays.
    frame.m_bPasteCopies = 1;
    view->DropFiles(MakeDroppedFilesBlock({}, QPoint()), dest(""));
    EXPECT_EQ(frame.m_bPasteCopies, 1);
    theBrowserApp().m_browserWindow = nullptr;
}

// The frame's Paste goes through the view's drop: copies (under new names when taken), or moves
// after Cut, a folder among them, and every file shown.
TEST_F(ViewDrag, PastedClipboardFilesGoThroughTheViewsDrop) {
    CBrowserWindow frame;
    theBrowserApp().m_browserWindow = &frame;
    // A name of 204 characters has to arrive whole, neither cut nor changed on its way through the
    // dropped files block.
    const std::string longName = std::string(200, 'n') + ".txt";
    std::ofstream(src(longName)) << "long";
    fs::create_directories(src("moved/inner"));
    // The mode and its saved value are both 1, so the mode is still copy for the second paste of
    // the same files.
    frame.m_bPasteCopies = frame.m_bPasteCopiesSaved = 1;
    ClipboardFiles copied;
    copied.paths = {src("one.jpg"), src(longName)};
    ASSERT_TRUE(PasteFiles(*view, copied));
    EXPECT_EQ(read_file(dest(longName)), "long");
    EXPECT_EQ(read_file(dest("one.jpg")), "new one.jpg");
    EXPECT_TRUE(fs::exists(src("one.jpg")));
    EXPECT_GE(position(longName), 0);
    EXPECT_GE(position("one.jpg"), 0);

    // The same files again: the copies get new names, nothing is replaced.
    ASSERT_TRUE(PasteFiles(*view, copied));
    // Counts copies by contents, whatever they are called: the first paste's one.jpg and the
    // second's newly named file make 2.
    int ones = 0;
    for (const auto &entry : fs::directory_iterator(dest("")))
        if (entry.is_regular_file() && read_file(entry.path().string()) == "new one.jpg") {
            ++ones;
            EXPECT_GE(position(entry.path().filename().string()), 0);
        }
    EXPECT_EQ(ones, 2);

    // Switches to moving for this paste. The folder must move together with what is below it, so
    // both the missing source and the inner folder are checked.
    frame.m_bPasteCopies = 0;
    ClipboardFiles moved;
    moved.paths = {src("two.jpg"), src("moved")};
    ASSERT_TRUE(PasteFiles(*view, moved));
    EXPECT_FALSE(fs::exists(src("two.jpg")));
    EXPECT_FALSE(fs::exists(src("moved")));
    EXPECT_TRUE(fs::is_directory(dest("moved/inner")));
    EXPECT_GE(position("two.jpg"), 0);
    EXPECT_GE(position("moved"), 0);

    const std::vector<std::string> before = names();
    // A paste without files reports false and leaves the shown items as they were.
    EXPECT_FALSE(PasteFiles(*view, ClipboardFiles{}));
    EXPECT_EQ(names(), before);
    theBrowserApp().m_browserWindow = nullptr;
}

// What the trash view shows is deleted for good, its description too, after the question; the
// view reads the trash again 5 seconds later.
TEST_F(ViewDrag, DeletingInTheTrashViewRemovesEntriesForGoodAndRefreshesLater) {
    ASSERT_TRUE(MoveToTrash(src("one.jpg")));
    ASSERT_TRUE(MoveToTrash(src("two.jpg")));
    const std::string trash = home() + "/.local/share/Trash";
    // A trashed file is kept as a pair: the data under files and a description under info.
    // Deleting for good has to remove both, so both are checked later.
    ASSERT_TRUE(fs::exists(trash + "/info/one.jpg.trashinfo"));
    // The tree is walked from a newly inserted root after the files were trashed, to reach the
    // node that shows them.
    CTreeCtlData *trash_node = open(insert_root(), "Trash");
    ASSERT_TRUE(dynamic_cast<CRecycleTreeCtlItem *>(trash_node));
    view->ChangeFolder(trash_node);
    ASSERT_TRUE(view->IsRecycleBinFolder());
    ASSERT_EQ(view->GetItems().GetCount(), 2);
    // This variable hides the fixture's position(), so the lookup goes to the items directly.
    int position = -1;
    ASSERT_TRUE(view->GetItems().FindByName("one.jpg", position));
    view->GetSelection().Select(position, SELECT_REPLACE);
    AnsweringMonitor monitor;
    // Refusing first shows that the question comes before anything is deleted. The selection
    // outlives the refusal, so the second call deletes the same entry.
    monitor.answer = false;
    view->DeleteSelection(false, monitor);
    EXPECT_TRUE(fs::exists(trash + "/files/one.jpg")) << "refused at the question";

    monitor.answer = true;
    view->DeleteSelection(false, monitor);
    EXPECT_FALSE(monitor.toTrash) << "asked as a deletion for good";
    EXPECT_FALSE(fs::exists(trash + "/files/one.jpg"));
    EXPECT_FALSE(fs::exists(trash + "/info/one.jpg.trashinfo"));
    // The entry that was not selected keeps both its halves, so the deletion did not empty the
    // whole trash.
    EXPECT_TRUE(fs::exists(trash + "/files/two.jpg"));
    EXPECT_TRUE(fs::exists(trash + "/info/two.jpg.trashinfo"));
    EXPECT_TRUE(monitor.errors.empty());
    ASSERT_TRUE(view->GetRefreshTimers().IsReloadPending());
    EXPECT_EQ(view->GetItems().GetCount(), 2) << "not read again at once";
    // Waiting runs the event loop, which the reload timer needs in order to fire. The 3 seconds on
    // top are a margin for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->GetItems().GetCount() == 1; },
                                ViewRefreshTimers::TRASH_RELOAD_MS + 3000));
}

// As a user sees it: two pictures dropped from a file manager appear as their thumbnails,
// built by the real builder, each new cell's centre in its picture's colour.
TEST_F(ViewDrag, TwoPicturesDroppedOnTheViewShowAsTheirThumbnails) {
    // Undoes the empty builder from SetUp. The builder, the hand-over and the target document are
    // all ready before the drop, because the drop is what starts the building.
    BrowserApplicationHooks().buildThumbnails = savedBuild;
    BuildThread::Install();
    ASSERT_TRUE(PrepareGuiHandOver());
    BuildThread::SetBuildTarget(doc);
    const std::vector<std::pair<std::string, QRgb>> pictures = {{"red.jpg", qRgb(220, 30, 30)},
                                                                {"teal.jpg", qRgb(20, 160, 150)}};
    std::vector<std::string> paths;
    for (const auto &[name, colour] : pictures) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(colour);
        // JPEG does not keep colours exactly even at quality 95, which is why the comparison at
        // the end allows a difference.
        ASSERT_TRUE(picture.save(QString::fromStdString(src(name)), "JPEG", 95));
        paths.push_back(src(name));
    }
    const auto data = uri_list(paths);
    ASSERT_TRUE(drop_on(*view, *data, Qt::CopyAction));
    // Being listed is not enough: each item must also have its picture for the 96 by 72 cell, or
    // the grab might show a placeholder.
    auto built = [&] {
        for (const auto &[name, colour] : pictures) {
            const int at = position(name);
            if (at < 0 || !view->GetItems().GetAt(at)->HasPictureFor(96, 72)) return false;
        }
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    // Events are processed while waiting, since the pictures are handed over to the GUI thread.
    // The loop ends as soon as both are there and gives up after 20 seconds.
    while (!built() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The thread is stopped before the result is checked, so nothing changes the items while the
    // view is painted.
    theBrowserApp().StopBuildThread();
    ASSERT_TRUE(built());
    view->invalidate();
    QCoreApplication::processEvents();
    const QImage shot = view->grab().toImage();
    if (const char *keep = std::getenv("TESSARY_GRAB_DIR"))
        shot.save(QString::fromLocal8Bit(keep) + QStringLiteral("/view_drop.png"));
    for (const auto &[name, want] : pictures) {
        // The centre of the thumbnail is taken because the picture need not fill its cell to the
        // edges.
        const QRgb got = shot.pixel(view->GetGrid().GetThumbnailRect(position(name)).center());
        // Adds up the differences of the three channels. For red, wanted as 220, 30, 30, a pixel
        // of 215, 35, 33 gives 5 + 5 + 3 = 13 and passes; the limit is far below the distance
        // between the two test colours.
        EXPECT_LT(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                      std::abs(qBlue(got) - qBlue(want)),
                  40)
            << name;
    }
}
