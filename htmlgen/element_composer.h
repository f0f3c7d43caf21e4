// The element markup composer: joins the pieces of an element output record into the
// element's markup, writing an element whose content differs between DHTML scenes as a
// script that writes the current scene's variant.
#pragma once

#include <string>
#include <string_view>

class PageContext;
struct ElementOutput;

// May change the record's closing text; appends to the page's scene image script.
std::string ComposeElementMarkup(PageContext &context, ElementOutput &element);
// A variant as the text of a single-quoted script string.
std::string escape_scene_variant(std::string_view text);
// The closing text for the image script's single-quoted string.
std::string escape_scene_closing(std::string_view text);
