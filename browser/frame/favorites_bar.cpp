// The browser frame's favorites toolbar: one button per favorite the store marks for it, in the
// saved order, each with the small icon of its folder; the store's favorites reloaded at start
// and after the favorites change.
#include "browser/document/browser_settings.h"
#include "browser/favorites/favorite_files.h"
#include "browser/favorites/favorites.h"
#include "browser/favorites/tree_favorites_view.h"
#include "browser/frame/browser_window.h"
#include "browser/frame/rebar_toolbar.h"
#include "browser/tree/system_icons.h"

#include "platform/base/program_folder.h"
#include "platform/gui/image_lists.h"
#include "platform/gui/menus.h"

#include <QAction>
#include <QIcon>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::uint32_t kGoToString = 41529; // "Go to: %s"
// No icon pixel has this colour: the icons keep their own transparency.
constexpr QRgb kNoMask = qRgba(1, 2, 3, 0);

} // namespace

int CBrowserWindow::FavoritesBarImageCount() const {
    return m_pBarImages ? m_pBarImages->count() : 0;
}

// Returns the index in m_pBarImages, or -2 when no picture could be had. An icon index of 0 or
// less counts as none, and the program folder's icon is then tried. Only the last icon is
// remembered: for icons 5, 5, 7 the second 5 reuses the first picture and 7 adds one, while a
// further 5 would add its picture again.
int CBrowserWindow::GetFavoritesBarImage(const std::string &path) {
    int icon = GetSystemIconIndex(QString::fromStdString(path), 0);
    if (icon <= 0) icon = GetSystemIconIndex(QString::fromStdString(program_folder()), 0);
    if (icon <= 0) return -2;
    if (icon == m_nCachedBarIcon && m_nCachedBarImage >= 0) return m_nCachedBarImage;
    if (!m_pBarImages) m_pBarImages = std::make_unique<ImageList>(QSize(16, 16));
    const int image = m_pBarImages->AddMasked(GetSystemIcon(icon).toImage(), kNoMask);
    if (image < 0) return -2;
    m_nCachedBarIcon = icon;
    m_nCachedBarImage = image;
    return image;
}

// Returns 1 when a button or separator was added and 0 when not. A negative command makes a
// separator, which gets no entry in m_favoriteMenuItems.
int CBrowserWindow::AddFavoritesBarButton(int command, const std::string &path_given,
                                          const QString &label, const std::string &, int position,
                                          const QString &tip_given) {
    if (!m_pFavoritesBar) return 0;
    if (command < 0) {
        m_pFavoritesBar->addSeparator()->setData(command);
        return 1;
    }
    std::string path = path_given;
    // "./Samples" lies beside the program.
    if (!path.empty() && path[0] == '.') path = program_folder() + path.substr(1);
    const int image = GetFavoritesBarImage(path);
    // Leaves before the action is made; past this point m_pBarImages exists and image is a valid
    // index into it.
    if (image == -2) return 0;
    const QString tip = tip_given.isEmpty()
                            ? CBrowserApp::LoadBrowserString(kGoToString)
                                  .replace(QLatin1String("%s"), QString::fromStdString(path))
                            : tip_given;
    auto *action = new QAction(QIcon(m_pBarImages->At(image)), label, m_pFavoritesBar);
    action->setData(command);
    action->setToolTip(tip);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    const QList<QAction *> actions = m_pFavoritesBar->actions();
    // A position counts only from 1 up to two below the number of actions; otherwise the button
    // goes to the end. With 4 actions, position 2 inserts before actions[3], while 0 and 3 both
    // append.
    QAction *before =
        position > 0 && position + 1 < actions.size() ? actions[position + 1] : nullptr;
    m_pFavoritesBar->insertAction(before, action);
    // The chevron's menu looks up pictures by command in this list and leaves out a button without
    // an entry.
    m_favoriteMenuItems.push_back({path, command, image});
    return 1;
}

void CBrowserWindow::RemoveFavoritesBarButtons() {
    if (!m_pFavoritesBar) return;
    // actions() returns a list of its own, so removing from the toolbar does not disturb the loop.
    // The entries in m_favoriteMenuItems are not touched here; LoadFavorites clears them
    // separately.
    for (QAction *action : m_pFavoritesBar->actions()) {
        m_pFavoritesBar->removeAction(action);
        delete action;
    }
}

void CBrowserWindow::LoadFavorites() {
    // A store fills its menu once: one that did is made again.
    if (!m_pFavorites || !m_pFavorites->m_items.empty())
        m_pFavorites = std::make_unique<CFavorites>(this, 0);
    // The favorites follow the pop-up's first separator; what a store before put there goes.
    Menu *favorites = m_menu->sub_menu(FAVORITES_POPUP);
    if (favorites) {
        // With the items A, B, separator, X, Y, first stops at 2 and the items from 3 on are
        // deleted until 3 are left. Without a separator, first equals the count and nothing is
        // deleted.
        int first = 0;
        while (first < favorites->item_count() &&
               !(favorites->menu_state(first, MF_BYPOSITION) & MF_SEPARATOR))
            ++first;
        while (favorites->item_count() > first + 1)
            favorites->delete_item(first + 1, MF_BYPOSITION);
    }
    // Buttons and their entries go before the store fills the bar, or the favorites would appear
    // twice after a reload.
    RemoveFavoritesBarButtons();
    ClearFavoriteMenuItems();
    m_pFavorites->FillFavoritesBar(favorites);
}

// Dropping the store first forces LoadFavorites to make a new one. The favorites tree is filled
// again only if it was filled before.
void CBrowserWindow::ReloadFavorites() {
    m_pFavorites.reset();
    LoadFavorites();
    if (CTreeFavoritesView *favorites = GetFavoritesView(); favorites && favorites->IsFilled())
        favorites->FillTree();
}

// Walks the store's folder with its subfolders and returns how many favorites matched. The paths
// are compared as they are written, so "/a/b" and "/a/b/" are different folders.
int CBrowserWindow::RemoveFavoritesForPath(const std::string &folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> gone;
    for (fs::recursive_directory_iterator it(GetFavorites()->Folder(), error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const FavoriteFile favorite = ReadFavoriteFile(it->path().string());
        if (favorite.isFavorite && favorite.path == folder) gone.push_back(it->path());
    }
    // Deleting waits until the walk is over, so the iterator does not run over a directory that is
    // changing under it.
    for (const fs::path &file : gone)
        fs::remove(file, error);
    return int(gone.size());
}
