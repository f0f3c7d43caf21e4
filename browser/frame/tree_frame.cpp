/*
 * Stacks the folder, history and favorites trees in one pane and shows one of them at a time.
 * Create builds all three through the makers it is given; menu commands then reach SwitchTo, which
 * swaps the visible view and runs the hook its maker supplied, so history and favorites are filled
 * only when first wanted. The visible view is the one holding FIRST_PANE_ID, and RecalcLayout
 * finds it by that id.
 */
#include "browser/frame/tree_frame.h"

#include "browser/favorites/tree_favorites_view.h"
#include "browser/favorites/tree_history_view.h"
#include "platform/gui/frames.h"

#include <QFrame>

#include <utility>

namespace {

int command_view(int id) {
    switch (id) {
    case CTreeFrame::ID_VIEW_FOLDERS:
        return CTreeFrame::FOLDERS;
    case CTreeFrame::ID_VIEW_HISTORY:
        return CTreeFrame::HISTORY;
    case CTreeFrame::ID_VIEW_FAVORITES:
        return CTreeFrame::FAVORITES;
    default:
        return -1;
    }
}

} // namespace

CTreeFrame::CTreeFrame(QWidget *parent) : QWidget(parent) {}

// Returns null if a maker is missing or makes nothing; the unfinished frame is then deleted on the
// way out.
std::unique_ptr<CTreeFrame> CTreeFrame::Create(const Makers &makers, QWidget *parent) {
    std::unique_ptr<CTreeFrame> frame(new CTreeFrame(parent));
    // Made in this order, with these ids; the folder tree is shown first.
    const std::pair<int, int> order[] = {
        {FAVORITES, FIRST_PANE_ID + 2}, {HISTORY, FIRST_PANE_ID + 1}, {FOLDERS, FIRST_PANE_ID}};
    for (auto [view, id] : order) {
        const TreeViewMaker &maker = makers[std::size_t(view)];
        QWidget *made = maker.make ? maker.make(frame.get()) : nullptr;
        if (!made) return nullptr;
        frame->m_views[std::size_t(view)] = made;
        frame->m_ids[std::size_t(view)] = id;
        frame->m_showing[std::size_t(view)] = maker.showing;
    }
    // The pane draws no sunken edge of its own.
    for (QWidget *view : frame->m_views) {
        if (auto *edged = qobject_cast<QFrame *>(view)) edged->setFrameShape(QFrame::NoFrame);
        view->setVisible(view == frame->m_views[FOLDERS]);
    }
    frame->RecalcLayout();
    return frame;
}

// The hook runs at every switch to the view, but IsLoaded lets it load and fill just once. Its
// static_cast holds because the same maker made the view.
TreeViewMaker CTreeFrame::HistoryMaker(std::function<CTreeHistoryView *(QWidget *)> make) {
    return {[make](QWidget *parent) -> QWidget * { return make(parent); },
            [](QWidget *view) {
                auto *history = static_cast<CTreeHistoryView *>(view);
                if (history->IsLoaded()) return;
                history->Load();
                history->FillTree();
            }};
}

TreeViewMaker CTreeFrame::FavoritesMaker(std::function<CTreeFavoritesView *(QWidget *)> make) {
    return {[make](QWidget *parent) -> QWidget * { return make(parent); },
            [](QWidget *view) {
                auto *favorites = static_cast<CTreeFavoritesView *>(view);
                if (!favorites->IsFilled()) favorites->FillTree();
            }};
}

// Null when the view in that place is of another type.
CTreeHistoryView *CTreeFrame::GetHistoryView() const {
    return dynamic_cast<CTreeHistoryView *>(m_views[HISTORY]);
}

CTreeFavoritesView *CTreeFrame::GetFavoritesView() const {
    return dynamic_cast<CTreeFavoritesView *>(m_views[FAVORITES]);
}

void CTreeFrame::SwitchTo(int view) {
    if (view == m_currentView) return;
    std::size_t shown = std::size_t(m_currentView);
    std::size_t next = std::size_t(view);
    // The ids change places so that the view coming up holds FIRST_PANE_ID. From folders to
    // favorites, favorites takes FIRST_PANE_ID and folders FIRST_PANE_ID + 2; going on to history,
    // favorites gets FIRST_PANE_ID + 1. RecalcLayout must come after this, or it would size the
    // view just hidden.
    std::swap(m_ids[shown], m_ids[next]);
    m_views[shown]->hide();
    m_views[next]->show();
    m_currentView = view;
    m_views[next]->setFocus();
    RecalcLayout();
    // Run once the view is visible and sized; a maker may leave the hook empty.
    if (m_showing[next]) m_showing[next](m_views[next]);
    m_views[next]->update();
}

// False means the command is not one of the three view commands. Choosing the view already shown
// still returns true.
bool CTreeFrame::OnCommand(int id) {
    int view = command_view(id);
    if (view < 0) return false;
    SwitchTo(view);
    return true;
}

bool CTreeFrame::UpdateCommand(int id, CommandUpdate &update) const {
    int view = command_view(id);
    if (view < 0) return false;
    update.enabled = true;
    update.radio = view == m_currentView;
    return true;
}

void CTreeFrame::RecalcLayout() {
    // Hidden views keep their old geometry until SwitchTo brings them up and lays them out.
    for (std::size_t view = 0; view < m_views.size(); ++view)
        if (m_ids[view] == FIRST_PANE_ID) m_views[view]->setGeometry(rect());
}

void CTreeFrame::resizeEvent(QResizeEvent *) {
    RecalcLayout();
}
