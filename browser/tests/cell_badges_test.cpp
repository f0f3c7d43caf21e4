// The thumbnail view's cell parts: where pictures, strips, badges and overlays go, and the
// badges and overlay as an offscreen grab shows them.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/thumbnail_image.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/cell_layout.h"
#include "browser/tree/system_icons.h"

#include "platform/base/registry.h"
#include "platform/base/system_colours.h"
#include "platform/gui/resource_packs.h"
#include "testing/temp_folder.h"
#include "view_fixture.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Checks the cell placement functions with plain numbers, then checks that a real CBrowserAppView
// paints by them. The view tests create small files, load their folder and hand finished pictures
// straight to the items through TakeThumbnail, so sizes and colours are known exactly. After a
// repaint the view is grabbed into an image, and single pixels are compared with system colours.
// The points to read come from the view's own grid and the same placement functions, so the number
// tests underpin the pixel tests.
QRgb sys_rgb(int index) {
    const ColorRef colour = GetSysColor(index);
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The alpha byte is forced to opaque because qRgb also yields opaque values; without it equal
// colours could compare as different.
QRgb at(const QImage &shot, QPoint point) {
    return shot.pixel(point) | 0xFF000000u;
}

// `size` is what the cell draws, while `source` is the size of the original, which decides the
// zoom badge. The two differ when a picture is shown enlarged or reduced.
ThumbnailPicture solid_picture(QSize size, QSize source, QRgb colour) {
    ThumbnailPicture picture;
    picture.bitmap = std::make_unique<KitBitmap>();
    picture.bitmap->image = QImage(size, QImage::Format_RGB32);
    picture.bitmap->image.fill(colour);
    picture.madeFor = QSize(96, 72);
    picture.sourceWidth = source.width();
    picture.sourceHeight = source.height();
    picture.bitCount = 24;
    return picture;
}

class CellBadges : public BrowserViewTest {
protected:
    void SetUp() override {
        BrowserViewTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure()) return;
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
    }
};

} // namespace

TEST(CellLayout, PicturesStripsBadgesAndOverlaysGoWhereTheCellSays) {
    const CellMetrics medium{1, 104, 80 + 39, 96, 72};
    const struct {
        QSize bitmap;
        QSize drawn;
        QPoint offset;
    } places[] = {{QSize(96, 72), QSize(96, 72), QPoint(4, 6)},
                  {QSize(50, 40), QSize(50, 40), QPoint(27, 22)},
                  {QSize(32, 32), QSize(32, 32), QPoint(36, 26)},
                  {QSize(200, 200), QSize(104, 119), QPoint(0, 0)}};
    // Pictures are centred in the 96 x 72 frame, which starts at (4, 6) in the cell. For 50 x 40
    // that is 4 + 46 / 2 = 27 and 6 + 32 / 2 = 22. One larger than the cell is cut to 104 x 119
    // and starts at its corner.
    for (const auto &c : places) {
        const CellPicturePlace place = PlaceCellPicture(medium, 39, c.bitmap);
        EXPECT_EQ(place.drawn, c.drawn) << c.bitmap.width();
        EXPECT_EQ(place.offset, c.offset) << c.bitmap.width();
    }
    // Percentages go to the nearest ten, with halves upwards: 95 gives 100 and 94 gives 90. A full
    // size of 0 gives 0 instead of a division by zero.
    const struct {
        int shown, full, percent;
    } zooms[] = {{50, 50, 100}, {96, 48, 200}, {95, 100, 100}, {94, 100, 90}, {5, 0, 0}};
    for (const auto &c : zooms)
        EXPECT_EQ(ZoomPercent(c.shown, c.full), c.percent) << c.shown << "/" << c.full;

    const QRect frame(QPoint(4, 6), QSize(96, 72));
    // The frame covers columns 4 to 99, so the strip shares its last column with it.
    EXPECT_EQ(FilmStripRect(frame), QRect(QPoint(99, 6), QSize(8, 72)));
    const std::vector<QRect> squares = FilmStripSquares(frame);
    ASSERT_EQ(squares.size(), 8u);
    EXPECT_EQ(squares.front(), QRect(QPoint(101, 10), QSize(4, 4)));
    EXPECT_EQ(squares.back(), QRect(QPoint(101, 66), QSize(4, 4)));
    // Eight squares from 10 to 66 are 8 pixels apart. A ninth at 74 would end at 78, exactly the
    // frame's bottom, which this strict comparison rules out.
    EXPECT_LT(squares.back().top() + 4, frame.top() + frame.height());

    EXPECT_EQ(PropertiesBadgeRect(QPoint(100, 78)), QRect(QPoint(87, 65), QSize(13, 13)));
    // The text gets 3 pixels on each side, 20 + 6 = 26, and the badge ends at the frame's right
    // edge, 74 + 26 = 100. With the flag set it moves one pixel left and down.
    EXPECT_EQ(TypeBadgeRect(frame, QSize(20, 13), false), QRect(QPoint(74, 6), QSize(26, 13)));
    EXPECT_EQ(TypeBadgeRect(frame, QSize(20, 13), true), QRect(QPoint(73, 7), QSize(26, 13)));
    // The zoom badge ends where the type badge begins: 31 + 43 = 74.
    EXPECT_EQ(ZoomBadgeRect(74, 6, QSize(30, 13)), QRect(QPoint(31, 6), QSize(43, 13)));

    // A tiny picture's overlay sits 11 pixels further left and lower.
    EXPECT_EQ(ShortcutOverlayCorner(QPoint(50, 40), QSize(10, 10), QSize(10, 10)), QPoint(39, 50));
    // Twelve pixels wide is no longer tiny: the overlay keeps the picture's left edge and starts
    // 11 pixels above its bottom, 40 + 10 - 11 = 39.
    EXPECT_EQ(ShortcutOverlayCorner(QPoint(50, 40), QSize(12, 10), QSize(12, 10)), QPoint(50, 39));
}

TEST_F(CellBadges, BuiltCellsShowTheirBadgesStripAndOverlayAndThePlaceholderNone) {
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        std::ofstream(files.file(name)) << "x";
    auto doc = std::make_shared<CBrowserAppDoc>();
    CBrowserAppView view(doc);
    // Room for five cells of 104 pixels side by side, with 20 to spare.
    view.resize(5 * 104 + 20, 200);
    view.show();
    view.OnInitialUpdate();
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 5);
    auto thumbnail = [&](int position) {
        return dynamic_cast<CThumbnailImage *>(view.GetItems().GetAt(position));
    };
    // The cast gives null for an item of another type, so this is checked before the pointers are
    // used. Position 4 is left out because it gets no picture and stays the placeholder.
    for (int position = 0; position < 4; ++position)
        ASSERT_NE(thumbnail(position), nullptr);
    // 0: 50 x 40 shown as is; 1: 48 wide enlarged to 96; 2: three pages; 3: a tiny shortcut.
    thumbnail(0)->TakeThumbnail(solid_picture(QSize(50, 40), QSize(50, 40), qRgb(200, 0, 0)));
    thumbnail(1)->TakeThumbnail(solid_picture(QSize(96, 72), QSize(48, 36), qRgb(0, 200, 0)));
    thumbnail(2)->TakeThumbnail(solid_picture(QSize(96, 72), QSize(960, 720), qRgb(0, 0, 200)));
    for (int page = 0; page < 3; ++page)
        ASSERT_TRUE(thumbnail(2)->AppendPage(*thumbnail(2)->GetBitmap()));
    thumbnail(3)->TakeThumbnail(solid_picture(QSize(10, 10), QSize(400, 400), qRgb(0, 0, 0)));
    thumbnail(3)->SetLinkTarget(files.file("a.jpg"));
    view.GetSelection().Select(0, SELECT_REPLACE);
    view.invalidate();
    QCoreApplication::processEvents();
    // The grab comes after the invalidate and the event pass, so that it shows the pictures and
    // selection set above.
    const QImage shot = view.grab().toImage();
    const CellGrid &grid = view.GetGrid();
    const QRgb shadow = sys_rgb(COLOR_BTNSHADOW), highlight = sys_rgb(COLOR_HIGHLIGHT);
    auto frame = [&](int position) { return grid.GetThumbnailRect(position); };
    // A point one pixel inside the type badge's top right corner: (98, 7) for a frame at (4, 6). A
    // shift of 1 follows the selected cell's badge to (97, 8).
    auto top_right = [&](int position, int shift) {
        const QRect f = frame(position);
        return QPoint(f.left() + f.width() - 2 - shift, f.top() + 1 + shift);
    };
    // Type badges on every built cell, in the highlight on the selected one.
    EXPECT_EQ(at(shot, top_right(0, 1)), highlight);
    for (int position = 1; position < 4; ++position)
        EXPECT_EQ(at(shot, top_right(position, 0)), shadow) << position;
    // The placeholder cell has no badge: its frame's corner is inside the window colour.
    EXPECT_EQ(at(shot, top_right(4, 0)), sys_rgb(COLOR_WINDOW));
    // Zoom badges only where the source is smaller than the thumbnail size: left of the type
    // badge on cells 0 and 1, none on the large picture of cell 2.
    // The badges' top edge, run leftwards from the frame's right edge in the badge colour.
    auto badge_run = [&](int position, int shift, QRgb colour) {
        const QRect f = frame(position);
        int run = 0;
        for (int x = f.left() + f.width() - 1 - shift; x >= f.left(); --x, ++run)
            if (at(shot, QPoint(x, f.top() + shift)) != colour) break;
        return run;
    };
    // Cell 2 has only the type badge, so its run is the yardstick; text widths need not be known.
    // The zoom badge adjoins on the left, so on cells 0 and 1 the run carries on through both.
    const int typeOnly = badge_run(2, 0, shadow);
    // A run of 0 would mean no badge was found and would make the two comparisons below say
    // little.
    EXPECT_GT(typeOnly, 10);
    EXPECT_GT(badge_run(1, 0, shadow), typeOnly + 20);
    EXPECT_GT(badge_run(0, 1, highlight), typeOnly + 20);
    // The film strip of the three pages: a square's outline right of the frame.
    const QRect paged = frame(2);
    // This is the corner of the first square, as in FilmStripSquares: one pixel past the frame's
    // right edge and 4 below its top. The same point beside the single-page cell 1 must have
    // another colour.
    EXPECT_EQ(at(shot, QPoint(paged.left() + paged.width() + 1, paged.top() + 4)), shadow);
    EXPECT_NE(at(shot, QPoint(frame(1).left() + frame(1).width() + 1, frame(1).top() + 4)), shadow);
    // The properties badge of the only selected item, in the highlight.
    const QRect badge = view.GetPropertiesBadge();
    EXPECT_EQ(badge, PropertiesBadgeRect(frame(0).topLeft() + QPoint(96, 72)));
    EXPECT_EQ(at(shot, badge.topLeft()), highlight);
    // The shortcut overlay of the tiny picture: its icon's first opaque pixel where it goes.
    const QImage overlay = load_resource_image(PROGRAM_MODULE, ResourceKind::icon, 1037);
    ASSERT_FALSE(overlay.isNull());
    // Only a fully opaque pixel can be compared exactly, as others would mix with what lies
    // beneath. The start value of -1 also tells when none was found.
    QPoint opaque(-1, -1);
    for (int y = 0; y < overlay.height() && opaque.x() < 0; ++y)
        for (int x = 0; x < overlay.width() && opaque.x() < 0; ++x)
            if (qAlpha(overlay.pixel(x, y)) == 255) opaque = QPoint(x, y);
    ASSERT_GE(opaque.x(), 0);
    // The offset counts from the cell's corner, not the frame's: a 10 x 10 picture sits at (47,
    // 37) in its cell, and its overlay at (36, 47).
    const QPoint picture =
        grid.GetCellRect(3).topLeft() +
        PlaceCellPicture(grid.Current(), grid.m_nCaptionHeight, QSize(10, 10)).offset;
    EXPECT_EQ(at(shot, ShortcutOverlayCorner(picture, QSize(10, 10), QSize(10, 10)) + opaque),
              overlay.pixel(opaque) | 0xFF000000u);

    // With two selected no properties badge is drawn.
    view.GetSelection().Select(1, SELECT_ADD);
    view.invalidate();
    QCoreApplication::processEvents();
    const QImage two = view.grab().toImage();
    EXPECT_TRUE(view.GetPropertiesBadge().isEmpty());
    // The rectangle kept from the first grab is used, since the view now returns an empty one.
    EXPECT_NE(at(two, badge.topLeft() + QPoint(1, 1)), highlight);
}

TEST_F(CellBadges, ACutItemsPictureLetsHalfTheWindowColourThrough) {
    for (const char *name : {"a.jpg", "b.jpg"})
        std::ofstream(files.file(name)) << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.resize(2 * 104 + 20, 200);
    view.show();
    view.OnInitialUpdate();
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 2);
    for (int position = 0; position < 2; ++position) {
        auto *thumbnail = dynamic_cast<CThumbnailImage *>(view.GetItems().GetAt(position));
        ASSERT_NE(thumbnail, nullptr);
        // Black adds nothing to a blend, so whatever shows in the faded picture comes from the
        // window colour.
        thumbnail->TakeThumbnail(solid_picture(QSize(96, 72), QSize(96, 72), qRgb(0, 0, 0)));
    }
    view.GetItems().GetAt(1)->SetCutMarked();
    view.invalidate();
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    // The middle of the frame keeps clear of the badges along its edges. Item 0 is not marked and
    // must stay pure black, which ties the fading to the cut mark.
    const QPoint middle0 = view.GetGrid().GetThumbnailRect(0).center();
    const QPoint middle1 = view.GetGrid().GetThumbnailRect(1).center();
    EXPECT_EQ(at(shot, middle0), qRgb(0, 0, 0));
    const QRgb window = sys_rgb(COLOR_WINDOW), faded = at(shot, middle1);
    // Half of 255 may come out as 127 or 128, so a difference of 2 is allowed.
    EXPECT_NEAR(qRed(faded), qRed(window) / 2, 2);
    EXPECT_NEAR(qGreen(faded), qGreen(window) / 2, 2);
    EXPECT_NEAR(qBlue(faded), qBlue(window) / 2, 2);
}
