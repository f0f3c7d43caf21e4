// A site as the program holds it, for the generator's tests: a canvas window record with a
// live view and page size, its script object with the page objects "page001", ..., the site
// object, and graphic objects made through the canvas's creators.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include "app/windows/cpr_win.h"

#include <memory>
#include <string>

class QWidget;
struct GpkObject;
struct Symbol;

class SiteBuilder {
public:
    // Object names start with the prefix, so tests do not share script objects.
    explicit SiteBuilder(const std::string &prefix, int pages = 1);
    ~SiteBuilder();
    SiteBuilder(const SiteBuilder &) = delete;
    SiteBuilder &operator=(const SiteBuilder &) = delete;

    CPR_WIN *window() { return &window_; }
    Symbol *window_object() const { return window_object_; }
    Symbol *site() const { return site_; }
    // The page object of a page, made (and listed in the window object) on first use.
    Symbol *page(int n);
    HtmlRect page_rect() const;

    // Values as the engine holds them: shared constants.
    static Symbol *chars(const char *text);
    static Symbol *text(const char *text);
    static Symbol *integer(int n);

    void set(Symbol *object, const char *slot, Symbol *value);
    // A fresh script object of its own, named after the prefix and the name.
    Symbol *object(const std::string &name) { return fresh_object(prefix_ + "_" + name); }
    void set_window(const char *slot, Symbol *value) { set(window_object_, slot, value); }
    void set_site(const char *slot, Symbol *value) { set(site_, slot, value); }
    void set_page(int n, const char *slot, Symbol *value) { set(page(n), slot, value); }

    GpkObject *add_text(const char *text, int x, int y, int w, int h);
    GpkObject *add_box(int x1, int y1, int x2, int y2);
    // A fresh definition object for the graphic object, whose slots its writers read.
    Symbol *define(GpkObject *object);
    void set_slot(GpkObject *object, const char *slot, Symbol *value) {
        set(define(object), slot, value);
    }
    // A field object of the field type (2 a text field).
    GpkObject *add_field(int field_type, int x1, int y1, int x2, int y2);

private:
    Symbol *fresh_object(const std::string &name);

    std::string prefix_;
    std::unique_ptr<QWidget> view_;
    CPR_WIN window_;
    Symbol *window_object_;
    Symbol *site_;
    int definitions_ = 0;
};
