/*
 * Paints a window record's page into a small memory bitmap and checks single pixels of the result.
 * The base fixture prepares a window of 120 by 90 with a white page; a test sets fields of that
 * record, calls a painter and reads colours back. Two derived fixtures go on to objects: one
 * replaces painter hooks with recorders to see what a paint mode asks for, the other compares the
 * indexed painter with a plain walk of the z-order. The bitmap keeps its contents between paints,
 * so a second paint lies over the first unless the test wipes it.
 */
#include "fields/page_painting.h"

#include "app/canvas_view_services.h"
#include "canvas/definition_attributes.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/tests/pixel_canvas.h"
#include "canvas/texture_fills.h"
#include "fields/object_painter.h"
#include "fields/painter_seams.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"
#include "testing/hook_swap.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Full green in the middle byte, a colour that the white page, the black frame and the grey
// surroundings do not contain.
constexpr ColorRef GRID = 0x00FF00;
constexpr ColorRef BLACK = 0;

class PagePaintingTest : public PixelCanvasTest {
protected:
    // The painted area starts as the whole view, so a test that calls no set_area sees a full
    // repaint.
    PagePaintingTest() {
        view.resize(120, 90);
        window.view = window.activeView = &view;
        window.layoutBox->background = WHITE;
        window.gridColor = GRID;
        set_area(0, 0, 120, 90);
    }
    // The order is left, top, right, bottom, as the painters read pageRect.
    void set_area(int left, int top, int right, int bottom) {
        const std::int32_t area[4] = {left, top, right, bottom};
        std::copy(area, area + 4, window.pageRect);
    }
    // Page and page unit get the same size, so the page is a single unit.
    void set_page(int width, int height) {
        window.pageWidth = window.pageUnitWidth = width;
        window.pageHeight = window.pageUnitHeight = height;
    }
    // The flush comes first because the pixels are read straight from the bitmap's image, which
    // may lag behind the drawing.
    int count_colour(ColorRef colour) {
        dc->flush();
        int n = 0;
        for (int y = 0; y < bitmap->height(); ++y)
            for (int x = 0; x < bitmap->width(); ++x)
                n += rgb_to_color(bitmap->image().pixel(x, y)) == colour;
        return n;
    }
    QWidget view;
};

// The raised step is written back to the window record, so the second paint starts from 2 and must
// leave it there. With step 2, (4, 6) is a grid point, while column 5 lies between two columns and
// stays white.
TEST_F(PagePaintingTest, GridStepOfOneIsRaisedToTwoAndStays) {
    window.gridVisible = 1;
    window.gridOptions = 3;
    window.gridStepX = window.gridStepY = 1;
    PaintPageArea(&window, dc.get());
    EXPECT_EQ(window.gridStepX, 2);
    EXPECT_EQ(window.gridStepY, 2);
    EXPECT_EQ(at(4, 6), GRID);
    EXPECT_EQ(at(5, 6), WHITE);
    PaintPageArea(&window, dc.get());
    EXPECT_EQ(window.gridStepX, 2);
}

// With step 10 and an area from (3, 5), the first column is x = 10 and the first row y = 10, the
// next multiples inside the area. Both styles together give dots: the crossing (10, 10) is
// coloured, but the points between crossings are not.
TEST_F(PagePaintingTest, GridStylesDrawLinesOrDotsFromTheAreaRoundedUp) {
    struct Case {
        unsigned style;
        ColorRef on_column, on_row, at_point;
    } cases[] = {
        {GRID_VERTICAL_LINES, GRID, WHITE, GRID},
        {GRID_HORIZONTAL_LINES, WHITE, GRID, GRID},
        {GRID_VERTICAL_LINES | GRID_HORIZONTAL_LINES, WHITE, WHITE, GRID},
    };
    // The bitmap is not wiped between cases. The column the first case draws through (10, 13) must
    // be covered by the page background of the second, which expects white there.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        window.gridVisible = 1;
        window.gridOptions = c.style;
        window.gridStepX = window.gridStepY = 10;
        set_area(3, 5, 100, 80);
        PaintPageArea(&window, dc.get());
        save("grid_style");
        EXPECT_EQ(at(10, 13), c.on_column) << "a point of a grid column between rows";
        EXPECT_EQ(at(13, 10), c.on_row) << "a point of a grid row between columns";
        EXPECT_EQ(at(10, 10), c.at_point);
        EXPECT_EQ(at(90, 70), c.at_point);
        // (100, 80) is a multiple of the step both ways, so a grid that included the area's far
        // edges would colour it.
        EXPECT_EQ(at(100, 80), WHITE) << "the area's right and bottom are not reached";
        EXPECT_EQ(at(0, 0), WHITE) << "outside the area nothing is painted";
    }
}

// The first paint leaves gridVisible unset; the second sets it and still expects no green, because
// renderingImage overrides a visible grid.
TEST_F(PagePaintingTest, HiddenGridAndPrintingDrawNoGrid) {
    window.gridOptions = 3;
    window.gridStepX = window.gridStepY = 10;
    PaintPageArea(&window, dc.get());
    EXPECT_EQ(count_colour(GRID), 0);
    window.gridVisible = 1;
    window.renderingImage = 1;
    PaintPageArea(&window, dc.get());
    EXPECT_EQ(count_colour(GRID), 0);
}

TEST_F(PagePaintingTest, WhiteWorkspaceBecomesGreyAroundTheFramedPage) {
    // The system colour is shared by the whole process, so the old one is put back right after the
    // paint, before any check.
    const ColorRef saved = SetSysColor(COLOR_APPWORKSPACE, WHITE);
    // A page of 60 by 40 covers x 0 to 59 and y 0 to 39. The frame is therefore at x = 60 and y =
    // 40, and the grey begins one pixel further, at 61 and 41.
    set_page(60, 40);
    PaintPageSurroundings(&window, dc.get());
    SetSysColor(COLOR_APPWORKSPACE, saved);
    save("surroundings");
    EXPECT_EQ(at(30, 20), WHITE) << "the page";
    EXPECT_EQ(at(60, 20), BLACK) << "the frame right of the page";
    EXPECT_EQ(at(30, 40), BLACK) << "the frame below the page";
    EXPECT_EQ(at(61, 20), PAGE_SURROUNDINGS_GREY);
    EXPECT_EQ(at(30, 41), PAGE_SURROUNDINGS_GREY);
    EXPECT_EQ(at(119, 89), PAGE_SURROUNDINGS_GREY);
}

// A size of -1 means that the page fills the client area, which leaves nothing around it. The
// second half gives the page a real size, so that the missing view is the reason nothing is
// painted.
TEST_F(PagePaintingTest, PageFollowingTheClientHasNoSurroundings) {
    set_page(-1, -1);
    PaintPageSurroundings(&window, dc.get());
    EXPECT_TRUE(inked().isEmpty());
    set_page(60, 40);
    window.view = nullptr;
    PaintPageSurroundings(&window, dc.get());
    EXPECT_TRUE(inked().isEmpty()) << "only the page views have surroundings";
}

// Index 3 of exterior is the left margin. Marks must appear somewhere in x 0 to 9, and x 10 to 99
// must stay white; the marks' exact pattern is left open.
TEST_F(PagePaintingTest, LeftMarginAloneMarksOnlyTheLeftStrip) {
    set_page(100, 80);
    window.exterior[3] = 10; // "exterior 10 0 0 0"
    PaintPageArea(&window, dc.get());
    save("left_margin");
    int marked_inside = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 10; ++x)
            marked_inside += at(x, y) != WHITE;
    EXPECT_GT(marked_inside, 0);
    for (int y = 0; y < 80; ++y)
        for (int x = 10; x < 100; ++x)
            ASSERT_EQ(at(x, y), WHITE) << x << "," << y;
}

// A gradient must be laid out from the page and not from the painted area, or a partial repaint
// would show a seam. The whole page is painted as the reference, then a part is painted on a wiped
// bitmap and compared pixel by pixel.
TEST_F(PagePaintingTest, PageGradientRepaintedInPartsJoinsTheWhole) {
    const HookSwap<ObjectImagingHooks> saved(ImagingHooks());
    InstallTextureFillHooks(ImagingHooks());
    set_page(120, 90);
    window.pageGradient = new CTextureGradient(0x000000, 0xFFC080, 30);
    PaintPageArea(&window, dc.get());
    dc->flush();
    // A deep copy, so the wipe and the second paint cannot change the reference.
    const QImage whole = bitmap->image().copy();
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    set_area(30, 20, 60, 50);
    PaintPageArea(&window, dc.get());
    // Released before the comparison, because a failing ASSERT leaves the test at once and would
    // skip it.
    window.pageGradient->Release();
    window.pageGradient = nullptr;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            // Right and bottom count as inside here: the area 30 to 60 by 20 to 50 covers 31 by 31
            // pixels.
            const bool inside = x >= 30 && x <= 60 && y >= 20 && y <= 50;
            ASSERT_EQ(at(x, y), inside ? rgb_to_color(whole.pixel(x, y)) : WHITE) << x << "," << y;
        }
}

// Paint modes, with the handles and group members the hooks were asked for.
std::vector<const void *> handles_drawn, groups_painted;

// Records what the painter asks of its hooks instead of drawing it. The recorders are lambdas
// without captures, so they write to the globals above, which the constructor empties for each
// test.
class PaintModesTest : public PagePaintingTest {
protected:
    // The hooks are saved in the initializer list, before the body replaces them.
    PaintModesTest() : saved_(PainterHooks()) {
        handles_drawn.clear();
        groups_painted.clear();
        PainterHooks().drawObjectHandles = [](CPR_WIN *, GpkObject *o) {
            handles_drawn.push_back(o);
        };
        PainterHooks().paintGroupMembers = [](CPR_WIN *, GpkGroup *g) {
            groups_painted.push_back(g);
        };
        selected = append(G_BOX, 10, 10, 20, 20);
        unselected = append(G_BOX, 60, 10, 20, 20);
        member = append(G_BOX, 60, 50, 20, 20);
        group.members = &first_member;
        window.gpkList->groups = &group;
        window.gpkList->selection = selected;
        // The selection chain runs from the selected box on to a group record, which is linked in
        // as if it were an object; the painter has to tell the two apart.
        selected->sel_next = reinterpret_cast<GpkObject *>(&group);
    }
    // The group and its member record belong to this fixture and go before the base classes do, so
    // the list must stop pointing at them here.
    ~PaintModesTest() override {
        selected->sel_next = nullptr;
        window.gpkList->selection = nullptr;
        window.gpkList->groups = nullptr;
    }
    HookSwap<ObjectPainterHooks> saved_;
    GpkObject *selected, *unselected, *member;
    GpkGroup group;
    GpkMember first_member{nullptr, nullptr};
};

TEST_F(PaintModesTest, SelectionModePaintsTheSelectedAndTheirGroupsOnly) {
    first_member.object = member;
    PaintWindowObjects(PAINT_SELECTED_OBJECTS, &window);
    save("selected_only");
    EXPECT_NE(at(10, 10), WHITE);
    EXPECT_EQ(at(60, 10), WHITE) << "an object not selected";
    // The hook receives the group itself, once, and only notes it; drawing the members is left to
    // the hook.
    EXPECT_EQ(groups_painted, (std::vector<const void *>{&group}));
    EXPECT_TRUE(handles_drawn.empty());
}

TEST_F(PaintModesTest, AllObjectsWithOrWithoutHandles) {
    PaintWindowObjects(PAINT_OBJECTS_NO_HANDLES, &window);
    EXPECT_NE(at(60, 10), WHITE);
    EXPECT_TRUE(handles_drawn.empty());
    PaintWindowObjects(PAINT_ALL_OBJECTS, &window);
    EXPECT_EQ(handles_drawn, (std::vector<const void *>{selected}));
    // The box appended last is still the last, so painting has not reordered the list.
    EXPECT_EQ(window.gpkList->last, member);
}

// The painter tries only the objects the index finds about the painted area: what it paints
// is what a walk of the whole z-order paints, for areas of every size over objects of many
// kinds, lines and places, as they are moved, unlinked and rescaled.
class IndexedPaintTest : public PagePaintingTest {
protected:
    // A fixed seed repeats the same scene on every run of one build. The distribution's algorithm
    // is up to the standard library, so another library may give other scenes.
    std::mt19937 random{102};

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Positions reach beyond the 120 by 90 bitmap and sizes go from -3 to 30, so objects off the
    // canvas, empty ones and ones with negative extents all come up. About one in twenty is
    // hidden.
    void add_random() {
        static const std::uint32_t types[] = {G_BOX,        G_BOXFILL,  G_LINE, G_CIRCLE,
                                              G_CIRCLEFILL, G_POLYFILL, G_IMAGE};
        const std::uint32_t type = types[between(0, 6)];
        GpkObject *o =
            append(type, between(-40, 130), between(-40, 100), between(-3, 30), between(-3, 30));
        o->line_width = between(0, 12);
        o->bgc = ColorRef(between(0, 0xFFFFFF));
        o->bdc = ColorRef(between(0, 0xFFFFFF));
        o->hidden = between(0, 19) == 0;
    }

    // Both ways start from a white bitmap and a reset current style, so a difference can come only
    // from which objects are painted and in what order.
    QImage painted(bool walked) {
        dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
        ResetCurrentStyle(&window);
        if (walked) {
            for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
                PaintObjectIfVisible(&window, o);
        } else {
            PaintWindowObjects(PAINT_OBJECTS_NO_HANDLES, &window);
        }
        dc->flush();
        return bitmap->image().copy();
    }

    // Returns how many areas showed an object.
    int expect_paints_as_walked(int areas) {
        int inked = 0;
        for (int i = 0; i < areas; ++i) {
            const int left = between(-10, 125), top = between(-10, 95);
            // Areas 0, 4, 8 and so on may be up to 130 by 100; the others are at most 12 each way,
            // where an index that misses an object shows up best.
            const int right = left + between(0, i % 4 ? 12 : 130);
            const int bottom = top + between(0, i % 4 ? 12 : 100);
            set_area(left, top, right, bottom);
            const QImage walked = painted(true);
            if (painted(false) != walked) {
                // Stops at the first area that differs and names it. The failure is not fatal, so
                // the test's later stages still run.
                ADD_FAILURE() << "area " << left << ", " << top << ", " << right << ", " << bottom;
                return inked;
            }
            inked += inked_anywhere(walked);
        }
        return inked;
    }

    static bool inked_anywhere(const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != 0xFFFFFFFF) return true;
        return false;
    }
};

// The index must follow each kind of change. The lower bound of 150 inked areas out of 300 keeps
// the comparison from passing on blank pictures.
TEST_F(IndexedPaintTest, AreasPaintWhatTheWalkPaintsThroughEveryChangeOfTheList) {
    for (int i = 0; i < 400; ++i)
        add_random();
    EXPECT_GT(expect_paints_as_walked(300), 150);

    // The pointers are gathered first because the loops below change the list they would be
    // walking.
    std::vector<GpkObject *> all;
    for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
        all.push_back(o);
    for (std::size_t i = 0; i < all.size(); i += 9) {
        const std::string move =
            "move " + std::to_string(between(-20, 110)) + " " + std::to_string(between(-20, 80));
        SendGpkMess(&window, all[i], move.c_str(), 0);
    }
    // The offsets overlap in places: object 81 is a multiple of 9 and also 4 + 7 * 11, so it is
    // moved and then unlinked.
    for (std::size_t i = 4; i < all.size(); i += 11)
        UnlinkObject(&window, all[i]);
    for (int i = 0; i < 40; ++i)
        add_random();
    expect_paints_as_walked(300);

    // No object is appended, moved by message or unlinked here; the index has to keep up with the
    // rescaling alone.
    window.zoomX = window.zoomY = 150;
    RescaleObjects(&window);
    expect_paints_as_walked(300);
}

} // namespace
