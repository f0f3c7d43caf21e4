// The history tree of the browser's left pane: a "History" node with one child a visited
// folder, newest first, each display text once. Selecting a child by mouse or keyboard opens
// its folder; "Clear History" empties the list. The list itself is the frame's navigation
// history; the view loads it from the history file once and saves it there when it goes.
#pragma once

#include "browser/document/navigation_history.h"
#include "browser/tree/tree_scroll_view.h"

#include <functional>
#include <string>

class QMenu;

class CTreeHistoryView : public CTreeScrollView {
public:
    static constexpr int CLEAR_HISTORY_COMMAND = 42169;
    using FolderOpener = std::function<bool(const std::string &path)>;

    // The history and the opener belong to the frame, which outlives the view or takes the
    // history back first (SetHistory(nullptr)). Makes the history's folder when missing.
    CTreeHistoryView(CNavigationHistory *history, FolderOpener openFolder,
                     QWidget *parent = nullptr, std::string historyFile = {});
    ~CTreeHistoryView() override;

    void SetHistory(CNavigationHistory *history) { m_history = history; }
    const std::string &HistoryFile() const { return m_historyFile; }

    void Load();
    // Nothing is written before a load, so an unread file is never replaced.
    bool Save();
    void FillTree();
    void SelectPath(const std::string &path);
    void EnableRedraw(bool on);
    void ClearHistory();
    // The right button's menu, with the view as its parent.
    QMenu *MakeHistoryMenu();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void OnCurrentChanged(QTreeWidgetItem *current);
    std::string DisplayForm(const std::string &path) const;

    bool m_loaded = false;
    int m_entryImage = 0, m_entrySelectedImage = 0;
    int m_redrawHold = 0;
    bool m_selecting = false; // a selection made here, which never navigates
    std::string m_historyFile;
    CNavigationHistory *m_history;
    FolderOpener m_openFolder;
};
