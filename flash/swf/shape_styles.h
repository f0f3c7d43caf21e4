// Fill and line style arrays of a shape: reading them (interpolated for a morph) and
// preparing them for one drawing.
#pragma once

#include "bit_parser.h"
#include "fill_style.h"

#include <vector>

namespace swf {

class GraphicDevice;
class Shape;

struct StyleArrays {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
};

// False when the arrays run past the shape's bytes.
bool read_styles(BitParser &bp, const Shape &shape, int ratio, StyleArrays &out);
void prepare_styles(StyleArrays &styles, GraphicDevice &dev, const Matrix &total, const Cxform *cx,
                    int &order);
void prepare_solid(FillStyle &f, GraphicDevice &dev, const Cxform *cx, int order);

} // namespace swf
