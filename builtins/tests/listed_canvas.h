// A listed canvas window without views, whose objects the tests place themselves, for the
// built-ins that act on a canvas's object records.
#pragma once

#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <initializer_list>
#include <string>
#include <vector>

class ListedCanvasTest : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        name_ = "lc_window_" + std::to_string(++serial_);
        w = script_window(name_.c_str(), WINDOW_CANVAS);
        w->mode = MODE_DESIGN;
        InitGpkList(w);
    }
    void TearDown() override {
        FreeGpkList(w);
        BuiltinsTest::TearDown();
    }

    const std::string &window_name() const { return name_; }
    Symbol *window_object() { return find_variable(name_.c_str()); }

    // A live box at (x, y) with a definition object of its own, on top of the z-order.
    GpkObject *box(int x, int y, int width = 20, int height = 20, Symbol *source = nullptr) {
        GpkObject *o = NewGpkObject(w, G_BOX);
        o->x = o->dev_x = x;
        o->y = o->dev_y = y;
        o->w = o->dev_w = width;
        o->h = o->dev_h = height;
        o->count = 2;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        const std::int32_t corners[] = {x, y, x + width - 1, y + height - 1};
        for (int i = 0; i < 4; ++i)
            o->points[i] = o->dev_points[i] = corners[i];
        o->definition = fresh_object("lc_box");
        o->source_owner = source;
        AppendObject(w, o);
        return o;
    }

    void select(GpkObject *o) { AddToSelection(w, o, SELECT_EXTEND_SHIFT); }

    // A live group of the objects, listed with the window's groups (which free it).
    GpkGroup *group_of(std::initializer_list<GpkObject *> members) {
        auto *g = new GpkGroup;
        GpkMember **tail = &g->members;
        for (GpkObject *o : members) {
            *tail = new GpkMember{o, nullptr};
            tail = &(*tail)->next;
        }
        g->next = w->gpkList->groups;
        w->gpkList->groups = g;
        return g;
    }

    // The objects from the bottom of the z-order up.
    std::vector<GpkObject *> z_order() const {
        std::vector<GpkObject *> order;
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
            order.push_back(o);
        return order;
    }

    CPR_WIN *w = nullptr;

private:
    std::string name_;
    static inline int serial_ = 0;
};
