// The thumbnail view's tooltips as the folder's description shapes them, and the page
// animation of a multi-page thumbnail under the mouse.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/dib_image.h"
#include "browser/items/vt_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/kit_bitmap.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/caption_name.h"
#include "browser/thumbview/tooltip_text.h"
#include "browser/tree/system_icons.h"
#include "browser/views/edit_name.h"

#include "platform/base/registry.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ItemToolTipText, TheFoldersViewNameAndCaseShapeIt) {
    // The simple view follows the name setting: no name, the name without its last extension
    // ("Photo.old"), or the whole name. The full view keeps the whole name even under
    // NAME_VIEW_NONE, and both apply the case. A kind follows in brackets on a new line, also when
    // the name is empty. With the tooltip view none or unset, the details passed in come back
    // unchanged.
    const struct {
        int toolTip, name, nameCase;
        const char *kind, *text;
    } cases[] = {
        {TOOLTIP_VIEW_SIMPLE, NAME_VIEW_NONE, NAME_CASE_AS_IS, "Photo", "\n[Photo]"},
        {TOOLTIP_VIEW_SIMPLE, NAME_VIEW_NONE, NAME_CASE_AS_IS, "", ""},
        {TOOLTIP_VIEW_SIMPLE, NAME_VIEW_SIMPLE, NAME_CASE_AS_IS, "", "Photo.old"},
        {TOOLTIP_VIEW_SIMPLE, NAME_VIEW_DEFAULT, NAME_CASE_UPPER, "Frame",
         "PHOTO.OLD.JPG\n[Frame]"},
        {TOOLTIP_VIEW_FULL, NAME_VIEW_NONE, NAME_CASE_LOWER, "Photo", "photo.old.jpg\n[Photo]"},
        {TOOLTIP_VIEW_NONE, NAME_VIEW_SIMPLE, NAME_CASE_UPPER, "Photo", "details"},
        {TOOLTIP_VIEW_UNSET, NAME_VIEW_DEFAULT, NAME_CASE_AS_IS, "", "details"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            ItemToolTipText("/p/Photo.old.jpg", c.toolTip, c.name, c.nameCase, c.kind, "details"),
            c.text)
            << c.toolTip << " " << c.name << " " << c.nameCase << " " << c.kind;
}

// A shown view over a temporary folder of two files, with the registry and thumbnail cache
// redirected to temporary folders as well. A test calls open() with the text of the folder's
// description and then asks the view for tooltips directly.
class ViewToolTips : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: home takes the path of files, so
    // files has to be declared before it.
    testing_support::TempFolder registry{"tips-registry"}, cache{"tips-cache"}, files{"tips-files"};
    testing_support::ScopedHome home{files.path().string()};
    // Both saved values are read while the fixture is constructed, before SetUp or a test changes
    // them.
    std::string savedRegistry = platform_registry_folder();
    int savedTips = theBrowserApp().m_displayToolTips;
    std::unique_ptr<CBrowserAppView> view;

    void SetUp() override {
        // The redirection comes before the writes, so that the settings land in the temporary
        // registry and not in the user's.
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
        ASSERT_TRUE(InitSystemImageLists());
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        // The names are what counts here; a single "x" is no JPEG. Pictures, where needed, are put
        // in by three_pages().
        for (const char *name : {"photo.jpg", "still.jpg"})
            std::ofstream(files.file(name)) << "x";
    }
    void TearDown() override {
        // The view goes first, as it draws from the image lists freed below; the builder is
        // stopped and its target cleared before that too.
        view.reset();
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
        theBrowserApp().m_displayToolTips = savedTips;
        FreeSystemImageLists();
        platform_set_registry_folder(savedRegistry);
    }
    // Writes the description before loading the folder, so that the load finds it. A further call
    // in the same test overwrites the description and replaces the view.
    void open(const std::string &description) {
        std::ofstream(files.file("tsDir.ini")) << description;
        view = std::make_unique<CBrowserAppView>(std::make_shared<CBrowserAppDoc>());
        view->resize(4 * 104 + 30, 400);
        view->show();
        view->OnInitialUpdate();
        view->LoadFolder(files.path().string());
        // The description file lies in the same folder but does not count as an item.
        ASSERT_EQ(view->GetItems().GetCount(), 2);
        view->activateWindow();
        view->setFocus();
        QApplication::processEvents();
        // The view must hold the focus, since it gives no tooltip text while its rename edit has
        // it.
        ASSERT_EQ(QApplication::focusWidget(), view.get());
    }
    int position(const std::string &name) const {
        int found = -1;
        return view->GetItems().FindByName(name, found) ? found : -1;
    }
    // The grid's rectangles are in scrolled content coordinates, while the mouse and tooltip calls
    // take view coordinates, hence the subtraction.
    QPoint centre(const std::string &name) const {
        return view->GetGrid().GetThumbnailRect(position(name)).center() - view->scrollPosition();
    }
    // Gives the item three pages, red, green and blue, page 0 shown.
    CDIBImage &three_pages(const std::string &name) {
        auto *item = dynamic_cast<CDIBImage *>(view->GetItems().GetAt(position(name)));
        EXPECT_NE(item, nullptr);
        ThumbnailPicture picture;
        picture.bitmap = std::make_unique<KitBitmap>();
        picture.bitmap->image = QImage(20, 10, QImage::Format_RGB32);
        picture.bitmap->image.fill(qRgb(255, 0, 0));
        picture.madeFor = QSize(96, 72);
        // The adopted picture is what the cell shows at first. It is red like page 0, and it is
        // not counted as a page: the three appended below make the count 3.
        item->Adopt(std::move(picture));
        for (QRgb colour : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
            KitBitmap page;
            page.image = QImage(20, 10, QImage::Format_RGB32);
            page.image.fill(colour);
            EXPECT_TRUE(item->AppendPage(page));
        }
        EXPECT_EQ(item->GetPageCount(), 3);
        return *item;
    }
    // Each page is filled with one colour, so a single pixel tells which one is shown.
    static QRgb shown(CDIBImage &item) { return item.GetBitmap()->image.pixel(0, 0); }
};

} // namespace

TEST_F(ViewToolTips, TheSimpleViewWithoutNamesShowsOnlyTheDropKind) {
    open("[ToolTip]\nView=simple\n[Name]\nView=none\n[Drop]\nKey=<PHOTO>\n");
    EXPECT_EQ(view->OnToolTipNeedText(centre("photo.jpg")), "\n[Photo]");
    // Two items fill two of the four columns, so the bottom right corner lies outside both cells.
    EXPECT_EQ(view->OnToolTipNeedText(QPoint(view->width() - 5, view->height() - 5)), "")
        << "no item there";
    open("[ToolTip]\nView=simple\n[Name]\nView=none\n");
    EXPECT_EQ(view->OnToolTipNeedText(centre("photo.jpg")), "");
    open("[ToolTip]\nView=full\n[Name]\nCase=upper\n");
    EXPECT_EQ(view->OnToolTipNeedText(centre("photo.jpg")), "PHOTO.JPG");
    // The setting is changed with the view already open: it is read when the text is asked for.
    theBrowserApp().m_displayToolTips = 0;
    EXPECT_EQ(view->OnToolTipNeedText(centre("photo.jpg")), "") << "tooltips switched off";
}

TEST_F(ViewToolTips, NoTextWhileTheRenameEditHasTheFocus) {
    open("[ToolTip]\nView=full\n");
    EXPECT_EQ(view->OnToolTipNeedText(centre("photo.jpg")), "photo.jpg");
    // The rename is on the other item, which shows that the focus silences the tooltips of the
    // whole view.
    view->BeginRename(position("still.jpg"));
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), view.get());
    EXPECT_EQ(view->OnToolTipNeedText(centre("photo.jpg")), "");
    view->CancelRename();
}

// Destroying the view hides it, which takes the focus from an open rename edit: the edit must
// not end the rename through the half-destroyed view (the sanitizers see such a call).
TEST_F(ViewToolTips, AViewGoesWhileItsRenameEditHasTheFocus) {
    open("");
    view->BeginRename(position("still.jpg"));
    QApplication::processEvents();
    ASSERT_TRUE(view->GetRenameEdit());
    ASSERT_EQ(QApplication::focusWidget(), view->GetRenameEdit());
    // The text must differ from the old name, or a rename carried out by mistake would leave no
    // trace to check.
    view->GetRenameEdit()->setText(QStringLiteral("other.jpg"));
    view.reset();
    EXPECT_TRUE(std::filesystem::exists(files.file("still.jpg")))
        << "an abandoned rename renames nothing";
    EXPECT_FALSE(std::filesystem::exists(files.file("other.jpg")));
}

TEST_F(ViewToolTips, AThreePageThumbnailStepsWhileTheMouseRestsOnIt) {
    open("");
    theBrowserApp().m_displayToolTips = 0;
    CDIBImage &item = three_pages("photo.jpg");
    EXPECT_EQ(view->OnToolTipNeedText(centre("photo.jpg")), "");
    EXPECT_EQ(view->GetPageItem(), position("photo.jpg")) << "it animates with tooltips off";
    EXPECT_TRUE(view->IsPageTimerRunning());
    // The real timer's first tick.
    for (int waited = 0; view->GetPageFrame() == 0 && waited < 3000; waited += 10)
        QTest::qWait(10);
    EXPECT_EQ(view->GetPageFrame(), 1);
    EXPECT_EQ(shown(item), qRgb(0, 255, 0));
    // Called directly instead of waiting. No events are processed between these steps, so the
    // running timer cannot add a tick of its own.
    view->OnPageTimer();
    EXPECT_EQ(view->GetPageFrame(), 2);
    EXPECT_EQ(shown(item), qRgb(0, 0, 255));
    view->OnPageTimer();
    EXPECT_EQ(view->GetPageFrame(), 0) << "after the last page the first";
    EXPECT_EQ(shown(item), qRgb(255, 0, 0));
    // Moves on from page 0 to page 1, so that a restart by the next call would show as frame 0.
    view->OnPageTimer();
    // Asking again over the same item does not start over.
    view->OnToolTipNeedText(centre("photo.jpg"));
    EXPECT_EQ(view->GetPageFrame(), 1);

    // The mouse over another item ends it, page 0 shown again.
    QTest::mouseMove(view.get(), centre("still.jpg"));
    EXPECT_EQ(view->GetPageItem(), -1);
    EXPECT_FALSE(view->IsPageTimerRunning());
    // Page 1, green, was showing before the move, so red proves that the first page was put back.
    EXPECT_EQ(shown(item), qRgb(255, 0, 0));
    // A single-page item does not animate; a press ends an animation.
    view->OnToolTipNeedText(centre("still.jpg"));
    EXPECT_EQ(view->GetPageItem(), -1);
    view->OnToolTipNeedText(centre("photo.jpg"));
    // The animation must be running again, or the check after the press would pass without testing
    // anything.
    ASSERT_NE(view->GetPageItem(), -1);
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, centre("photo.jpg"));
    EXPECT_EQ(view->GetPageItem(), -1);
}
