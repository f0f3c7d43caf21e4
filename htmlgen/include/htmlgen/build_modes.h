// The build modes, one row each: what a page's writers ask of the run's mode (which page
// shape, which style writer, which markup). Only this table and the run settings, which read
// the mode from the window, know the mode numbers.
#pragma once

#include <cstdint>

// Which page writer lays a page out: the table grid, positioned layers, or style-sheet pages.
enum class PageShape { Table, Layers, Css };

struct BuildMode {
    std::uint8_t code;
    PageShape shape;
    bool css_styles;   // the style writer writes CSS rules, lengths in the run's unit
    bool xhtml_markup; // XHTML markup: empty elements end with " />"
};

// The row of a mode number, null for a number that is no mode.
const BuildMode *FindBuildMode(std::uint8_t code);
// The row of the run's mode, null when the run holds no mode.
const BuildMode *current_build_mode();

// The run's mode asked by what it means: the table layout, DHTML, the style-sheet pages (CSS
// and XHTML), XHTML markup.
bool table_build();
bool dhtml_build();
bool css_build();
bool xhtml_build();
// How an empty element ends: " />" in XHTML, ">" otherwise.
const char *empty_element_end();
