#include "browser/favorites/dlg_move_favorite.h"

#include "browser/favorites/favorite_tree_items.h"
#include "browser/favorites/favorites_dialog_kit.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/template_layout.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr int kMoveDlgFolderTree = 1407;
}

CDlgMoveFavorite::CDlgMoveFavorite(CFavorites *favorites, QWidget *parent)
    : QDialog(parent), m_favorites(favorites) {
    LayOutFavoritesDialog(this, DIALOG_ID);
    m_tree = template_control<QTreeWidget>(this, kMoveDlgFolderTree);
    connect(template_control<QPushButton>(this, IDOK), &QPushButton::clicked, this,
            &CDlgMoveFavorite::accept);
    connect(template_control<QPushButton>(this, IDCANCEL), &QPushButton::clicked, this,
            &CDlgMoveFavorite::reject);
    ConnectFavoritesHelp(this, HELP_CONTEXT);
    if (m_favorites) FillFavoritesTree(*m_favorites, m_tree, true);
}

void CDlgMoveFavorite::accept() {
    m_targetItem = m_tree->currentItem();
    m_targetPath = FavoriteItemLocation(m_targetItem);
    QDialog::accept();
}
