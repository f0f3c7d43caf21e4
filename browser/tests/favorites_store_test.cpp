// The favorites store: its folder and starters, the menu, trees and toolbar it fills, the
// values it reads and the toolbar order.
#include "favorites_fixture.h"

#include "browser/favorites/favorite_tree_items.h"
#include "platform/base/whole_file.h"
#include "platform/gui/menus.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<QString> child_texts(const QTreeWidgetItem *item) {
    std::vector<QString> texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts.push_back(item->child(i)->text(0));
    return texts;
}

// The names of the folder's entries as a walk meets them.
std::vector<std::string> walk_order(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(FavoritesStore, FirstStartCopiesTheStartersOnce) {
    testing_support::TempFolder temp("favorites-start");
    const FavoritesPlaces places{temp.file("data/Kolbrecht/Tessary/Favorites"),
                                 temp.file("program/Favorites"), temp.file("program")};
    fs::create_directories(places.starters + "/Samples");
    write_file_whole(places.starters + "/Samples/Web.cff", "[Favorite]\nPath=./Web\n");
    FakeFavoritesHost host;
    CFavorites first(&host, places);
    EXPECT_TRUE(fs::exists(places.folder + "/Samples/Web.cff"));
    fs::remove(places.folder + "/Samples/Web.cff");
    CFavorites second(&host, places);
    EXPECT_FALSE(fs::exists(places.folder + "/Samples/Web.cff"));
    EXPECT_EQ(first.Folder(), places.folder);
}

TEST(FavoritesStore, NamesFilesAfterTheirDisplayNames) {
    struct Case {
        const char *displayName, *file;
    } cases[] = {{"a.b/c", "a-b-c"},
                 {"a/b", "a-b"},
                 {"\\/:;*?\"'<>|.,{}()[]&", "--------------------"},
                 {"Trips 2007", "Trips 2007"}};
    for (const Case &c : cases) {
        std::string name = c.displayName;
        CFavorites::SanitizeName(name);
        EXPECT_EQ(name, c.file) << c.displayName;
    }
    EXPECT_EQ(WithoutCffExtension("Home.cff"), "Home");
    EXPECT_EQ(WithoutCffExtension("Home.CFF"), "Home.CFF");
    EXPECT_EQ(WithoutCffExtension("notes.ini"), "notes.ini");
}

TEST(FavoritesStore, ReadsTheValuesOfAFavorite) {
    FavoritesFolder folder;
    struct Case {
        const char *toolbar;
        int read;
    } toolbar_cases[] = {{"TRUE", 0}, {"yes", 0}, {"2", 2}, {"1", 1}, {"0", 0}, {"", 0}};
    for (const Case &c : toolbar_cases) {
        folder.favorite("t.cff", "/p", "t", c.toolbar);
        EXPECT_EQ(ReadFavoriteFile(folder.folder() + "/t.cff").displayInToolbar, c.read)
            << c.toolbar;
    }
    folder.favorite("s.cff", "/p", "s", "", "TRUE");
    EXPECT_TRUE(ReadFavoriteFile(folder.folder() + "/s.cff").systemItem);
    folder.favorite("s.cff", "/p", "s", "", "false");
    EXPECT_TRUE(ReadFavoriteFile(folder.folder() + "/s.cff").systemItem);
    folder.favorite("s.cff", "/p", "s", "", "FALSE");
    EXPECT_FALSE(ReadFavoriteFile(folder.folder() + "/s.cff").systemItem);
    folder.file("empty.cff", "[Favorite]\n; nothing\n[Other]\nPath=/x\n");
    EXPECT_FALSE(CFavorites::IsFavoriteFile(folder.folder() + "/empty.cff"));
    EXPECT_EQ(ResolveFavoritePath("./Samples", "/opt/tessary"), "/opt/tessary/Samples");
    EXPECT_EQ(ResolveFavoritePath("/data", "/opt/tessary"), "/data");
}

TEST(FavoritesStore, FillsTheMenuWithCommandsAndPopUps) {
    FavoritesFolder folder;
    const std::string long_name(51, 'L'), fifty(50, 'F');
    folder.favorite("Long.cff", "/long", long_name);
    folder.favorite("Fifty.cff", "/fifty", fifty);
    folder.favorite("Nameless.cff", "/nameless");
    folder.subfolder("Empty");
    folder.file("readme.txt", "not a favorite");
    FakeFavoritesHost host;
    CFavorites &store = folder.open(host);
    Menu menu(Menu::Kind::popup);
    store.FillFavoritesBar(&menu);
    ASSERT_EQ(menu.item_count(), 4);
    ASSERT_EQ(store.m_items.size(), 4u);
    for (int i = 0; i < menu.item_count(); ++i) {
        const CFavoriteMenuItem &item = *store.m_items[std::size_t(i)];
        EXPECT_EQ(menu.text_at(i), item.m_text);
        if (item.m_subMenu) {
            EXPECT_EQ(item.m_text, "Empty");
            EXPECT_EQ(item.m_commandId, -1);
            EXPECT_EQ(item.m_subMenu->item_count(), 0);
            continue;
        }
        EXPECT_EQ(item.m_commandId, FAVORITE_COMMAND_BASE + i);
        EXPECT_EQ(menu.command_at(i), item.m_commandId);
        EXPECT_EQ(store.MenuItemOfCommand(item.m_commandId), &item);
        const QString expected = item.m_path == "/long"    ? QString(50, 'L') + "..."
                                 : item.m_path == "/fifty" ? QString::fromStdString(fifty)
                                                           : QString();
        EXPECT_EQ(item.m_text, expected) << item.m_path;
    }
    EXPECT_EQ(store.MenuItemOfCommand(FAVORITE_COMMAND_BASE + 4), nullptr);
    ASSERT_EQ(host.buttons.size(), 1u); // none on the toolbar: the separator alone
    EXPECT_EQ(host.buttons[0].command, -1);
}

TEST(FavoritesStore, FillsTreesInNameOrderWithWholeTexts) {
    FavoritesFolder folder;
    const std::string long_name(51, 'L');
    folder.favorite("gamma.cff", "/g");
    folder.subfolder("beta");
    folder.favorite("Alpha.cff", "/a");
    folder.favorite("Long.cff", "/long", long_name);
    folder.favorite("notes.ini", "/n");
    folder.favorite("beta/inner.cff", "/b/i");
    folder.subfolder("Empty");
    FakeFavoritesHost host;
    CFavorites &store = folder.open(host);
    QTreeWidget tree;
    QTreeWidgetItem *top = store.InsertTopItem(&tree);
    EXPECT_EQ(top->text(0), "Favorites");
    EXPECT_EQ(store.AddFolderToTree(&tree, store.Folder(), top), 1);
    EXPECT_EQ(child_texts(top),
              (std::vector<QString>{"Alpha", "beta", "Empty", "gamma",
                                    QString::fromStdString(long_name), "notes.ini"}));
    QTreeWidgetItem *beta = top->child(1);
    EXPECT_TRUE(IsFavoriteFolderItem(beta));
    EXPECT_EQ(child_texts(beta), std::vector<QString>{"inner"});
    EXPECT_EQ(top->child(2)->childCount(), 0);
    const int data = FavoriteItemData(beta->child(0));
    ASSERT_NE(store.TreePath(data), nullptr);
    EXPECT_EQ(*store.TreePath(data), "/b/i");
    EXPECT_EQ(beta->child(0)->data(0, FAVORITE_OVERLAY_ROLE).toInt(), SHORTCUT_OVERLAY);
    EXPECT_EQ(FavoriteItemLocation(beta->child(0)), "/beta/inner");

    store.m_foldersOnly = 1;
    QTreeWidget folders;
    QTreeWidgetItem *folders_top = store.InsertTopItem(&folders);
    store.AddFolderToTree(&folders, store.Folder(), folders_top);
    EXPECT_EQ(child_texts(folders_top), (std::vector<QString>{"beta", "Empty"}));
    EXPECT_EQ(store.AddFolderToTree(&folders, store.Folder() + "/missing", folders_top), 0);
}

TEST(FavoritesToolbar, OrdersButtonsByTheOrderFile) {
    FavoritesFolder folder;
    folder.favorite("Home.cff", "/home", "Home", "1");
    folder.favorite("Trips/Paris.cff", "/trips/paris", "Paris", "1");
    folder.favorite("Third.cff", "/third", "Third", "1");
    folder.favorite("Off.cff", "/off", "Off", "0");
    folder.file("order.cif", "[order]\r\nHome.cff=2\r\nTrips\\Paris.cff=1\r\n");
    FakeFavoritesHost host;
    CFavorites &store = folder.open(host);
    Menu menu(Menu::Kind::popup);
    store.FillFavoritesBar(&menu);
    ASSERT_EQ(host.buttons.size(), 4u);
    EXPECT_EQ(host.buttons[0].command, -1);
    EXPECT_EQ(host.buttons[1].text, "Paris");
    EXPECT_EQ(host.buttons[2].text, "Home");
    EXPECT_EQ(host.buttons[3].text, "Third");
    EXPECT_EQ(host.buttons[1].tip, "Go to: /trips/paris");
    EXPECT_EQ(host.buttons[2].index, 1);
    const CFavoriteMenuItem *home = store.MenuItemOfCommand(host.buttons[2].command);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->m_path, "/home");
}

TEST(FavoritesToolbar, SharedPositionsKeepTheWalkOrder) {
    FavoritesFolder folder;
    for (const char *name : {"a", "b", "c", "d"})
        folder.favorite(std::string(name) + ".cff", std::string("/") + name, name, "1");
    folder.file("order.cif", "[order]\nb.cff=3\nd.cff=3\na.cff=0\n");
    FakeFavoritesHost host;
    CFavorites &store = folder.open(host);
    Menu menu(Menu::Kind::popup);
    store.FillFavoritesBar(&menu);
    std::vector<QString> expected_first, expected_rest;
    for (const std::string &name : walk_order(folder.folder())) {
        if (name == "b.cff" || name == "d.cff") expected_first.push_back(name.substr(0, 1).c_str());
        if (name == "a.cff" || name == "c.cff") expected_rest.push_back(name.substr(0, 1).c_str());
    }
    ASSERT_EQ(host.buttons.size(), 5u);
    EXPECT_EQ(host.buttons[1].text, expected_first[0]);
    EXPECT_EQ(host.buttons[2].text, expected_first[1]);
    EXPECT_EQ(host.buttons[3].text, expected_rest[0]);
    EXPECT_EQ(host.buttons[4].text, expected_rest[1]);
}

TEST(FavoritesToolbar, NoFavoritesNoButtonsAndNamelessOnesShowTheirFolder) {
    {
        FavoritesFolder folder;
        FakeFavoritesHost host;
        Menu menu(Menu::Kind::popup);
        folder.open(host).FillFavoritesBar(&menu);
        EXPECT_TRUE(host.buttons.empty());
    }
    FavoritesFolder folder;
    folder.favorite("x.cff", "/data/Photos", "", "1");
    folder.favorite("y.cff", "", "", "1");
    FakeFavoritesHost host;
    Menu menu(Menu::Kind::popup);
    folder.open(host).FillFavoritesBar(&menu);
    ASSERT_EQ(host.buttons.size(), 2u); // the separator and Photos; y has no text at all
    EXPECT_EQ(host.buttons[1].text, "Photos");
}

TEST(FavoritesToolbar, CollectsEntriesForTheOrderDialog) {
    FavoritesFolder folder;
    folder.favorite("Home.cff", "/home", "Home", "1");
    folder.favorite("Trips/Paris.cff", "/trips/paris", "Paris", "1");
    folder.file("order.cif", "[order]\nTrips/Paris.cff=1\n");
    FakeFavoritesHost host;
    CFavorites &store = folder.open(host);
    FavoriteBarEntries entries;
    EXPECT_EQ(store.CollectToolbarFavorites(0, store.Folder(), entries), 1);
    entries = CFavorites::SortByOrder(std::move(entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->m_text, "Paris");
    EXPECT_EQ(entries[0]->m_file, folder.folder() + "/Trips/Paris.cff");
    EXPECT_EQ(ToolbarOrderKey(store.Folder(), entries[0]->m_file), "Trips/Paris.cff");
    EXPECT_EQ(entries[1]->m_order, 0);
    EXPECT_EQ(entries[1]->m_commandId, 0);
    QTreeWidget tree;
    CFavorites::FillOrderTree(&tree, entries, {});
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(1)->data(0, FAVORITE_ENTRY_ROLE).value<void *>(), entries[1].get());
}
