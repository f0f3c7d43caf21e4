// The favorites store: favorites are ".cff" files in the favorites folder, favorite folders its
// sub-folders. The store keeps no list of its own: every menu, toolbar and tree it fills walks
// the folder afresh, in the order the file system lists it. Menu entries and tree target paths
// it hands out stay valid as long as the store.
#pragma once

#include "browser/favorites/favorite_files.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class FavoritesHost;
class Menu;
class QTreeWidget;
class QTreeWidgetItem;

// One entry of the favorites menu: a favorite (its command and target) or a folder (-1, and
// its pop-up, which the menu owns).
class CFavoriteMenuItem {
public:
    CFavoriteMenuItem(QString text, int commandId, Menu *subMenu, std::string path)
        : m_text(std::move(text)), m_path(std::move(path)), m_commandId(commandId),
          m_subMenu(subMenu) {}
    QString m_text;
    std::string m_path;
    int m_commandId;
    Menu *m_subMenu;
};

// One favorite of the favorites toolbar, or of the toolbar order dialog.
struct CFavoriteBarEntry {
    int m_order = 0;
    std::string m_file;
    QString m_text;
    std::string m_path;
    int m_selectedImage = 0;
    int m_image = 0;
    int m_commandId = 0;
};
using FavoriteBarEntries = std::vector<std::unique_ptr<CFavoriteBarEntry>>;

class CFavorites {
public:
    // Makes the folder when missing, copying the starter favorites into it then.
    CFavorites(FavoritesHost *window, int unused);
    CFavorites(FavoritesHost *window, const FavoritesPlaces &places);
    ~CFavorites();
    CFavorites(const CFavorites &) = delete;
    CFavorites &operator=(const CFavorites &) = delete;

    // 1 when an entry was appended.
    int AddFolderToMenu(Menu *menu, const std::string &folder, int unused);
    // A folder when a pop-up is given, else a favorite whose file is `path`; always 1.
    int AddMenuEntry(Menu *menu, const std::string &path, const QString &text,
                     std::unique_ptr<Menu> popup);
    // 1 when the folder could be read.
    int AddFolderToTree(QTreeWidget *tree, const std::string &folder, QTreeWidgetItem *parent);
    // The child of the parent after which the name goes (null: first), names without case.
    static QTreeWidgetItem *FindInsertPosition(QTreeWidget *tree, QTreeWidgetItem *parent,
                                               const QString &name);
    static bool IsFavoriteFile(const std::string &path);
    static void SanitizeName(std::string &name) { SanitizeFavoriteName(name); }
    // The top item "Favorites" of a tree, last at the top level, with the folder images.
    QTreeWidgetItem *InsertTopItem(QTreeWidget *tree) const;

    // Fills the favorites menu and, through the window, the favorites toolbar; always 0.
    int FillFavoritesBar(Menu *menu);
    static FavoriteBarEntries SortByOrder(FavoriteBarEntries list);
    // 1 when the folder could be read.
    int CollectToolbarFavorites(int unused, const std::string &folder, FavoriteBarEntries &list);
    static int FillOrderTree(QTreeWidget *tree, const FavoriteBarEntries &list,
                             const std::string &unused);

    const std::string &Folder() const { return m_folder; }
    const std::string &ProgramFolder() const { return m_programFolder; }
    FavoritesHost *Window() const { return m_window; }
    // The menu entry of a command, or null.
    const CFavoriteMenuItem *MenuItemOfCommand(int command) const;
    // The target path of a tree item's data, or null.
    const std::string *TreePath(int data) const;

    std::vector<std::unique_ptr<CFavoriteMenuItem>> m_items;
    std::vector<std::string> m_paths;
    int m_folderImage = -1;
    int m_openFolderImage = -1;
    int m_favoriteImage = -1;
    int m_foldersOnly = 0;
    FavoriteBarEntries *m_barEntries = nullptr;

private:
    void AppendFavorite(Menu *menu, const std::string &file, const QString &text,
                        const FavoriteFile &favorite);
    int OrderOf(const std::string &file);

    std::string m_folder;
    std::string m_programFolder;
    FavoritesHost *m_window;
    std::map<std::string, int> m_order; // read once for each toolbar fill
};
