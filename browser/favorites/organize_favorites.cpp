/*
 * Shows the favorites as a tree and renames, moves, deletes or creates the files and folders
 * behind it. One panel does the work and is hosted either by a dialog or by an options page, which
 * also shows the toolbar check box. Selecting an item reads its favorite file and decides which
 * buttons are enabled, and the commands then act on the current item. Changes reach the disk first
 * and the tree is updated only after they succeed. A shared flag, m_changingLabel, marks changes
 * made by the code itself, so that they are not taken for edits by the user.
 */
#include "browser/favorites/organize_favorites.h"

#include "browser/document/browser_settings.h"
#include "browser/document/browser_utilities.h"
#include "browser/favorites/dlg_favorite_folder.h"
#include "browser/favorites/dlg_move_favorite.h"
#include "browser/favorites/favorite_tree_items.h"
#include "browser/favorites/favorites.h"
#include "browser/favorites/favorites_dialog_kit.h"
#include "browser/favorites/favorites_host.h"
#include "browser/favorites/favorites_toolbar_order.h"
#include "platform/base/profile_file.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/template_layout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kOrganizeTree = 1407, kOrganizeRenameButton = 1408, kOrganizeMoveButton = 1364,
              kOrganizeDeleteButton = 1210;
constexpr int kOrganizeNewFolderButton = 1361, kOrganizePathLabel = 1595,
              kOrganizeToolbarCheck = 1102;
constexpr int kOrganizeOrderButton = 1750;
constexpr std::uint32_t kOrganizeConfirmDeleteString = 41382, kOrganizeMoveFailedString = 42156;
constexpr std::uint32_t kOrganizeFolderNotMadeString = 42173, kOrganizePageTitleString = 60291;
constexpr std::size_t kOrganizeLongestMovePath = 254;

// A move or rename that never replaces what is there already.
bool move_without_replacing(const std::string &from, const std::string &to) {
    // Fails if the target exists, and also if it lies on another file system, because a rename
    // cannot cross one.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// The favorites below a renamed folder keep their files, now under the new name.
void move_favorite_files(QTreeWidgetItem *item, const std::string &from, const std::string &to) {
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        const std::string file = child->data(0, FAVORITE_FILE_ROLE).toString().toStdString();
        // The slash belongs to the compared prefix: renaming "/f/Old" to "/f/New" turns
        // "/f/Old/a.cff" into "/f/New/a.cff" but leaves "/f/Older/a.cff" alone. setData emits
        // itemChanged, so the caller must hold m_changingLabel.
        if (file.compare(0, from.size() + 1, from + "/") == 0)
            child->setData(0, FAVORITE_FILE_ROLE,
                           QString::fromStdString(to + file.substr(from.size())));
        move_favorite_files(child, from, to);
    }
}

// "." and ".." are refused because they name existing directories, not new ones.
bool is_valid_folder_label(const std::string &name) {
    return !name.empty() && name != "." && name != ".." && IsValidFolderName(name);
}

} // namespace

OrganizeFavoritesPanel::OrganizeFavoritesPanel(CFavorites *favorites, bool page, QWidget *parent)
    : QWidget(parent), m_favorites(favorites), m_page(page) {
    LayOutFavoritesDialog(this, DIALOG_ID);
    // A child layout leaves its width to the parent: room for every control, margins alike.
    setMinimumWidth(childrenRect().right() + childrenRect().left());
    m_tree = template_control<QTreeWidget>(this, kOrganizeTree);
    // Replaces the no-edit setting made by the shared layout code, so labels can be edited in
    // place here.
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_moveButton = template_control<QPushButton>(this, kOrganizeMoveButton);
    m_renameButton = template_control<QPushButton>(this, kOrganizeRenameButton);
    m_deleteButton = template_control<QPushButton>(this, kOrganizeDeleteButton);
    m_pathLabel = template_control<QLabel>(this, kOrganizePathLabel);
    m_toolbarCheck = template_control<QCheckBox>(this, kOrganizeToolbarCheck);
    // Only the options page offers the toolbar choice; the dialog hides it.
    m_toolbarCheck->setVisible(m_page);
    connect(m_renameButton, &QPushButton::clicked, this, &OrganizeFavoritesPanel::OnRename);
    connect(m_moveButton, &QPushButton::clicked, this, &OrganizeFavoritesPanel::OnMove);
    connect(m_deleteButton, &QPushButton::clicked, this, &OrganizeFavoritesPanel::OnDelete);
    connect(template_control<QPushButton>(this, kOrganizeNewFolderButton), &QPushButton::clicked,
            this, &OrganizeFavoritesPanel::OnNewFolder);
    connect(template_control<QPushButton>(this, kOrganizeOrderButton), &QPushButton::clicked, this,
            &OrganizeFavoritesPanel::OnOrder);
    connect(m_toolbarCheck, &QCheckBox::clicked, this, &OrganizeFavoritesPanel::OnDisplayOnToolbar);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &OrganizeFavoritesPanel::OnSelChanged);
    // This signal is emitted for changes to data and flags too, not just for typed labels, hence
    // the m_changingLabel guard around the code's own updates.
    connect(m_tree, &QTreeWidget::itemChanged, this, &OrganizeFavoritesPanel::OnItemChanged);
    OnInitDialog();
}

void OrganizeFavoritesPanel::OnInitDialog() {
    // Without a store the tree stays empty, and the handlers that need one return early.
    if (!m_favorites) return;
    m_changingLabel = true;
    FillFavoritesTree(*m_favorites, m_tree, false);
    m_changingLabel = false;
    OnSelChanged();
}

// A path stored on the item wins. Otherwise the path is derived from the item's place in the tree,
// so it depends on the current labels and must be asked for before a label changes.
std::string OrganizeFavoritesPanel::FavoriteFileOf(const QTreeWidgetItem *item) const {
    const QString file = item->data(0, FAVORITE_FILE_ROLE).toString();
    if (!file.isEmpty()) return file.toStdString();
    return m_favorites->Folder() + FavoriteItemLocation(item, true) + ".cff";
}

void OrganizeFavoritesPanel::OnSelChanged() {
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!m_favorites || !item) return;
    const bool top = !item->parent();
    // Folders and the top item have no favorite file to read, so they use a default FavoriteFile.
    const FavoriteFile favorite =
        top || IsFavoriteFolderItem(item) ? FavoriteFile() : ReadFavoriteFile(FavoriteFileOf(item));
    mero::FileString shown(
        ResolveFavoritePath(favorite.path, m_favorites->ProgramFolder()).c_str());
    FitPathToWindow(shown, m_pathLabel);
    m_pathLabel->setText(QString::fromStdString(shown.c_str()));
    // The top item stands for the root folder and must stay. A system favorite is shown but cannot
    // be moved, renamed or deleted.
    const bool changeable = !top && !favorite.systemItem;
    m_moveButton->setEnabled(changeable);
    m_renameButton->setEnabled(changeable);
    m_deleteButton->setEnabled(changeable);
    // Changing the flags emits itemChanged, which would otherwise reach OnItemChanged as if a
    // label had been edited.
    m_changingLabel = true;
    item->setFlags(changeable ? item->flags() | Qt::ItemIsEditable
                              : item->flags() & ~Qt::ItemIsEditable);
    m_changingLabel = false;
    // Kept so that OnItemChanged can tell a real edit from other changes and can put the old label
    // back.
    m_labelBeforeEdit = item->text(0);
    if (m_page) {
        const bool folder = IsFavoriteFolderItem(item);
        m_toolbarCheck->setEnabled(!folder);
        m_toolbarCheck->setChecked(!folder && favorite.displayInToolbar != 0);
    }
}

bool OrganizeFavoritesPanel::OnBeginLabelEdit(QTreeWidgetItem *item) {
    // The Rename button's state, set by OnSelChanged, serves as the record of whether the item may
    // change. It describes the current item, so this must not be asked about another one.
    m_editing = item && item->parent() && m_renameButton->isEnabled();
    return m_editing;
}

void OrganizeFavoritesPanel::OnRename() {
    QTreeWidgetItem *item = m_tree->currentItem();
    if (OnBeginLabelEdit(item)) m_tree->editItem(item);
}

// Every finished label edit arrives here, whether it began with the button, a click or the edit
// key. The new text is shown again only if OnEndLabelEdit succeeds; after a failure the old label
// remains.
void OrganizeFavoritesPanel::OnItemChanged(QTreeWidgetItem *item) {
    if (m_changingLabel || item != m_tree->currentItem()) return;
    const QString edited = item->text(0);
    if (edited == m_labelBeforeEdit) return;
    // The old label names the files until the rename has been made.
    m_changingLabel = true;
    item->setText(0, m_labelBeforeEdit);
    m_changingLabel = false;
    OnEndLabelEdit(item, edited);
}

// Renames the file or folder on disk and then brings the item into line with it. Blank text, the
// top item, an invalid folder name or a failed rename returns false before the item is touched.
bool OrganizeFavoritesPanel::OnEndLabelEdit(QTreeWidgetItem *item, const QString &newText) {
    m_editing = false;
    const std::string text = newText.trimmed().toStdString();
    if (!m_favorites || !item || !item->parent() || text.empty()) return false;
    const std::string parent = m_favorites->Folder() + FavoriteItemLocation(item->parent());
    const bool folder = IsFavoriteFolderItem(item);
    std::string from, to;
    if (folder) {
        if (!is_valid_folder_label(text)) return false;
        from = FavoriteItemPath(*m_favorites, item);
        to = parent + "/" + text;
    } else {
        std::string name = text;
        // A folder label must be a valid name as typed, but a favorite may have any label: the
        // file gets the sanitized form while DisplayName keeps the typed text.
        CFavorites::SanitizeName(name);
        from = FavoriteFileOf(item);
        // The extension is added only if the old file had it, so the kind of file name is
        // preserved.
        to = parent + "/" + name + (WithoutCffExtension(from) != from ? ".cff" : "");
    }
    // Two labels can sanitize to the same file name. The move is then skipped, since a rename that
    // refuses to replace would fail on its own path, and only the display name changes.
    if (from != to && !move_without_replacing(from, to)) return false;
    m_changingLabel = true;
    // The items below still store paths under the old folder name, which no longer exist after the
    // rename.
    if (folder) move_favorite_files(item, from, to);
    if (!folder) {
        profile_write_string(to, "Favorite", "DisplayName", text);
        item->setData(0, FAVORITE_FILE_ROLE, QString::fromStdString(to));
    }
    item->setText(0, QString::fromStdString(text));
    m_changingLabel = false;
    // The new label is the baseline for the next edit.
    m_labelBeforeEdit = item->text(0);
    return true;
}

void OrganizeFavoritesPanel::OnMove() {
    if (!m_favorites) return;
    CDlgMoveFavorite dialog(m_favorites, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Read after the dialog has closed, so the move applies to whatever is current at that point.
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->parent()) return;
    const bool folder = IsFavoriteFolderItem(item);
    const std::string source = folder ? FavoriteItemPath(*m_favorites, item) : FavoriteFileOf(item);
    std::string destination = m_favorites->Folder() + dialog.m_targetPath;
    bool moved = false;
    // A folder cannot be moved into itself, so choosing it as its own target counts as a failed
    // move.
    if (!(folder && destination == source)) {
        // A source "/f/A/x.cff" with the target path "/B" gives "/f/B/x.cff". The length limit
        // applies to this complete path, in bytes.
        destination += source.substr(source.rfind('/')); // the same name in the new folder
        moved = destination.size() <= kOrganizeLongestMovePath &&
                move_without_replacing(source, destination);
    }
    if (!moved) {
        ShowFavoritesMessage(this, CBrowserApp::LoadBrowserString(kOrganizeMoveFailedString),
                             MB_OK | MB_ICONSTOP);
        return;
    }
    // Refilling the tree gives everything below a moved folder its new path, so no stored path has
    // to be patched.
    OnInitDialog();
}

// Searches the whole subtree and reads each favorite's file until a system item turns up. An empty
// folder holds none.
bool OrganizeFavoritesPanel::HoldsSystemItem(const QTreeWidgetItem *item) const {
    if (!IsFavoriteFolderItem(item)) return ReadFavoriteFile(FavoriteFileOf(item)).systemItem;
    for (int i = 0; i < item->childCount(); ++i)
        if (HoldsSystemItem(item->child(i))) return true;
    return false;
}

void OrganizeFavoritesPanel::OnDelete() {
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->parent()) return;
    if (ShowFavoritesMessage(this, CBrowserApp::LoadBrowserString(kOrganizeConfirmDeleteString),
                             MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // A system favorite is never deleted, nor the folder that holds one.
    if (HoldsSystemItem(item)) return;
    // The check above covers the subtree before the first deletion, so a system item deep inside
    // cannot leave its folder half emptied.
    DeleteEntry(item);
}

void OrganizeFavoritesPanel::DeleteEntry(QTreeWidgetItem *item) {
    if (!m_favorites || !item || !item->parent()) return;
    if (IsFavoriteFolderItem(item)) {
        // Runs backwards because each deleted child shortens the list; the indexes still to be
        // visited stay valid.
        for (int i = item->childCount() - 1; i >= 0; --i)
            DeleteEntry(item->child(i));
        // rmdir removes only an empty folder. If a child could not be deleted, or the folder holds
        // a file that the tree does not show, both the folder and its item stay.
        if (::rmdir(FavoriteItemPath(*m_favorites, item).c_str()) == 0) delete item;
        return;
    }
    if (::unlink(FavoriteFileOf(item).c_str()) == 0) delete item;
}

void OrganizeFavoritesPanel::OnNewFolder() {
    QTreeWidgetItem *folderItem = FolderOfFavoriteItem(m_tree->currentItem());
    if (!m_favorites || !folderItem) return;
    CDlgFavoriteFolder ask(this);
    if (ask.exec() != QDialog::Accepted) return;
    // An existing folder and a failed creation are answered with the same message.
    if (CreateFavoriteFolder(*m_favorites, folderItem, ask.m_name.toStdString()) !=
        NewFolderResult::made) {
        ShowFavoritesMessage(
            this,
            FavoritesText(kOrganizeFolderNotMadeString,
                          {ask.m_name, QString::fromLatin1(INVALID_NAME_CHARACTERS)}),
            MB_OK | MB_ICONSTOP);
        return;
    }
    // The new item is appended directly instead of refilling the tree, which keeps the expanded
    // branches as they are. The guard covers change signals while it is set up.
    m_changingLabel = true;
    QTreeWidgetItem *made =
        AppendFavoriteItem(m_tree, folderItem, ask.m_name, m_favorites->m_folderImage,
                           m_favorites->m_openFolderImage, 0, FAVORITE_FOLDER_DATA);
    m_changingLabel = false;
    m_tree->setCurrentItem(made);
}

void OrganizeFavoritesPanel::OnOrder() {
    CFavoritesToolbarOrder order(m_favorites, this);
    order.exec();
}

// Connected to clicked, which setChecked does not emit. Neither the update in OnSelChanged nor the
// reset below can therefore write the file again.
void OrganizeFavoritesPanel::OnDisplayOnToolbar() {
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!m_favorites || !item || IsFavoriteFolderItem(item)) return;
    const bool on = m_toolbarCheck->isChecked();
    if (!profile_write_string(FavoriteFileOf(item), "Favorite", "Display in Toolbar",
                              on ? "1" : "0")) {
        // The box goes back to its earlier state, so it keeps showing what the file holds.
        m_toolbarCheck->setChecked(!on);
        ShowFavoritesMessage(this,
                             tr("The favorite could not be saved in %1.")
                                 .arg(QString::fromStdString(FavoriteFileOf(item))),
                             MB_OK | MB_ICONSTOP);
    }
}

// The panel carries out each change at once, so OK and Cancel differ only in the result code of
// the dialog.
DlgOrganizeFavorites::DlgOrganizeFavorites(CFavorites *favorites, unsigned char, QWidget *parent)
    : QDialog(parent), m_panel(new OrganizeFavoritesPanel(favorites, false, this)) {
    setWindowTitle(OrganizeFavoritesPanel::tr("Organize Favorites"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [] { ShowFavoritesHelp(OrganizeFavoritesPanel::HELP_CONTEXT); });
    ConnectFavoritesHelp(m_panel, OrganizeFavoritesPanel::HELP_CONTEXT);
}

COptionsOrganizeFavorites::COptionsOrganizeFavorites(FavoritesHost *host, QWidget *parent)
    : QWidget(parent), m_host(host),
      m_panel(new OrganizeFavoritesPanel(host ? host->GetFavorites() : nullptr, true, this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    ConnectFavoritesHelp(m_panel, OrganizeFavoritesPanel::HELP_CONTEXT);
}

QString COptionsOrganizeFavorites::PageTitle() {
    return CBrowserApp::LoadBrowserString(kOrganizePageTitleString);
}

void COptionsOrganizeFavorites::ShowPageHelp() {
    ShowFavoritesHelp(OrganizeFavoritesPanel::HELP_CONTEXT);
}

// The files are already changed by now; the reload lets the host pick them up.
void COptionsOrganizeFavorites::OnOK() {
    if (m_host) m_host->ReloadFavorites();
}
