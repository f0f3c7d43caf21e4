// The items of the trees the favorites store fills: their text is the shown name; their data
// is -1 for a folder (the top item "Favorites" counts as one) or, for a favorite, its index
// into the store's target paths; favorites show the shortcut overlay.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <string>

constexpr int FAVORITE_DATA_ROLE = Qt::UserRole;
constexpr int FAVORITE_IMAGE_ROLE = Qt::UserRole + 1;
constexpr int FAVORITE_SELECTED_IMAGE_ROLE = Qt::UserRole + 2;
constexpr int FAVORITE_OVERLAY_ROLE = Qt::UserRole + 3;
// The toolbar order dialog's items carry their CFavoriteBarEntry here.
constexpr int FAVORITE_ENTRY_ROLE = Qt::UserRole + 4;
// A favorite's own file, read when the tree was filled: its name need not be its shown text.
constexpr int FAVORITE_FILE_ROLE = Qt::UserRole + 5;
constexpr int FAVORITE_FOLDER_DATA = -1;
constexpr int SHORTCUT_OVERLAY = 2;

// A new item below the parent (the top level when null) after `after`, first when null.
QTreeWidgetItem *InsertFavoriteItem(QTreeWidget *tree, QTreeWidgetItem *parent,
                                    QTreeWidgetItem *after, const QString &text, int image,
                                    int selectedImage, int overlay, int data);
// A new last item below the parent (the top level when null).
QTreeWidgetItem *AppendFavoriteItem(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text,
                                    int image, int selectedImage, int overlay, int data);

int FavoriteItemData(const QTreeWidgetItem *item);
bool IsFavoriteFolderItem(const QTreeWidgetItem *item);
// "/" and the text of each item from below the top item down to this one; the item's own text
// goes through SanitizeFavoriteName when `sanitizeOwn`. Empty for the top item.
std::string FavoriteItemLocation(const QTreeWidgetItem *item, bool sanitizeOwn = false);
// The item and, for a favorite, its parent: the folder a new entry goes into.
QTreeWidgetItem *FolderOfFavoriteItem(QTreeWidgetItem *item);
