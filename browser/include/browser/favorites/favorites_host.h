// What the favorites ask of the browser frame that owns their store: the window that owns
// their dialogs, the favorites toolbar, the folder view, the folder tree's icons and the
// favorites reload. The frame implements it; tests fake it.
#pragma once

#include <QString>

#include <string>

class CFavorites;
class QWidget;

class FavoritesHost {
public:
    virtual ~FavoritesHost() = default;

    // The owner of the favorites dialogs and their messages; may be null.
    virtual QWidget *Window() = 0;
    virtual CFavorites *GetFavorites() = 0;
    // A button of the favorites toolbar; a negative command adds a separator. Nonzero when
    // added.
    virtual int AddFavoritesBarButton(int command, const std::string &path, const QString &text,
                                      const std::string &iconPath, int index,
                                      const QString &tip) = 0;
    virtual void ClearFavoriteMenuItems() = 0;
    // A new store, menu, toolbar and favorites tree from the folder.
    virtual void ReloadFavorites() = 0;
    // The thumbnail view shows the folder; false when it cannot.
    virtual bool OpenFolderPath(const std::string &path) = 0;
    // The folder tree's normal and open icons of a folder; false when the tree lacks it.
    virtual bool FolderIconIndices(const std::string &path, int &image, int &selectedImage) = 0;
};
