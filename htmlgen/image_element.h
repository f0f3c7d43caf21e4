// The pictures of a page: an area of the page (usually one element) as the user's own file or
// rendered by the program as GIF, PNG or JPEG, the page background, and page previews. Files
// are named for the page, and a picture met twice in a run is written once.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <cstdint>
#include <string>

class CPV2_Image;
class PageContext;

// The site name of the area's picture, "&nbsp;" when it would show nothing, empty when none
// could be written. `keep_full` in: nonzero keeps a lone transparent picture whole; out: 1
// when a reused file is shown at another size than its own.
std::string WriteImageElement(PageContext &context, const HtmlRect &area, bool unit_flag,
                              int &keep_full);
// The page background's file, numbered by the index; empty for none.
std::string ExportPageBackgroundImage(PageContext &context, int index);
// The background's address, or its colour, in the context's background map under the key.
void RegisterPageBackground(PageContext &context, int key);
// A preview of the page (or the clip) at most the size given, written to "tmp.gif" in the
// output folder; returns that path.
std::string SnapshotToTmpGif(std::uint8_t largest_width, std::uint8_t largest_height,
                             const HtmlRect &clip);
// The colour adjustments packed (red lowest) when they are the picture's only effect, else 0.
std::uint32_t IsPlainImage(const CPV2_Image *image);
