/*
 * Sets up in memory what the generator reads: a window record with a hidden widget, its script
 * objects and its graphic objects. The constructor fills the record and starts its object list
 * before anything can be added. After that, graphic objects are appended by the canvas's creators
 * and picked up as the last of the list, while script values go into slots through one replacing
 * setter. Script objects are looked up by name in the engine, so the prefix keeps two builders
 * apart. The destructor frees the list and style while the widget still lives.
 */
#include "htmlgen/tests/site_builder.h"

#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/object_creators.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "text/plain_text_element.h"

#include "engine/kelgen.h"

#include <QWidget>

#include <cstdio>

namespace {
constexpr int PAGE_WIDTH = 640;
constexpr int PAGE_HEIGHT = 480;
} // namespace

SiteBuilder::SiteBuilder(const std::string &prefix, int pages)
    : prefix_(prefix), view_(std::make_unique<QWidget>()) {
    SetTextElementMaker(MakeTextElementOfKind);
    window_.kind = WINDOW_CANVAS;
    window_.mode = MODE_DESIGN;
    window_.view = view_.get();
    window_.activeView = view_.get(); // the canvas painter paints the objects of the active view
    window_.pageWidth = PAGE_WIDTH;
    window_.pageHeight = PAGE_HEIGHT;
    InitGpkList(&window_);
    window_object_ = fresh_object(prefix + "_window");
    site_ = fresh_object(prefix + "_site");
    window_.scriptObject = window_object_;
    set_site("num_pages", integer(pages));
}

SiteBuilder::~SiteBuilder() {
    FreeGpkList(&window_);
    FreeCurrentStyle(&window_);
    // The record only borrows the widget; view_ deletes it after this body has run.
    window_.view = nullptr;
}

Symbol *SiteBuilder::fresh_object(const std::string &name) {
    Symbol *object = set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
    Symbol *any = make_char("*");
    // Each pass deletes the first remaining slot, so the index stays 1 while the count falls to
    // zero. A name used before thus starts empty.
    while (count_slots(object, "*") > 0) {
        std::string slot = get_nth_slot_name(object, "*", 1);
        delete_slot_value(object, slot.c_str(), any);
    }
    free_value(any);
    return object;
}

Symbol *SiteBuilder::page(int n) {
    // Page 7 uses the slot "page007", and with the prefix "check1" its object is named
    // "check1_page007".
    char slot[16];
    std::snprintf(slot, sizeof slot, "page%03d", n);
    Symbol *existing = slot_value(window_object_, slot);
    if (existing && existing != MUSYM && existing != nil_symbol()) return existing;
    Symbol *object = fresh_object(prefix_ + "_" + slot);
    set(window_object_, slot, object);
    return object;
}

HtmlRect SiteBuilder::page_rect() const {
    // The corners are the first and last pixels, so 640 by 480 gives 0, 0, 639, 479.
    return {0, 0, PAGE_WIDTH - 1, PAGE_HEIGHT - 1};
}

Symbol *SiteBuilder::chars(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}

Symbol *SiteBuilder::text(const char *text) {
    return make_constant(TYPE_TEXT, 0, 0, text);
}

Symbol *SiteBuilder::integer(int n) {
    return make_constant(TYPE_INT, n, 0, nullptr);
}

void SiteBuilder::set(Symbol *object, const char *slot, Symbol *value) {
    Symbol *any = make_char("*");
    // The old value goes first, so a slot set twice holds the later value.
    delete_slot_value(object, slot, any);
    free_value(any);
    def_slot(object, slot, value, YESSYM, MUSYM);
}

GpkObject *SiteBuilder::add_text(const char *text, int x, int y, int w, int h) {
    // The creator takes corners, not a size: x 20 with w 300 gives a right edge of 320.
    NewTextObject(&window_, 0, text, x, y, x + w, y + h, nullptr);
    return window_.gpkList->last;
}

GpkObject *SiteBuilder::add_box(int x1, int y1, int x2, int y2) {
    NewBoxObject(&window_, 0, x1, y1, x2, y2, nullptr);
    return window_.gpkList->last;
}

GpkObject *SiteBuilder::add_field(int field_type, int x1, int y1, int x2, int y2) {
    NewFieldObject(&window_, nullptr, x1, y1, x2, y2, nullptr, 0);
    GpkObject *field = window_.gpkList->last;
    if (field) field->field_type = field_type;
    return field;
}

Symbol *SiteBuilder::define(GpkObject *object) {
    // An object keeps its first definition, so slots set one after another gather on the same
    // script object.
    if (object->definition && object->definition != nil_symbol() && object->definition != MUSYM)
        return object->definition;
    object->definition = fresh_object(prefix_ + "_object" + std::to_string(++definitions_));
    return object->definition;
}
