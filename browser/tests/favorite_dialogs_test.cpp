// The favorites dialogs, the organizer, the toolbar order dialog and the favorites tree, run
// offscreen with their buttons clicked and their messages answered here.
#include "favorites_fixture.h"

#include "browser/favorites/dlg_add_favorite.h"
#include "browser/favorites/dlg_favorite_folder.h"
#include "browser/favorites/dlg_move_favorite.h"
#include "browser/favorites/favorite_tree_items.h"
#include "browser/favorites/favorites_dialog_kit.h"
#include "browser/favorites/favorites_toolbar_order.h"
#include "browser/favorites/organize_favorites.h"
#include "browser/favorites/tree_favorites_view.h"
#include "browser/tree/system_icons.h"
#include "platform/base/profile_file.h"
#include "platform/base/whole_file.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/template_layout.h"
#include "testing/kept_picture.h"
#include "util/mero_exception.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> &messages() {
    static std::vector<std::string> shown;
    return shown;
}
int message_answer = IDYES;

class Messages {
public:
    Messages() {
        messages().clear();
        message_answer = IDYES;
        saved_ =
            set_message_box_hook([](WindowHandle, const char *text, const char *, std::uint32_t) {
                messages().push_back(text);
                return message_answer;
            });
    }
    ~Messages() { set_message_box_hook(saved_); }

private:
    MessageBoxHook saved_;
};

// What the next modal dialog does when it shows.
void when_modal(std::function<void(QWidget *)> act) {
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) act(modal);
    });
}

void click(QWidget *dialog, int id) {
    template_control<QPushButton>(dialog, id)->click();
}

QTreeWidgetItem *child_named(QTreeWidgetItem *item, const QString &text) {
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
}

std::string contents(const std::string &file) {
    std::string bytes;
    read_file_whole(file, bytes);
    return bytes;
}

class FavoriteDialogs : public ::testing::Test {
protected:
    void SetUp() override { InitSystemImageLists(); }
    FavoritesFolder folder;
    FakeFavoritesHost host;
    Messages boxes;
};

} // namespace

TEST_F(FavoriteDialogs, AddFavoriteWritesTheFileAndRefusesCollisions) {
    folder.subfolder("Sub");
    CFavorites &store = folder.open(host);
    struct Case {
        const char *name;
        bool accepted;
        const char *message; // the start of the message shown, or none
    } cases[] = {
        {"a/b", true, nullptr},
        {"a-b", false, "The display name already exists"},
        {"", false, "A name must not be empty"},
        {"   ", true, nullptr},
    };
    for (const Case &c : cases) {
        messages().clear();
        DlgAddFavorite dialog(&store, {}, nullptr);
        dialog.SetPathText("/data/photos");
        dialog.m_displayName = c.name;
        dialog.m_onToolbar = 1;
        dialog.show();
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.name;
        if (c.message) {
            ASSERT_EQ(messages().size(), 1u) << c.name;
            EXPECT_EQ(messages()[0].rfind(c.message, 0), 0u) << messages()[0];
        } else {
            EXPECT_TRUE(messages().empty()) << c.name;
        }
    }
    const std::string file = folder.folder() + "/a-b.cff";
    EXPECT_EQ(contents(file),
              "[Favorite]\nPath=/data/photos\nDisplay in Toolbar=1\nDisplayName=a/b\n");
    EXPECT_TRUE(fs::exists(folder.folder() + "/   .cff"));
}

TEST_F(FavoriteDialogs, AddFavoritePreselectsTheDropFolderAndKeepsOpenWhenItCannotWrite) {
    folder.subfolder("Sub/Deeper");
    folder.favorite("Sub/Fav.cff", "/f");
    CFavorites &store = folder.open(host);
    DlgAddFavorite dropped(&store, folder.folder() + "/Sub/Fav/.cff", nullptr);
    dropped.show();
    ASSERT_NE(dropped.Tree()->currentItem(), nullptr);
    EXPECT_EQ(dropped.Tree()->currentItem()->text(0), "Sub");
    EXPECT_EQ(dropped.Tree()->currentItem()->childCount(), 1); // folders only

    fs::remove_all(folder.folder() + "/Sub"); // gone since the tree was filled
    dropped.findChild<QLineEdit *>("1295")->setText("Lost");
    dropped.SetPathText("/x");
    dropped.accept();
    EXPECT_NE(dropped.result(), QDialog::Accepted);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("could not be saved"), std::string::npos) << messages()[0];
}

TEST_F(FavoriteDialogs, BrowseTakesTheChosenFolder) {
    CFavorites &store = folder.open(host);
    DlgAddFavorite dialog(&store, {}, nullptr);
    dialog.SetPathText("/start");
    dialog.show();
    dialog.findChild<QLineEdit *>("1295")->setText("Typed");
    static QString asked_title, asked_start;
    FolderDialogHook saved =
        set_folder_dialog_hook([](WindowHandle, const QString &title, QString &chosen) {
            asked_title = title;
            asked_start = chosen;
            chosen = "/data/Chosen";
            return true;
        });
    click(&dialog, 1681);
    set_folder_dialog_hook(saved);
    EXPECT_EQ(asked_title, "Select the location for your favorite");
    EXPECT_EQ(asked_start, "/start");
    EXPECT_EQ(dialog.m_path, "/data/Chosen");
    EXPECT_EQ(dialog.findChild<QLineEdit *>("1295")->text(), "Typed"); // kept
    dialog.accept();
    EXPECT_EQ(profile_get_string(folder.folder() + "/Typed.cff", "Favorite", "Path", ""),
              "/data/Chosen");
}

TEST_F(FavoriteDialogs, NewFoldersAreTrimmedAndCheckedForBadNames) {
    CFavorites &store = folder.open(host);
    DlgAddFavorite dialog(&store, {}, nullptr);
    dialog.show();
    when_modal([](QWidget *ask) {
        ask->findChild<QLineEdit *>("1295")->setText(" x ");
        click(ask, IDOK);
    });
    dialog.OnNewFolder();
    EXPECT_TRUE(fs::is_directory(folder.folder() + "/x"));
    ASSERT_NE(dialog.Tree()->currentItem(), nullptr);
    EXPECT_EQ(dialog.Tree()->currentItem()->text(0), "x");

    CDlgFavoriteFolder ask(nullptr);
    for (const char *bad : {"", "   ", "a?b", "a/b"}) {
        messages().clear();
        ask.NameEdit()->setText(bad);
        ask.accept();
        EXPECT_NE(ask.result(), QDialog::Accepted) << bad;
        ASSERT_EQ(messages().size(), 1u) << bad;
        EXPECT_NE(messages()[0].find("/ \\ : * ? \" < > |"), std::string::npos);
    }
    EXPECT_EQ(CreateFavoriteFolder(store, dialog.Tree()->topLevelItem(0), ".."),
              NewFolderResult::failed);
    EXPECT_EQ(CreateFavoriteFolder(store, dialog.Tree()->topLevelItem(0), "x"),
              NewFolderResult::exists);
}

TEST_F(FavoriteDialogs, MoveFavoriteRecordsTheChosenFolder) {
    folder.subfolder("Trips/Paris");
    CFavorites &store = folder.open(host);
    CDlgMoveFavorite dialog(&store, nullptr);
    QTreeWidgetItem *top = dialog.Tree()->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    dialog.accept();
    EXPECT_EQ(dialog.m_targetItem, top);
    EXPECT_EQ(dialog.m_targetPath, "");
    dialog.Tree()->setCurrentItem(child_named(child_named(top, "Trips"), "Paris"));
    dialog.accept();
    EXPECT_EQ(dialog.m_targetPath, "/Trips/Paris");
}

TEST_F(FavoriteDialogs, OrganizerGuardsSystemItemsAndRenames) {
    // Files named otherwise than their shown texts.
    folder.favorite("lock.cff", "/l", "Locked", "", "TRUE");
    folder.favorite("h.cff", "./Samples", "Home");
    folder.subfolder("Trips");
    CFavorites &store = folder.open(host);
    OrganizeFavoritesPanel panel(&store, true, nullptr);
    panel.show();
    QTreeWidgetItem *top = panel.Tree()->topLevelItem(0);
    EXPECT_FALSE(panel.MoveButton()->isEnabled());
    EXPECT_FALSE(panel.ToolbarCheck()->isEnabled());

    panel.Tree()->setCurrentItem(child_named(top, "Locked"));
    EXPECT_FALSE(panel.MoveButton()->isEnabled());
    EXPECT_FALSE(panel.RenameButton()->isEnabled());
    EXPECT_FALSE(panel.DeleteButton()->isEnabled());
    EXPECT_FALSE(panel.OnBeginLabelEdit(panel.Tree()->currentItem()));
    EXPECT_FALSE(panel.Tree()->currentItem()->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(panel.ToolbarCheck()->isEnabled());

    QTreeWidgetItem *home = child_named(top, "Home");
    panel.Tree()->setCurrentItem(home);
    EXPECT_TRUE(panel.RenameButton()->isEnabled());
    EXPECT_EQ(panel.PathLabel()->text().toStdString(), store.ProgramFolder() + "/Samples");
    panel.ToolbarCheck()->click();
    EXPECT_EQ(profile_get_string(folder.folder() + "/h.cff", "Favorite", "Display in Toolbar", ""),
              "1");
    home->setText(0, " Trips 2007 "); // as an edit of the label ends
    EXPECT_EQ(home->text(0), "Trips 2007");
    EXPECT_FALSE(fs::exists(folder.folder() + "/h.cff"));
    EXPECT_EQ(
        profile_get_string(folder.folder() + "/Trips 2007.cff", "Favorite", "DisplayName", ""),
        "Trips 2007");
    EXPECT_TRUE(panel.OnEndLabelEdit(home, "a.b"));
    EXPECT_EQ(profile_get_string(folder.folder() + "/a-b.cff", "Favorite", "DisplayName", ""),
              "a.b");

    QTreeWidgetItem *trips = child_named(top, "Trips");
    panel.Tree()->setCurrentItem(trips);
    for (const char *bad : {"Tr?ps", ".", "..", "a/b"}) {
        EXPECT_FALSE(panel.OnEndLabelEdit(trips, bad)) << bad;
        EXPECT_EQ(trips->text(0), "Trips");
    }
    EXPECT_TRUE(fs::is_directory(folder.folder() + "/Trips"));
    folder.favorite("Trips/Inside.cff", "/i", "Inside");
    panel.OnInitDialog();
    trips = child_named(panel.Tree()->topLevelItem(0), "Trips");
    panel.Tree()->setCurrentItem(trips);
    EXPECT_TRUE(panel.OnEndLabelEdit(trips, "Journeys"));
    QTreeWidgetItem *inside = child_named(trips, "Inside");
    panel.Tree()->setCurrentItem(inside);
    EXPECT_TRUE(panel.OnEndLabelEdit(inside, "Inner"));
    EXPECT_TRUE(fs::exists(folder.folder() + "/Journeys/Inner.cff"));
    trips = child_named(panel.Tree()->topLevelItem(0), "Journeys");
    // A name taken by a sibling is not replaced.
    folder.subfolder("Taken");
    EXPECT_FALSE(panel.OnEndLabelEdit(trips, "Taken"));
    EXPECT_TRUE(fs::is_directory(folder.folder() + "/Journeys"));
}

TEST_F(FavoriteDialogs, OrganizerMovesAndDeletes) {
    folder.favorite("Trips/Paris.cff", "/p", "Paris");
    folder.subfolder("Trips/Inner");
    folder.subfolder("trips");
    folder.favorite("Keep/System.cff", "/s", "System", "", "TRUE");
    folder.favorite("Keep/Other.cff", "/o", "Other");
    CFavorites &store = folder.open(host);
    OrganizeFavoritesPanel panel(&store, false, nullptr);
    panel.show();
    auto move_to = [&](const QString &item, std::vector<QString> target) {
        panel.Tree()->setCurrentItem(child_named(panel.Tree()->topLevelItem(0), item));
        when_modal([target](QWidget *dialog) {
            QTreeWidget *tree = template_control<QTreeWidget>(dialog, 1407);
            QTreeWidgetItem *at = tree->topLevelItem(0);
            for (const QString &part : target)
                at = child_named(at, part);
            tree->setCurrentItem(at);
            click(dialog, IDOK);
        });
        messages().clear();
        panel.OnMove();
    };
    move_to("Trips", {"Trips"});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Error moving the item to the selected destination.");
    move_to("Trips", {"Trips", "Inner"});
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(fs::exists(folder.folder() + "/Trips/Paris.cff"));
    move_to("Trips", {"trips"});
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(fs::exists(folder.folder() + "/trips/Trips/Paris.cff"));

    QTreeWidgetItem *keep = child_named(panel.Tree()->topLevelItem(0), "Keep");
    panel.Tree()->setCurrentItem(keep);
    panel.OnDelete(); // holds a system favorite: nothing goes
    EXPECT_TRUE(fs::exists(folder.folder() + "/Keep/Other.cff"));
    QTreeWidgetItem *moved = child_named(panel.Tree()->topLevelItem(0), "trips");
    panel.Tree()->setCurrentItem(moved);
    message_answer = IDNO;
    panel.OnDelete();
    EXPECT_TRUE(fs::exists(folder.folder() + "/trips"));
    message_answer = IDYES;
    panel.OnDelete();
    EXPECT_FALSE(fs::exists(folder.folder() + "/trips"));
    EXPECT_EQ(child_named(panel.Tree()->topLevelItem(0), "trips"), nullptr);
}

TEST_F(FavoriteDialogs, OrganizerNewFolderReportsATakenName) {
    folder.subfolder("Taken");
    CFavorites &store = folder.open(host);
    OrganizeFavoritesPanel panel(&store, false, nullptr);
    panel.show();
    when_modal([](QWidget *ask) {
        ask->findChild<QLineEdit *>("1295")->setText("Taken");
        click(ask, IDOK);
    });
    panel.OnNewFolder();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("The folder \"Taken\" could not be created.", 0), 0u);
    EXPECT_NE(messages()[0].find("following characters: / \\ : * ? \" < > |."), std::string::npos);
}

TEST_F(FavoriteDialogs, ToolbarOrderRewritesPositionsOnOk) {
    folder.favorite("Home.cff", "/home", "Home", "1");
    folder.favorite("Trips/Paris.cff", "/paris", "Paris", "1");
    folder.favorite("Off.cff", "/off", "Off", "0");
    folder.file("order.cif", "[order]\nTrips\\Paris.cff=1\nHome.cff=2\nGone.cff=3\n");
    CFavorites &store = folder.open(host);
    CFavoritesToolbarOrder dialog(&store, nullptr);
    QTreeWidget *tree = dialog.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Paris");
    EXPECT_EQ(tree->currentItem(), nullptr);
    QPushButton *up = template_control<QPushButton>(&dialog, 60295);
    QPushButton *down = template_control<QPushButton>(&dialog, 60294);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(contents(folder.folder() + "/order.cif"), "[order]\nTrips/Paris.cff=1\nHome.cff=2\n");

    CFavoritesToolbarOrder again(&store, nullptr);
    again.Tree()->setCurrentItem(again.Tree()->topLevelItem(1));
    EXPECT_TRUE(template_control<QPushButton>(&again, 60295)->isEnabled());
    EXPECT_FALSE(template_control<QPushButton>(&again, 60294)->isEnabled());
    again.OnMoveUp();
    EXPECT_EQ(again.Tree()->topLevelItem(0)->text(0), "Home");
    EXPECT_EQ(again.Tree()->currentItem(), again.Tree()->topLevelItem(0));
    again.OnMoveDown();
    again.OnMoveUp();
    again.accept();
    EXPECT_EQ(ReadToolbarOrder(ToolbarOrderFile(store.Folder())),
              (std::map<std::string, int>{{"Home.cff", 1}, {"Trips/Paris.cff", 2}}));
}

TEST_F(FavoriteDialogs, ToolbarOrderThatCannotBeWrittenKeepsTheDialogOpen) {
    folder.favorite("Home.cff", "/home", "Home", "1");
    fs::create_directories(folder.folder() + "/order.cif"); // no file can go there
    CFavoritesToolbarOrder dialog(&folder.open(host), nullptr);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("could not be saved"), std::string::npos);
}

TEST_F(FavoriteDialogs, FavoritesTreeFollowsTheShownFolderAndOpensFavorites) {
    folder.favorite("Trips/Paris.cff", "/data/Paris/", "Paris");
    folder.favorite("Root.cff", "/", "Root");
    folder.favorite("Photos.cff", "/data/Photos", "Photos");
    folder.subfolder("Empty");
    folder.open(host);
    CTreeFavoritesView view(&host);
    EXPECT_FALSE(view.SelectPath(nullptr, "/data/Photos")); // never filled
    view.FillTree();
    view.show();
    QTreeWidgetItem *top = view.topLevelItem(0);
    EXPECT_TRUE(view.SelectPath(nullptr, "/data/Paris"));
    EXPECT_EQ(view.currentItem()->text(0), "Paris");
    EXPECT_TRUE(view.SelectPath(nullptr, "/"));
    EXPECT_FALSE(view.SelectPath(nullptr, "/data/photos"));
    EXPECT_EQ(view.currentItem(), top);
    EXPECT_TRUE(host.opened.empty()); // selections made here open nothing

    view.setCurrentItem(child_named(top, "Photos"));
    view.setCurrentItem(child_named(top, "Empty"));
    view.setCurrentItem(child_named(top, "Trips"));
    EXPECT_EQ(host.opened, std::vector<std::string>{"/data/Photos"});
    EXPECT_EQ(view.InfoTip(child_named(top, "Photos")), "Go to: /data/Photos");
    EXPECT_EQ(view.InfoTip(top), "");
    EXPECT_EQ(view.InfoTip(child_named(top, "Empty")), "");
}

TEST_F(FavoriteDialogs, DroppedFoldersOpenAddFavoriteAndReload) {
    folder.subfolder("Sub");
    folder.favorite("Sub/Fav.cff", "/f", "Fav");
    const std::string photos = folder.temp.file("Photos"), archive = folder.temp.file("a.zip");
    fs::create_directories(photos);
    fs::create_directories(archive);
    write_file_whole(folder.temp.file("file.jpg"), "x");
    folder.open(host);
    CTreeFavoritesView view(&host);
    view.FillTree();
    view.show();

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.temp.file("file.jpg"))),
                   QUrl::fromLocalFile(QString::fromStdString(archive))});
    EXPECT_TRUE(CTreeFavoritesView::DroppedFolders(&files).empty());
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(photos + "/")),
                     QUrl::fromLocalFile(QString::fromStdString(folder.temp.file("file.jpg")))});
    EXPECT_EQ(CTreeFavoritesView::DroppedFolders(&dropped), std::vector<std::string>{photos});
    const QPoint on_top = view.visualItemRect(view.topLevelItem(0)).center();
    QDragEnterEvent refused(on_top, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDragEnterEvent accepted(on_top, Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton,
                             Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(accepted.dropAction(), Qt::CopyAction);

    QTreeWidgetItem *fav = child_named(child_named(view.topLevelItem(0), "Sub"), "Fav");
    when_modal([](QWidget *dialog) {
        auto *add = static_cast<DlgAddFavorite *>(dialog);
        EXPECT_EQ(add->Tree()->currentItem()->text(0), "Sub");
        EXPECT_EQ(add->m_displayName, "Photos");
        add->accept();
    });
    EXPECT_FALSE(view.StartDrag());
    try {
        view.GetTargetInfo(); // the frame holds no target info
        ADD_FAILURE() << "no exception";
    } catch (const mero::MeroException &error) {
        EXPECT_STREQ(error.what(), "drop target invalid");
    }
    EXPECT_TRUE(view.AddDroppedFolders({photos}, fav));
    EXPECT_EQ(host.clears, 1);
    EXPECT_EQ(host.reloads, 0); // once the drop is over
    QApplication::processEvents();
    EXPECT_EQ(host.reloads, 1);
    EXPECT_EQ(profile_get_string(folder.folder() + "/Sub/Photos.cff", "Favorite", "Path", ""),
              photos);

    when_modal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    EXPECT_FALSE(view.AddDroppedFolders({photos}, nullptr));
    QApplication::processEvents();
    EXPECT_EQ(host.reloads, 1);
}

TEST_F(FavoriteDialogs, TheUserSeesTheFavoritesTreeAndMenu) {
    folder.favorite("Trips/Paris.cff", "/data/Paris", "Paris");
    folder.favorite("Home.cff", "/home/me", "Home");
    CFavorites &store = folder.open(host);
    CTreeFavoritesView view(&host);
    view.resize(220, 160);
    view.FillTree();
    view.expandAll();
    view.show();
    QApplication::processEvents();
    testing_support::GrabKept(view, "favorites_tree");
    QTreeWidgetItem *top = view.topLevelItem(0);
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->text(0), "Home");
    EXPECT_EQ(top->child(1)->text(0), "Trips");
    EXPECT_EQ(top->child(1)->child(0)->text(0), "Paris");
    const QRect home = view.visualItemRect(top->child(0));
    const QRect trips = view.visualItemRect(top->child(1));
    EXPECT_FALSE(top->child(0)->icon(0).isNull());
    EXPECT_FALSE(top->child(1)->icon(0).isNull());
    // The favorite's icon carries the shortcut arrow, the folder's does not.
    const QImage homeIcon = top->child(0)->icon(0).pixmap(16, 16).toImage();
    const QImage tripsIcon = top->child(1)->icon(0).pixmap(16, 16).toImage();
    EXPECT_NE(homeIcon, tripsIcon);
    EXPECT_LT(home.top(), trips.top());

    Menu menu(Menu::Kind::popup);
    menu.append_item(32807, "&Add to Favorites...");
    menu.append_item(32808, "&Organize Favorites...");
    menu.append_separator();
    store.FillFavoritesBar(&menu);
    std::vector<QString> after_separator;
    for (int i = 3; i < menu.item_count(); ++i)
        after_separator.push_back(menu.text_at(i));
    std::sort(after_separator.begin(), after_separator.end());
    EXPECT_EQ(after_separator, (std::vector<QString>{"Home", "Trips"}));
    for (int i = 3; i < menu.item_count(); ++i)
        if (Menu *trips_menu = menu.sub_menu(i)) {
            ASSERT_EQ(trips_menu->item_count(), 1);
            EXPECT_EQ(trips_menu->text_at(0), "Paris");
        }

    DlgAddFavorite add(&store, {}, nullptr);
    add.SetPathText("/data/photos/Paris 2007");
    add.m_displayName = "Paris 2007";
    add.show();
    QApplication::processEvents();
    testing_support::GrabKept(add, "add_favorite");
    EXPECT_EQ(add.windowTitle(), "Add Favorite");
    EXPECT_TRUE(add.Tree()->isVisible());
    EXPECT_EQ(add.Tree()->topLevelItem(0)->child(0)->text(0), "Trips"); // folders only
    DlgOrganizeFavorites organize(&store, 0, nullptr);
    organize.show();
    QApplication::processEvents();
    testing_support::GrabKept(organize, "organize_favorites");
    EXPECT_TRUE(organize.Panel()->Tree()->isVisible());
    EXPECT_FALSE(organize.Panel()->ToolbarCheck()->isVisible());
    EXPECT_GT(organize.Panel()->Tree()->height(), 100);

    folder.favorite("Home.cff", "/home/me", "Home", "1");
    CFavoritesToolbarOrder order(&store, nullptr);
    order.show();
    QApplication::processEvents();
    testing_support::GrabKept(order, "toolbar_order");
    ASSERT_EQ(order.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(order.Tree()->topLevelItem(0)->text(0), "Home");
}
