/*
 * Tests two helpers of the folder tree: scrolling while something is dragged near the view's edge,
 * and the system icon lists. The scrolling rules are first run as plain functions over a fixed
 * rectangle, with the tick and the scrolled flag handed from call to call, and then on a real view
 * between BeginDragScroll and EndDragScroll. The icon tests call InitSystemImageLists before they
 * look into the lists, and their fixture frees the lists after each test. They check how the lists
 * are laid out, which index a path gets, and when later icons are copied in.
 */
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_scroll_view.h"
#include "platform/gui/resource_packs.h"
#include "tree_fixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A view from y 100 to 300 and x 10 to 210, zones of 16: the lower zone is 284 < y < 300 with
// its fast half 292 < y < 300; the upper zone 100 < y < 116 with its fast half 100 < y < 108.
const DragZoneRect VIEW{100, 300, 10, 210};
constexpr int ZONE = 16;

// Plays a pointer resting at one place for a number of calls. The tick and the flag are
// references, so a following call of steps carries on where this one stopped.
std::vector<DragScrollAction> steps(int x, int y, int calls, int &tick, bool &scrolled,
                                    bool atTop = false, bool atBottom = false) {
    std::vector<DragScrollAction> done;
    for (int i = 0; i < calls; ++i)
        done.push_back(NextDragScrollStep(VIEW, ZONE, x, y, atTop, atBottom, tick, scrolled));
    return done;
}

using A = DragScrollAction;

} // namespace

TEST(DragScroll, ZonesAndTheirBorders) {
    struct Case {
        int x, y;
        DragZone zone;
    };
    // All bounds are strict. With the bottom at 300 and a zone of 16, y 284 is still outside and
    // 285 is slow; the half is 8, so 292 is the last slow row. The same holds sideways: x 10 is
    // outside and 11 is inside.
    const Case cases[] = {
        {50, 295, DragZone::LowerFast}, {50, 299, DragZone::LowerFast},
        {50, 292, DragZone::LowerSlow}, {50, 285, DragZone::LowerSlow},
        {50, 101, DragZone::UpperFast}, {50, 107, DragZone::UpperFast},
        {50, 108, DragZone::UpperSlow}, {50, 115, DragZone::UpperSlow},
        {50, 200, DragZone::Outside},   {50, 284, DragZone::Outside},
        {50, 300, DragZone::Outside},   {50, 100, DragZone::Outside},
        {50, 116, DragZone::Outside},   {10, 295, DragZone::Outside},
        {210, 295, DragZone::Outside},  {11, 295, DragZone::LowerFast},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindDragZone(VIEW, ZONE, c.x, c.y), c.zone) << c.x << "," << c.y;
}

TEST(DragScroll, FastHalfEveryCallSlowHalfEveryThird) {
    int tick = 0;
    bool scrolled = false;
    EXPECT_EQ(steps(50, 295, 3, tick, scrolled),
              (std::vector<A>{A::LineDown, A::LineDown, A::LineDown}));
    EXPECT_TRUE(scrolled);
    EXPECT_EQ(tick, 0);
    // The slow half scrolls when the tick is 0 and then rests for two calls. Six calls are two
    // full rounds and bring the tick back to 0, so the upper zone below starts with a scroll at
    // once; its fourth call begins a new round and leaves the tick at 1.
    EXPECT_EQ(steps(50, 288, 6, tick, scrolled),
              (std::vector<A>{A::LineDown, A::None, A::None, A::LineDown, A::None, A::None}));
    EXPECT_EQ(steps(50, 112, 4, tick, scrolled),
              (std::vector<A>{A::LineUp, A::None, A::None, A::LineUp}));
    EXPECT_EQ(tick, 1);
    // Leaving the zones repaints once in full.
    EXPECT_EQ(steps(50, 200, 3, tick, scrolled), (std::vector<A>{A::RepaintAll, A::None, A::None}));
    EXPECT_FALSE(scrolled);
}

TEST(DragScroll, NothingScrollsPastTheEnds) {
    int tick = 0;
    bool scrolled = false;
    // At the end of the list the answer is an update without a scroll, and the flag stays false,
    // so leaving the zone later owes no full repaint.
    EXPECT_EQ(steps(50, 104, 2, tick, scrolled, true, false),
              (std::vector<A>{A::UpdateNow, A::UpdateNow}));
    EXPECT_FALSE(scrolled);
    EXPECT_EQ(steps(50, 295, 1, tick, scrolled, false, true), (std::vector<A>{A::UpdateNow}));
    EXPECT_FALSE(scrolled);
    // The top alone does not stop scrolling down.
    EXPECT_EQ(steps(50, 295, 1, tick, scrolled, true, false), (std::vector<A>{A::LineDown}));
}

TEST(DragScroll, TheViewScrollsAndEndClearsTheSharedFlag) {
    CTreeScrollView view;
    EXPECT_FALSE(view.hasAutoScroll());
    EXPECT_EQ(view.ZoneHeight(), view.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    for (int i = 0; i < 200; ++i)
        view.addTopLevelItem(new QTreeWidgetItem({QString::number(i)}));
    view.resize(200, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.BeginDragScroll();
    // Two pixels above the lower edge is within the fast half, so each of the two calls moves the
    // bar by one step.
    const QPoint bottom = view.mapToGlobal(QPoint(50, view.height() - 2));
    const int before = view.verticalScrollBar()->value();
    EXPECT_TRUE(view.DragScroll(bottom));
    EXPECT_TRUE(view.DragScroll(bottom));
    EXPECT_EQ(view.verticalScrollBar()->value(), before + 2);
    // The flag is read through the class and not the view, so EndDragScroll must clear it before
    // another view's drag begins.
    EXPECT_TRUE(CTreeScrollView::DragScrolled());
    view.EndDragScroll();
    EXPECT_FALSE(CTreeScrollView::DragScrolled());
    // With no zones after the end, nothing scrolls.
    EXPECT_FALSE(view.DragScroll(bottom));
    EXPECT_EQ(view.verticalScrollBar()->value(), before + 2);
}

class SystemIcons : public TreeTest {
protected:
    void TearDown() override {
        // The lists are freed after each test, so every test has to call InitSystemImageLists
        // itself before using them.
        FreeSystemImageLists();
        TreeTest::TearDown();
    }
};

TEST_F(SystemIcons, ListsHoldTheShellsIconsSparesAndTheOwnStrip) {
    const int shell = ShellIconCount();
    ASSERT_TRUE(InitSystemImageLists());
    // The shell's icons come first, then 100 spare places, then the strip of 61. With 40 shell
    // icons, the strip would start at index 140 and the list would hold 201.
    EXPECT_EQ(SystemIconSpareEnd(), shell + 100);
    EXPECT_EQ(GetSystemImageList()->count(), shell + 100 + 61);
    EXPECT_EQ(GetLargeSystemImageList()->count(), shell + 100 + 61);
    EXPECT_EQ(GetSystemImageList()->size().height(),
              QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize));
    // The own strip's first icon at spareEnd: the magenta around the sheet is clear.
    const QImage strip = load_resource_image("tessary", ResourceKind::bitmap, 468u);
    ASSERT_EQ(strip.size(), QSize(61 * 16, 16));
    const QImage own = GetSystemImageList()->At(SystemIconSpareEnd()).toImage();
    EXPECT_EQ(qAlpha(own.pixel(0, 0)), 0);
    // Setting the alpha of both pixels to full leaves just the colours to compare.
    EXPECT_EQ(own.pixel(8, 4) | 0xFF000000, strip.pixel(8, 4) | 0xFF000000);
    EXPECT_FALSE(GetThumbnailCornerIcon().isNull());
    EXPECT_FALSE(GetThumbnailMarkerIcon().isNull());
    EXPECT_FALSE(GetThumbnailCaptionIcon().isNull());
}

TEST_F(SystemIcons, TheLargeStripFollowsTheLargeIconSize) {
    const QImage drawn = load_resource_image("tessary", ResourceKind::bitmap, 469u);
    ASSERT_EQ(drawn.size(), QSize(61 * 32, 32));
    // The strip keeps its 61 square cells, so the width follows the height: 61 * 48 = 2928 and 61
    // * 32 = 1952.
    EXPECT_EQ(StretchIconStrip(drawn, 48).size(), QSize(2928, 48));
    EXPECT_EQ(StretchIconStrip(drawn, 32).size(), QSize(1952, 32));
}

TEST_F(SystemIcons, LookupsAnswerStableIndicesAndZeroOnFailure) {
    ASSERT_TRUE(InitSystemImageLists());
    std::filesystem::create_directories(desktop() + "/Folder");
    std::ofstream(desktop() + "/a.txt") << "x";
    std::ofstream(desktop() + "/b.txt") << "x";
    // A path that does not exist answers 0, so 0 can't be told from the index of the first icon.
    EXPECT_EQ(GetSystemIconIndex(QString::fromStdString(desktop() + "/missing.txt"), 0x4003), 0);
    EXPECT_EQ(GetSystemIconIndex(QString::fromStdString(desktop() + "/Folder"), 0x4001), 3);
    EXPECT_EQ(GetSystemIconIndex(QString::fromStdString(desktop() + "/Folder"), 0x4003), 2);
    const int text = GetSystemIconIndex(QString::fromStdString(desktop() + "/a.txt"), 0x4001);
    // Two files of one extension share an index, which is what makes an answer reusable by
    // extension.
    EXPECT_EQ(GetSystemIconIndex(QString::fromStdString(desktop() + "/b.txt"), 0x4001), text);
    EXPECT_EQ(ShellIconIndex(QStringLiteral("folder")), 3);
}

// A listing's regular file answers as its path does; a folder named like a picture stays a
// folder for the path's lookup, whatever the pictures' extension answered before.
TEST_F(SystemIcons, AListedFileAnswersAsItsPathAndAFolderNamedLikeOneStaysAFolder) {
    ASSERT_TRUE(InitSystemImageLists());
    std::filesystem::create_directories(desktop() + "/x.gif");
    std::ofstream(desktop() + "/y.gif") << "x";
    std::ofstream(desktop() + "/README") << "x";
    const QString picture = QString::fromStdString(desktop() + "/y.gif");
    // The picture file is looked up first on purpose: were an answer kept for the extension alone,
    // the folder x.gif would then get the picture's index and not 3.
    const int listed = GetListedFileIconIndex(picture, 0x4001);
    EXPECT_NE(listed, 3);
    EXPECT_EQ(GetSystemIconIndex(picture, 0x4001), listed);
    EXPECT_EQ(GetSystemIconIndex(QString::fromStdString(desktop() + "/x.gif"), 0x4001), 3);
    const QString bare = QString::fromStdString(desktop() + "/README");
    EXPECT_EQ(GetListedFileIconIndex(bare, 0x4001), GetSystemIconIndex(bare, 0x4001));
    EXPECT_EQ(GetListedFileIconIndex(QString::fromStdString(desktop() + "/gone"), 0x4001), 0);
}

TEST_F(SystemIcons, AnIconPastTheCopiedOnesIsCopiedFirst) {
    ASSERT_TRUE(InitSystemImageLists());
    const int copied = CopiedSystemIconCount();
    EXPECT_EQ(copied, ShellIconCount());
    // Asking for names not met before makes the shell's own list grow by two, past what was copied
    // into the image lists.
    const int first = ShellIconIndex(QStringLiteral("x-tessary-test-one"));
    const int second = ShellIconIndex(QStringLiteral("x-tessary-test-two"));
    EXPECT_EQ(first, copied);
    EXPECT_EQ(second, copied + 1);
    // Fetching the second icon fills the first one's place too, since list positions must match
    // the shell's indices. That is why the copied count rises by two.
    EXPECT_EQ(GetSystemIcon(second).toImage(),
              ShellIconPicture(second, GetSystemImageList()->size().height()).toImage());
    EXPECT_EQ(CopiedSystemIconCount(), copied + 2);
}
