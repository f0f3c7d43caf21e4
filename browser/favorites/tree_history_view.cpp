/*
 * Shows the visited folders as a one-level tree below a single History node and reopens a folder
 * when its entry becomes current. Load reads the file into the shared CNavigationHistory and must
 * run first: until then FillTree, SelectPath and Save do nothing. FillTree then rebuilds the nodes
 * from that history, and SelectPath marks one of them. Entries keep just their displayed text, so
 * OnCurrentChanged translates it back into a path before handing it to m_openFolder. The
 * m_selecting flag separates selections made by code from the user's.
 */
#include "browser/favorites/tree_history_view.h"

#include "browser/document/browser_settings.h"
#include "browser/favorites/favorite_files.h"
#include "browser/favorites/file_functions.h"
#include "browser/favorites/history_file.h"
#include "browser/tree/system_icons.h"
#include "platform/gui/input_state.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QTreeWidgetItem>

#include <utility>

namespace {

constexpr std::uint32_t kHistoryViewHistoryString = 42175;
constexpr std::uint32_t kHistoryViewClearHistoryStatus = 42169;
constexpr int kHistoryViewHistoryNodeImage = 27; // of the browser's own icon strip

// The browser's own pictures follow the system icons in one numbering, so a position in the strip
// is offset by SystemIconSpareEnd().
QIcon history_own_icon(int position) {
    return QIcon(GetSystemIcon(SystemIconSpareEnd() + position));
}

// "/a/b/list" gives "/a/b"; a name without a slash gives an empty string.
std::string history_folder_of(const std::string &file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace

// The history is not owned and must outlive the view, because the destructor still saves it.
CTreeHistoryView::CTreeHistoryView(CNavigationHistory *history, FolderOpener openFolder,
                                   QWidget *parent, std::string historyFile)
    : CTreeScrollView(parent),
      m_historyFile(historyFile.empty() ? HistoryFilePath() : std::move(historyFile)),
      m_history(history), m_openFolder(std::move(openFolder)) {
    CreateFolderPath(history_folder_of(m_historyFile));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setIconSize(QSize(16, 16));
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { OnCurrentChanged(current); });
}

CTreeHistoryView::~CTreeHistoryView() {
    Save();
}

void CTreeHistoryView::Load() {
    m_loaded = true;
    if (m_history) LoadHistoryFile(m_historyFile, *m_history);
}

bool CTreeHistoryView::Save() {
    // Saving before Load would replace the stored list with a history that never took it in.
    if (!m_history || !m_loaded) return false;
    return SaveHistoryFile(m_historyFile, *m_history);
}

std::string CTreeHistoryView::DisplayForm(const std::string &path) const {
    return theBrowserApp().TranslateMyDocumentsPath(path, false);
}

void CTreeHistoryView::FillTree() {
    if (!m_loaded) return;
    EnableRedraw(false);
    // clear() and setCurrentItem() both emit currentItemChanged; the flag keeps OnCurrentChanged
    // from opening a folder during the rebuild.
    m_selecting = true;
    clear();
    auto *top =
        new QTreeWidgetItem(QStringList(CBrowserApp::LoadBrowserString(kHistoryViewHistoryString)));
    top->setIcon(0, history_own_icon(kHistoryViewHistoryNodeImage));
    addTopLevelItem(top);
    const int count = m_history ? m_history->GetCount() : 0;
    // Runs from the newest entry to the oldest and skips text already shown, so each folder
    // appears once, at its latest visit: a history of A, B, A lists A, then B.
    for (int i = count - 1; i >= 0; --i) {
        const QString text = QString::fromStdString(DisplayForm(m_history->GetAt(i)));
        bool shown = false;
        for (int c = 0; c < top->childCount() && !shown; ++c)
            shown = top->child(c)->text(0) == text;
        if (shown) continue;
        auto *entry = new QTreeWidgetItem(top, QStringList(text));
        QIcon icon = history_own_icon(m_entryImage);
        icon.addPixmap(GetSystemIcon(SystemIconSpareEnd() + m_entrySelectedImage), QIcon::Selected);
        entry->setIcon(0, icon);
    }
    // With the top node current, choosing an entry is a change and so emits the signal.
    setCurrentItem(top);
    top->setExpanded(true);
    m_selecting = false;
    EnableRedraw(true);
}

// Marks the entry of a folder without opening it; when no entry has that text, the current item
// stays as it was.
void CTreeHistoryView::SelectPath(const std::string &path) {
    if (!m_loaded) return;
    QTreeWidgetItem *top = topLevelItem(0);
    if (!top) return;
    const QString text = QString::fromStdString(DisplayForm(path));
    for (int c = 0; c < top->childCount(); ++c) {
        if (top->child(c)->text(0) != text) continue;
        EnableRedraw(false);
        m_selecting = true;
        setCurrentItem(top->child(c));
        m_selecting = false;
        EnableRedraw(true);
        return;
    }
}

void CTreeHistoryView::EnableRedraw(bool on) {
    if (!on) {
        // Holds nest: only the first "off" stops updates and only the matching last "on" resumes
        // them, so FillTree may run inside a caller's own hold.
        if (m_redrawHold++ == 0 && isVisible()) setUpdatesEnabled(false);
    } else if (m_redrawHold > 0 && --m_redrawHold == 0 && isVisible()) {
        setUpdatesEnabled(true);
    }
}

void CTreeHistoryView::ClearHistory() {
    if (m_history) m_history->RemoveAll();
    FillTree();
}

QMenu *CTreeHistoryView::MakeHistoryMenu() {
    auto *menu = new QMenu(this);
    QAction *clear = menu->addAction(tr("&Clear History"));
    clear->setData(CLEAR_HISTORY_COMMAND);
    clear->setStatusTip(
        CBrowserApp::LoadBrowserString(kHistoryViewClearHistoryStatus).section('\n', 0, 0));
    connect(clear, &QAction::triggered, this, &CTreeHistoryView::ClearHistory);
    return menu;
}

void CTreeHistoryView::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = MakeHistoryMenu();
    // The menu is a child of the view, so without this attribute each right click would leave one
    // more menu alive until the view goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CTreeHistoryView::OnCurrentChanged(QTreeWidgetItem *current) {
    if (m_selecting || !current || !isVisible()) return;
    if (current == topLevelItem(0)) return;
    const std::string path =
        theBrowserApp().TranslateMyDocumentsPath(current->text(0).toStdString(), true);
    if (path.empty() || !m_history || !m_openFolder) return;
    // The history is moved to its newest entry first, so m_openFolder runs with the position at
    // the end and not somewhere back in the list.
    m_history->SetCurrent(m_history->GetCount() - 1);
    const WaitCursor wait;
    m_openFolder(path);
}
