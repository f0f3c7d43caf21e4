#include "browser/favorites/favorites.h"

#include "browser/document/browser_settings.h"
#include "browser/favorites/favorite_tree_items.h"
#include "browser/favorites/favorites_host.h"
#include "browser/favorites/file_functions.h"
#include "browser/tree/physical_tree_item.h"
#include "browser/tree/system_icons.h"
#include "platform/gui/menus.h"
#include "platform/shell/special_folders.h"

#include <QTreeWidget>

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

constexpr std::uint32_t kStoreFavoritesString = 42227;
constexpr std::uint32_t kStoreGoToString = 41529;

bool favorites_folder_exists(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Each entry of the folder but "." and "..", as the file system lists them; false when the
// folder is missing or no folder.
bool walk_favorites_folder(
    const std::string &folder,
    const std::function<void(const std::string &name, const std::string &path, bool isFolder)>
        &visit) {
    DIR *listing = ::opendir(folder.c_str());
    if (!listing) return false;
    while (const dirent *entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        const bool folderEntry =
            entry->d_type == DT_DIR || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                        favorites_folder_exists(path));
        visit(name, path, folderEntry);
    }
    ::closedir(listing);
    return true;
}

// The starter favorites of a new user; nothing is reported when there are none.
void copy_starter_favorites(const std::string &starters, const std::string &folder) {
    std::error_code error;
    if (!favorites_folder_exists(starters)) return;
    std::filesystem::copy(starters, folder,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::skip_existing,
                          error);
}

QString favorite_menu_text(const FavoriteFile &favorite) {
    QString text = QString::fromStdString(favorite.displayName);
    if (std::size_t(text.size()) > FAVORITE_MENU_TEXT_LIMIT)
        text = text.left(int(FAVORITE_MENU_TEXT_LIMIT)) + QStringLiteral("...");
    return text;
}

} // namespace

CFavorites::CFavorites(FavoritesHost *window, int) : CFavorites(window, DefaultFavoritesPlaces()) {}

CFavorites::CFavorites(FavoritesHost *window, const FavoritesPlaces &places)
    : m_folder(places.folder), m_programFolder(places.programFolder), m_window(window) {
    if (!favorites_folder_exists(m_folder)) {
        CreateFolderPath(m_folder);
        copy_starter_favorites(places.starters, m_folder);
    }
    if (!favorites_folder_exists(m_folder)) CreateFolderPath(m_folder);
    std::string windowsFavorites;
    if (SpecialFolderPath(CSIDL_FAVORITES, windowsFavorites) != S_OK || windowsFavorites.empty())
        windowsFavorites = m_folder;
    const QString folderPath = QString::fromStdString(windowsFavorites);
    m_openFolderImage =
        GetSystemIconIndex(folderPath, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
    m_folderImage = GetSystemIconIndex(folderPath, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    m_favoriteImage = GetSystemIconIndex(QString::fromStdString(m_programFolder),
                                         SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
}

CFavorites::~CFavorites() = default;

bool CFavorites::IsFavoriteFile(const std::string &path) {
    return ReadFavoriteFile(path).isFavorite;
}

int CFavorites::AddFolderToMenu(Menu *menu, const std::string &folder, int) {
    int appended = 0;
    walk_favorites_folder(
        folder, [&](const std::string &name, const std::string &path, bool isFolder) {
            if (isFolder) {
                std::unique_ptr<Menu> popup;
                if (menu) {
                    popup = std::make_unique<Menu>(Menu::Kind::popup);
                    AddFolderToMenu(popup.get(), path, 0);
                }
                AddMenuEntry(menu, path, QString::fromStdString(WithoutCffExtension(name)),
                             std::move(popup));
                appended = 1;
                return;
            }
            const FavoriteFile favorite = ReadFavoriteFile(path);
            if (!favorite.isFavorite) return;
            // Made from what was just read: the file is read once.
            if (menu) AppendFavorite(menu, path, favorite_menu_text(favorite), favorite);
            appended = 1;
        });
    return appended;
}

int CFavorites::AddMenuEntry(Menu *menu, const std::string &path, const QString &text,
                             std::unique_ptr<Menu> popup) {
    if (!menu) return 1;
    if (popup) {
        Menu *shown = menu->append_popup(std::move(popup), text);
        m_items.push_back(std::make_unique<CFavoriteMenuItem>(text, -1, shown, std::string()));
        return 1;
    }
    AppendFavorite(menu, path, text, ReadFavoriteFile(path));
    return 1;
}

void CFavorites::AppendFavorite(Menu *menu, const std::string &file, const QString &text,
                                const FavoriteFile &favorite) {
    const int command = FAVORITE_COMMAND_BASE + int(m_items.size());
    m_items.push_back(std::make_unique<CFavoriteMenuItem>(text, command, nullptr, favorite.path));
    if (favorite.displayInToolbar != 0 && m_barEntries) {
        auto entry = std::make_unique<CFavoriteBarEntry>();
        entry->m_order = OrderOf(file);
        entry->m_text = text;
        entry->m_path = favorite.path;
        entry->m_commandId = command;
        m_barEntries->push_back(std::move(entry));
    }
    menu->append_item(command, text);
}

int CFavorites::OrderOf(const std::string &file) {
    const auto found = m_order.find(ToolbarOrderKey(m_folder, file));
    return found == m_order.end() ? 0 : found->second;
}

QTreeWidgetItem *CFavorites::InsertTopItem(QTreeWidget *tree) const {
    return AppendFavoriteItem(tree, nullptr, CBrowserApp::LoadBrowserString(kStoreFavoritesString),
                              m_folderImage, m_openFolderImage, 0, FAVORITE_FOLDER_DATA);
}

int CFavorites::AddFolderToTree(QTreeWidget *tree, const std::string &folder,
                                QTreeWidgetItem *parent) {
    return walk_favorites_folder(
               folder,
               [&](const std::string &name, const std::string &path, bool isFolder) {
                   const QString text = QString::fromStdString(WithoutCffExtension(name));
                   if (isFolder) {
                       QTreeWidgetItem *after = FindInsertPosition(tree, parent, text);
                       QTreeWidgetItem *item =
                           InsertFavoriteItem(tree, parent, after, text, m_folderImage,
                                              m_openFolderImage, 0, FAVORITE_FOLDER_DATA);
                       AddFolderToTree(tree, path, item);
                       return;
                   }
                   if (m_foldersOnly) return;
                   const FavoriteFile favorite = ReadFavoriteFile(path);
                   if (!favorite.isFavorite) return;
                   const QString shown = favorite.hasDisplayName
                                             ? QString::fromStdString(favorite.displayName)
                                             : text;
                   QTreeWidgetItem *after = FindInsertPosition(tree, parent, text);
                   QTreeWidgetItem *item =
                       InsertFavoriteItem(tree, parent, after, shown, m_favoriteImage,
                                          m_favoriteImage, SHORTCUT_OVERLAY, int(m_paths.size()));
                   item->setData(0, FAVORITE_FILE_ROLE, QString::fromStdString(path));
                   m_paths.push_back(favorite.path);
               })
               ? 1
               : 0;
}

QTreeWidgetItem *CFavorites::FindInsertPosition(QTreeWidget *tree, QTreeWidgetItem *parent,
                                                const QString &name) {
    QTreeWidgetItem *place = nullptr;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *child = parent ? parent->child(i) : tree->topLevelItem(i);
        if (child->text(0).compare(name, Qt::CaseInsensitive) >= 0) break;
        place = child;
    }
    return place;
}

int CFavorites::FillFavoritesBar(Menu *menu) {
    FavoriteBarEntries entries;
    m_barEntries = &entries;
    m_order = ReadToolbarOrder(ToolbarOrderFile(m_folder));
    const bool added = AddFolderToMenu(menu, m_folder, 0) != 0;
    m_barEntries = nullptr;
    if (!added || !m_window) return 0;
    entries = SortByOrder(std::move(entries));
    m_window->AddFavoritesBarButton(-1, {}, {}, {}, 0, {});
    const QString goTo = CBrowserApp::LoadBrowserString(kStoreGoToString);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CFavoriteBarEntry &entry = *entries[i];
        QString text = entry.m_text;
        if (text.isEmpty()) {
            const std::size_t slash = entry.m_path.rfind('/');
            text = QString::fromStdString(
                slash == std::string::npos ? entry.m_path : entry.m_path.substr(slash + 1));
        }
        if (text.isEmpty()) continue;
        const QString tip =
            QString(goTo).replace(QStringLiteral("%s"), QString::fromStdString(entry.m_path));
        m_window->AddFavoritesBarButton(entry.m_commandId, entry.m_path, text, {}, int(i), tip);
    }
    return 0;
}

FavoriteBarEntries CFavorites::SortByOrder(FavoriteBarEntries list) {
    // Positions 1, 2, ... first, then the unordered ones; equal places keep the walk's order.
    auto place = [](const std::unique_ptr<CFavoriteBarEntry> &entry) {
        return entry->m_order > 0 ? unsigned(entry->m_order) : ~0u;
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto &a, const auto &b) { return place(a) < place(b); });
    return list;
}

int CFavorites::CollectToolbarFavorites(int, const std::string &folder, FavoriteBarEntries &list) {
    if (folder == m_folder) m_order = ReadToolbarOrder(ToolbarOrderFile(m_folder));
    return walk_favorites_folder(
               folder,
               [&](const std::string &name, const std::string &path, bool isFolder) {
                   if (isFolder) {
                       CollectToolbarFavorites(0, path, list);
                       return;
                   }
                   if (m_foldersOnly) return;
                   const FavoriteFile favorite = ReadFavoriteFile(path);
                   if (!favorite.isFavorite || favorite.displayInToolbar == 0) return;
                   auto entry = std::make_unique<CFavoriteBarEntry>();
                   entry->m_order = OrderOf(path);
                   entry->m_file = path;
                   entry->m_text = QString::fromStdString(WithoutCffExtension(name));
                   entry->m_path = favorite.path;
                   entry->m_image = entry->m_selectedImage = m_favoriteImage;
                   int image = 0, selected = 0;
                   if (m_window && m_window->FolderIconIndices(favorite.path, image, selected)) {
                       entry->m_image = image;
                       entry->m_selectedImage = selected;
                   }
                   list.push_back(std::move(entry));
               })
               ? 1
               : 0;
}

int CFavorites::FillOrderTree(QTreeWidget *tree, const FavoriteBarEntries &list,
                              const std::string &) {
    for (const auto &entry : list) {
        QTreeWidgetItem *item = AppendFavoriteItem(tree, nullptr, entry->m_text, entry->m_image,
                                                   entry->m_selectedImage, SHORTCUT_OVERLAY, 0);
        item->setData(0, FAVORITE_ENTRY_ROLE,
                      QVariant::fromValue(static_cast<void *>(entry.get())));
    }
    return 1;
}

const CFavoriteMenuItem *CFavorites::MenuItemOfCommand(int command) const {
    const int index = command - FAVORITE_COMMAND_BASE;
    if (index < 0 || std::size_t(index) >= m_items.size()) return nullptr;
    return m_items[std::size_t(index)].get();
}

const std::string *CFavorites::TreePath(int data) const {
    if (data < 0 || std::size_t(data) >= m_paths.size()) return nullptr;
    return &m_paths[std::size_t(data)];
}
