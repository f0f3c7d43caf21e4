// A canvas window record for the tests, with its object list and drawing style freed after.
#pragma once

#include "app/tests/windows/window_test_support.h"
#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Shared constants of the engine, as slot values.
inline Symbol *int_constant(int n) {
    return make_constant(TYPE_INT, n, 0, nullptr);
}
inline Symbol *char_constant(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}

// Object messages, recorded instead of applied (install with SetObjectMessageHandler).
inline std::vector<std::string> &recorded_messages() {
    static std::vector<std::string> messages;
    return messages;
}
inline int record_message(CPR_WIN *, GpkObject *, const char *text, int) {
    recorded_messages().emplace_back(text);
    return 1;
}

// The text element of the canvas tests: it keeps its text and layout words, copies them and
// draws nothing; the text layer's own elements are tested with it.
class TestTextElement : public CElement, public TextLayoutWords {
public:
    using CElement::CElement;
    void Draw(CPR_WIN *) override {}
    CElement *Clone(GpkObject *new_owner) override {
        auto *copy = new TestTextElement(new_owner, engine_text_copy(text));
        static_cast<TextLayoutWords &>(*copy) = *this;
        return copy;
    }
    void ReformatName() override {}
    void AdjustRect(std::int32_t *, int, int) override {}
    void DrawHandles(DrawContext *, const ElementPoint *, const ElementPoint *, std::uint8_t,
                     int) override {}
    void DrawResizeTrack(CPR_WIN *, GpkObject *, int, int, int, int, double, double) override {}
    void DrawMoveTrack(CPR_WIN *, GpkObject *, int, int) override {}
    int GetHitKind(CPR_WIN *, GpkObject *, int, int, int) override { return 1; }
    int FindHandleAt(CPR_WIN *, GpkObject *, ElementPoint *, int) override { return -1; }
    void KeepAspectRatio(int, const std::int32_t *, ElementPoint *) override {}
    int HitTest(int, int, const std::int32_t *) override { return -1; }
    void RotatePoint(std::int32_t *, ElementPoint *, int) override {}
    int SendEditMessage(const char *) override { return 0; }
    std::string *QueryEditState(std::string *result, const char *) override { return result; }
};
inline CElement *make_test_text_element(GpkObject *owner, char *text, int) {
    return new TestTextElement(owner, text);
}

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() {
        SetTextElementMaker(make_test_text_element);
        window.kind = WINDOW_CANVAS;
        window.mode = MODE_DESIGN;
        InitGpkList(&window);
    }
    ~CanvasTest() override {
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
    }

    // A live object of the type with a two-corner rectangle and its corners as its points
    // (the right and bottom ones inside it), appended.
    GpkObject *append(std::uint32_t type, int x = 0, int y = 0, int w = 10, int h = 10) {
        GpkObject *o = NewGpkObject(&window, type);
        o->x = o->dev_x = x;
        o->y = o->dev_y = y;
        o->w = o->dev_w = w;
        o->h = o->dev_h = h;
        o->count = 2;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        const std::int32_t corners[] = {x, y, x + w - 1, y + h - 1};
        for (int i = 0; i < 4; ++i)
            o->points[i] = o->dev_points[i] = corners[i];
        AppendObject(&window, o);
        return o;
    }

    int object_count() const {
        int n = 0;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            ++n;
        return n;
    }

    // A fresh named script object without slots.
    static Symbol *fresh_object(const char *name) {
        Symbol *object = set_variable(name, TYPE_CHAR, 0, 0, name);
        Symbol *any = make_char("*");
        while (count_slots(object, "*") > 0) {
            const char *slot = get_nth_slot_name(object, "*", 1);
            std::string copy(slot);
            delete_slot_value(object, copy.c_str(), any);
        }
        free_value(any);
        return object;
    }

    CPR_WIN window;
};
