// What the container built-ins share: option reading, rectangles and memory surfaces.
#pragma once

#include "platform/base/movable_memory.h"
#include "platform/gui/system_tables.h"

#include <QImage>

#include <memory>
#include <optional>

struct Symbol;
class Bitmap;
class DrawContext;

namespace containers {

struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
    // As an empty rectangle counts: no width or no height.
    bool empty() const { return right <= left || bottom <= top; }
    void normalise();
};

// An int value's number; nothing for any other value.
std::optional<int> int_value(Symbol *v);
// A char or text value that is not a truth word.
const char *plain_text(Symbol *v);
bool is_logical_value(Symbol *v);
// The options of a script frame (nothing for another value).
bool is_option_frame(Symbol *v);
int int_option(Symbol *frame, const char *name, int fallback);
Area clip_option(Symbol *frame);

// A colour bitmap selected into a memory context.
struct Surface {
    std::unique_ptr<DrawContext> dc;
    std::shared_ptr<Bitmap> bitmap;
    bool make(int width, int height);
    QImage &image();
    // The surface as a new 24-bit packed bitmap, or 0.
    MemHandle dib();
};

// A packed bitmap's pixels, or a null image.
QImage image_of_dib(MemHandle dib);

} // namespace containers
