// The per-page writer context: the page's collections, its rectangle and text, and the
// length-unit operations, which the DHTML and CSS contexts supply.
#pragma once

#include "htmlgen/element_output.h"
#include "htmlgen/zarn_htmls.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CPR_WIN;
struct GpkObject;

// The text style classes of one table key: declarations to class name and back.
struct TextClassTable {
    std::map<std::string, std::string> by_declarations;
    std::map<std::string, std::string> by_name;
};

class PageContext {
public:
    PageContext(CPR_WIN *window, const HtmlRect &rect);
    virtual ~PageContext();
    PageContext(const PageContext &) = delete;
    PageContext &operator=(const PageContext &) = delete;

    virtual double ConvertLength(int pixels, int base) const;
    virtual std::string FormatCssLength(int pixels, int base, bool padded) const;
    virtual std::string FormatCssDeclaration(std::string_view name, std::string_view value,
                                             bool pretty) const;

    std::map<std::string, std::string> class_rules;
    // The reverse of class_rules, so that a page of many elements finds its shared classes fast.
    std::map<std::string, std::string> class_by_declarations;
    std::map<int, std::map<std::string, std::string>> scene_styles;
    std::vector<std::unique_ptr<ElementOutput>> elements;
    std::map<int, std::string> scene_backgrounds;
    std::map<int, TextClassTable> text_classes; // by the caller's table key
    std::map<const void *, void *> writer_map;
    std::map<std::string, void *> named_pointers1, named_pointers2;
    std::vector<std::int32_t> words;
    // The layout grid of a table-layout page: strictly ascending edges, each at least 1.
    std::vector<std::int32_t> column_edges, row_edges;
    GpkObject *container = nullptr; // the page's form container field, when it has one
    std::vector<std::uint8_t> bytes;
    CPR_WIN *window;
    HtmlRect rect;
    std::optional<std::string> page_text; // none before the page writer made it
    bool scene_content = false;
    bool second_flag = false;
};

// The length operations in the run's unit.
class LengthUnitContext : public virtual PageContext {
public:
    using PageContext::PageContext;
    double ConvertLength(int pixels, int base) const override;
    std::string FormatCssLength(int pixels, int base, bool padded) const override;
    std::string FormatCssDeclaration(std::string_view name, std::string_view value,
                                     bool pretty) const override;
};

class DhtmlPageContext : public LengthUnitContext {
public:
    DhtmlPageContext(CPR_WIN *window, const HtmlRect &rect)
        : PageContext(window, rect), LengthUnitContext(window, rect) {}
    // The site script for the script flags; empty until the script writers land.
    virtual std::string WriteBrowserDetectScript(std::uint16_t script_flags);
    std::string text;
    // The scene being shown: the page background command last applied, each object's marks
    // of its own slots for the scene, and the page sounds by scene (names in the site).
    std::string page_background_command;
    std::map<const GpkObject *, std::uint32_t> scene_marks;
    std::map<int, std::string> scene_sounds;
    bool scene_sound = false;
};

class CssPageContext : public LengthUnitContext {
public:
    CssPageContext(CPR_WIN *window, const HtmlRect &rect)
        : PageContext(window, rect), LengthUnitContext(window, rect) {}
};

const std::optional<std::string> &GetPageText(const PageContext &context);
