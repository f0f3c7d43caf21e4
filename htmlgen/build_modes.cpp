/*
 * Looks up the build code held in the save state in a fixed table and answers questions about page
 * shape and markup from the row found. Nothing is cached, so a changed code counts from the next
 * call.
 */
#include "htmlgen/build_modes.h"

#include "htmlgen/save_state.h"

namespace {

// Two rows share PageShape::Css, so only the xhtml_markup flag tells them apart.
constexpr BuildMode build_modes[] = {
    {BUILD_TABLE, PageShape::Table, false, false},
    {BUILD_DHTML, PageShape::Layers, false, false},
    {BUILD_CSS, PageShape::Css, true, false},
    {BUILD_XHTML, PageShape::Css, true, true},
};

bool current_shape_is(PageShape shape) {
    const BuildMode *mode = current_build_mode();
    return mode && mode->shape == shape;
}

} // namespace

const BuildMode *FindBuildMode(std::uint8_t code) {
    for (const BuildMode &mode : build_modes)
        if (mode.code == code) return &mode;
    // An unknown code gives null, which the queries below answer with false.
    return nullptr;
}

const BuildMode *current_build_mode() {
    return FindBuildMode(save_state().build_mode);
}

bool table_build() {
    return current_shape_is(PageShape::Table);
}

bool dhtml_build() {
    return current_shape_is(PageShape::Layers);
}

bool css_build() {
    const BuildMode *mode = current_build_mode();
    return mode && mode->css_styles;
}

bool xhtml_build() {
    const BuildMode *mode = current_build_mode();
    return mode && mode->xhtml_markup;
}

const char *empty_element_end() {
    return xhtml_build() ? " />" : ">";
}
