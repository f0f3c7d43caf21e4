// "Favorites Toolbar Order": the favorites shown on the toolbar in their order, moved up and
// down; OK writes the order file's [order] section whole, positions 1..n, or keeps the dialog
// open with a message. The toolbar is reloaded by whoever opened the organizer.
#pragma once

#include "browser/favorites/favorites.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

class CFavoritesToolbarOrder : public QDialog {
public:
    static constexpr int DIALOG_ID = 471;
    static constexpr int HELP_CONTEXT = 17;

    CFavoritesToolbarOrder(CFavorites *favorites, QWidget *parent);

    void OnMoveUp();
    void OnMoveDown();
    void UpdateButtons();
    void accept() override;
    QTreeWidget *Tree() const { return m_tree; }

private:
    void OnInitDialog();
    // The selected item moved to the place `index` among the top-level items.
    void MoveSelectedTo(int index);

    QTreeWidget *m_tree;
    QPushButton *m_upButton;
    QPushButton *m_downButton;
    CFavorites *m_favorites;
    FavoriteBarEntries m_entries;
};
