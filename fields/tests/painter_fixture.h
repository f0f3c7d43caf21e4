// A canvas window painting field objects into a white memory bitmap, with the painters of the
// field types installed for the test and the hooks they use put back afterwards, and a fake
// control whose answers the tests set.
#pragma once

#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/tests/pixel_canvas.h"
#include "fields/field_control.h"
#include "fields/field_control_query.h"
#include "fields/field_painter.h"
#include "fields/field_type_painters.h"
#include "fields/paint_modes.h"
#include "fields/painter_seams.h"
#include "fields/painter_support.h"
#include "platform/gui/fonts.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "testing/hook_swap.h"

#include <QWidget>

#include <array>
#include <map>
#include <optional>
#include <vector>

// A live control's answers, as the tests want them; a missing item fails its query.
class FakeQueryControl : public FieldControl, public FieldControlQuery {
public:
    // The widget becomes the Qt parent and so deletes the fake, which is why with_record can hand
    // out a plain pointer.
    explicit FakeQueryControl(CPR_FIELD *field, QWidget *widget) : FieldControl(field) {
        setParent(widget);
    }
    // The fake stands for a control that already exists, so it refuses to create one.
    bool Create(const char *, const QRect &, QWidget *) override { return false; }
    std::optional<int> CheckState() const override { return check; }
    std::optional<int> ListTopIndex() const override { return top; }
    // List and combo texts come from the same map; a test fills items once for either kind of
    // query.
    std::optional<QString> ListItemText(int index) const override { return item(index); }
    std::optional<int> ComboSelection() const override { return selection; }
    std::optional<QString> ComboItemText(int index) const override { return item(index); }

    std::optional<int> check, top, selection;
    std::map<int, QString> items;

private:
    std::optional<QString> item(int index) const {
        auto found = items.find(index);
        // An absent index gives nullopt, which differs from an item whose text is empty.
        if (found == items.end()) return std::nullopt;
        return found->second;
    }
};

// Order matters in this fixture: the hooks and the 32 type painters are saved before the
// installation overwrites them, and the objects let go of the fixture's font and record before
// those are destroyed.
class PainterTest : public PixelCanvasTest {
protected:
    static constexpr int WIDTH = 400, HEIGHT = 300;

    PainterTest() {
        for (int type = 0; type < 32; ++type)
            saved_painters_[std::size_t(type)] = FieldTypePainterOf(type);
        InstallFieldTypePainters();
        // Replaces the base fixture's bitmap with a larger one and paints it white, since the ink
        // helpers count whatever is not white.
        bitmap = create_color_bitmap(WIDTH, HEIGHT);
        dc->selectBitmap(bitmap);
        dc->fillRect({0, 0, WIDTH, HEIGHT}, solid_brush(WHITE));
        window.view = window.activeView = &view;
        // The page area reaches far past the 400 by 300 bitmap, so its right and bottom edges cut
        // off nothing a test draws there.
        window.pageRect[2] = 1000;
        window.pageRect[3] = 1000;
        LogFont logfont;
        // A negative height asks for a character height of 12 pixels, not a cell height, by the
        // usual LogFont rule.
        logfont.lfHeight = -12;
        std::strcpy(logfont.lfFaceName, "Arial");
        font = create_font(logfont);
        window.layoutBox->background = WHITE; // the page's colour
        record.box = std::make_unique<LayoutBox>(&window);
        record.box->lineHeight = 16;
    }
    ~PainterTest() override {
        for (int type = 0; type < 32; ++type)
            SetFieldTypePainter(type, saved_painters_[std::size_t(type)]);
        // The objects only borrow the font and the record. A control that is some other record is
        // left as it is.
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next) {
            o->font = nullptr;
            if (o->control == &record) o->control = nullptr;
        }
    }

    // Black on white, so the field's text can be found by dark_in and its background counts as no
    // ink.
    GpkObject *field_object(int type, int x, int y, int w, int h) {
        GpkObject *o = append(G_FIELD, x, y, w, h);
        o->field_type = type;
        o->font = &font;
        o->fgc = 0x000000;
        o->bgc = WHITE;
        return o;
    }
    // The object shows the test's field record (with a live fake control when asked).
    FakeQueryControl *with_record(GpkObject *o, bool live) {
        // The object's type and place are copied into the record at this moment, so a test that
        // moves the object afterwards must call this again.
        o->control = &record;
        record.type = o->field_type;
        record.rect[0] = o->dev_x;
        record.rect[1] = o->dev_y;
        // The record holds edges, not sizes: an object at (10, 20) of 100 by 30 gives 10, 20, 110,
        // 50.
        record.rect[2] = o->dev_x + o->dev_w;
        record.rect[3] = o->dev_y + o->dev_h;
        if (!live) return nullptr;
        record.control = &control_widget;
        return new FakeQueryControl(&record, &control_widget);
    }
    void paint(GpkObject *o) {
        PaintField(&window, dc.get(), o);
        dc->flush();
    }
    void wipe() { dc->fillRect({0, 0, WIDTH, HEIGHT}, solid_brush(WHITE)); }
    // The bounds of the pixels of one colour within the area.
    QRect pixels_of(ColorRef colour, const QRect &area = QRect(0, 0, WIDTH, HEIGHT)) {
        dc->flush();
        // Starts as a null rectangle, which a union ignores; if no pixel matches, the null
        // rectangle is returned and isNull tells so.
        QRect bounds;
        // QRect's right and bottom are the last pixels inside, 399 and 299 for the default area,
        // hence the inclusive loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (rgb_to_color(bitmap->image().pixel(x, y)) == colour)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    // The bounds of the dark pixels within the area: text, whose anti-aliased edges are lighter.
    QRect dark_in(const QRect &area) {
        dc->flush();
        QRect bounds;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const ColorRef c = rgb_to_color(bitmap->image().pixel(x, y));
                // All three channels must be below 140, so mid grey 128 counts while light grey
                // 192 and pure red do not.
                if (GetRValue(c) < 140 && GetGValue(c) < 140 && GetBValue(c) < 140)
                    bounds |= QRect(x, y, 1, 1);
            }
        return bounds;
    }
    // Counts the faintest tint as ink, so around text these bounds can be wider than those of
    // dark_in.
    QRect ink_in(const QRect &area) {
        dc->flush();
        QRect bounds;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (rgb_to_color(bitmap->image().pixel(x, y)) != WHITE) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    // Writes a picture at double size only when the environment variable names a directory;
    // otherwise a test leaves no files.
    void save_picture(const char *name) {
        dc->flush();
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            bitmap->image().scaled(WIDTH * 2, HEIGHT * 2).save(QString("%1/%2.png").arg(dir, name));
    }

    QWidget view, control_widget;
    Font font;
    CPR_FIELD record;

private:
    std::array<FieldTypePainter, 32> saved_painters_{};
    // Member initializers run before the constructor's body, so both hook sets are saved before
    // InstallFieldTypePainters runs. They are restored after the destructor's body.
    HookSwap<ObjectPainterHooks> saved_hooks_{PainterHooks()};
    HookSwap<ObjectImagingHooks> saved_imaging_{ImagingHooks()};
};
