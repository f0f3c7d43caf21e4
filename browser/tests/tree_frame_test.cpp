// The left pane's tree frame: one of three views shown, with the pane id, and the history
// and favorites filled on their first showing.
#include "browser/favorites/history_file.h"
#include "browser/favorites/tree_history_view.h"
#include "browser/frame/tree_frame.h"
#include "browser/tree/system_icons.h"
#include "platform/gui/frames.h"

#include "testing/temp_folder.h"

#include <QEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>

namespace {

// Counts the showings the frame asks for and the show, hide and move events it gets.
class RecordingView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    int showings = 0, shows = 0, hides = 0, moves = 0;

protected:
    // Counting comes before the base class handles the event, and its result is passed on, so the
    // view behaves as an ordinary tree widget.
    bool event(QEvent *e) override {
        if (e->type() == QEvent::Show) ++shows;
        if (e->type() == QEvent::Hide) ++hides;
        // A change of geometry can arrive as a resize, a move or both, so one layout may add more
        // than one to the count.
        if (e->type() == QEvent::Resize || e->type() == QEvent::Move) ++moves;
        return QTreeWidget::event(e);
    }
};

// Supplies the frame with makers that note what they do. The lambdas hold this object's address,
// so it must stay where it is for as long as the table can be called.
struct Recorded {
    std::array<RecordingView *, 3> views{};
    std::array<bool, 3> fails{};
    std::vector<int> made; // the order the views were made in
    CTreeFrame::Makers makers() {
        CTreeFrame::Makers table;
        for (int v = 0; v < 3; ++v)
            table[std::size_t(v)] = {
                [this, v](QWidget *parent) -> QWidget * {
                    // The attempt is noted before the failure check, so a maker told to fail still
                    // appears in the list.
                    made.push_back(v);
                    if (fails[std::size_t(v)]) return nullptr;
                    // The pointer kept here does not own the view; the parent widget does, so it
                    // dangles once the frame is gone.
                    return views[std::size_t(v)] = new RecordingView(parent);
                },
                [](QWidget *view) { ++static_cast<RecordingView *>(view)->showings; }};
        return table;
    }
};

class TreeFrame : public testing::Test {
protected:
    // The frame gets its size and is shown before each test, so the folder view has already had
    // its first show and layout events when a test begins.
    void SetUp() override {
        frame = CTreeFrame::Create(recorded.makers());
        ASSERT_TRUE(frame);
        frame->resize(200, 300);
        frame->show();
    }
    std::array<int, 3> ids() const {
        return {frame->ViewId(0), frame->ViewId(1), frame->ViewId(2)};
    }
    RecordingView *view(int v) const { return recorded.views[std::size_t(v)]; }
    // Declared before the frame and so destroyed after it, which keeps the makers' target alive
    // for the frame's whole life.
    Recorded recorded;
    std::unique_ptr<CTreeFrame> frame;
};

constexpr int PANE = FIRST_PANE_ID;

TEST_F(TreeFrame, StartsWithTheFolderTreeFillingThePane) {
    // The order of making is not the order of the indexes: the folder tree is view 0 but is made
    // last.
    EXPECT_EQ(recorded.made,
              (std::vector<int>{CTreeFrame::FAVORITES, CTreeFrame::HISTORY, CTreeFrame::FOLDERS}));
    EXPECT_EQ(ids(), (std::array<int, 3>{PANE, PANE + 1, PANE + 2}));
    EXPECT_TRUE(view(0)->isVisible());
    EXPECT_FALSE(view(1)->isVisible());
    EXPECT_FALSE(view(2)->isVisible());
    EXPECT_EQ(view(0)->geometry(), QRect(0, 0, 200, 300));
    EXPECT_EQ(view(0)->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(frame->GetFolderTreeView(), view(0));
}

TEST_F(TreeFrame, FoldersWhileShownChangesNothing) {
    // Showing the frame has already raised these two counts, so they are compared with a sample
    // taken here. Hides and showings are still 0, which also proves that the initial display does
    // not count as a showing.
    int shows = view(0)->shows, moves = view(0)->moves;
    EXPECT_TRUE(frame->OnCommand(CTreeFrame::ID_VIEW_FOLDERS));
    EXPECT_EQ(view(0)->shows, shows);
    EXPECT_EQ(view(0)->hides, 0);
    EXPECT_EQ(view(0)->moves, moves);
    EXPECT_EQ(view(0)->showings, 0);
}

TEST_F(TreeFrame, TheShownViewAlwaysCarriesThePaneId) {
    frame->OnCommand(CTreeFrame::ID_VIEW_FAVORITES);
    // The view coming in and the one going out swap ids. From PANE, PANE+1, PANE+2, favorites
    // takes PANE and folders gets PANE+2; history then takes PANE and favorites gets PANE+1.
    EXPECT_EQ(ids(), (std::array<int, 3>{PANE + 2, PANE + 1, PANE}));
    EXPECT_TRUE(view(2)->isVisible());
    EXPECT_FALSE(view(0)->isVisible());
    EXPECT_EQ(view(2)->geometry(), QRect(0, 0, 200, 300));
    frame->OnCommand(CTreeFrame::ID_VIEW_HISTORY);
    EXPECT_EQ(ids(), (std::array<int, 3>{PANE + 2, PANE, PANE + 1}));
    EXPECT_TRUE(view(1)->isVisible());
    EXPECT_FALSE(view(2)->isVisible());
    // After two switches a resize must reach the view now shown, not the one the frame started
    // with.
    frame->resize(180, 250);
    EXPECT_EQ(view(1)->geometry(), QRect(0, 0, 180, 250));
}

TEST_F(TreeFrame, EachShowingAsksTheViewToFillWhatItLacks) {
    frame->OnViewHistory();
    frame->OnViewFolders();
    frame->OnViewHistory();
    EXPECT_EQ(view(1)->showings, 2);
    // The single showing comes from switching back to the folders.
    EXPECT_EQ(view(0)->showings, 1);
    EXPECT_EQ(view(2)->showings, 0);
}

TEST_F(TreeFrame, TheRadioMarkFollowsTheShownView) {
    const int commands[] = {CTreeFrame::ID_VIEW_FOLDERS, CTreeFrame::ID_VIEW_HISTORY,
                            CTreeFrame::ID_VIEW_FAVORITES};
    for (int shown : commands) {
        frame->OnCommand(shown);
        for (int id : commands) {
            // A fresh update for each query keeps a mark left by an earlier command from passing
            // for this one.
            CommandUpdate update;
            EXPECT_TRUE(frame->UpdateCommand(id, update));
            EXPECT_TRUE(update.enabled);
            EXPECT_EQ(update.radio, id == shown) << shown << " " << id;
        }
    }
    CommandUpdate other;
    // An id the frame does not handle is refused by both calls, which tells the caller that
    // nothing was done.
    EXPECT_FALSE(frame->UpdateCommand(42118, other));
    EXPECT_FALSE(frame->OnCommand(42118));
}

TEST(TreeFrameCreation, AViewThatCannotBeMadeMeansNoFrame) {
    // Each view fails in turn. Since the folder tree is made last, the case of index 0 has two
    // finished views when creation gives up.
    for (int failing = 0; failing < 3; ++failing) {
        Recorded recorded;
        recorded.fails[std::size_t(failing)] = true;
        EXPECT_EQ(CTreeFrame::Create(recorded.makers()), nullptr) << failing;
    }
}

TEST(TreeFrameHistory, TheFirstShowingLoadsTheFileOnceAwayAndBackLoadsNothing) {
    InitSystemImageLists();
    testing_support::TempFolder temp{"tree-frame"};
    std::string file = temp.file("History/Default.hst");
    CNavigationHistory history;
    Recorded recorded;
    CTreeFrame::Makers makers = recorded.makers();
    // Only the history entry is replaced with a real view. It refers to the history above, which
    // is declared before the frame and therefore outlives it.
    makers[CTreeFrame::HISTORY] = CTreeFrame::HistoryMaker([&](QWidget *parent) {
        return new CTreeHistoryView(
            &history, [](const std::string &) { return true; }, parent, file);
    });
    std::unique_ptr<CTreeFrame> frame = CTreeFrame::Create(makers);
    ASSERT_TRUE(frame);
    // The file is written after the frame exists, so an entry in the view can only have been read
    // at the showing, not at creation.
    CNavigationHistory stored;
    stored.Add("/first");
    ASSERT_TRUE(SaveHistoryFile(file, stored));
    CTreeHistoryView *view = frame->GetHistoryView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsLoaded());
    frame->OnViewHistory();
    EXPECT_TRUE(view->IsLoaded());
    ASSERT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(view->topLevelItem(0)->childCount(), 1);
    // The file now holds two entries. Another read on the way back would raise the counts below to
    // 2, so staying at 1 proves that the file was not loaded again.
    stored.Add("/second");
    ASSERT_TRUE(SaveHistoryFile(file, stored));
    frame->OnViewFolders();
    frame->OnViewHistory();
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_EQ(view->topLevelItem(0)->childCount(), 1);
}

} // namespace
