/*
 * Checks that a window's panel draws and hit-tests the objects of its own side, while the main
 * view shares the same object list. The fixture ties a script window, a main view and a real panel
 * widget together, and the tests append objects by hand, with side 2 for the panel and 1 for the
 * main view. One test grabs the panel's picture; the other clicks on it and reads what the field's
 * script procedure stored.
 */
#include "fields/panel_canvas.h"

#include "window_test_support.h"

#include "app/mero_panel.h"
#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "fields/field_types.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QTest>

#include <cstdlib>

namespace {

class PanelCanvas : public WindowListTest {
protected:
    void SetUp() override {
        InstallPanelCanvas();
        record = script_window("pc_window", WINDOW_CANVAS);
        record->mode = MODE_INPUT;
        panel = std::make_unique<CMeroPanel>(record);
        panel->resize(200, 60);
        panel->show();
        record->view = record->inputView = record->activeView = &main_view;
        record->panel = record->panelView = panel.get();
        // Larger than the 200 by 60 panel, so the page area hides nothing on it.
        record->pageRect[2] = 1000;
        record->pageRect[3] = 1000;
        InitGpkList(record);
    }
    // The list and style are freed while the record still has its views. The view pointers are
    // then cleared, because the widgets belong to the fixture and not to the window.
    void TearDown() override {
        FreeGpkList(record);
        FreeCurrentStyle(record);
        record->view = record->inputView = record->activeView = nullptr;
        record->panel = record->panelView = nullptr;
        SetPanelHooks({});
        WindowListTest::TearDown();
    }
    // Logical and device coordinates are set equal, so positions in the tests are panel pixels.
    // The object joins the list only when its geometry is complete.
    GpkObject *add(std::uint32_t type, int side, int x, int y, int w, int h) {
        GpkObject *o = NewGpkObject(record, type);
        o->x = o->dev_x = x;
        o->y = o->dev_y = y;
        o->w = o->dev_w = w;
        o->h = o->dev_h = h;
        o->side = side;
        // Objects are hit by their points, as the field layer gives them.
        o->count = 2;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        // The second corner is the last pixel inside: 30, 12, 50 by 30 gives (30, 12) and (79,
        // 41).
        const std::int32_t corners[] = {x, y, x + w - 1, y + h - 1};
        for (int i = 0; i < 4; ++i)
            o->points[i] = o->dev_points[i] = corners[i];
        AppendObject(record, o);
        return o;
    }

    CPR_WIN *record = nullptr;
    QWidget main_view;
    std::unique_ptr<CMeroPanel> panel;
};

// A ColorRef has red in its low byte, so 0x0000FF shows as red and 0xFF0000 as blue. The blue box
// would cover (120, 20) if the panel painted it.
TEST_F(PanelCanvas, ThePanelShowsTheObjectsOfThePanelSideOnly) {
    GpkObject *shown = add(G_BOXFILL, 2, 10, 10, 40, 20);
    shown->bgc = 0x0000FF;
    GpkObject *main_side = add(G_BOXFILL, 1, 100, 10, 40, 20);
    main_side->bgc = 0xFF0000;
    panel->update();
    QImage picture = panel->grab().toImage();
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        picture.scaled(picture.size() * 3).save(QString("%1/panel_objects.png").arg(dir));
    EXPECT_EQ(picture.pixelColor(25, 20), QColor(255, 0, 0));
    EXPECT_NE(picture.pixelColor(120, 20), QColor(0, 0, 255)) << "a main-side object stays away";
    // Painting the panel must leave the window's view pointing at the main one.
    EXPECT_EQ(record->view, &main_view);
}

// The procedure gets the click relative to the area's corner: 41 - 30 = 11 and 20 - 12 = 8. Its
// value is the field's caption.
TEST_F(PanelCanvas, AClickOnAHotAreaTellsItsFieldWhereInsideItLanded) {
    define_procedure("pc_click", "begin\npc_x = x\npc_y = y\npc_value = v\nreturn yes\nend");
    CPR_FIELD field;
    field.type = FIELD_HOT_AREA;
    field.caption.reset(engine_text_copy("Go on"));
    field.function.reset(engine_text_copy("pc_click"));
    GpkObject *area = add(G_FIELD, 2, 30, 12, 50, 30);
    area->control = &field;
    QTest::mouseClick(panel.get(), Qt::LeftButton, {}, QPoint(41, 20));
    EXPECT_EQ(value_int(find_variable("pc_x")), 11);
    EXPECT_EQ(value_int(find_variable("pc_y")), 8);
    EXPECT_STREQ(value_text(find_variable("pc_value")), "Go on");
    // The field is a local that ends before TearDown frees the list, so the object must not keep
    // pointing at it.
    area->control = nullptr;
}

} // namespace
