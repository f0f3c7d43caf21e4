// A calc sheet shown in a real grid view: the sheet fixture's document with a CTableView of a
// given client size, Arial cells, and the view's pictures read back as the user sees them.
#pragma once

#include "sheet_fixture.h"

#include "calc/view/table_view.h"

#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>

class GridViewFixture : public WindowListTest {
protected:
    // A sheet of `columns` x `rows` data cells in a view of width x height pixels.
    CTableView &make_view(int columns, int rows, int width = 400, int height = 300) {
        sheet.slot("num_cols", make_int(columns));
        sheet.slot("num_rows", make_int(rows));
        sheet.field.box->font = GetCachedFont(nullptr, "Arial#13#Normal#0#0#0", 0);
        CTableDoc &doc = sheet.make(false);
        view = std::make_unique<CTableView>(&doc, nullptr);
        doc.AttachView(view.get());
        view->resize(width, height);
        view->show();
        settle();
        return *view;
    }
    void TearDown() override {
        if (sheet.doc) sheet.doc->DetachView();
        view.reset();
        WindowListTest::TearDown();
    }
    CTableDoc &doc() { return *sheet.doc; }
    CTableCell &cell(int column, int row) { return sheet.cell(column, row); }
    void text(int column, int row, const char *t) { cell(column, row).displayText = t; }

    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The window as the screen shows it after a full repaint.
    QImage shot() {
        view->RepaintAll();
        settle();
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The view's current picture, without a repaint.
    QImage picture() const {
        const QRect c = view->clientRect();
        return view->backingImage().copy(c).convertToFormat(QImage::Format_RGB32);
    }
    // What a full paint of the present state draws.
    QImage painted() {
        DrawContext memory;
        memory.selectBitmap(create_color_bitmap(view->client.right, view->client.bottom));
        view->DrawGrid(&memory, view->client);
        memory.flush();
        return memory.surface()->copy();
    }
    // Into the folder TESSARY_TEST_PICTURES names, for a person to look at.
    static void save(const QImage &image, const std::string &name) {
        if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
            image.save(QString::fromLocal8Bit(folder) + "/calc_" + QString::fromStdString(name) +
                       ".png");
    }
    // "same", or where and how much two pictures differ.
    static std::string difference(const QImage &a, const QImage &b) {
        if (a.size() != b.size()) return "sizes differ";
        int count = 0;
        QRect where;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ++count;
                    where |= QRect(x, y, 1, 1);
                }
        if (!count) return "same";
        return std::to_string(count) + " pixels in " + std::to_string(where.x()) + "," +
               std::to_string(where.y()) + " " + std::to_string(where.width()) + "x" +
               std::to_string(where.height());
    }
    static ColorRef at(const QImage &image, int x, int y) {
        return rgb_to_color(image.pixel(x, y));
    }

    SheetFixture sheet;
    std::unique_ptr<CTableView> view;
};
