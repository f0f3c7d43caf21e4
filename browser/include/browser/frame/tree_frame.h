// The browser's left pane: the folder, history and favorites trees in one place, one shown.
// The shown view carries the pane id and fills the frame; "Folders", "History" and
// "Favorites" swap ids with the shown view. The views come from a table of makers, so the
// frame holds whatever trees its maker gives it.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class CTreeFavoritesView;
class CTreeHistoryView;

// What a command's menu item or button shows.
struct CommandUpdate {
    bool enabled = false;
    bool radio = false;
};

struct TreeViewMaker {
    // The view as a child of the frame; nullptr when it cannot be made.
    std::function<QWidget *(QWidget *parent)> make;
    // At each showing: fills what the view has not filled yet. May be empty.
    std::function<void(QWidget *view)> showing;
};

class CTreeFrame : public QWidget {
public:
    enum View { FOLDERS = 0, HISTORY = 1, FAVORITES = 2 };
    static constexpr int ID_VIEW_FOLDERS = 42162;
    static constexpr int ID_VIEW_FAVORITES = 1407;
    static constexpr int ID_VIEW_HISTORY = 42163;
    // Indexed by View.
    using Makers = std::array<TreeViewMaker, 3>;

    // Null when one of the views cannot be made.
    static std::unique_ptr<CTreeFrame> Create(const Makers &makers, QWidget *parent = nullptr);
    // The history and favorites trees, filled on their first showing.
    static TreeViewMaker HistoryMaker(std::function<CTreeHistoryView *(QWidget *parent)> make);
    static TreeViewMaker FavoritesMaker(std::function<CTreeFavoritesView *(QWidget *parent)> make);

    QWidget *GetFolderTreeView() const { return m_views[FOLDERS]; }
    CTreeHistoryView *GetHistoryView() const;
    CTreeFavoritesView *GetFavoritesView() const;
    QWidget *View(int view) const { return m_views[std::size_t(view)]; }
    int CurrentView() const { return m_currentView; }
    // The child id the view carries.
    int ViewId(int view) const { return m_ids[std::size_t(view)]; }

    void OnViewFolders() { SwitchTo(FOLDERS); }
    void OnViewHistory() { SwitchTo(HISTORY); }
    void OnViewFavorites() { SwitchTo(FAVORITES); }
    // False for a command that is not the frame's.
    bool OnCommand(int id);
    bool UpdateCommand(int id, CommandUpdate &update) const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    explicit CTreeFrame(QWidget *parent);
    void SwitchTo(int view);
    void RecalcLayout();

    int m_currentView = FOLDERS;
    std::array<QWidget *, 3> m_views{};
    std::array<int, 3> m_ids{};
    std::array<std::function<void(QWidget *)>, 3> m_showing;
};
