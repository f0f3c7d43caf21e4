/*
 * Helpers shared by the favorites dialogs: layout from a template, message boxes, help wiring,
 * tree filling and folder creation. A dialog lays itself out first, because the tree widget and
 * the help button looked up later are made by that step. Paths on disk are built by joining the
 * store's root folder with the location of a tree item, so the tree mirrors the folders below that
 * root.
 */
#include "browser/favorites/favorites_dialog_kit.h"

#include "browser/document/browser_settings.h"
#include "browser/document/browser_utilities.h"
#include "browser/favorites/favorite_tree_items.h"
#include "browser/favorites/favorites.h"
#include "browser/favorites/file_functions.h"
#include "platform/gui/message_box.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/template_layout.h"

#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

constexpr std::uint32_t kKitInvalidNameString = 41306;
constexpr int kKitHelpButton = 9;
constexpr int kKitHelpContextCommand = 15;

// Returning null for other classes leaves those controls to the template code; just the tree view
// is made here.
QWidget *make_favorites_tree(const DialogItem &item, QWidget *parent) {
    if (item.class_atom != 0 || item.class_name != u"SysTreeView32") return nullptr;
    auto *tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setIconSize(QSize(16, 16));
    return tree;
}

// lstat does not follow links, so a dangling symbolic link also counts as existing.
bool path_exists(const std::string &path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

void LayOutFavoritesDialog(QWidget *dialog, std::uint32_t id) {
    lay_out_from_template(dialog, load_pack_dialog_layout(PROGRAM_MODULE, id), make_favorites_tree);
}

QString FavoritesText(std::uint32_t id, std::initializer_list<QString> args) {
    QString text = CBrowserApp::LoadBrowserString(id);
    // The search resumes behind the inserted text, so a "%s" inside an argument is not filled
    // again: "%s in %s" with "a%s" and "b" gives "a%s in b". Surplus arguments are dropped.
    qsizetype from = 0;
    for (const QString &arg : args) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0) break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

int ShowFavoritesMessage(QWidget *owner, const QString &text, std::uint32_t type) {
    return MessageBox(handle_for_widget(owner), text.toUtf8().constData(), "Tessary", type);
}

void ShowInvalidNameMessage(QWidget *owner) {
    ShowFavoritesMessage(
        owner, FavoritesText(kKitInvalidNameString, {QString::fromLatin1(INVALID_NAME_CHARACTERS)}),
        MB_OK | MB_ICONSTOP);
}

QTreeWidgetItem *FillFavoritesTree(CFavorites &store, QTreeWidget *tree, bool foldersOnly) {
    tree->clear();
    QTreeWidgetItem *top = store.InsertTopItem(tree);
    // The flag lives in the shared store and is read while folders are added, so it is put back to
    // 0 before anyone else fills a tree.
    store.m_foldersOnly = foldersOnly ? 1 : 0;
    store.AddFolderToTree(tree, store.Folder(), top);
    store.m_foldersOnly = 0;
    tree->setCurrentItem(top);
    top->setExpanded(true);
    return top;
}

std::string FavoriteItemPath(const CFavorites &store, const QTreeWidgetItem *item) {
    return store.Folder() + FavoriteItemLocation(item, !IsFavoriteFolderItem(item));
}

void ConnectFavoritesHelp(QWidget *dialog, int context) {
    // The button is found by its object name, the control number as text. A dialog without one
    // still gets F1.
    if (auto *help = dialog->findChild<QPushButton *>(QString::number(kKitHelpButton),
                                                      Qt::FindDirectChildrenOnly))
        QObject::connect(help, &QPushButton::clicked, dialog,
                         [context] { ShowFavoritesHelp(context); });
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    QObject::connect(f1, &QShortcut::activated, dialog, [context] { ShowFavoritesHelp(context); });
}

bool ShowFavoritesHelp(int context) {
    return ShowBrowserHelpTopic(kKitHelpContextCommand, context);
}

NewFolderResult CreateFavoriteFolder(const CFavorites &store, const QTreeWidgetItem *folderItem,
                                     const std::string &name) {
    if (name.empty() || name == "." || name == ".." || !IsValidFolderName(name))
        return NewFolderResult::failed;
    const std::string path = store.Folder() + FavoriteItemLocation(folderItem) + "/" + name;
    // This test must come first: CreateFolderPath also returns true for a folder that is already
    // there, which would then be reported as made.
    if (path_exists(path)) return NewFolderResult::exists;
    return CreateFolderPath(path) ? NewFolderResult::made : NewFolderResult::failed;
}
