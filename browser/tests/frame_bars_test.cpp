// The browser frame's bars and commands: the address box over a folder tree the test fills
// (exact lookups, the not-found message, completion while typing, the dropped list), the bands
// and their buttons, their widths, and the view-mode and selection commands.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_settings.h"
#include "browser/favorites/favorite_files.h"
#include "browser/favorites/favorites.h"
#include "browser/frame/address_box.h"
#include "browser/frame/browser_window.h"
#include "browser/frame/rebar_toolbar.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/selection_list.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_items.h"
#include "browser/tree/tree_root.h"
#include "browser/views/details_view.h"
#include "browser/views/no_selection_menu.h"
#include "browser/views/thumbnail_list_controller.h"
#include "tree_fixture.h"
#include "view_fixture.h"

#include "platform/base/program_folder.h"
#include "platform/base/result_codes.h"
#include "platform/gui/beep.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/shell/item_id_list.h"
#include "platform/shell/shell_folder.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The message hooks are lambdas without captures, so they reach the collected texts through this
// function. The list outlives a single test, and whoever compares its content has to clear it
// first.
std::vector<std::string> &shown_messages() {
    static std::vector<std::string> shown;
    return shown;
}

// Joins a real folder tree and an address box without a browser frame around them. The box reaches
// the tree and the refresh command through hooks, so a test can follow typed text to the tree's
// selection and count refreshes.
class AddressBox : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        shown_messages().clear();
        // Takes the place of the real message box, which would wait for a user. The mark at the
        // end of the text records that the stop icon was asked for, and the 1 is the answer handed
        // back to the caller.
        saved_hook = set_message_box_hook([](WindowHandle, const char *text, const char *,
                                             std::uint32_t type) {
            shown_messages().push_back(text + std::string(type == MB_ICONSTOP ? " [stop]" : ""));
            return 1;
        });
        // The folders have to exist before the tree is filled, since the lookups and the address
        // list are checked against them.
        make_folders({"srv/Photos/2004", "srv/Music", "work"});
        tree.OnInitialUpdate();
        ASSERT_NE(tree.InsertRoot(0xE0), nullptr);
        CAddressBox::Hooks hooks;
        hooks.tree = [this] { return &tree; };
        hooks.refresh = [this] { ++refreshes; };
        box = std::make_unique<CAddressBox>(hooks);
    }
    void TearDown() override {
        // The box goes first because its hooks point into this fixture and its tree. The previous
        // message hook is put back before the base class cleans up, so later tests do not write
        // into this list.
        box.reset();
        set_message_box_hook(saved_hook);
        TreeTest::TearDown();
    }
    QString at(const char *relative) const { return QString::fromStdString(desktop()) + relative; }
    QString selected_path() const { return CTreeComputerView::GetItemPath(tree.currentItem()); }
    // Puts the text in directly, without key events, and then does what Enter does. The result
    // tells whether the address was found.
    bool go_to(const QString &typed) {
        box->lineEdit()->setText(typed);
        return box->GoToTypedAddress();
    }

    CTreeComputerView tree;
    std::unique_ptr<CAddressBox> box;
    MessageBoxHook saved_hook;
    int refreshes = 0;
};

TEST_F(AddressBox, TypedPathsAreLookedUpExactlyAndAMissIsToldAndChangesNothing) {
    // The slash at the end is dropped: the edit shows the path of the folder reached, not the text
    // as typed.
    EXPECT_TRUE(go_to(at("/srv/Photos/")));
    EXPECT_EQ(selected_path(), at("/srv/Photos"));
    EXPECT_EQ(box->lineEdit()->text(), at("/srv/Photos"));
    EXPECT_TRUE(go_to(at("/srv")));
    EXPECT_EQ(selected_path(), at("/srv"));
    EXPECT_TRUE(shown_messages().empty());
    // Two of the misses differ from real folders in case alone. After each one the selection must
    // still be /srv, so a failed lookup may not move the tree even part of the way, as with
    // /srv/photos.
    for (const char *miss : {"/SRV", "/nope", "/srv/photos"}) {
        EXPECT_FALSE(go_to(at(miss))) << miss;
        EXPECT_EQ(selected_path(), at("/srv")) << miss;
    }
    ASSERT_EQ(shown_messages().size(), 3u);
    // The messages come in the order of the misses, so index 1 belongs to /nope. The whole path is
    // quoted and the stop icon is used.
    EXPECT_EQ(shown_messages()[1], ("Cannot find the file or shell name '" + at("/nope") +
                                    "'. Make sure the path and filename are correct. [stop]")
                                       .toStdString());
    // An empty address fails as well but is not reported, so the count stays at 3.
    EXPECT_FALSE(go_to(QString()));
    EXPECT_EQ(shown_messages().size(), 3u);
}

TEST_F(AddressBox, EnterGoesAndTypingCompletesButNeverAfterBackspaceOrTheSeparator) {
    // Keys go where a real keyboard sends them: to the box, the focused widget, which hands
    // them to its edit without the edit's own filters.
    QLineEdit *edit = box->lineEdit();
    ASSERT_EQ(edit->focusProxy(), box.get());
    // The text set here gives a start without typing. The r that follows makes it "/sr", which is
    // completed to "/srv" with the added v selected, so that further typing replaces the guess.
    edit->setText(at("/s"));
    QTest::keyClick(box.get(), 'r');
    EXPECT_EQ(edit->text(), at("/srv"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("v"));
    // Backspace deletes the selected v. If completion ran after this key, it would put the v
    // straight back and the user could not shorten the text.
    QTest::keyClick(box.get(), Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), at("/sr"));
    QTest::keyClick(box.get(), 'v');
    EXPECT_EQ(edit->text(), at("/srv"));
    // With nothing selected and the cursor at the end, the slash is appended and cannot replace
    // part of the path.
    edit->deselect();
    edit->end(false);
    QTest::keyClick(box.get(), '/');
    // The folder has children that could be offered here, but after a separator nothing is
    // completed until another letter narrows the choice. The M then leads to Music.
    EXPECT_EQ(edit->text(), at("/srv/"));
    QTest::keyClick(box.get(), 'M');
    EXPECT_EQ(edit->text(), at("/srv/Music"));
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_EQ(selected_path(), at("/srv/Music"));
    QTest::keyClick(box.get(), Qt::Key_F5);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(shown_messages().empty());
}

TEST_F(AddressBox, TheListHoldsTheDesktopItsChildrenOrTheBranchOfTheSelectedFolder) {
    // With the root selected there is no branch to show, so the list is the Desktop at indent 0
    // and its children at indent 1.
    tree.GetRoot()->Select();
    box->FillAddressList();
    // At least four rows are the Desktop, Documents, srv and work. The bound is left open for
    // other children the Desktop may have.
    ASSERT_GE(box->count(), 4);
    EXPECT_EQ(box->EntryIndent(0), 0);
    QStringList children;
    for (int i = 1; i < box->count(); ++i) {
        EXPECT_EQ(box->EntryIndent(i), 1) << i;
        children << box->itemText(i);
    }
    EXPECT_TRUE(children.contains("srv") && children.contains("work"))
        << children.join(",").toStdString();
    EXPECT_GE(box->GetAddressDropWidth(), CAddressBox::MIN_DROP_WIDTH);

    ASSERT_TRUE(go_to(at("/srv/Photos")));
    box->FillAddressList();
    QStringList rows;
    std::vector<int> indents;
    for (int i = 0; i < box->count(); ++i) {
        rows << box->itemText(i);
        indents.push_back(box->EntryIndent(i));
    }
    // The test's folders are not drive folders, so their siblings are listed beside them.
    EXPECT_EQ(rows, (QStringList{"Desktop", "Documents", "srv", "Music", "Photos", "work"}));
    // The indents follow the depth in the tree: the Desktop at 0, its children Documents, srv and
    // work at 1, and the two folders inside srv at 2. Each number belongs to the row at the same
    // index above.
    EXPECT_EQ(indents, (std::vector<int>{0, 1, 1, 2, 2, 1}));
    EXPECT_FALSE(rows.contains("2004")); // what lies below the selection is not listed
    EXPECT_TRUE(rows.contains("work"));  // the Desktop's other children stay

    tree.GetRoot()->Select();
    box->FillAddressList();
    // A row shows the bare name of a folder, yet choosing it selects the folder in the tree and
    // puts its full path into the edit.
    ASSERT_TRUE(box->SelectAddressEntry(int(box->findText("work"))));
    EXPECT_EQ(selected_path(), at("/work"));
    EXPECT_EQ(box->lineEdit()->text(), at("/work"));
}

class FrameBars : public BrowserViewTest {
protected:
    void SetUp() override {
        BrowserViewTest::SetUp();
        bar = std::make_unique<QWidget>();
        bar->resize(640, 400);
        frame = new CBrowserWindow(bar.get());
        ASSERT_EQ(frame->OnCreate(), 0);
        // The tree panes are bare tree widgets, so these tests list no folders in them. The
        // thumbnail pane has to be the real one, as the view commands act on it and the cast below
        // depends on it.
        CBrowserWindow::PaneMakers makers;
        for (TreeViewMaker &tree : makers.trees)
            tree.make = [](QWidget *parent) { return new QTreeWidget(parent); };
        makers.thumbnails = [](QWidget *parent) {
            return new CBrowserAppView(std::make_shared<CBrowserAppDoc>(), parent);
        };
        ASSERT_TRUE(frame->OnCreateClient(makers));
        view = dynamic_cast<CBrowserAppView *>(frame->GetThumbnailView());
        ASSERT_TRUE(view);
        frame->ActivateFrame(1);
        bar->show();
    }
    void TearDown() override {
        // Deleting the outer widget has to come before the flag is cleared, because it is the end
        // of the view that sets the flag.
        bar.reset();
        // The view going marks the browser as shutting down; the next test's browser is not.
        theBrowserApp().m_shuttingDown = 0;
        BrowserViewTest::TearDown();
    }
    // Asks the frame for the state of a command and returns its radio mark. It fails the test if
    // the frame does not know the command, so a wrong id cannot pass as merely unchecked.
    bool checked(int id) {
        CommandUpdate update;
        EXPECT_TRUE(frame->UpdateCommand(id, update)) << id;
        return update.radio;
    }

    // The favorites store makes its folder in the home.
    testing_support::TempFolder homeFolder{"frame-bars-home"};
    // Declared after the folder whose path it needs. Both members exist before SetUp runs, so the
    // store's folder is made in the temporary home and not in the user's.
    testing_support::ScopedHome scopedHome{homeFolder.path().string()};
    std::unique_ptr<QWidget> bar;
    CBrowserWindow *frame = nullptr;
    CBrowserAppView *view = nullptr;
};

TEST_F(FrameBars, TheBandsCarryTheirButtonsTextsAndTheAddressBox) {
    ASSERT_TRUE(frame->GetMainToolbar() && frame->GetFavoritesBar() && frame->GetAddressToolbar());
    QStringList texts;
    std::vector<int> ids;
    for (QAction *action : frame->GetMainToolbar()->actions()) {
        if (action->isSeparator()) continue;
        ids.push_back(action->data().toInt());
        texts << action->text();
    }
    // The order matters, as it is the order of the buttons on the band. Separators were skipped
    // above because they carry no command.
    EXPECT_EQ(ids,
              (std::vector<int>{42346, 42347, 42348, 42162, 1407, 42163, 42345, 42120, 42298}));
    EXPECT_EQ(texts, (QStringList{"Back", "", "", "Folders", "Favorites", "History", "", "", ""}));
    EXPECT_EQ(frame->BarAction(42348)->toolTip(),
              QStringLiteral("Open the folder that is one level\nabove the current folder"));
    QMenu *modes = frame->BarAction(CBrowserWindow::ID_CHANGE_VIEW)->menu();
    ASSERT_TRUE(modes);
    QStringList entries;
    for (QAction *entry : modes->actions())
        entries << entry->text();
    EXPECT_EQ(entries, (QStringList{"&Icons", "&Small Thumbnails", "&Medium Thumbnails",
                                    "&Large Thumbnails", "&Details"}));
    EXPECT_EQ(frame->GetAddressToolbar()->findChild<QLabel *>()->text(), QStringLiteral("Address"));
    EXPECT_EQ(frame->BarAction(CBrowserWindow::ID_GO)->text(), QStringLiteral("Go"));
    ASSERT_TRUE(frame->GetAddressBar());
    EXPECT_EQ(frame->GetAddressBar()->parentWidget(), frame->GetAddressToolbar());
}

TEST_F(FrameBars, ANarrowFrameGivesTheMainBandAllItsWidthAndTheAddressBoxKeeps150) {
    frame->LayoutBars(640);
    const int main_width = frame->GetMainToolbar()->width();
    // The main band gets its preferred width plus 5 and the favorites get what is left. With a
    // preferred width of 300, for example, 640 would be split into 305 and 335.
    EXPECT_EQ(main_width, frame->GetMainToolbar()->sizeHint().width() + 5);
    EXPECT_EQ(frame->GetFavoritesBar()->width(), 640 - main_width);
    // The box reaches to Go.
    QWidget *go =
        frame->GetAddressToolbar()->widgetForAction(frame->BarAction(CBrowserWindow::ID_GO));
    ASSERT_TRUE(go);
    // Lets the pending layout events run, since the positions of the box and the button are not
    // final until then.
    QTest::qWait(1);
    EXPECT_TRUE(go->isVisible());
    EXPECT_GT(frame->GetAddressBar()->width(), 400);
    EXPECT_LT(frame->GetAddressBar()->geometry().right(), go->geometry().left());
    frame->LayoutBars(60);
    // At 60 the main band no longer fits. It takes the whole width, and the favorites get 0 and
    // not a negative rest.
    EXPECT_EQ(frame->GetMainToolbar()->width(), 60);
    EXPECT_EQ(frame->GetFavoritesBar()->width(), 0);
    // Goes down to a frame of 100 to show that the box keeps its minimum width however little room
    // the band has.
    for (int width : {300, 240, 100}) {
        frame->resize(width, 400);
        QTest::qWait(1);
        EXPECT_GE(frame->GetAddressBar()->width(), CAddressBox::MIN_WIDTH) << width;
    }
    // Every layout after a resize keeps each tool once, with its one tip.
    const auto tools = [&] {
        // Collects the tips of both bands and their number of tool buttons. A layout that added a
        // button again or changed a tip would alter this list.
        QStringList tips;
        for (CRebarToolbar *bar : {frame->GetMainToolbar(), frame->GetAddressToolbar()}) {
            for (QAction *action : bar->actions())
                tips << action->toolTip();
            tips << QString::number(bar->findChildren<QToolButton *>().size());
        }
        return tips;
    };
    const QStringList before = tools();
    // Runs through the widths from 200 to 960 in steps of 40, so that the bands are laid out
    // narrow as well as wide.
    for (int i = 0; i < 20; ++i) {
        frame->resize(200 + 40 * i, 400);
        QTest::qWait(1);
    }
    EXPECT_EQ(tools(), before);
}

TEST_F(FrameBars, ViewModesCheckOneModeAndIconsLeaveAnImageSort) {
    EXPECT_TRUE(checked(CBrowserWindow::ID_VIEW_MEDIUM));
    // Icons and Details both have thumbnail size 0, so the size alone does not tell the modes
    // apart and the details flag is checked beside it. The cases end with Medium, which leaves a
    // thumbnail mode for the sort check that follows.
    struct Case {
        int command, size;
        bool details;
    } cases[] = {
        {CBrowserWindow::ID_VIEW_LARGE, 3, false},  {CBrowserWindow::ID_VIEW_SMALL, 1, false},
        {CBrowserWindow::ID_VIEW_DETAILS, 0, true}, {CBrowserWindow::ID_VIEW_ICONS, 0, false},
        {CBrowserWindow::ID_VIEW_MEDIUM, 2, false},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(frame->OnCommand(c.command));
        EXPECT_EQ(frame->m_nThumbnailSize, c.size) << c.command;
        EXPECT_EQ(frame->m_bDetails != 0, c.details) << c.command;
        EXPECT_EQ(view->GetThumbnailSetting(), c.size) << c.command;
        EXPECT_EQ(view->IsDetailsMode(), c.details) << c.command;
        // Goes through all five mode commands after every switch: the chosen one must be checked
        // and the other four must not.
        for (int other : {42160, 42121, 42122, 42123, 42427})
            EXPECT_EQ(checked(other), other == c.command) << c.command << " " << other;
    }
    // Frame and view each keep their own sort order, so both are set before the switch. Icons mode
    // has to drop the image sort in the view and bring the frame's key back to the name.
    frame->m_nSortKey = 42144;
    view->SetSortOrder(42144, true);
    ASSERT_TRUE(view->IsPropertySortActive());
    frame->OnCommand(CBrowserWindow::ID_VIEW_ICONS);
    EXPECT_FALSE(view->IsPropertySortActive());
    EXPECT_EQ(frame->m_nSortKey, CBrowserWindow::ID_SORT_NAME);
}

TEST_F(FrameBars, AClickOnAModeRunsItAndChecksIt) {
    QAction *large = frame->BarAction(CBrowserWindow::ID_VIEW_LARGE);
    ASSERT_TRUE(large);
    // Goes through the menu entry itself, as a click would, so the path from the entry to the
    // frame's command is tested and not just the command.
    large->trigger();
    EXPECT_EQ(frame->m_nThumbnailSize, 3);
    EXPECT_TRUE(large->isChecked());
    EXPECT_FALSE(frame->BarAction(CBrowserWindow::ID_VIEW_MEDIUM)->isChecked());
}

TEST_F(FrameBars, PropertiesNeedOneSelectedItemAndSelectAllNeedsItems) {
    // One object serves all the queries, so each call has to set the enabled state anew. The last
    // query must turn it from false to true.
    CommandUpdate update;
    ASSERT_TRUE(frame->UpdateCommand(CBrowserWindow::ID_PROPERTIES, update));
    EXPECT_FALSE(update.enabled);
    ASSERT_TRUE(frame->UpdateCommand(CBrowserWindow::ID_SELECT_ALL, update));
    EXPECT_FALSE(update.enabled);
    // Running the command although it is disabled must do no harm in an empty view. The same holds
    // for inverting below, which stays enabled without items.
    frame->OnCommand(CBrowserWindow::ID_SELECT_ALL); // nothing to select
    EXPECT_TRUE(view->GetSelection().IsEmpty());
    // Select None needs items too; Invert Selection is always there.
    ASSERT_TRUE(frame->UpdateCommand(CBrowserWindow::ID_SELECT_NONE, update));
    EXPECT_FALSE(update.enabled);
    ASSERT_TRUE(frame->UpdateCommand(CBrowserWindow::ID_INVERT_SELECTION, update));
    EXPECT_TRUE(update.enabled);
    frame->OnCommand(CBrowserWindow::ID_INVERT_SELECTION);
    EXPECT_TRUE(view->GetSelection().IsEmpty());
}

TEST_F(FrameBars, TheViewsMenuIsEnabledAsTheFramesCommandsAre) {
    // Finds a menu entry by its command id. An id that is not in the menu counts as a failure, so
    // a missing entry is not taken for a disabled one.
    auto enabled = [](QMenu &menu, int id) {
        for (QAction *action : menu.actions())
            if (action->data().toInt() == id) return action->isEnabled();
        ADD_FAILURE() << id;
        return false;
    };
    // Filled while the view has no items. A second menu is filled after a folder is loaded, so
    // that the two can be compared.
    QMenu empty;
    FillNoSelectionMenu(empty);
    EXPECT_FALSE(enabled(empty, CBrowserWindow::ID_SELECT_ALL));
    EXPECT_FALSE(enabled(empty, CBrowserWindow::ID_SELECT_NONE));
    EXPECT_TRUE(enabled(empty, CBrowserWindow::ID_INVERT_SELECTION));
    EXPECT_TRUE(enabled(empty, CBrowserWindow::ID_EDIT_PASTE));
    for (const char *name : {"a.txt", "b.txt"})
        std::ofstream(files.path() / name) << name;
    view->LoadFolder(files.path().string());
    QMenu full;
    FillNoSelectionMenu(full);
    EXPECT_TRUE(enabled(full, CBrowserWindow::ID_SELECT_ALL));
    EXPECT_TRUE(enabled(full, CBrowserWindow::ID_SELECT_NONE));
}

std::vector<int> ids_of(const Menu &menu) {
    std::vector<int> ids;
    for (int i = 0; i < menu.item_count(); ++i)
        ids.push_back(menu.command_at(i));
    return ids;
}

TEST_F(FrameBars, MenuFromThePackServesTheViewModesAndTheFavorites) {
    Menu &menu = frame->GetMenu();
    ASSERT_EQ(menu.item_count(), 6);
    Menu *modes = menu.sub_menu(CBrowserWindow::VIEW_MODES_POPUP);
    ASSERT_TRUE(modes);
    // Change View drops the pack's pop-up itself, its entries checked by the frame's rules.
    EXPECT_EQ(frame->BarAction(CBrowserWindow::ID_CHANGE_VIEW)->menu(), modes->popup());
    EXPECT_EQ(ids_of(*modes), (std::vector<int>{42160, 42121, 42122, 42123, 42427}));
    EXPECT_EQ(frame->BarAction(CBrowserWindow::ID_VIEW_DETAILS), modes->action_at(4));
    frame->OnCommand(CBrowserWindow::ID_VIEW_DETAILS);
    // The pop-up is not opened here, so its signal is sent by hand to run whatever the frame does
    // just before the menu appears.
    Q_EMIT modes->popup()->aboutToShow();
    for (int i = 0; i < modes->item_count(); ++i)
        EXPECT_EQ(modes->action_at(i)->isChecked(), i == 4) << i;

    Menu *favorites = menu.sub_menu(CBrowserWindow::FAVORITES_POPUP);
    ASSERT_TRUE(favorites);
    EXPECT_EQ(favorites->text_at(0), "Help");
    EXPECT_EQ(favorites->command_at(0), 57666);
    // The file goes into the store's folder, which lies in the temporary home, so the store holds
    // exactly this favorite when it is reloaded.
    std::ofstream(frame->GetFavorites()->Folder() + "/Trips.cff")
        << "[Favorite]\r\nPath=" << files.path().string() << "\r\nDisplayName=Trips\r\n";
    // Each reload leaves Help, its separator and the store's one favorite.
    for (int reload = 0; reload < 2; ++reload) {
        frame->ReloadFavorites();
        // The three entries are Help, the separator and Trips. A reload that did not remove the
        // earlier favorites first would give 4 in the second round.
        ASSERT_EQ(favorites->item_count(), 3) << reload;
        EXPECT_EQ(favorites->command_at(0), 57666);
        EXPECT_TRUE(favorites->menu_state(1, MF_BYPOSITION) & MF_SEPARATOR);
        // The store's first favorite gets the base command id, again after the second reload, so
        // the ids start over and do not run on.
        EXPECT_EQ(favorites->command_at(2), FAVORITE_COMMAND_BASE) << reload;
        EXPECT_EQ(favorites->text_at(2), "Trips") << reload;
    }
}

TEST_F(FrameBars, TheViewsBackgroundMenuComesFromThePackWithItsCommands) {
    QMenu menu;
    FillNoSelectionMenu(menu);
    QStringList texts;
    std::vector<int> ids;
    QMenu *view_modes = nullptr;
    for (QAction *action : menu.actions()) {
        texts << action->text();
        // Separators appear in the lists with an empty text and id 0. The View entry also has id
        // 0, because it opens a submenu and runs no command, but it keeps its text.
        ids.push_back(action->data().toInt());
        if (action->menu()) view_modes = action->menu();
    }
    EXPECT_EQ(texts, (QStringList{"Add To &Favorites...", "", "Ne&w Folder", "", "&Paste\tCtrl+V",
                                  "", "Select &All\tCtrl+A", "Select &None", "Invert &Selection",
                                  "", "&View", "", "&Options...", "", "&Refresh\tF5"}));
    EXPECT_EQ(ids, (std::vector<int>{32807, 0, 42149, 0, 57637, 0, 57642, 57632, 42328, 0, 0, 0,
                                     42451, 0, 32869}));
    ASSERT_TRUE(view_modes);
    QStringList modes;
    // Joins text and command id into one string, so that a label on the wrong command shows up as
    // a difference.
    for (QAction *action : view_modes->actions())
        modes << action->text() + "=" + QString::number(action->data().toInt());
    EXPECT_EQ(modes,
              (QStringList{"&Icons=42160", "&Small Thumbnails=42121", "&Medium Thumbnails=42122",
                           "&Large Thumbnails=42123", "&Details=42427"}));
}

TEST_F(FrameBars, AFavoriteCommandPastTheStoreDoesNothing) {
    const int count = int(frame->GetFavorites()->m_items.size());
    // The valid indexes end at count - 1, so count is the first one outside. It must be refused
    // without touching the list, also when the store is empty and count is 0.
    EXPECT_FALSE(frame->OpenFavorite(count));
}

} // namespace

namespace {

// Adds a loaded folder of three files and an active window to the frame. The key tests need the
// active window because Qt reports a focus widget only while the application has one.
class FrameNavigation : public FrameBars {
protected:
    void SetUp() override {
        FrameBars::SetUp();
        // The files have to be there before the folder is loaded, since the tests count on three
        // items in the view.
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            std::ofstream(files.path() / name) << name;
        view->LoadFolder(files.path().string());
        bar->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(bar.get()));
    }
    // Moves the focus and checks that it arrived. A child of the widget may hold it instead, as a
    // compound widget can pass the focus on to a part of itself.
    void focus(QWidget *widget) {
        widget->setFocus();
        QApplication::processEvents();
        QWidget *now = QApplication::focusWidget();
        ASSERT_TRUE(now && (now == widget || widget->isAncestorOf(now)))
            << (now ? now->metaObject()->className() : "none");
    }
};

TEST_F(FrameNavigation, TheSameSortKeyAgainSwitchesOrderAndOnlyTheAscendingOneIsChecked) {
    ASSERT_EQ(view->GetItems().GetCount(), 3);
    // The first run's defaults: name ascending, so the first choice already sorts descending.
    frame->SortBy(CBrowserWindow::ID_SORT_NAME);
    // The sort ids seen here are 0 for name ascending, 7 for name descending and 1 for date
    // ascending. The choices name, date, name, name therefore give 7, 1, 0, 7.
    EXPECT_EQ(view->GetSortId(), 7);
    EXPECT_FALSE(checked(CBrowserWindow::ID_SORT_NAME));
    frame->SortBy(CBrowserWindow::ID_SORT_DATE);
    EXPECT_EQ(view->GetSortId(), 1);
    EXPECT_TRUE(checked(CBrowserWindow::ID_SORT_DATE));
    EXPECT_FALSE(checked(CBrowserWindow::ID_SORT_NAME));
    frame->OnCommand(CBrowserWindow::ID_SORT_NAME);
    // Coming back from another key starts ascending again. The descending order chosen earlier for
    // the name is not remembered.
    EXPECT_EQ(view->GetSortId(), 0);
    EXPECT_TRUE(checked(CBrowserWindow::ID_SORT_NAME));
    frame->OnCommand(CBrowserWindow::ID_SORT_NAME);
    EXPECT_EQ(view->GetSortId(), 7);
    EXPECT_FALSE(checked(CBrowserWindow::ID_SORT_NAME));
}

TEST_F(FrameNavigation, ImageSortsAreDisabledInIconMode) {
    for (int mode : {CBrowserWindow::ID_VIEW_MEDIUM, CBrowserWindow::ID_VIEW_ICONS}) {
        frame->OnCommand(mode);
        for (int sort : {42143, 42144, 42146, 42139, 42145, 42147, 42142}) {
            CommandUpdate update;
            ASSERT_TRUE(frame->UpdateCommand(sort, update));
            // These three commands sort by properties of the image and are disabled in icon mode.
            // The other four must stay enabled in both modes.
            const bool image = sort == 42143 || sort == 42144 || sort == 42146;
            EXPECT_EQ(update.enabled, !(image && mode == CBrowserWindow::ID_VIEW_ICONS))
                << mode << " " << sort;
        }
    }
}

TEST_F(FrameNavigation, BackWithoutAnEntryBeepsAndBackAndForwardAddNoEntry) {
    // The counter runs for the whole process, so it is compared with its value at the start and
    // not with 0.
    const std::uint32_t beeps = beep_count();
    frame->OnCommand(CBrowserWindow::ID_BACK);
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(frame->History().GetCount(), 0);
    const std::string first = files.path().string(), second = (files.path() / "inner").string();
    // The folder is really made, because Back and Forward go to the recorded paths and need
    // something to open.
    std::filesystem::create_directories(second);
    frame->OnFolderVisited(first);
    frame->OnFolderVisited(second);
    ASSERT_EQ(frame->History().GetCount(), 2);
    EXPECT_TRUE(frame->BarAction(CBrowserWindow::ID_BACK)->isEnabled());
    // After two visits the current entry is the last one, so there is a way back but none forward.
    EXPECT_FALSE(frame->BarAction(CBrowserWindow::ID_FORWARD)->isEnabled());
    CommandUpdate update;
    ASSERT_TRUE(frame->UpdateCommand(CBrowserWindow::ID_BACK, update));
    EXPECT_TRUE(update.enabled);
    frame->OnCommand(CBrowserWindow::ID_BACK);
    // Back moves from entry 1 to 0 and Forward to 1 again, while the count stays at 2. If these
    // moves were recorded as visits, the history would grow with every step.
    EXPECT_EQ(frame->History().GetCurrent(), 0);
    EXPECT_EQ(frame->History().GetCount(), 2);
    ASSERT_TRUE(frame->UpdateCommand(CBrowserWindow::ID_BACK, update));
    EXPECT_FALSE(update.enabled);
    frame->OnCommand(CBrowserWindow::ID_FORWARD);
    EXPECT_EQ(frame->History().GetCurrent(), 1);
    EXPECT_EQ(frame->History().GetCount(), 2);
    // One beep in all: the first Back, with an empty history, made it, and the moves between
    // existing entries are silent.
    EXPECT_EQ(beep_count(), beeps + 1);
    // Alt+Left is Back wherever the focus is in the browser.
    EXPECT_TRUE(frame->HandleShortcutKey(VK_LEFT, Qt::AltModifier));
    EXPECT_EQ(frame->History().GetCurrent(), 0);
}

TEST_F(FrameNavigation, KeysAreClaimedAndActOnlyWithTheFocusInTheView) {
    focus(view);
    // Left without Alt is claimed and does nothing.
    EXPECT_TRUE(frame->HandleShortcutKey(VK_LEFT, Qt::NoModifier));
    EXPECT_TRUE(view->GetSelection().IsEmpty());
    // Whether a plain letter is claimed depends on the focus: Z is passed on while the view has it
    // and claimed while the address box has it.
    EXPECT_FALSE(frame->HandleShortcutKey('Z', Qt::NoModifier));
    focus(frame->GetAddressBar());
    // Claimed does not mean carried out. With the focus in the address box, Ctrl+A is taken but
    // the view's selection stays empty; with the focus in the view, the same key selects all three
    // files.
    EXPECT_TRUE(frame->HandleShortcutKey('A', Qt::ControlModifier));
    EXPECT_TRUE(view->GetSelection().IsEmpty());
    EXPECT_TRUE(frame->HandleShortcutKey('Z', Qt::NoModifier));
    focus(view);
    EXPECT_TRUE(frame->HandleShortcutKey('A', Qt::ControlModifier));
    EXPECT_EQ(view->GetSelection().GetCount(), 3);
}

TEST_F(FrameNavigation, SelectNoneAndInvertSelectionActOnTheCellsAndTheDetailsRows) {
    ASSERT_EQ(view->GetItems().GetCount(), 3);
    for (int mode : {CBrowserWindow::ID_VIEW_MEDIUM, CBrowserWindow::ID_VIEW_DETAILS}) {
        frame->OnCommand(mode);
        CommandUpdate update;
        ASSERT_TRUE(frame->UpdateCommand(CBrowserWindow::ID_SELECT_NONE, update));
        EXPECT_TRUE(update.enabled);
        // Starts from item 1 of three, so inverting must give 0 and 2. After Select None,
        // inverting the empty selection must give all of 0, 1 and 2.
        view->SelectItem(1, SELECT_REPLACE, true);
        frame->OnCommand(CBrowserWindow::ID_INVERT_SELECTION);
        EXPECT_EQ(view->GetSelection().Indices(), (std::vector<int>{0, 2})) << mode;
        // Details mode shows a list with a selection model of its own. Its rows have to follow the
        // view's selection, or the user would see other files marked than the commands act on.
        if (mode == CBrowserWindow::ID_VIEW_DETAILS) {
            ASSERT_TRUE(view->GetDetailsView());
            EXPECT_EQ(view->GetDetailsView()->GetListCtrl().selectionModel()->selectedRows().size(),
                      2);
        }
        frame->OnCommand(CBrowserWindow::ID_SELECT_NONE);
        EXPECT_TRUE(view->GetSelection().IsEmpty()) << mode;
        if (mode == CBrowserWindow::ID_VIEW_DETAILS) {
            EXPECT_TRUE(
                view->GetDetailsView()->GetListCtrl().selectionModel()->selectedRows().isEmpty());
        }
        frame->OnCommand(CBrowserWindow::ID_INVERT_SELECTION);
        EXPECT_EQ(view->GetSelection().Indices(), (std::vector<int>{0, 1, 2})) << mode;
        frame->OnCommand(CBrowserWindow::ID_SELECT_NONE);
    }
}

TEST_F(FrameNavigation, CutAndDeleteNeedAFirstSelectedItemItsFolderLetsGo) {
    auto enabled = [&](int id) {
        CommandUpdate update;
        EXPECT_TRUE(frame->UpdateCommand(id, update)) << id;
        return update.enabled;
    };
    // The items of a shell folder's listing: each knows its id in that folder.
    auto from_shell = [&] {
        std::shared_ptr<ShellFolder> folder;
        ItemIdList id;
        // Turns the path into an id below the desktop and opens that folder, which can then give
        // out the ids of its own files.
        ShellDesktopFolder()->ParseDisplayName(QString::fromStdString(files.path().string()), id);
        ShellDesktopFolder()->BindToObject(id, folder);
        ASSERT_TRUE(folder);
        for (int i = 0; i < view->GetItems().GetCount(); ++i) {
            auto *data = dynamic_cast<CImageFileData *>(view->GetItem(i));
            ASSERT_TRUE(data);
            auto own = std::make_unique<ItemIdList>();
            ASSERT_TRUE(SUCCEEDED(folder->ParseDisplayName(
                QString::fromStdString(view->GetItem(i)->GetFileName()), *own)));
            // The item takes over its id, while the folder object is shared by all items. The two
            // belong together, since the id has a meaning only within that folder.
            data->SetItemId(std::move(own));
            data->SetParentFolder(folder);
        }
    };
    from_shell();
    // The items already know their folder here, so it is the missing selection alone that disables
    // the two commands.
    EXPECT_FALSE(enabled(CBrowserWindow::ID_EDIT_CUT));
    EXPECT_FALSE(enabled(CBrowserWindow::ID_DELETE));
    view->SelectItem(0, SELECT_REPLACE, true);
    EXPECT_TRUE(enabled(CBrowserWindow::ID_EDIT_CUT));
    EXPECT_TRUE(enabled(CBrowserWindow::ID_DELETE));
    // A folder nobody may write keeps its files.
    std::filesystem::permissions(files.path(),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    view->LoadFolder(files.path().string());
    // Loading the folder again means the items have to be given their ids and their folder a
    // second time. Without them the check would not reach the folder's missing write permission.
    from_shell();
    view->SelectItem(0, SELECT_REPLACE, true);
    // The answers are stored and checked after the permission is restored, so that a failed check
    // cannot leave behind a folder that is hard to remove.
    const bool cut = enabled(CBrowserWindow::ID_EDIT_CUT), del = enabled(CBrowserWindow::ID_DELETE);
    std::filesystem::permissions(files.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_FALSE(cut);
    EXPECT_FALSE(del);
}

// The mouse's back and forward buttons over the view step through the history once the press
// was handled.
TEST_F(FrameNavigation, TheMousesBackAndForwardButtonsStepTheHistory) {
    std::filesystem::create_directories(files.path() / "inner");
    frame->OnFolderVisited(files.path().string());
    frame->OnFolderVisited((files.path() / "inner").string());
    ASSERT_EQ(frame->History().GetCurrent(), 1);
    QTest::mouseClick(view, Qt::BackButton, Qt::NoModifier, QPoint(10, 10));
    // The step is made after the press was handled, so the entry may not have changed when the
    // click returns. Waiting up to two seconds allows for that without a fixed delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->History().GetCurrent() == 0; }, 2000));
    QTest::mouseClick(view, Qt::ForwardButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->History().GetCurrent() == 1; }, 2000));
    EXPECT_EQ(frame->History().GetCount(), 2);
}

TEST_F(FrameNavigation, NewFolderIsMadeInTheFolderShownAndAFailureIsTold) {
    // The frame's fixture does not clear the list, which may still hold texts from earlier tests.
    shown_messages().clear();
    // This hook records the text without the icon mark. It is put back by hand at the end of the
    // test, as the frame's fixture does not do it.
    const MessageBoxHook saved =
        set_message_box_hook([](WindowHandle, const char *text, const char *, std::uint32_t) {
            shown_messages().push_back(text);
            return 1;
        });
    frame->OnCommand(CBrowserWindow::ID_NEW_FOLDER);
    EXPECT_TRUE(std::filesystem::is_directory(files.path() / "New Folder"));
    EXPECT_TRUE(shown_messages().empty());
    // The folder shown is gone: nothing can be made in it.
    std::filesystem::remove_all(files.path());
    // The view still names the folder that was just deleted, so the command runs and fails on the
    // disk. Exactly one message must come of it, as the first, successful run left none.
    frame->OnCommand(CBrowserWindow::ID_NEW_FOLDER);
    set_message_box_hook(saved);
    EXPECT_EQ(shown_messages(),
              (std::vector<std::string>{
                  "Cannot create a new folder.\n\nMake sure that that you have write access."}));
}

} // namespace

namespace {

TEST_F(FrameBars, FavoritesButtonsShareTheLastPictureAndLieBesideTheProgramWhenRelative) {
    std::filesystem::create_directories(files.path() / "A");
    std::ofstream(files.path() / "B.txt") << "b";
    const std::string a = (files.path() / "A").string(), b = (files.path() / "B.txt").string();
    const int first = frame->FavoritesBarImageCount();
    // Four requests add three pictures. The second request for A reuses the one just made, but
    // after B the picture for A is added again, because only the last path is compared.
    for (const std::string &path : {a, a, b, a})
        EXPECT_GE(frame->GetFavoritesBarImage(path), 0) << path;
    EXPECT_EQ(frame->FavoritesBarImageCount(), first + 3);

    // A command of -1 makes a separator. It appears among the bar's actions but gets no favorite
    // entry, so three actions stand against two entries below.
    ASSERT_EQ(frame->AddFavoritesBarButton(-1, {}, {}, {}, 0, {}), 1);
    // A relative favorite names something beside the program: the test program itself, so that
    // it exists (a missing one has no icon on a machine without an icon theme, and no button).
    const std::string self =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    ASSERT_EQ(frame->AddFavoritesBarButton(55000, "./" + self, "Samples", {}, 0, {}), 1);
    ASSERT_EQ(frame->AddFavoritesBarButton(55001, a, "A", {}, 0, "mine"), 1);
    const QList<QAction *> actions = frame->GetFavoritesBar()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Samples"));
    // The path is resolved against the program's folder and loses its "./". Both the tip and the
    // stored entry have to show this full path.
    const std::string samples = program_folder() + "/" + self;
    EXPECT_EQ(actions[1]->toolTip(), QString::fromStdString("Go to: " + samples));
    // A tip given with the button is used as it stands, without the "Go to: " that is put before
    // the path when there is none.
    EXPECT_EQ(actions[2]->toolTip(), QStringLiteral("mine"));
    ASSERT_EQ(frame->FavoriteMenuItems().size(), 2u);
    EXPECT_EQ(frame->FavoriteMenuItems()[0].path, samples);
    EXPECT_EQ(frame->FavoriteMenuItems()[1].command, 55001);
    frame->ClearFavoriteMenuItems();
    EXPECT_TRUE(frame->FavoriteMenuItems().empty());
}

TEST_F(FrameBars, TheChevronListsFromTheFirstHiddenButtonTheLabelledOnesAndRunsTheChoice) {
    std::filesystem::create_directories(files.path() / "A");
    const std::string a = (files.path() / "A").string();
    // Buttons 0-2 run the view modes; then a separator, an unlabelled button and five more.
    const int modes[] = {CBrowserWindow::ID_VIEW_SMALL, CBrowserWindow::ID_VIEW_LARGE,
                         CBrowserWindow::ID_VIEW_ICONS};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(frame->AddFavoritesBarButton(modes[i], a, QString("Mode %1").arg(i), {}, 0, {}),
                  1);
    ASSERT_EQ(frame->AddFavoritesBarButton(-1, {}, {}, {}, 0, {}), 1);
    ASSERT_EQ(frame->AddFavoritesBarButton(55100, a, {}, {}, 0, {}), 1);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(frame->AddFavoritesBarButton(55101 + i, a, QString("Far %1").arg(i), {}, 0, {}),
                  1);
    frame->resize(2000, 400);
    QTest::qWait(1);
    // In a frame of 2000 all buttons fit, and -1 says that none is hidden.
    EXPECT_EQ(frame->FindFirstHiddenBarButton(), -1);
    QMenu all;
    frame->FillChevronMenu(all);
    // With nothing hidden the menu lists all the labelled buttons, 3 modes and 5 others. The
    // separator and the button without text are left out.
    EXPECT_EQ(all.actions().size(), 8);

    // Room for the main band and about one favorite.
    frame->resize(frame->GetMainToolbar()->sizeHint().width() + 120, 400);
    QTest::qWait(1);
    // The exact place of the cut depends on the fonts of the machine, so 1 and 2 are both
    // accepted. It may not lie beyond 2, because Mode 2 has to be in the menu for the choice
    // below.
    const int first = frame->FindFirstHiddenBarButton();
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 2);
    ASSERT_TRUE(frame->GetChevron());
    EXPECT_TRUE(frame->GetChevron()->isVisible());
    QMenu menu;
    frame->FillChevronMenu(menu);
    QStringList texts;
    for (QAction *entry : menu.actions())
        texts << entry->text();
    QStringList expected;
    // The expected entries start at the button found above. With 1 they are Mode 1, Mode 2 and the
    // five others, with 2 one fewer.
    for (int i = first; i < 3; ++i)
        expected << QString("Mode %1").arg(i);
    expected << "Far 0"
             << "Far 1"
             << "Far 2"
             << "Far 3"
             << "Far 4";
    EXPECT_EQ(texts, expected);

    // A click on the chevron drops the menu; choosing Mode 2 runs the Icons command.
    QTimer::singleShot(50, [] {
        // This runs from a timer started before the click, because the open menu holds up the test
        // until something is chosen. By then the menu is the active pop-up and takes the Return
        // key.
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup) return;
        for (QAction *entry : popup->actions())
            if (entry->text() == "Mode 2") popup->setActiveAction(entry);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QTest::mouseClick(frame->GetChevron(), Qt::LeftButton);
    // The test began in Medium mode with size 2, so 0 shows that the choice really ran the Icons
    // command.
    EXPECT_EQ(frame->m_nThumbnailSize, 0);
    EXPECT_FALSE(frame->GetChevron()->isChecked());
    // The toolbar did not unfold its hidden buttons instead.
    EXPECT_EQ(frame->FindFirstHiddenBarButton(), first);
}

TEST_F(FrameBars, LoadingTheFavoritesTwiceLeavesOneButtonPerFavorite) {
    frame->LoadFavorites();
    // The counts are taken after a first load, so the test does not depend on how many favorites
    // the store holds at the start.
    const qsizetype buttons = frame->GetFavoritesBar()->actions().size();
    const std::size_t entries = frame->GetFavorites()->m_items.size();
    frame->ReloadFavorites();
    // A load right after a reload has to replace the buttons and entries. If it added to them,
    // both counts would exceed those of the first load.
    frame->LoadFavorites();
    EXPECT_EQ(frame->GetFavoritesBar()->actions().size(), buttons);
    EXPECT_EQ(frame->GetFavorites()->m_items.size(), entries);
}

TEST_F(FrameBars, ADeletedFoldersFavoritesGoInSubFoldersTooAndOnlyTheExactPath) {
    const std::filesystem::path store = frame->GetFavorites()->Folder();
    // The kept paths each come close to the deleted one: a folder below it, the same path in other
    // case, and a longer name with the same beginning. A comparison by prefix or without case
    // would remove them too.
    struct Favorite {
        const char *file, *path;
        bool kept;
    } favorites[] = {
        {"Photos.cff", "/srv/Photos", false},      {"Trips/Photos.cff", "/srv/Photos", false},
        {"Year.cff", "/srv/Photos/2004", true},    {"Lower.cff", "/srv/photos", true},
        {"Trips/Other.cff", "/srv/Photosx", true},
    };
    for (const Favorite &f : favorites) {
        // Also makes the store's Trips folder, which the two nested favorites need before their
        // files can be written.
        std::filesystem::create_directories((store / f.file).parent_path());
        std::ofstream(store / f.file) << "[Favorite]\nPath=" << f.path << "\n";
    }
    // The two removed are the favorite at the top and its namesake in Trips. The files on disk are
    // then checked one by one, since the count alone would not tell which were deleted.
    EXPECT_EQ(frame->RemoveFavoritesForPath("/srv/Photos"), 2);
    for (const Favorite &f : favorites)
        EXPECT_EQ(std::filesystem::exists(store / f.file), f.kept) << f.file;
}

} // namespace
