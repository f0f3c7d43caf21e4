// "Move Favorite": the favorite folder that a favorite or folder moves into. OK records the
// chosen item and its place below the favorites folder; the caller moves.
#pragma once

#include <QDialog>

#include <string>

class CFavorites;
class QTreeWidget;
class QTreeWidgetItem;

class CDlgMoveFavorite : public QDialog {
public:
    static constexpr int DIALOG_ID = 192;
    static constexpr int HELP_CONTEXT = 9;

    CDlgMoveFavorite(CFavorites *favorites, QWidget *parent);
    void accept() override;
    QTreeWidget *Tree() const { return m_tree; }

    QTreeWidgetItem *m_targetItem = nullptr;
    std::string m_targetPath; // "/" before each folder; empty for the top item

private:
    QTreeWidget *m_tree;
    CFavorites *m_favorites;
};
