#include "browser/favorites/dlg_add_favorite.h"

#include "browser/document/browser_settings.h"
#include "browser/document/browser_utilities.h"
#include "browser/favorites/dlg_favorite_folder.h"
#include "browser/favorites/favorite_tree_items.h"
#include "browser/favorites/favorites.h"
#include "browser/favorites/favorites_dialog_kit.h"
#include "platform/base/profile_file.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/template_layout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

constexpr int kAddPathLabel = 1378, kAddFolderLabel = 1379, kAddBrowseButton = 1681,
              kAddNameEdit = 1295;
constexpr int kAddLocationTree = 1407, kAddNewFolderButton = 1361, kAddToolbarCheck = 1102;
constexpr std::uint32_t kAddFolderString = 59552, kAddSelectTargetString = 41408;
constexpr std::uint32_t kAddNameExistsString = 41537, kAddBrowseTitleString = 41558;

bool add_favorite_path_exists(const std::string &path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// The child of the item whose text is exactly the name, or null.
QTreeWidgetItem *child_named(QTreeWidgetItem *item, const QString &name) {
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == name) return item->child(i);
    return nullptr;
}

} // namespace

DlgAddFavorite::DlgAddFavorite(CFavorites *favorites, std::string initialLocation, QWidget *parent)
    : QDialog(parent), m_initialLocation(std::move(initialLocation)), m_favorites(favorites) {
    LayOutFavoritesDialog(this, DIALOG_ID);
    m_pathLabel = template_control<QLabel>(this, kAddPathLabel);
    m_folderLabel = template_control<QLabel>(this, kAddFolderLabel);
    m_nameEdit = template_control<QLineEdit>(this, kAddNameEdit);
    m_toolbarCheck = template_control<QCheckBox>(this, kAddToolbarCheck);
    m_tree = template_control<QTreeWidget>(this, kAddLocationTree);
    connect(template_control<QPushButton>(this, kAddBrowseButton), &QPushButton::clicked, this,
            &DlgAddFavorite::OnBrowse);
    connect(template_control<QPushButton>(this, kAddNewFolderButton), &QPushButton::clicked, this,
            &DlgAddFavorite::OnNewFolder);
    connect(template_control<QPushButton>(this, IDOK), &QPushButton::clicked, this,
            &DlgAddFavorite::accept);
    connect(template_control<QPushButton>(this, IDCANCEL), &QPushButton::clicked, this,
            &DlgAddFavorite::reject);
    ConnectFavoritesHelp(this, HELP_CONTEXT);
}

void DlgAddFavorite::SetPathText(const std::string &path) {
    m_path = path;
    mero::FileString shown(path.c_str());
    FitPathToWindow(shown, m_pathLabel);
    m_pathLabel->setText(QString::fromStdString(shown.c_str()));
}

void DlgAddFavorite::showEvent(QShowEvent *event) {
    if (!m_initialised) OnInitDialog();
    QDialog::showEvent(event);
}

void DlgAddFavorite::OnInitDialog() {
    m_initialised = true;
    m_folderLabel->setText(CBrowserApp::LoadBrowserString(kAddFolderString) + ":");
    if (!m_favorites) return;
    QTreeWidgetItem *current = FillFavoritesTree(*m_favorites, m_tree, true);
    const std::string prefix = m_favorites->Folder() + "/";
    if (m_initialLocation.size() >= prefix.size() + 4 &&
        m_initialLocation.compare(0, prefix.size(), prefix) == 0) {
        std::string rest = m_initialLocation.substr(prefix.size());
        rest.resize(rest.size() - 4); // ".cff"
        for (std::size_t slash = rest.find('/'); slash != std::string::npos;
             slash = rest.find('/')) {
            if (QTreeWidgetItem *child =
                    child_named(current, QString::fromStdString(rest.substr(0, slash)))) {
                current = child;
                m_tree->setCurrentItem(current);
            }
            rest.erase(0, slash + 1);
        }
    }
    UpdateData(false);
}

void DlgAddFavorite::UpdateData(bool fromControls) {
    if (fromControls) {
        m_displayName = m_nameEdit->text();
        m_onToolbar = m_toolbarCheck->isChecked() ? 1 : 0;
    } else {
        m_nameEdit->setText(m_displayName);
        m_toolbarCheck->setChecked(m_onToolbar != 0);
    }
}

void DlgAddFavorite::OnBrowse() {
    QString folder = QString::fromStdString(m_path);
    if (!choose_folder(handle_for_widget(this),
                       CBrowserApp::LoadBrowserString(kAddBrowseTitleString), folder) ||
        folder.isEmpty())
        return;
    UpdateData(true);
    SetPathText(folder.toStdString());
}

void DlgAddFavorite::OnNewFolder() {
    if (!m_favorites) return;
    if (!m_tree->currentItem()) {
        ShowFavoritesMessage(this, CBrowserApp::LoadBrowserString(kAddSelectTargetString),
                             MB_OK | MB_ICONSTOP);
        return;
    }
    CDlgFavoriteFolder ask(this);
    if (ask.exec() != QDialog::Accepted) return;
    QTreeWidgetItem *folderItem = FolderOfFavoriteItem(m_tree->currentItem());
    if (!folderItem) {
        ShowFavoritesMessage(this, CBrowserApp::LoadBrowserString(kAddSelectTargetString),
                             MB_OK | MB_ICONSTOP);
        return;
    }
    const std::string name = ask.m_name.toStdString();
    const NewFolderResult result = CreateFavoriteFolder(*m_favorites, folderItem, name);
    if (result == NewFolderResult::failed) {
        ShowInvalidNameMessage(this);
        return;
    }
    // A folder that is there already is chosen rather than listed twice.
    QTreeWidgetItem *item = child_named(folderItem, ask.m_name);
    if (!item)
        item = AppendFavoriteItem(m_tree, folderItem, ask.m_name, m_favorites->m_folderImage,
                                  m_favorites->m_openFolderImage, 0, FAVORITE_FOLDER_DATA);
    m_tree->setCurrentItem(item);
}

void DlgAddFavorite::accept() {
    UpdateData(true);
    if (m_displayName.isEmpty()) {
        ShowInvalidNameMessage(this);
        return;
    }
    std::string fileName = m_displayName.toStdString();
    CFavorites::SanitizeName(fileName);
    QTreeWidgetItem *folderItem = FolderOfFavoriteItem(m_tree->currentItem());
    if (!folderItem || !m_favorites) {
        ShowFavoritesMessage(this, CBrowserApp::LoadBrowserString(kAddSelectTargetString),
                             MB_OK | MB_ICONSTOP);
        return;
    }
    const std::string file =
        m_favorites->Folder() + FavoriteItemLocation(folderItem) + "/" + fileName + ".cff";
    if (add_favorite_path_exists(file)) {
        ShowFavoritesMessage(this, CBrowserApp::LoadBrowserString(kAddNameExistsString),
                             MB_OK | MB_ICONSTOP);
        return;
    }
    const ProfileEntries entries = {{"Path", m_path},
                                    {"Display in Toolbar", std::to_string(m_onToolbar)},
                                    {"DisplayName", m_displayName.toStdString()}};
    if (!profile_write_section(file, "Favorite", entries)) {
        ShowFavoritesMessage(
            this, tr("The favorite could not be saved in %1.").arg(QString::fromStdString(file)),
            MB_OK | MB_ICONSTOP);
        return;
    }
    QDialog::accept();
}
