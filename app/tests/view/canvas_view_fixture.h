// A canvas window record with its document and one canvas view, the canvas and field layers'
// services installed; the services are put back as they were after each test.
#pragma once

#include "app/canvas_view.h"
#include "app/canvas_view_services.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "fields/canvas_view_providers.h"
#include "fields/painter_seams.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"
#include "testing/hook_swap.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class CanvasViewTest : public ::testing::Test {
protected:
    CanvasViewTest() {
        window.kind = WINDOW_CANVAS;
        window.mode = MODE_DESIGN;
        window.gridStepX = window.gridStepY = 1;
        InitGpkList(&window);
        document.record = &window;
        window.document = &document;
        InstallCanvasViewServices();
    }
    ~CanvasViewTest() override {
        view.reset();
        second.reset();
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
    }

    // The window's main view with a client of the size (no scroll bars are allowed).
    CMeroCanvasView *open(int width, int height) {
        view = std::make_unique<CMeroCanvasView>(&document);
        window.activeView = window.view = view.get();
        view->resize(width, height);
        view->OnSize(); // a hidden view hears of its size only when it is shown
        view->RecalcScrollSizes(&document);
        return view.get();
    }
    void fixed_page(int width, int height) {
        window.pageUnitWidth = window.pageWidth = width;
        window.pageUnitHeight = window.pageHeight = height;
    }
    void show() {
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
    }
    QImage grabbed() {
        QApplication::processEvents();
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A filled box at page coordinates, of the zoom the window has.
    GpkObject *box(int x, int y, int w, int h, ColorRef color) {
        GpkObject *o = NewGpkObject(&window, G_BOXFILL);
        o->x = x, o->y = y, o->w = w, o->h = h;
        o->dev_x = window.ScaleX(x), o->dev_y = window.ScaleY(y);
        o->dev_w = window.ScaleX(w), o->dev_h = window.ScaleY(h);
        o->bgc = o->bdc = color;
        o->line_width = 0;
        AppendObject(&window, o);
        return o;
    }
    // The client pixel of a page point.
    QRgb page_pixel(const QImage &image, int x, int y) const {
        return image.pixel(window.pageOriginX + x, window.pageOriginY + y);
    }
    // Saved for looking at by hand when TESSARY_TEST_PICTURES names a folder.
    static void save(const QImage &image, const char *name) {
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            image.save(QString("%1/%2.png").arg(dir, name));
    }

    static constexpr ColorRef RED = 0x0000FF, GREEN = 0x00FF00, BLUE = 0xFF0000;
    HookSwap<CanvasViewServices> saved_services{ViewServices()};
    HookSwap<ObjectPainterHooks> saved_painter_hooks{PainterHooks()};
    CPR_WIN window;
    CMerowndDoc document;
    std::unique_ptr<CMeroCanvasView> view, second;
};
