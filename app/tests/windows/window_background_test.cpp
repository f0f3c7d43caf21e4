/*
 * Checks what a window record's EraseBackground leaves behind a control, by running it on a memory
 * bitmap and comparing pixels, brush and context state. The fixture holds a canvas record and a
 * 200 by 120 canvas view, and its erase() runs one control through EraseBackground on a fresh
 * black bitmap. The picture and the brush come back from that call, while the context's mode and
 * background colour stay in two fields until the next one. The page's picture or colour has to be
 * on the record before erase() runs, and the control needs its geometry by then. The tab control
 * test calls EraseBackground directly, because it needs a white ground.
 */
#include "window_test_support.h"

#include "app/canvas_view.h"
#include "app/windows/cpr_win.h"
#include "app/windows/image_object.h"
#include "records/layout_box.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"

#include <QCheckBox>
#include <QPainter>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

constexpr int TILE_W = 16, TILE_H = 12;

// A picture whose every pixel tells where in the tile it lies.
std::shared_ptr<Bitmap> tile_picture() {
    auto bitmap = create_color_bitmap(TILE_W, TILE_H);
    // The largest values are 15 * 15 = 225 and 11 * 20 = 220, so no channel overflows and no two
    // pixels of the tile are alike. Pixel (3, 2), for example, is qRgb(45, 40, 100).
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x)
            bitmap->image().setPixel(x, y, qRgb(x * 15, y * 20, 100));
    return bitmap;
}

class WindowBackground : public WindowListTest {
protected:
    void SetUp() override {
        record = CreateWindowRecord(script_object("wb_window"));
        record->kind = WINDOW_CANVAS;
        canvas = std::make_unique<CMeroCanvasView>(nullptr);
        canvas->resize(200, 120);
        canvas->show();
    }
    void TearDown() override { WindowListTest::TearDown(); }

    // The control's background as EraseBackground leaves it in a black context of its size.
    std::shared_ptr<Bitmap> erase(QWidget *control, Brush *brush = nullptr) {
        auto dc = create_memory_context();
        auto bitmap = create_color_bitmap(control->width(), control->height());
        dc->selectBitmap(bitmap);
        // OPAQUE is set beforehand so that a test can tell a mode that was kept or restored from
        // one changed to TRANSPARENT.
        dc->setBkMode(OPAQUE);
        Brush given = record->EraseBackground(dc.get(), control);
        if (brush) *brush = given;
        // The context ends with this function, so its mode and colour are copied out for the tests
        // to read afterwards.
        last_mode = dc->bkMode();
        last_bk_color = dc->bkColor();
        dc->flush();
        return bitmap;
    }

    CPR_WIN *record = nullptr;
    std::unique_ptr<CMeroCanvasView> canvas;
    // Both hold the state after the latest erase() only; a test with several calls must check them
    // before the next one.
    int last_mode = 0;
    ColorRef last_bk_color = 0;
};

TEST_F(WindowBackground, APageImageShowsThroughNeighbouringControlsInThePagesTiling) {
    record->pageBackgroundImage = new ImageObject(tile_picture());
    auto *left = new QCheckBox(canvas.get());
    auto *right = new QCheckBox(canvas.get());
    // Neither corner falls on a tile border: 13 % 16 is 13 and 21 % 12 is 9, so the first pixel
    // must be qRgb(195, 180, 100). A picture started at the control's own corner would fail. The
    // left control covers columns 13 to 52 and the right one starts at 53, so they meet without a
    // gap.
    left->setGeometry(13, 21, 40, 30);
    right->setGeometry(53, 21, 41, 30);
    left->show();
    right->show();
    // Both backgrounds put back where their controls stand make one piece of the page.
    QImage page(canvas->size(), QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter painter(&page);
    for (QCheckBox *control : {left, right}) {
        Brush brush;
        std::shared_ptr<Bitmap> drawn = erase(control, &brush);
        EXPECT_EQ(brush.kind, Brush::Hollow);
        EXPECT_EQ(last_mode, OPAQUE) << "the mode is given back";
        painter.drawImage(control->pos(), drawn->image());
    }
    painter.end();
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        page.scaled(page.size() * 3).save(QString("%1/background_tiles.png").arg(dir));
    QRect both = left->geometry() | right->geometry();
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            ASSERT_EQ(page.pixel(x, y), qRgb(x % TILE_W * 15, y % TILE_H * 20, 100))
                << x << ", " << y;
}

TEST_F(WindowBackground, ACroppedPictureTilesInStepsOfItsCrop) {
    auto *image = new ImageObject(tile_picture());
    // The crop is 8 by 6 from (4, 2). The slider's first pixel lies at page position (5, 3), which
    // gives tile column 5 % 8 + 4 = 9 and row 3 % 6 + 2 = 5, so qRgb(135, 100, 100).
    image->SetCropRect(QRect(4, 2, 8, 6));
    record->pageBackgroundImage = image;
    auto *slider = new QSlider(Qt::Horizontal, canvas.get());
    slider->setGeometry(5, 3, 30, 20);
    std::shared_ptr<Bitmap> drawn = erase(slider);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(drawn->image().pixel(x, y),
                      qRgb(((x + 5) % 8 + 4) * 15, ((y + 3) % 6 + 2) * 20, 100))
                << x << ", " << y;
}

TEST_F(WindowBackground, WithoutAPictureTheControlTakesThePagesColourAndBrush) {
    record->layoutBox->background = 0x336699;
    record->layoutBox->backgroundBrush = solid_brush(0x336699);
    auto *control = new QCheckBox(canvas.get());
    control->setGeometry(10, 10, 30, 20);
    Brush brush;
    std::shared_ptr<Bitmap> drawn = erase(control, &brush);
    EXPECT_EQ(brush.kind, Brush::Solid);
    EXPECT_EQ(brush.color, 0x336699u);
    EXPECT_EQ(last_bk_color, 0x336699u);
    EXPECT_EQ(last_mode, OPAQUE);
    EXPECT_EQ(drawn->image().pixel(3, 3), qRgb(0, 0, 0)) << "nothing drawn";
}

TEST_F(WindowBackground, ControlsOverDialogsAndFocusedOnesOnACanvasStandTransparent) {
    record->pageBackgroundImage = new ImageObject(tile_picture());
    QWidget dialog;
    auto *on_dialog = new QCheckBox(&dialog);
    on_dialog->setGeometry(0, 0, 20, 20);
    Brush brush;
    std::shared_ptr<Bitmap> drawn = erase(on_dialog, &brush);
    EXPECT_EQ(brush.kind, Brush::Hollow);
    EXPECT_EQ(last_mode, TRANSPARENT);
    // Each pixel of the tile has 100 in its blue channel, so black proves that the picture was not
    // drawn although the record has one.
    EXPECT_EQ(drawn->image().pixel(5, 5), qRgb(0, 0, 0));

    auto *focused = new QCheckBox(canvas.get());
    focused->setGeometry(0, 0, 20, 20);
    focused->show();
    // A widget reports focus only while its window is the active one, so the canvas is activated
    // and waited for before setFocus.
    canvas->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(canvas.get()));
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());
    drawn = erase(focused, &brush);
    EXPECT_EQ(brush.kind, Brush::Hollow);
    EXPECT_EQ(last_mode, OPAQUE);
    EXPECT_EQ(drawn->image().pixel(5, 5), qRgb(0, 0, 0));
}

TEST_F(WindowBackground, ATabControlGetsItsCaptionsDrawnInTheirTabs) {
    QTabWidget tabs;
    tabs.addTab(new QWidget, "First");
    tabs.addTab(new QWidget, "A caption longer than thirty characters");
    tabs.resize(400, 120);
    tabs.show();
    auto dc = create_memory_context();
    auto bitmap = create_color_bitmap(400, 120);
    dc->selectBitmap(bitmap);
    // White ground lets the scan below count each pixel of another colour as drawn.
    dc->fillRect({0, 0, 400, 120}, solid_brush(0xFFFFFF));
    EXPECT_EQ(record->EraseBackground(dc.get(), &tabs).kind, Brush::Hollow);
    dc->flush();
    QRect inked;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 400; ++x)
            if (bitmap->image().pixel(x, y) != qRgb(255, 255, 255)) inked |= QRect(x, y, 1, 1);
    QRect tab_area = tabs.tabBar()->geometry();
    EXPECT_FALSE(inked.isEmpty());
    EXPECT_TRUE(tab_area.contains(inked)) << "captions stay in the tabs";
    // tabRect is in the tab bar's coordinates and the ink in those of the tab widget, so the
    // rectangle is moved by the bar's corner before the two are compared.
    QRect second = tabs.tabBar()->tabRect(1).translated(tab_area.topLeft());
    EXPECT_LT(inked.right(), second.right()) << "the long caption is cut";
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        bitmap->image().save(QString("%1/tab_captions.png").arg(dir));
}

} // namespace
