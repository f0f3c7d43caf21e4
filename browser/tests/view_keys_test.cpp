// The thumbnail view's keys as QTest types them on the offscreen view: moves through the grid,
// the properties window, deleting, renaming and type-ahead search by name.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/render/build_thread.h"
#include "browser/tags/thumbnail_properties_dlg.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"
#include "browser/views/edit_name.h"

#include "platform/base/registry.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "testing/temp_folder.h"
#include "view_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Indices = std::vector<int>;

// Both ends are included: block_of(5, 9) gives 5, 6, 7, 8, 9. It is empty when last is below
// first.
Indices block_of(int first, int last) {
    Indices indices;
    for (int i = first; i <= last; ++i)
        indices.push_back(i);
    return indices;
}

// Answers the question the next event shows.
void answer_next_question(QMessageBox::StandardButton answer) {
    // The zero timer fires only when events are next processed, so this must be called before the
    // key that brings up the question. If no message box is the active modal widget by then,
    // nothing is clicked.
    QTimer::singleShot(0, [answer] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(answer)->click();
    });
}

class ViewKeys : public ::testing::Test {
protected:
    testing_support::TempFolder registry{"keys-registry"}, cache{"keys-cache"}, files{"keys-files"},
        data{"keys-data"};
    // Read while the fixture is constructed, before SetUp() redirects the registry, so it holds
    // the folder TearDown() must restore.
    std::string savedRegistry = platform_registry_folder();
    QByteArray savedData = qgetenv("XDG_DATA_HOME"), savedHome = qgetenv("HOME");
    std::unique_ptr<CBrowserAppView> view;

    void SetUp() override {
        platform_set_registry_folder(registry.path().string());
        // The trash beside the files is the home trash only while the home is there.
        qputenv("HOME", QByteArray::fromStdString(data.path().string()));
        // Both variables name the data folder, so trashed files land in its Trash/files, where the
        // delete test looks for them.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path().string()));
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
        BrowserViewTest::ShowInitialFolder();
        ASSERT_TRUE(InitSystemImageLists());
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        for (const char *name : {"Apple.jpg", "Avocado.jpg", "Banana.jpg"})
            std::ofstream(files.file(name)) << "x";
        // Adds p10.jpg to p28.jpg, which makes 22 files with the three above; the last index is
        // therefore 21.
        for (int i = 0; i < 19; ++i)
            std::ofstream(files.file("p" + std::to_string(10 + i) + ".jpg")) << "x";
        view = std::make_unique<CBrowserAppView>(std::make_shared<CBrowserAppDoc>());
        view->resize(4 * 104 + 30, 400);
        view->show();
        view->OnInitialUpdate();
        view->LoadFolder(files.path().string());
        ASSERT_EQ(view->GetItems().GetCount(), 22);
        // Three whole rows show.
        const int cell_height = view->GetGrid().Current().nCellHeight;
        // The extra half row still leaves three whole rows when the client height is divided by
        // the cell height.
        view->resize(view->width(), 3 * cell_height + cell_height / 2);
        ASSERT_EQ(view->GetGrid().Current().nColumns, 4);
        // Later tests use 0, 1 and 2 for these three files directly, so their places are checked
        // here.
        ASSERT_EQ(position("Apple.jpg"), 0);
        ASSERT_EQ(position("Avocado.jpg"), 1);
        ASSERT_EQ(position("Banana.jpg"), 2);
    }
    void TearDown() override {
        view.reset();
        // A refresh restarts the builder over the view's document.
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
        FreeSystemImageLists();
        platform_set_registry_folder(savedRegistry);
        for (const auto &[name, saved] :
             {std::pair{"XDG_DATA_HOME", savedData}, std::pair{"HOME", savedHome}}) {
            // A variable that was not set was saved as a null array; it is removed again, not left
            // behind with an empty value.
            if (saved.isNull())
                qunsetenv(name);
            else
                qputenv(name, saved);
        }
    }
    int position(const std::string &name) const {
        // A name that is not in the view gives -1, whatever FindByName() left in found.
        int found = -1;
        return view->GetItems().FindByName(name, found) ? found : -1;
    }
    void select(const Indices &indices) {
        // Indices are added in the order given, and that order matters: moves start from the first
        // one added, not from the lowest.
        view->GetSelection().Clear();
        for (int index : indices)
            view->SelectItem(index, SELECT_ADD, false);
    }
    Indices selected() const { return view->GetSelection().Indices(); }
    // The key goes to the view itself, even while the rename edit is open.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view.get(), Qt::Key(key), modifiers);
    }
    void type(char character) { QTest::keyClick(view.get(), character); }
};

} // namespace

TEST_F(ViewKeys, MovesGoByCellsRowsAndPagesFromTheFirstSelected) {
    const int rows = view->clientRect().height() / view->GetGrid().Current().nCellHeight;
    ASSERT_EQ(rows, 3);
    struct Case {
        Indices before;
        int key;
        Indices after;
    };
    // With four columns and three rows a page is 12 items: 2 + 12 = 14 and 14 - 12 = 2, but 14 +
    // 12 = 26 is past the end and stops at 21. Left and Right step by 1, Up and Down by 4. {6, 1}
    // moves from 6 to 7, and an empty selection moves as if from 0, so Down gives 4.
    const Case cases[] = {
        {{2}, Qt::Key_PageDown, {14}},
        {{14}, Qt::Key_PageDown, {21}},
        {{14}, Qt::Key_PageUp, {2}},
        {{6, 1}, Qt::Key_Right, {7}},
        {{6}, Qt::Key_Left, {5}},
        {{6}, Qt::Key_Up, {2}},
        {{6}, Qt::Key_Down, {10}},
        {{}, Qt::Key_Down, {4}},
        {{9}, Qt::Key_Home, {0}},
        {{9}, Qt::Key_End, {21}},
        // Leaving the items moves nothing.
        {{21}, Qt::Key_Right, {21}},
        {{1}, Qt::Key_Up, {1}},
    };
    for (const Case &test : cases) {
        select(test.before);
        key(test.key);
        EXPECT_EQ(selected(), test.after) << test.key << " from " << test.before.size();
    }
    // The page moved to shows.
    select({0});
    // Item 21 is in the sixth row, below the three and a half that fit, so showing it takes a
    // scroll.
    key(Qt::Key_End);
    EXPECT_GT(view->scrollPosition().y(), 0);
}

TEST_F(ViewKeys, ShiftMovesStretchTheBlockFromTheFirstSelected) {
    select({5});
    // Down from 5 reaches 5 + 4 = 9, and Shift selects everything between the two.
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), block_of(5, 9));
    // The move starts from the first selected item again, which is still 5, so it ends at 9 and
    // not at 13.
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), block_of(5, 9)) << "the same block again";
    EXPECT_EQ(view->GetStatusText(), "5 objects selected");
    key(Qt::Key_Escape);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(view->GetStatusText(), "22 objects");
}

TEST_F(ViewKeys, CtrlKeysOpenThePropertiesWindowAndMovesLeaveItClosed) {
    select({3});
    // 3 + 4 = 7, the item that must still be selected after the openers below.
    key(Qt::Key_Down);
    EXPECT_EQ(view->GetPropertiesDialog(), nullptr) << "a move opens nothing";
    for (int opener : {int(Qt::Key_P), int(Qt::Key_F1), int(Qt::Key_Return)}) {
        key(opener, Qt::ControlModifier);
        ASSERT_NE(view->GetPropertiesDialog(), nullptr) << opener;
        EXPECT_TRUE(view->GetPropertiesDialog()->isVisible()) << opener;
        // Hidden again so that the visibility check tests the next key by itself; the pointer
        // alone would not show that the key did anything.
        view->GetPropertiesDialog()->hide();
    }
    EXPECT_EQ(selected(), Indices{7}) << "the selection stays";
}

TEST_F(ViewKeys, TypeAheadFindsNamesCyclesAndStartsOverAfterAPause) {
    type('a');
    EXPECT_EQ(selected(), Indices{0});
    // The same letter again goes on to the next match: Apple.jpg, Avocado.jpg, then back to
    // Apple.jpg.
    type('a');
    EXPECT_EQ(selected(), Indices{1});
    type('a');
    EXPECT_EQ(selected(), Indices{0}) << "the search wraps around";
    // The pause ends the typed word. The next letters then form "av", which fits Avocado.jpg
    // alone, instead of adding to the earlier ones.
    QTest::qWait(600);
    type('a');
    type('v');
    EXPECT_EQ(selected(), Indices{1});
    QTest::qWait(600);
    type('b');
    EXPECT_EQ(selected(), Indices{2});
    QTest::qWait(600);
    // The capital finds the lower-case p21.jpg, so the search ignores case.
    type('P');
    type('2');
    type('1');
    EXPECT_EQ(selected(), Indices{position("p21.jpg")});
    // A space picks the first item when nothing is selected, else searches for it.
    view->ClearSelection();
    QTest::qWait(600);
    type(' ');
    EXPECT_EQ(selected(), Indices{0});
    // No name starts with a space, so this search finds nothing and must leave item 4 selected.
    select({4});
    type(' ');
    EXPECT_EQ(selected(), Indices{4});
}

TEST_F(ViewKeys, DeleteTrashesShiftDeleteRemovesAndF2Renames) {
    select({position("p10.jpg")});
    answer_next_question(QMessageBox::No);
    key(Qt::Key_Delete);
    EXPECT_TRUE(std::filesystem::exists(files.file("p10.jpg"))) << "refused at the question";

    // The refusal left p10.jpg selected, so the second Delete needs no new selection.
    answer_next_question(QMessageBox::Yes);
    key(Qt::Key_Delete);
    EXPECT_FALSE(std::filesystem::exists(files.file("p10.jpg")));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Trash" / "files" / "p10.jpg"));
    EXPECT_EQ(view->GetItems().GetCount(), 21);

    // Looked up by name, since removing p10.jpg moved the items after it down by one.
    select({position("p11.jpg")});
    answer_next_question(QMessageBox::Yes);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(std::filesystem::exists(files.file("p11.jpg")));
    // Being gone from its folder is not enough here: the file must not have reached the trash
    // either.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "Trash" / "files" / "p11.jpg"));
    EXPECT_EQ(view->GetItems().GetCount(), 20);

    select({position("Banana.jpg")});
    key(Qt::Key_F2);
    ASSERT_TRUE(view->IsRenaming());
    // While the edit is open the view takes no keys.
    key(Qt::Key_Home);
    EXPECT_EQ(selected(), Indices{position("Banana.jpg")});
    view->GetRenameEdit()->setText("Cherry.jpg");
    // Return goes to the edit, not to the view, and there it completes the rename.
    QTest::keyClick(view->GetRenameEdit(), Qt::Key_Return);
    EXPECT_FALSE(view->IsRenaming());
    EXPECT_TRUE(std::filesystem::exists(files.file("Cherry.jpg")));
}

namespace {

struct OpeningBox {
    std::string text, caption;
};
// Kept outside the test because a plain function cannot capture its locals. It outlives the test,
// which empties it at the end.
std::vector<OpeningBox> opening_boxes;

// Answers at once, so no box waits for a click, and copies both texts so that they can be checked
// later.
int record_opening_box(WindowHandle, const char *text, const char *caption, std::uint32_t) {
    opening_boxes.push_back({text, caption});
    return IDOK;
}

} // namespace

TEST_F(ViewKeys, EnterAndDoubleClicksOpenInTheViewerOrWithTheDesktopsOpener) {
    std::ofstream(files.file("Letter.doc")) << "x";
    // The last case opens this link and expects the path of its target, Apple.jpg.
    std::filesystem::create_symlink(files.file("Apple.jpg"), files.file("Shot.jpg"));
    view->LoadFolder(files.path().string());
    // A copy, not a reference, because the hooks are replaced in place below. The new ones capture
    // this test's locals by reference, so the old ones must be back before it returns.
    const BrowserAppHooks saved = BrowserApplicationHooks();
    const MessageBoxHook savedBox = set_message_box_hook(record_opening_box);
    const int savedInternal = theBrowserApp().m_internalImageView;
    std::vector<std::string> opened, viewed;
    bool openerWorks = true;
    BrowserApplicationHooks().openDocument = [&](const std::string &path) {
        opened.push_back(path);
        return openerWorks;
    };
    BrowserApplicationHooks().showImage = [&](CImgViewerIterator *iterator,
                                              const std::string &path) {
        EXPECT_EQ(iterator, static_cast<CImgViewerIterator *>(view.get()));
        viewed.push_back(path);
        return true;
    };
    struct Case {
        const char *name;
        int internal;
        std::vector<std::string> opened, viewed;
    };
    // The internal viewer setting matters for pictures only: Letter.doc goes to the opener even
    // with 1.
    const Case cases[] = {
        {"Apple.jpg", 0, {files.file("Apple.jpg")}, {}},
        {"Apple.jpg", 1, {}, {files.file("Apple.jpg")}},
        {"Letter.doc", 1, {files.file("Letter.doc")}, {}},
        {"Shot.jpg", 0, {files.file("Apple.jpg")}, {}},
    };
    for (const Case &test : cases) {
        opened.clear();
        viewed.clear();
        theBrowserApp().m_internalImageView = test.internal;
        select({position(test.name)});
        key(Qt::Key_Return);
        EXPECT_EQ(opened, test.opened) << test.name << " " << test.internal;
        EXPECT_EQ(viewed, test.viewed) << test.name << " " << test.internal;
    }
    // A double click opens the item under it, which becomes the one selected.
    opened.clear();
    select({0});
    // The grid's rectangles count from the top of the scrolled content and the mouse from the
    // window: scrolled by 100, a cell at 150 is clicked at 50.
    const QPoint letter = view->GetGrid()
                              .GetThumbnailRect(position("Letter.doc"))
                              .translated(-view->scrollPosition())
                              .center();
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, letter);
    EXPECT_EQ(opened, std::vector<std::string>{files.file("Letter.doc")});
    EXPECT_EQ(selected(), Indices{position("Letter.doc")});
    EXPECT_TRUE(opening_boxes.empty());
    // A failed open is told, never taken as done.
    openerWorks = false;
    // Letter.doc is still selected from the double click, and the opener now reports failure, so
    // exactly one box must name that file.
    key(Qt::Key_Return);
    ASSERT_EQ(opening_boxes.size(), 1u);
    EXPECT_NE(opening_boxes[0].text.find(files.file("Letter.doc")), std::string::npos);
    // A folder whose description substitutes the names opens nothing.
    std::ofstream(files.file("tsDir.ini")) << "[Name]\nSubstitute=TRUE\n";
    view->LoadFolder(files.path().string());
    opened.clear();
    viewed.clear();
    select({position("Apple.jpg")});
    key(Qt::Key_Return);
    // The opener notes the path before it returns its result, so an empty list proves it was not
    // called, although openerWorks is still false.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(viewed.empty());

    opening_boxes.clear();
    theBrowserApp().m_internalImageView = savedInternal;
    set_message_box_hook(savedBox);
    BrowserApplicationHooks() = saved;
}

TEST_F(ViewKeys, TheWheelRestsDuringADragFromTheView) {
    auto turn = [&] {
        // An angle of -120 is one wheel notch downwards. sendEvent() delivers it before returning,
        // so the scroll position can be read straight away.
        QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
    };
    view->SetDragSource(true);
    turn();
    EXPECT_EQ(view->scrollPosition().y(), 0);
    view->SetDragSource(false);
    // The same turn now scrolls, which shows that the drag alone held the view still before.
    turn();
    EXPECT_GT(view->scrollPosition().y(), 0);
}

TEST_F(ViewKeys, ANewItemIsSelectedForRenamingByItsExactPath) {
    select({0});
    std::string upper = files.file("Banana.jpg");
    // "Banana.jpg" has 10 characters, so the replacement starts at the file name and changes its
    // first 6, leaving the folder and ".jpg" alone.
    upper.replace(upper.size() - 10, 6, "BANANA");
    view->SelectAndRename(upper);
    EXPECT_FALSE(view->IsRenaming()) << "paths compare exactly";
    EXPECT_EQ(selected(), Indices{0});
    view->SelectAndRename(files.file("Banana.jpg"));
    EXPECT_TRUE(view->IsRenaming());
    EXPECT_EQ(selected(), Indices{2});
    view->CancelRename();
}
