// C3DContext: the perspective projection of the 3-D chart. It holds a view (eye direction and
// distance, screen distance, device centre), projects world points to device pixels, decides
// which faces of a box face the eye, and keeps flat primitives already projected, which it
// paints from the farthest to the nearest.
//
// World x and y lie on the floor, z points up, all in device pixels. Painting order: records
// other than grid lines are ordered by depth key, larger (farther) first, equal keys in the
// order they were added; a grid line stays right after the records that were ahead of it
// when it was added, so nothing added later is painted before it unless its key is larger
// than theirs.
#pragma once

#include "platform/gui/draw_types.h"

#include <QFont>
#include <QPoint>

#include <string>
#include <vector>

class ChartCell;
class DrawContext;

struct Point3 {
    double x = 0, y = 0, z = 0;
};

// Fill, two spare words, outline.
struct ChartColors {
    ColorRef fill = 0, spare1 = 0, spare2 = 0, outline = 0;
};

enum : int {
    PRIMITIVE_BOX_FACE = 3,
    PRIMITIVE_WALL_FACE = 4,
    PRIMITIVE_TEXT = 5,
    PRIMITIVE_GRID_LINE = 7,
};

// Text modes: starting at the anchor, ending at it, one character per line centred on it.
enum : int { TEXT_FROM_ANCHOR = 0, TEXT_TO_ANCHOR = 1, TEXT_COLUMN = 2 };

struct Primitive {
    int kind = 0;
    double key = 0;
    ColorRef color = 0;
    ColorRef outline = 0;
    int width = 1;
    int style = 0; // 0 solid, 1 dotted, 2 dash-dot
    std::string text;
    QFont font;
    int mode = 0;
    QPoint points[5];
    int count = 0;
};

// The unit normal of the plane through three points (zero when they are collinear) and the
// plane constant.
void PlaneOfPoints(const Point3 &p0, const Point3 &p1, const Point3 &p2, Point3 *normal,
                   double *constant);
// The eight corners of the box given by two base corners and a point of the other height;
// false when no two points share a height or the base corners agree in x or in y.
bool BoxCorners(const Point3 &p0, const Point3 &p1, const Point3 &p2, Point3 corners[8]);

// The painting order of the records (indices), as described above.
void ComputeDepthOrder(const std::vector<Primitive> &records, std::vector<int> &order);

class C3DContext {
public:
    C3DContext(int centre_x, int centre_y);
    virtual ~C3DContext() = default;

    void SetCenter(int centre_x, int centre_y);
    void SetView(int horizontal, int vertical, int eye_distance, int screen_distance);
    void ProjectView(const Point3 &p, double *u, double *v, double *w) const;
    void ViewToDevice(double u, double v, int *x, int *y) const;
    void ProjectToDevice(const Point3 &p, int *x, int *y) const;
    double Depth(const Point3 &p) const;
    int FacesEye(const Point3 &p0, const Point3 &p1, const Point3 &p2) const;

    void AddFace(const Point3 corners[4], const ChartColors &colors, int width, bool front);
    void AddGridLine(const Point3 &a, const Point3 &b, ColorRef color, int width, int style);
    void AddText(const Point3 &anchor, const std::string &text, ColorRef color, const QFont &font,
                 int mode);
    void AddBox(const Point3 &p0, const Point3 &p1, const Point3 &p2, const ChartColors &colors,
                int width);
    void FlushFaceGroup(double key);
    void Render(DrawContext *dc);

    // The room of the 3-D chart and its scales (the box of the three points).
    void AddWalls(const Point3 box[3], const ChartColors &colors, int width);
    void AddValueScale(const Point3 box[3], const ChartColors &colors, const QFont &font, int step,
                       double lowest, double value_step);
    void AddRowScale(const Point3 box[3], const ChartColors &colors, const QFont &font, int step,
                     const ChartCell *labels, int label_count);
    void AddColumnLines(const Point3 box[3], const ChartColors &colors, int step);

    Point3 eye() const { return eye_; }
    double centreX() const { return centreX_; }
    double centreY() const { return centreY_; }
    // The records in the order they are painted.
    const std::vector<int> &PaintOrder() const;
    const std::vector<Primitive> &records() const { return records_; }

private:
    void insert(Primitive record);
    QPoint device(const Point3 &p) const;

    double centreX_, centreY_;
    double h_ = 0, v_ = 0;
    double cosH_ = 1, cosV_ = 1, sinH_ = 0, sinV_ = 0;
    Point3 eye_;
    double D_ = 0, S_ = 0;
    std::vector<Primitive> records_;
    // A box's faces wait here until the box's key is known; room for all six.
    bool grouping_ = false;
    std::vector<Primitive> group_;
    mutable std::vector<int> order_;
    mutable bool orderValid_ = false;
};
