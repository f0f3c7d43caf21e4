// Projection, facing, the depth order of the primitives and their painting.
#include "calc/chart/context_3d.h"

#include "calc/chart/chart_text.h"
#include "calc/chart/chart_values.h"

#include "fields/field_painter.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace {

Point3 minus(const Point3 &a, const Point3 &b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double dot(const Point3 &a, const Point3 &b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Rounds half up for positive values and truncates negative ones.
int round_device(double a) {
    const int whole = ChartTrunc(a);
    return a - whole >= 0.5 ? whole + 1 : whole;
}

// A key that compares: NaN counts as the nearest.
double sortable(double key) {
    // NaN has no consistent place in a sort or a map. As the largest key is painted first, minus
    // infinity puts such a record last.
    return std::isnan(key) ? -HUGE_VAL : key;
}

int pen_style(int style) {
    return style == 1 ? PS_DOT : style == 2 ? PS_DASHDOT : PS_SOLID;
}

} // namespace

// The normal is the cross product of p1 - p0 and p2 - p0, so the order of the points decides which
// side it points to: (0,0,0), (1,0,0), (0,1,0) give (0,0,1). A point p lies on the plane when
// dot(normal, p) + constant is 0. Points on one line leave the normal zero.
void PlaneOfPoints(const Point3 &p0, const Point3 &p1, const Point3 &p2, Point3 *normal,
                   double *constant) {
    const Point3 a = minus(p1, p0), b = minus(p2, p0);
    Point3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const double length = std::sqrt(dot(n, n));
    if (length > 0) n = {n.x / length, n.y / length, n.z / length};
    *normal = n;
    *constant = -dot(n, p0);
}

// Two points of equal z are taken as opposite corners of a level face, and the third gives only
// the other height. False, with corners untouched, when no two heights match exactly or the pair
// has no extent in x or y; equal heights are allowed and make a flat box. The numbering is fixed,
// as the face tables depend on it: (X,0,0), (0,Y,0), (X,0,Z) with positive sizes put corner 6 at
// the origin and corner 4 at (X,Y,Z).
bool BoxCorners(const Point3 &p0, const Point3 &p1, const Point3 &p2, Point3 corners[8]) {
    const Point3 *a, *b, *other;
    if (p0.z == p1.z) {
        a = &p0, b = &p1, other = &p2;
    } else if (p0.z == p2.z) {
        a = &p0, b = &p2, other = &p1;
    } else if (p1.z == p2.z) {
        a = &p1, b = &p2, other = &p0;
    } else {
        return false;
    }
    if (a->x == b->x || a->y == b->y) return false;
    const double x0 = std::min(a->x, b->x), x1 = std::max(a->x, b->x);
    const double y0 = std::min(a->y, b->y), y1 = std::max(a->y, b->y);
    const double z0 = std::min(a->z, other->z), z1 = std::max(a->z, other->z);
    corners[0] = {x1, y0, z0};
    corners[1] = {x0, y1, z0};
    corners[2] = {x1, y0, z1};
    corners[3] = {x1, y1, z0};
    corners[4] = {x1, y1, z1};
    corners[5] = {x0, y1, z1};
    corners[6] = {x0, y0, z0};
    corners[7] = {x0, y0, z1};
    return true;
}

C3DContext::C3DContext(int centre_x, int centre_y) : centreX_(centre_x), centreY_(centre_y) {}

void C3DContext::SetCenter(int centre_x, int centre_y) {
    centreX_ = centre_x;
    centreY_ = centre_y;
}

// Angles are in degrees. The eye sits eye_distance from the origin in the given direction, looking
// at the origin. Records already added keep the points and keys of the earlier view.
void C3DContext::SetView(int horizontal, int vertical, int eye_distance, int screen_distance) {
    h_ = horizontal * std::numbers::pi / 180;
    v_ = vertical * std::numbers::pi / 180;
    cosH_ = std::cos(h_);
    cosV_ = std::cos(v_);
    sinH_ = std::sin(h_);
    sinV_ = std::sin(v_);
    D_ = eye_distance;
    S_ = screen_distance;
    const Point3 direction{cosH_ * cosV_, sinH_ * cosV_, sinV_};
    const double length = std::sqrt(dot(direction, direction));
    eye_ = {direction.x / length * D_, direction.y / length * D_, direction.z / length * D_};
}

// Turns p into view axes, u sideways, v up and w the distance in front of the eye along the line
// of sight, then scales u and v by S_ / w. With both angles 0, D_ 400 and S_ 200, the point (0,
// 50, 20) has w 400 and lands at u 25, v 10. A point level with the eye, where w is 0, goes to the
// centre instead of dividing by zero.
void C3DContext::ProjectView(const Point3 &p, double *u, double *v, double *w) const {
    const double t = p.x * cosH_ + p.y * sinH_;
    *u = -p.x * sinH_ + p.y * cosH_;
    *v = p.z * cosV_ - t * sinV_;
    *w = D_ - (t * cosV_ + p.z * sinV_);
    if (*w != 0) {
        *u = *u * S_ / *w;
        *v = *v * S_ / *w;
    } else {
        *u = *v = 0;
    }
}

// v grows upwards but device y grows downwards, hence the subtraction.
void C3DContext::ViewToDevice(double u, double v, int *x, int *y) const {
    *x = round_device(u + centreX_);
    *y = round_device(centreY_ - v);
}

void C3DContext::ProjectToDevice(const Point3 &p, int *x, int *y) const {
    double u, v, w;
    ProjectView(p, &u, &v, &w);
    ViewToDevice(u, v, x, y);
}

QPoint C3DContext::device(const Point3 &p) const {
    int x, y;
    ProjectToDevice(p, &x, &y);
    return {x, y};
}

// This is the distance along the line of sight, not the straight distance to the eye. It is linear
// in p, so the deepest point of a flat face is one of its corners.
double C3DContext::Depth(const Point3 &p) const {
    double u, v, w;
    ProjectView(p, &u, &v, &w);
    return w;
}

// Returns 1 when the normal points against the direction from the eye to p0. With the eye at
// (400,0,0), p0 at (100,0,0) and normal (1,0,0) the product is -1, so the face is seen. Edge-on
// faces, points on one line and an eye at p0 give 0.
int C3DContext::FacesEye(const Point3 &p0, const Point3 &p1, const Point3 &p2) const {
    Point3 n;
    double constant;
    PlaneOfPoints(p0, p1, p2, &n, &constant);
    const Point3 d = minus(p0, eye_);
    const double length = std::sqrt(dot(d, d));
    if (length == 0) return 0;
    return dot({d.x / length, d.y / length, d.z / length}, n) < 0 ? 1 : 0;
}

// Records are only appended: their index is the order of adding, which settles ties and decides
// which records a grid line may follow.
void C3DContext::insert(Primitive record) {
    record.key = sortable(record.key);
    records_.push_back(std::move(record));
    orderValid_ = false;
}

// Records other than grid lines are kept in a stable sort by key, largest first. A grid line
// follows the record that was just ahead of it when it was added: of the records added before
// it whose key is not smaller, the one with the smallest key, the last added among equals.
const std::vector<int> &C3DContext::PaintOrder() const {
    if (!orderValid_) ComputeDepthOrder(records_, order_);
    orderValid_ = true;
    return order_;
}

void ComputeDepthOrder(const std::vector<Primitive> &records, std::vector<int> &order) {
    const int count = int(records.size());
    int last_line = -1;
    for (int i = 0; i < count; ++i)
        if (records[std::size_t(i)].kind == PRIMITIVE_GRID_LINE) last_line = i;
    // Only the records added before the last grid line can be anchors.
    std::vector<int> anchor(std::size_t(count), -1);
    std::map<double, int> latest_by_key;
    for (int i = 0; i <= last_line; ++i) {
        const Primitive &r = records[std::size_t(i)];
        if (r.kind != PRIMITIVE_GRID_LINE) {
            // A later record with an equal key replaces the earlier one, which keeps the last
            // added among equals.
            latest_by_key[r.key] = i;
            continue;
        }
        // The first key not below the line's is the smallest that qualifies. With none, the anchor
        // stays -1 and the line is painted ahead of all sorted records.
        auto found = latest_by_key.lower_bound(r.key);
        if (found != latest_by_key.end()) anchor[std::size_t(i)] = found->second;
    }
    std::vector<std::pair<double, int>> sorted;
    sorted.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        if (records[std::size_t(i)].kind != PRIMITIVE_GRID_LINE)
            sorted.emplace_back(records[std::size_t(i)].key, i);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    order.clear();
    order.reserve(std::size_t(count));
    if (last_line < 0) {
        for (const auto &entry : sorted)
            order.push_back(entry.second);
        return;
    }
    // Slot 0 is the front; slot k + 1 follows the k-th sorted record. Lines keep the order
    // they were added in within their slot.
    std::vector<int> slot_of_record(std::size_t(count), 0);
    for (int k = 0; k < int(sorted.size()); ++k)
        slot_of_record[std::size_t(sorted[std::size_t(k)].second)] = k + 1;
    auto slot_of_line = [&](int i) {
        const int a = anchor[std::size_t(i)];
        return a < 0 ? 0 : slot_of_record[std::size_t(a)];
    };
    // A counting sort by slot. Counts are stored one place up, so the running sum turns
    // first_line[slot] into where the slot's lines begin and the next entry into where they end:
    // two lines in slot 0 and one in slot 2 give 0, 2, 2, 3.
    std::vector<int> first_line(sorted.size() + 2, 0);
    for (int i = 0; i <= last_line; ++i)
        if (records[std::size_t(i)].kind == PRIMITIVE_GRID_LINE)
            ++first_line[std::size_t(slot_of_line(i)) + 1];
    for (std::size_t k = 1; k < first_line.size(); ++k)
        first_line[k] += first_line[k - 1];
    std::vector<int> lines(std::size_t(first_line.back()));
    // The write positions advance in a copy, because add_lines still needs the original bounds.
    std::vector<int> fill(first_line.begin(), first_line.end() - 1);
    for (int i = 0; i <= last_line; ++i)
        if (records[std::size_t(i)].kind == PRIMITIVE_GRID_LINE)
            lines[std::size_t(fill[std::size_t(slot_of_line(i))]++)] = i;
    auto add_lines = [&](int slot) {
        for (int j = first_line[std::size_t(slot)]; j < first_line[std::size_t(slot) + 1]; ++j)
            order.push_back(lines[std::size_t(j)]);
    };
    add_lines(0);
    for (int k = 0; k < int(sorted.size()); ++k) {
        order.push_back(sorted[std::size_t(k)].second);
        add_lines(k + 1);
    }
}

// The fifth point repeats the first to close the outline. While AddBox is grouping, the face waits
// in group_ and its own key is replaced later; otherwise it is stored at once under its deepest
// corner.
void C3DContext::AddFace(const Point3 corners[4], const ChartColors &colors, int width,
                         bool front) {
    Primitive face;
    face.kind = front ? PRIMITIVE_BOX_FACE : PRIMITIVE_WALL_FACE;
    face.color = colors.fill;
    face.outline = colors.outline;
    face.width = width;
    face.count = 5;
    face.key = Depth(corners[0]);
    for (int i = 0; i < 4; ++i) {
        face.key = std::max(face.key, Depth(corners[i]));
        face.points[i] = device(corners[i]);
    }
    face.points[4] = face.points[0];
    if (grouping_)
        group_.push_back(std::move(face));
    else
        insert(std::move(face));
}

void C3DContext::AddGridLine(const Point3 &a, const Point3 &b, ColorRef color, int width,
                             int style) {
    Primitive line;
    line.kind = PRIMITIVE_GRID_LINE;
    // The deeper end gives the key. It cannot exceed the deepest corner of the wall the line lies
    // on, apart from rounding, so that wall is painted before the line.
    line.key = std::max(Depth(a), Depth(b));
    line.color = color;
    line.width = width;
    line.style = style;
    line.count = 2;
    line.points[0] = device(a);
    line.points[1] = device(b);
    insert(std::move(line));
}

// Empty text leaves no record. Position and depth are fixed here, while measuring and conversion
// wait until Render.
void C3DContext::AddText(const Point3 &anchor, const std::string &text, ColorRef color,
                         const QFont &font, int mode) {
    if (text.empty()) return;
    Primitive record;
    record.kind = PRIMITIVE_TEXT;
    record.key = Depth(anchor);
    record.color = color;
    record.text = text;
    record.font = font;
    record.mode = mode;
    record.count = 1;
    record.points[0] = device(anchor);
    insert(std::move(record));
}

namespace {

// The faces of a box: the corners that decide its facing and the corners of its outline.
struct BoxFace {
    int facing[3];
    int outline[4];
};
// The facing corners run so that PlaneOfPoints gives a normal out of the box; swapping two would
// hide the face when it should show. The outline corners go round the edge in sequence, so the
// polygon does not cross itself.
constexpr BoxFace box_faces[6] = {
    {{0, 3, 4}, {2, 0, 3, 4}}, {{3, 1, 5}, {4, 3, 1, 5}}, {{1, 6, 7}, {7, 6, 1, 5}},
    {{6, 0, 2}, {2, 0, 6, 7}}, {{2, 4, 5}, {7, 2, 4, 5}}, {{0, 6, 1}, {6, 0, 3, 1}},
};

} // namespace

// Stores just the faces turned to the eye. A flat box has no side normals, so at most its top or
// bottom is drawn.
void C3DContext::AddBox(const Point3 &p0, const Point3 &p1, const Point3 &p2,
                        const ChartColors &colors, int width) {
    Point3 c[8];
    if (!BoxCorners(p0, p1, p2, c)) return;
    grouping_ = true;
    group_.clear();
    for (const BoxFace &face : box_faces) {
        if (!FacesEye(c[face.facing[0]], c[face.facing[1]], c[face.facing[2]])) continue;
        const Point3 outline[4] = {c[face.outline[0]], c[face.outline[1]], c[face.outline[2]],
                                   c[face.outline[3]]};
        AddFace(outline, colors, width, true);
    }
    // The faces share one key, so no other box's face is sorted in between them. It comes from the
    // four lower corners, so the box's height above them does not affect its place.
    const double key = std::max({Depth(c[0]), Depth(c[3]), Depth(c[1]), Depth(c[6])});
    FlushFaceGroup(key);
}

// Grouping ends here, so that faces added afterwards go straight into the records.
void C3DContext::FlushFaceGroup(double key) {
    grouping_ = false;
    for (Primitive &face : group_) {
        face.key = key;
        insert(std::move(face));
    }
    group_.clear();
}

// Paints from the deepest key to the nearest, so nearer records cover farther ones. The records
// are kept, and the same scene can be painted again.
void C3DContext::Render(DrawContext *dc) {
    if (!dc) return;
    for (int index : PaintOrder()) {
        const Primitive &r = records_[std::size_t(index)];
        if (r.kind == PRIMITIVE_BOX_FACE || r.kind == PRIMITIVE_WALL_FACE) {
            const Pen old_pen = dc->selectPen(make_pen(PS_SOLID, r.width, r.outline));
            const Brush old_brush = dc->selectBrush(solid_brush(r.color));
            dc->setRop2(R2_COPYPEN);
            dc->polygon(r.points, 5);
            dc->selectBrush(old_brush);
            dc->selectPen(old_pen);
        } else if (r.kind == PRIMITIVE_GRID_LINE) {
            const Pen old_pen = dc->selectPen(make_pen(pen_style(r.style), r.width, r.color));
            dc->setRop2(R2_COPYPEN);
            dc->moveTo(r.points[0].x(), r.points[0].y());
            dc->lineTo(r.points[1].x(), r.points[1].y());
            dc->selectPen(old_pen);
        } else if (r.kind == PRIMITIVE_TEXT && !r.text.empty()) {
            const SelectedFont old_font = dc->selectFont(SelectedFont{r.font, 0});
            dc->setBkMode(TRANSPARENT);
            dc->setTextAlign(TA_LEFT | TA_TOP);
            dc->setTextColor(r.color);
            const QString shown = ScreenText(r.text);
            const QSize size = ChartTextSize(r.font, shown);
            const QPoint a = r.points[0];
            if (r.mode == TEXT_COLUMN) {
                const int left = a.x() - text_metrics(r.font).tmMaxCharWidth / 2;
                // The column is centred on the anchor using the font's widest character. It takes
                // the stored text, not shown, because DrawTextColumn converts it itself.
                DrawTextColumn(dc, r.text, left, a.y(), size.height());
            } else {
                // Text starts at the anchor or ends there, in a rectangle two pixels wider than
                // the text: with width 30 and an anchor at x 200 it spans 200 to 232, or 170 to
                // 202.
                const int left = r.mode == TEXT_FROM_ANCHOR ? a.x() : a.x() - size.width();
                const int right = r.mode == TEXT_FROM_ANCHOR ? a.x() + size.width() + 2 : a.x() + 2;
                DrawTextInContext(dc, shown, {left, a.y(), right, a.y() + size.height()},
                                  DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX);
            }
            dc->selectFont(old_font);
        }
    }
}
