/*
 * Lets the user arrange the toolbar favorites and saves the result as numbered keys in a profile
 * file. The constructor lays out the template, wires the controls and then fills the tree in the
 * stored order. Moves change nothing but the rows of the tree, and accept turns the row sequence
 * into the saved section, so rejecting the dialog leaves the file untouched.
 */
#include "browser/favorites/favorites_toolbar_order.h"

#include "browser/favorites/favorite_tree_items.h"
#include "browser/favorites/favorites_dialog_kit.h"
#include "platform/base/profile_file.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/template_layout.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr int kOrderOrderTree = 60293, kOrderMoveUpButton = 60295, kOrderMoveDownButton = 60294;
}

CFavoritesToolbarOrder::CFavoritesToolbarOrder(CFavorites *favorites, QWidget *parent)
    : QDialog(parent), m_favorites(favorites) {
    LayOutFavoritesDialog(this, DIALOG_ID);
    m_tree = template_control<QTreeWidget>(this, kOrderOrderTree);
    m_tree->setRootIsDecorated(false);
    m_upButton = template_control<QPushButton>(this, kOrderMoveUpButton);
    m_downButton = template_control<QPushButton>(this, kOrderMoveDownButton);
    connect(m_upButton, &QPushButton::clicked, this, &CFavoritesToolbarOrder::OnMoveUp);
    connect(m_downButton, &QPushButton::clicked, this, &CFavoritesToolbarOrder::OnMoveDown);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CFavoritesToolbarOrder::UpdateButtons);
    connect(template_control<QPushButton>(this, IDOK), &QPushButton::clicked, this,
            &CFavoritesToolbarOrder::accept);
    connect(template_control<QPushButton>(this, IDCANCEL), &QPushButton::clicked, this,
            &CFavoritesToolbarOrder::reject);
    ConnectFavoritesHelp(this, HELP_CONTEXT);
    // Filling comes last, since it uses the tree and both buttons fetched above.
    OnInitDialog();
}

void CFavoritesToolbarOrder::OnInitDialog() {
    m_tree->clear();
    if (m_favorites) {
        // Clears the shared folders-only flag, so that a value left by another tree fill does not
        // affect the collection.
        m_favorites->m_foldersOnly = 0;
        FavoriteBarEntries entries;
        m_favorites->CollectToolbarFavorites(0, m_favorites->Folder(), entries);
        m_entries = CFavorites::SortByOrder(std::move(entries));
        CFavorites::FillOrderTree(m_tree, m_entries, {});
    }
    // Starts with no row selected, which makes UpdateButtons disable both buttons.
    m_tree->setCurrentItem(nullptr);
    UpdateButtons();
}

void CFavoritesToolbarOrder::UpdateButtons() {
    // The index is -1 without a current item, and both tests then fail. With three rows and row 2
    // selected, Up is enabled and Down is not, as 2 + 1 < 3 is false.
    const int at = m_tree->indexOfTopLevelItem(m_tree->currentItem());
    m_upButton->setEnabled(at > 0);
    m_downButton->setEnabled(at >= 0 && at + 1 < m_tree->topLevelItemCount());
}

void CFavoritesToolbarOrder::MoveSelectedTo(int index) {
    QTreeWidgetItem *item = m_tree->currentItem();
    const int at = m_tree->indexOfTopLevelItem(item);
    if (at < 0) return;
    // Taking the row out passes its ownership to this method until it is inserted again. The index
    // counts rows after the removal: moving row 1 of three down inserts at 2, the end of the two
    // that remain. Removal also changes the current item, so it is selected anew.
    m_tree->takeTopLevelItem(at);
    m_tree->insertTopLevelItem(index, item);
    m_tree->setCurrentItem(item);
    UpdateButtons();
}

void CFavoritesToolbarOrder::OnMoveUp() {
    const int at = m_tree->indexOfTopLevelItem(m_tree->currentItem());
    if (at > 0) MoveSelectedTo(at - 1);
    UpdateButtons();
}

void CFavoritesToolbarOrder::OnMoveDown() {
    const int at = m_tree->indexOfTopLevelItem(m_tree->currentItem());
    if (at >= 0 && at + 1 < m_tree->topLevelItemCount()) MoveSelectedTo(at + 1);
    UpdateButtons();
}

// A failed write keeps the dialog open with the arrangement intact, so the user can try again or
// cancel. Without a store there is nothing to save and the dialog just closes.
void CFavoritesToolbarOrder::accept() {
    if (!m_favorites) return QDialog::accept();
    ProfileEntries order;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        // The row carries a raw pointer, so the entry must outlive the row.
        const auto *entry = static_cast<const CFavoriteBarEntry *>(
            m_tree->topLevelItem(i)->data(0, FAVORITE_ENTRY_ROLE).value<void *>());
        if (!entry) continue;
        // Numbers come from the list size, not the row index, so they run 1, 2, 3 without a gap
        // even when a row without an entry is skipped.
        order.emplace_back(ToolbarOrderKey(m_favorites->Folder(), entry->m_file),
                           std::to_string(order.size() + 1));
    }
    const std::string file = ToolbarOrderFile(m_favorites->Folder());
    if (!profile_write_section(file, "order", order)) {
        ShowFavoritesMessage(
            this,
            tr("The toolbar order could not be saved in %1.").arg(QString::fromStdString(file)),
            MB_OK | MB_ICONSTOP);
        return;
    }
    QDialog::accept();
}
