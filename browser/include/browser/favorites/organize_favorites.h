// "Organize Favorites": favorites and favorite folders renamed (by editing their labels),
// moved, deleted and made, favorites put on or off the toolbar, and the toolbar order. One
// panel serves the modal dialog of the frame's command and the page of the options dialog;
// every change is made on disk at once, and Cancel undoes nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include <string>

class CFavorites;
class FavoritesHost;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class OrganizeFavoritesPanel : public QWidget {
public:
    static constexpr int DIALOG_ID = 191;
    static constexpr int HELP_CONTEXT = 8;

    // The toolbar check box works on the page only.
    OrganizeFavoritesPanel(CFavorites *favorites, bool page, QWidget *parent);

    // Fills the tree; also rebuilds it after a move.
    void OnInitDialog();
    void OnRename();
    void OnMove();
    void OnDelete();
    void OnNewFolder();
    void OnOrder();
    void OnSelChanged();
    void OnDisplayOnToolbar();
    // Whether the label of the item may be edited now.
    bool OnBeginLabelEdit(QTreeWidgetItem *item);
    // Renames after an edit; false restores the old label.
    bool OnEndLabelEdit(QTreeWidgetItem *item, const QString &newText);
    void DeleteEntry(QTreeWidgetItem *item);

    QTreeWidget *Tree() const { return m_tree; }
    QPushButton *MoveButton() const { return m_moveButton; }
    QPushButton *RenameButton() const { return m_renameButton; }
    QPushButton *DeleteButton() const { return m_deleteButton; }
    QCheckBox *ToolbarCheck() const { return m_toolbarCheck; }
    QLabel *PathLabel() const { return m_pathLabel; }

private:
    void OnItemChanged(QTreeWidgetItem *item);
    // The favorite file of an item: its location, sanitized, and ".cff".
    std::string FavoriteFileOf(const QTreeWidgetItem *item) const;
    bool HoldsSystemItem(const QTreeWidgetItem *item) const;

    CFavorites *m_favorites;
    bool m_page;
    QPushButton *m_moveButton;
    QPushButton *m_renameButton;
    QPushButton *m_deleteButton;
    QLabel *m_pathLabel;
    QCheckBox *m_toolbarCheck;
    QTreeWidget *m_tree;
    bool m_editing = false;
    bool m_changingLabel = false; // a label set here, not by the user
    QString m_labelBeforeEdit;
};

// The frame's modal form, with OK and Cancel below the panel; on OK the opener reloads.
class DlgOrganizeFavorites : public QDialog {
public:
    DlgOrganizeFavorites(CFavorites *favorites, unsigned char unused, QWidget *parent);
    OrganizeFavoritesPanel *Panel() const { return m_panel; }

private:
    OrganizeFavoritesPanel *m_panel;
};

// The options dialog's page "Organize Favorites" over the frame's store; its OK reloads the
// favorites.
class COptionsOrganizeFavorites : public QWidget {
public:
    explicit COptionsOrganizeFavorites(FavoritesHost *host, QWidget *parent = nullptr);
    static QString PageTitle();
    int ValidatePage() { return 1; }
    void ShowPageHelp();
    void OnOK();
    OrganizeFavoritesPanel *Panel() const { return m_panel; }

private:
    FavoritesHost *m_host;
    OrganizeFavoritesPanel *m_panel;
};
