// The CSS rule of one element of a CSS or XHTML page: its place and size, corrected for
// borders, paddings and the default sizes of form controls, with the visual properties in a
// class it shares with equal elements of the page.
#pragma once

#include <string>
#include <string_view>

class PageContext;
struct ElementOutput;

// The rule for the element's identifier (with its tag, which may be empty); the reference size
// becomes the font's in the em unit. Empty without a source definition or declarations.
std::string WriteElementCss(PageContext &context, ElementOutput &element, int &reference_width,
                            int &reference_height, std::string_view identifier,
                            std::string_view tag, bool close);
