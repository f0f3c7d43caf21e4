// A chart field on its own: a field record with a layout box and a canvas object, its chart
// object, and painting into an image of the field's size.
#pragma once

#include "calc/chart/chart_field.h"

#include "app/windows/font_cache.h"
#include "fields/attach_table.h"
#include "fields/field_types.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"
#include "window_test_support.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

constexpr ColorRef WHITE = make_color(255, 255, 255);
constexpr ColorRef RED = make_color(255, 0, 0);
constexpr ColorRef GREEN = make_color(0, 160, 0);
constexpr ColorRef BLUE = make_color(0, 0, 255);

class ChartFixture {
public:
    ChartFixture(int width, int height) {
        field.type = FIELD_CHART;
        field.box = std::make_unique<LayoutBox>(nullptr);
        field.box->width = width;
        field.box->height = height;
        field.box->background = WHITE;
        field.box->font = GetCachedFont(nullptr, "Arial#10#Normal#0#0#0", 0);
        field.object = fresh_object("chart_field");
        field.objectNumber = field.object->number;
        field.canvasObject = &object;
        object.dev_w = width;
        object.dev_h = height;
        chart = std::make_unique<CChartField>(&field);
        chartObject = fresh_object("chart_object");
    }
    ~ChartFixture() {
        chart.reset();
        DetachFieldFromAll(&field);
    }

    void slot(const char *name, Symbol *value) { put_slot(chartObject, name, value); }
    void cell(int column, int row, Symbol *value) {
        slot((std::to_string(column) + "," + std::to_string(row)).c_str(), value);
    }
    // A cell with a colour text as its certification.
    void colored_cell(int column, int row, Symbol *value, const char *color) {
        Symbol *certification = make_char(color);
        def_slot(chartObject, (std::to_string(column) + "," + std::to_string(row)).c_str(), value,
                 certification, MUSYM);
        free_value(certification);
        if (value->storage == STORAGE_TEMPORARY) free_value(value);
    }
    void read() { chart->SetAttributes(chartObject, field.box.get()); }

    QImage paint() {
        auto bitmap =
            create_color_bitmap(std::max(1, field.box->width), std::max(1, field.box->height));
        DrawContext dc;
        dc.selectBitmap(bitmap);
        chart->Draw(&dc, {0, 0, field.box->width, field.box->height});
        dc.flush();
        return bitmap->image().copy();
    }

    CPR_FIELD field;
    GpkObject object;
    std::unique_ptr<CChartField> chart;
    Symbol *chartObject;
};

inline ColorRef pixel(const QImage &image, int x, int y) {
    return rgb_to_color(image.pixel(x, y));
}

// Pixels of the colour in the rectangle (right and bottom outside).
inline int count_color(const QImage &image, ColorRef color, QRect area) {
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixel(image, x, y) == color) ++n;
    return n;
}

// Pixels of text or lines: darker than mid grey in every channel (text may be smoothed).
inline int count_dark(const QImage &image, QRect area) {
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const ColorRef c = pixel(image, x, y);
            if (color_red(c) < 100 && color_green(c) < 100 && color_blue(c) < 100) ++n;
        }
    return n;
}

// Saves the image under $TESSARY_TEST_PICTURES for looking at.
inline void save_image(const QImage &image, const char *name) {
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        image.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}
