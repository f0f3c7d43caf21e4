// What the favorites dialogs share: their layout from the program's pack with its tree
// controls, their texts and messages, the favorite-folder tree they fill, their help, and the
// making of a new favorite folder.
#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>

class CFavorites;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Lays the widget out as the pack's dialog; its tree controls are plain tree widgets.
void LayOutFavoritesDialog(QWidget *dialog, std::uint32_t id);
// The browser string with each "%s" filled by the next argument.
QString FavoritesText(std::uint32_t id, std::initializer_list<QString> args = {});
// A message box with the program's name as caption; its answer.
int ShowFavoritesMessage(QWidget *owner, const QString &text, std::uint32_t type);
// The message 41306 that lists the nine characters no name may hold.
void ShowInvalidNameMessage(QWidget *owner);

// The tree emptied, the top item "Favorites" filled from the store (folders only when asked),
// selected and expanded; the top item.
QTreeWidgetItem *FillFavoritesTree(CFavorites &store, QTreeWidget *tree, bool foldersOnly);
// The full path of the item below the favorites folder (a favorite's without ".cff").
std::string FavoriteItemPath(const CFavorites &store, const QTreeWidgetItem *item);

// The Help button (id 9, when the layout has one) and F1 open the browser help at that
// context.
void ConnectFavoritesHelp(QWidget *dialog, int context);
bool ShowFavoritesHelp(int context);

enum class NewFolderResult { made, exists, failed };
// Makes the favorite folder `name` in the folder of the item; "." and ".." fail.
NewFolderResult CreateFavoriteFolder(const CFavorites &store, const QTreeWidgetItem *folderItem,
                                     const std::string &name);
