// The folder tree view: a new folder name's check, the nested redraw switch, and the items of
// paths over a Desktop the test fills.
#include "browser/document/browser_settings.h"
#include "browser/frame/tree_frame.h"
#include "browser/tree/local_items.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_kinds.h"
#include "platform/gui/tree_views.h"
#include "platform/shell/shell_drives.h"
#include "tree_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

TEST(TreeComputerView, ANewNameIsTrimmedAndRefusedEmptyOrWithAForbiddenCharacter) {
    struct Case {
        const char *typed;
        bool valid;
        const char *stored;
    } cases[] = {
        {"  Trip  ", true, "Trip"},     {"a:b", false, "a:b"}, {"   ", false, ""}, {"", false, ""},
        {"Été 2026", true, "Été 2026"}, {"x.y", true, "x.y"},
    };
    for (const Case &c : cases) {
        // CheckNewName trims the string it is given in place, so the test passes a copy and then
        // checks both the verdict and what is left in it.
        QString name = QString::fromUtf8(c.typed);
        EXPECT_EQ(CTreeComputerView::CheckNewName(name), c.valid) << c.typed;
        // A refused name is trimmed too: three spaces come back as an empty string.
        EXPECT_EQ(name, QString::fromUtf8(c.stored)) << c.typed;
    }
    // The byte array stops before the ending zero of the constant, so the loop covers the
    // forbidden characters and nothing more.
    for (char forbidden : QByteArray(CTreeComputerView::FORBIDDEN_NAME_CHARACTERS)) {
        // The character stands between two letters, where trimming can't remove it and so can't
        // hide a missing check.
        QString name = QString("a%1b").arg(QChar(forbidden));
        EXPECT_FALSE(CTreeComputerView::CheckNewName(name)) << forbidden;
    }
}

TEST(TreeComputerView, TheRefusalListsTheNineCharactersInOrder) {
    QString message = CTreeComputerView::InvalidNameMessage();
    EXPECT_TRUE(message.startsWith("A name must not be empty")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(":\n/\\:*?\"<>|")) << message.toStdString();
}

// Counts the events themselves, because isVisible() alone can't tell one hide from two.
class HideCounter : public QObject {
public:
    int hides = 0, shows = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Hide) ++hides;
        if (e->type() == QEvent::Show) ++shows;
        // False lets the event go on to the tree. Returning true would swallow it and change what
        // is being tested.
        return false;
    }
};

TEST(TreeComputerView, NestedRedrawOffHidesOnceAndShowsAfterTheLastOn) {
    CTreeFrame::Makers makers;
    // Each slot gets a plain tree widget first, so that the frame can make all its views. The
    // folder slot is then replaced by the real view.
    for (TreeViewMaker &maker : makers)
        maker.make = [](QWidget *parent) { return new QTreeWidget(parent); };
    makers[CTreeFrame::FOLDERS].make = [](QWidget *parent) {
        return new CTreeComputerView(parent);
    };
    std::unique_ptr<CTreeFrame> frame = CTreeFrame::Create(makers);
    ASSERT_TRUE(frame);
    // A child of a hidden window is never visible, so without this the checks on isVisible() would
    // say nothing about the redraw switch.
    frame->show();
    auto *tree = static_cast<CTreeComputerView *>(frame->GetFolderTreeView());
    HideCounter counter;
    tree->installEventFilter(&counter);
    tree->EnableRedraw(false);
    // The calls nest: two offs need two ons. The second off sends no further hide event, and the
    // first on below leaves the tree hidden.
    tree->EnableRedraw(false);
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(counter.hides, 1);
    tree->EnableRedraw(true);
    EXPECT_FALSE(tree->isVisible());
    tree->EnableRedraw(true);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(counter.shows, 1);
    tree->EnableRedraw(true); // one more on than off changes nothing
    // If the surplus on had been saved up, this single off would be cancelled by it and the tree
    // would stay visible.
    tree->EnableRedraw(false);
    EXPECT_FALSE(tree->isVisible());
    tree->EnableRedraw(true);
    // While another tree is shown the folder tree stays hidden.
    frame->OnViewHistory();
    tree->EnableRedraw(false);
    // Redraw is on again, but the history tree is the one being shown. The switch must not bring
    // the folder tree up over it, and that is left to OnViewFolders.
    tree->EnableRedraw(true);
    EXPECT_FALSE(tree->isVisible());
    frame->OnViewFolders();
    EXPECT_TRUE(tree->isVisible());
}

} // namespace

namespace {

class ComputerView : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        // The tree styles checked in a later test are set by this call, so it has to run before a
        // test uses the view.
        view.OnInitialUpdate();
    }
    QString on_desktop(const char *relative) const {
        return QString::fromStdString(desktop() + "/" + relative);
    }
    CTreeComputerView view;
};

TEST_F(ComputerView, PathsFindTheirItemsExactlyAndItemsGiveTheirPaths) {
    make_folders({"T/Photos/2026", "T/Music"});
    // The folder exists on disk, but paths are looked up through the tree, and without a root
    // there is nothing to search.
    EXPECT_EQ(view.FindItemByPath(on_desktop("T")), nullptr); // no Desktop node yet
    CPhysicalTreeRootCtl *root = view.InsertRoot(0xE0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(view.GetRoot(), root);
    EXPECT_TRUE(root->IsExpanded());
    // Nothing was expanded by hand, so the lookup has to open the folders on the way down by
    // itself.
    CTreeCtlData *year = view.FindItemByPath(on_desktop("T/Photos/2026"));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->GetName(), QStringLiteral("2026"));
    EXPECT_EQ(CTreeComputerView::GetItemPath(year->GetTreeItem()), on_desktop("T/Photos/2026"));
    EXPECT_EQ(CTreeComputerView::GetItemPath(nullptr), QString());
    EXPECT_EQ(view.FindItemByPath(root->GetPath(TREE_PATH_SEPARATOR, 0)), root);
    struct Miss {
        // These cover a wrong case in the last part, a wrong case in the first, a missing last
        // folder, and a name that is just the beginning of an existing one. None may fall back to
        // the nearest match.
        const char *relative;
    } misses[] = {{"T/photos"}, {"t/Photos/2026"}, {"T/Photos/2027"}, {"T/Photo"}};
    for (const Miss &miss : misses)
        EXPECT_EQ(view.FindItemByPath(on_desktop(miss.relative)), nullptr) << miss.relative;
    EXPECT_EQ(view.FindItemByPath(QString()), nullptr);
}

} // namespace

namespace {

TEST_F(ComputerView, ADropTargetExpandsAtThe51stDragOverAndAnotherNodeStartsAgain) {
    // Each folder has one inside it, so that there is something to expand.
    make_folders({"A/inner", "B/inner"});
    CPhysicalTreeRootCtl *root = view.InsertRoot(0xE0);
    ASSERT_NE(root, nullptr);
    CTreeCtlData *a = view.FindItemByPath(on_desktop("A"));
    CTreeCtlData *b = view.FindItemByPath(on_desktop("B"));
    ASSERT_TRUE(a && b);
    // The event that makes A the target does not count.
    EXPECT_FALSE(view.HoverOver(a->GetTreeItem()));
    for (unsigned over = 1; over <= CTreeComputerView::HOVER_EXPAND_COUNT; ++over)
        EXPECT_FALSE(view.HoverOver(a->GetTreeItem())) << over;
    EXPECT_FALSE(a->IsExpanded());
    // The first call set the target and the loop made 50 counted ones. This is the 51st counted
    // call, the 52nd over A in all, and the one that expands it.
    EXPECT_TRUE(view.HoverOver(a->GetTreeItem()));
    EXPECT_TRUE(a->IsExpanded());
    // Over B for 50, away over no node, back on B: the count starts again.
    EXPECT_FALSE(view.HoverOver(b->GetTreeItem()));
    for (unsigned over = 1; over <= CTreeComputerView::HOVER_EXPAND_COUNT; ++over)
        view.HoverOver(b->GetTreeItem());
    // Leaving all nodes forgets the target, so the next call over B sets it anew and is again not
    // counted. Without the reset that call would have been the 51st and would have opened B.
    EXPECT_FALSE(view.HoverOver(nullptr));
    EXPECT_FALSE(view.HoverOver(b->GetTreeItem()));
    // B is the drop target from its first call on, long before it expands.
    EXPECT_EQ(view.DropTargetNode(), b->GetTreeItem());
    for (unsigned over = 1; over <= CTreeComputerView::HOVER_EXPAND_COUNT; ++over)
        EXPECT_FALSE(view.HoverOver(b->GetTreeItem()));
    EXPECT_FALSE(b->IsExpanded());
    EXPECT_TRUE(view.HoverOver(b->GetTreeItem()));
    // An open node stays as it is.
    for (unsigned over = 0; over <= CTreeComputerView::HOVER_EXPAND_COUNT; ++over)
        EXPECT_FALSE(view.HoverOver(b->GetTreeItem()));
}

TEST_F(ComputerView, SelectingAFolderTellsWhereTheViewGoes) {
    make_folders({"A", "B"});
    ASSERT_NE(view.InsertRoot(0xE0), nullptr);
    QStringList selected;
    // The callback stores paths, not node pointers, so the comparison at the end does not depend
    // on the nodes.
    view.SetFolderSelected([&selected](CTreeCtlData *item) {
        selected.append(CTreeComputerView::GetItemPath(item->GetTreeItem()));
    });
    // B is chosen before A so that the expected order differs from the alphabetical one.
    view.FindItemByPath(on_desktop("B"))->Select();
    view.FindItemByPath(on_desktop("A"))->Select();
    EXPECT_EQ(selected, QStringList({on_desktop("B"), on_desktop("A")}));
}

} // namespace

namespace {

// The text of the modal message the next event shows, which it then closes.
void close_next_message(QString &text) {
    // Must be called before the step that opens the message. That step blocks in the message's own
    // event loop, and the timer fires inside it. The text is held by reference and has to outlive
    // the message; if none appears it stays empty and the caller's comparison fails.
    QTimer::singleShot(0, [&text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->reject();
        }
    });
}

TEST_F(ComputerView, ARenamedFolderIsTrimmedStaysSelectedAndTheOpenFoldersStayOpen) {
    make_folders({"T/Photos/2026", "T/Music/x", "Old/a"});
    ASSERT_NE(view.InsertRoot(0xE0), nullptr);
    view.show();
    // The lookups are made for their side effect as well: they open T, T/Photos and T/Music, whose
    // state is checked after both renames.
    ASSERT_NE(view.FindItemByPath(on_desktop("T/Photos/2026")), nullptr);
    ASSERT_NE(view.FindItemByPath(on_desktop("T/Music/x")), nullptr);
    CTreeCtlData *old = view.FindItemByPath(on_desktop("Old"));
    ASSERT_NE(old, nullptr);
    old->Select();
    // This is the first of two renames and calls the end of the edit directly. The name is trimmed
    // before it is used, so the folder on disk becomes "Trip".
    EXPECT_TRUE(view.EndLabelEdit(old->GetTreeItem(), QStringLiteral("  Trip  ")));
    EXPECT_TRUE(std::filesystem::is_directory(desktop() + "/Trip/a"));
    EXPECT_FALSE(std::filesystem::exists(desktop() + "/Old"));
    EXPECT_EQ(CTreeComputerView::GetItemPath(view.Control().Selection()), on_desktop("Trip"));
    // As typed into the label's editor: F2 on the selected folder, a name, Enter.
    QTest::keyClick(view.viewport(), Qt::Key_F2);
    // The label's editor is a child widget of the view while an edit runs, so finding it visible
    // shows that F2 opened one.
    auto *editor = view.findChild<QLineEdit *>();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_TRUE(view.IsEditingLabel());
    editor->setText(QStringLiteral("Trip 2"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits by a queued call, and the rename waits for the editor to close.
    for (int turn = 0; turn < 100 && view.IsEditingLabel(); ++turn)
        QTest::qWait(5);
    // The editor has closed by now, and this runs the work still queued behind it before the disk
    // is checked.
    QApplication::processEvents();
    EXPECT_TRUE(std::filesystem::is_directory(desktop() + "/Trip 2/a"));
    EXPECT_EQ(CTreeComputerView::GetItemPath(view.Control().Selection()), on_desktop("Trip 2"));
    for (const char *open : {"T", "T/Photos", "T/Music"}) {
        // The node is looked up again and not kept from before, since a rename may rebuild parts
        // of the tree.
        CTreeCtlData *folder = view.FindItemByPath(on_desktop(open));
        ASSERT_NE(folder, nullptr) << open;
        EXPECT_TRUE(folder->IsExpanded()) << open;
    }
}

TEST_F(ComputerView, ARefusedNameShowsTheMessageAndOpensTheEditAgain) {
    make_folders({"Keep"});
    ASSERT_NE(view.InsertRoot(0xE0), nullptr);
    view.show();
    CTreeCtlData *keep = view.FindItemByPath(on_desktop("Keep"));
    ASSERT_NE(keep, nullptr);
    keep->Select();
    for (const char *typed : {"a:b", "   "}) {
        QString shown;
        // Set up before EndLabelEdit, which does not return until the message is closed.
        close_next_message(shown);
        EXPECT_FALSE(view.EndLabelEdit(keep->GetTreeItem(), QString::fromLatin1(typed))) << typed;
        EXPECT_EQ(shown, CTreeComputerView::InvalidNameMessage()) << typed;
        // The edit is opened again by a later event, so the queue has to run before the editor can
        // be found.
        QApplication::processEvents();
        auto *editor = view.findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << typed;
        EXPECT_TRUE(editor->isVisible()) << typed;
        // The new editor starts from the folder's present name and not from the refused text.
        EXPECT_EQ(editor->text(), QStringLiteral("Keep")) << typed;
        EXPECT_TRUE(view.IsEditingLabel()) << typed;
        // Escape ends the edit without a rename, so the next round starts with no editor open.
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(view.IsEditingLabel()) << typed;
    }
    EXPECT_TRUE(std::filesystem::is_directory(desktop() + "/Keep"));
}

} // namespace

namespace {

TEST_F(ComputerView, TheInitialUpdateSwitchesOnButtonsLinesAndLabelEdits) {
    // The styles are compared as a whole, so a style added or lost fails here as well.
    EXPECT_EQ(view.TreeStyle(),
              TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_EDITLABELS);
    EXPECT_TRUE(view.rootIsDecorated());
    EXPECT_TRUE(view.itemsExpandable());
    make_folders({"Keep"});
    ASSERT_NE(view.InsertRoot(0xE0), nullptr);
    view.show();
    CTreeCtlData *keep = view.FindItemByPath(on_desktop("Keep"));
    ASSERT_NE(keep, nullptr);
    keep->Select();
    // False clears the two given styles and leaves the others alone. The loss of lines at the root
    // shows in the widget as rootIsDecorated() turning false.
    view.ModifyTreeStyle(TVS_EDITLABELS | TVS_LINESATROOT, false);
    EXPECT_EQ(view.TreeStyle(), TVS_HASLINES | TVS_HASBUTTONS | TVS_SHOWSELALWAYS);
    EXPECT_FALSE(view.rootIsDecorated());
    // Without the label style an edit started from code has to be refused too. The same call works
    // again once the style is back.
    view.editItem(keep->GetTreeItem(), 0);
    EXPECT_FALSE(view.IsEditingLabel());
    view.ModifyTreeStyle(TVS_EDITLABELS, true);
    view.editItem(keep->GetTreeItem(), 0);
    EXPECT_TRUE(view.IsEditingLabel());
}

TEST_F(ComputerView, AFoldersMenuAppearsAtThePointAndACommandRefreshesTheView) {
    make_folders({"Pics"});
    ASSERT_NE(view.InsertRoot(0xE0), nullptr);
    // The height is fixed so that the point near the bottom used at the end lies below the few
    // nodes.
    view.resize(300, 300);
    view.show();
    CTreeCtlData *pics = view.FindItemByPath(on_desktop("Pics"));
    ASSERT_NE(pics, nullptr);
    std::vector<std::uint32_t> refreshes;
    view.SetViewRefresh([&refreshes](std::uint32_t flags) { refreshes.push_back(flags); });
    // The menu takes global coordinates, so the middle of the row is mapped from the viewport to
    // the screen.
    const QPoint at =
        view.viewport()->mapToGlobal(view.visualItemRect(pics->GetTreeItem()).center());
    const std::filesystem::path before = std::filesystem::current_path();
    // The menu exists just while OnContextMenu runs. What it looked like is therefore kept here
    // and compared afterwards.
    struct Shown {
        QPoint place;
        QStringList texts;
        std::filesystem::path cwd;
        bool flagged = false;
    } shown;
    // The menu's Copy chosen while it is up.
    QTimer::singleShot(0, [&] {
        // This runs in the menu's own event loop. If no menu came up, the record stays empty and
        // the checks below fail instead of hanging.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) return;
        shown.place = menu->pos();
        shown.cwd = std::filesystem::current_path();
        shown.flagged = view.IsContextMenuShown();
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator()) shown.texts.append(action->text());
            if (action->text() == QLatin1String("Copy")) {
                // Making the action active and pressing Return goes the way of a user's choice, so
                // the menu closes and reports the command itself.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
    });
    view.OnContextMenu(at);
    EXPECT_EQ(shown.place, at);
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("Copy")))
        << shown.texts.join(',').toStdString();
    EXPECT_TRUE(shown.flagged);
    EXPECT_FALSE(view.IsContextMenuShown());
    // One command gives exactly one refresh, with the flags meant for commands.
    EXPECT_EQ(refreshes, std::vector<std::uint32_t>{CTreeComputerView::REFRESH_AFTER_COMMAND});
    // The working directory is compared while the menu is up and again after the command, so a
    // change made for either would show.
    EXPECT_EQ(shown.cwd, before);
    EXPECT_EQ(std::filesystem::current_path(), before);
    // Files on the clipboard prove that Copy was really carried out and not just chosen.
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasUrls());

    // Off every node nothing shows.
    refreshes.clear();
    view.OnContextMenu(view.viewport()->mapToGlobal(QPoint(5, 290)));
    EXPECT_TRUE(refreshes.empty());
}

} // namespace

namespace {

TEST_F(ComputerView, ADragOfAFolderRunsItsKindsDragAndRefreshesTheView) {
    // The drag is run by the node's kind, so the kinds have to be registered before the tree is
    // built.
    RegisterFolderTreeKinds();
    std::vector<std::pair<QString, std::uint32_t>> drags;
    // The starter takes the place of a real drag and runs inside OnBeginDrag, which is why it can
    // see the dragging flag set. The flag has to be down again after the call.
    SetTreeDragStarter([&drags, this](const QString &path, std::uint32_t effects) {
        EXPECT_TRUE(view.IsDragging());
        drags.emplace_back(path, effects);
    });
    make_folders({"Trip"});
    ASSERT_NE(view.InsertRoot(0xE0), nullptr);
    view.show();
    CTreeCtlData *trip = view.FindItemByPath(on_desktop("Trip"));
    ASSERT_NE(trip, nullptr);
    std::vector<std::uint32_t> refreshes;
    view.SetViewRefresh([&refreshes](std::uint32_t flags) { refreshes.push_back(flags); });
    EXPECT_TRUE(view.OnBeginDrag(trip->GetTreeItem()));
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].first, on_desktop("Trip"));
    EXPECT_EQ(drags[0].second, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(refreshes, std::vector<std::uint32_t>{CTreeComputerView::REFRESH_AFTER_COMMAND});
    // Not while the label is edited.
    trip->Select();
    view.editItem(trip->GetTreeItem(), 0);
    ASSERT_TRUE(view.IsEditingLabel());
    // A mouse movement while a label is edited belongs to the editor. The drag is refused before
    // the starter is called, so the count stays at 1.
    EXPECT_FALSE(view.OnBeginDrag(trip->GetTreeItem()));
    EXPECT_EQ(drags.size(), 1u);
    // The starter is set outside the view and captures locals of this test by reference, so it is
    // cleared before they go out of scope.
    SetTreeDragStarter({});
}

} // namespace

namespace {

TEST_F(ComputerView, DeletingTheShownFoldersNodeMovesTheViewToItsParent) {
    make_folders({"T/Photos/2026", "T/Music"});
    ASSERT_NE(view.InsertRoot(0xE0), nullptr);
    CTreeCtlData *photos = view.FindItemByPath(on_desktop("T/Photos"));
    CTreeCtlData *t = view.FindItemByPath(on_desktop("T"));
    ASSERT_TRUE(photos && t);
    // The view asks for its shown folder through a function that reads this variable, so the test
    // changes the answer by assigning to it.
    CTreeCtlData *shown = photos;
    std::vector<CTreeCtlData *> hints;
    view.SetShownFolder([&shown] { return shown; },
                        [&hints](CTreeCtlData *parent) { hints.push_back(parent); });
    // Before the start folder was shown nothing moves.
    if (!theBrowserApp().IsInitialFolderShown()) {
        // Whether the start folder was shown is kept by the application object and not by the
        // fixture, so an earlier test may have set it already. This part runs just when it has
        // not.
        view.FindItemByPath(on_desktop("T/Music"))->RemoveNode();
        EXPECT_TRUE(hints.empty());
        QWidget frame;
        // The application gets a local widget as its window for this one call, and the pointer is
        // cleared before that widget is destroyed.
        theBrowserApp().m_browserWindow = &frame;
        theBrowserApp().ShowInitialFolder();
        theBrowserApp().m_browserWindow = nullptr;
    }
    ASSERT_TRUE(theBrowserApp().IsInitialFolderShown());
    // Another folder's node, or one inside the shown folder, moves nothing.
    view.FindItemByPath(on_desktop("T/Photos/2026"))->RemoveNode();
    EXPECT_TRUE(hints.empty());
    // The shown folder itself goes, so the view is sent to its parent T, as the one entry in the
    // hints.
    photos->RemoveNode();
    EXPECT_EQ(hints, std::vector<CTreeCtlData *>{t});
    // Not while the browser shuts down.
    shown = t;
    // The flag belongs to the shared application object and is put back right after the removal,
    // so later tests do not run as if during a shutdown.
    theBrowserApp().m_shuttingDown = 1;
    t->RemoveNode();
    theBrowserApp().m_shuttingDown = 0;
    EXPECT_EQ(hints.size(), 1u);
}

} // namespace

namespace {

TEST_F(ComputerView, ADiscOrARemovableDriveNeverExpandsUnderADrag) {
    RegisterFolderTreeKinds();
    // Each drive holds a folder, since a drive with nothing to open would pass this test for the
    // wrong reason.
    for (const char *folder : {"usb/inside", "media/u/MYDISC/inside"})
        std::filesystem::create_directories(home() + "/" + folder);
    const std::vector<MountEntry> mounts = {
        {"/", "ext4", "", false},
        {home() + "/usb", "vfat", "STICK", true},
        {home() + "/media/u/MYDISC", "iso9660", "MYDISC", true}};
    // The table is captured by value, so the function does not depend on the locals of this test.
    SetMountTable([mounts] { return mounts; });
    CPhysicalTreeRootCtl *root = view.InsertRoot(0xE0);
    ASSERT_NE(root, nullptr);
    CTreeCtlData *computer = root->FindChildByName(QStringLiteral("Computer"));
    ASSERT_NE(computer, nullptr);
    computer->Expand();
    int drives = 0;
    for (CTreeCtlData *child = computer->GetFirstChild(); child; child = child->GetNextSibling()) {
        // The cast gives null for children that are not drives, and these are skipped together
        // with the fixed drives.
        CDriveTreeCtlItem *drive = CTreeComputerView::CastToDriveTreeCtlItem(child);
        if (!drive || !(drive->IsCDRom() || drive->IsRemovable())) continue;
        ++drives;
        // Counting from 0 to 51 makes 52 calls: one that sets the target, 50 that are counted, and
        // the one at which an ordinary folder opens.
        for (unsigned over = 0; over <= CTreeComputerView::HOVER_EXPAND_COUNT + 1; ++over)
            EXPECT_FALSE(view.HoverOver(drive->GetTreeItem())) << child->GetName().toStdString();
        EXPECT_FALSE(drive->IsExpanded()) << child->GetName().toStdString();
    }
    // Without this count the test would pass even if the loop had skipped every drive.
    EXPECT_EQ(drives, 2);
}

} // namespace
