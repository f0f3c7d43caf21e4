#include "builtins_test_support.h"

#include "app/canvas_view.h"
#include "app/windows/cpr_win.h"
#include "platform/gui/scroll_view.h"

#include <QApplication>
#include <QMdiArea>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace {

class GalleryPages : public BuiltinsTest {
protected:
    static void SetUpTestSuite() {
        BuiltinsTest::SetUpTestSuite();
        ASSERT_EQ(open_suite_knowledge_base(GALLERY_KB), 1) << GALLERY_KB;
    }
};

// The gallery's four pages stand side by side inside its frame, none over another, and the
// zoomed page, larger than its window at twice the size, shows scroll bars for the rest.
TEST_F(GalleryPages, ThePagesFitTheFrameAndTheZoomedPageScrolls) {
    ASSERT_EQ(run("started = startup"), 1) << console();
    EXPECT_EQ(text_of("started"), "yes");
    CPR_WIN *frame = FindWindowRecord(find_variable("gallery_frame"));
    ASSERT_NE(frame, nullptr) << console();
    ASSERT_NE(frame->frame, nullptr);
    QMdiArea *area = frame->frame->findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    QApplication::processEvents();
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        frame->frame->grab().save(QString("%1/gallery_frame.png").arg(dir));

    const QRect room = area->viewport()->rect();
    std::vector<QRect> placed;
    for (const char *name : {"shapes_page", "zoomed_page", "fields_page", "scrolled_page"}) {
        CPR_WIN *page = FindWindowRecord(find_variable(name));
        ASSERT_NE(page, nullptr) << name;
        ASSERT_NE(page->frame, nullptr) << name;
        QRect at(page->frame->mapTo(area->viewport(), QPoint(0, 0)), page->frame->size());
        EXPECT_TRUE(room.contains(at)) << name << " is cut off by the frame";
        for (const QRect &other : placed)
            EXPECT_FALSE(at.intersects(other)) << name << " covers another page";
        placed.push_back(at);
    }

    CPR_WIN *zoomed = FindWindowRecord(find_variable("zoomed_page"));
    auto *view = dynamic_cast<ScrollView *>(zoomed->view);
    ASSERT_NE(view, nullptr);
    // The shapes page at twice the size, with the page's margins.
    EXPECT_GE(view->totalSize().width(), 720);
    EXPECT_GE(view->totalSize().height(), 600);
    EXPECT_TRUE(view->isScrollBarShown(SB_HORZ));
    EXPECT_TRUE(view->isScrollBarShown(SB_VERT));
}

} // namespace
