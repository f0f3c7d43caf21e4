// The 3-D chart scene: a room whose floor and far walls carry grid lines and scale labels,
// and one box per value standing on the floor, built once into the chart's projection
// context whenever the attributes or the view change.
#include "calc/chart/chart_field.h"

#include "calc/chart/chart_text.h"
#include "calc/chart/chart_values.h"

#include "records/cpr_field.h"
#include "records/layout_box.h"

#include <algorithm>
#include <climits>

namespace {

// Corners are numbered by BoxCorners: 0, 3, 1 and 6 lie on the floor and 2, 4, 5 and 7 stand above
// them in that order. Corner 4 has the largest x, y and z, so the extents are read from it. The
// grid loops count from 0, which expects the smallest corner at the origin.
struct Room {
    Point3 c[8];
    double xmax = 0, ymax = 0, zhi = 0;
};

bool room_of(const Point3 box[3], Room *room) {
    if (!BoxCorners(box[0], box[1], box[2], room->c)) return false;
    room->xmax = room->c[4].x;
    room->ymax = room->c[4].y;
    room->zhi = room->c[4].z;
    return true;
}

// The faces of the room: the corners deciding the facing and the outline corners.
constexpr int facing_corners[6][3] = {{0, 3, 4}, {3, 1, 5}, {1, 6, 7},
                                      {6, 0, 2}, {2, 4, 5}, {0, 6, 1}};
// Both tables are indexed by face - 1. Faces 1 and 3 are the sides at the largest and smallest x,
// 2 and 4 those at the largest and smallest y, 5 is the top and 6 the floor.
constexpr int outline_corners[6][4] = {{2, 0, 3, 4}, {4, 3, 1, 5}, {7, 6, 1, 5},
                                       {2, 0, 6, 7}, {7, 2, 4, 5}, {6, 0, 3, 1}};

// The facing corners are ordered so that the normal points out of the room. A face turned away
// from the eye thus shows its inside, which makes it a far wall; an edge-on face counts as turned
// away too, since FacesEye returns 0 for it.
bool faces_away(const C3DContext &context, const Room &room, int face) {
    const int *f = facing_corners[face - 1];
    return !context.FacesEye(room.c[f[0]], room.c[f[1]], room.c[f[2]]);
}

// Grid lines start at 0 and stop past the far end; the count is bounded by the extent.
constexpr int GRID_LINE_LIMIT = 100000;
constexpr ColorRef BLACK = 0;
constexpr int LABEL_OFFSET = 8;

// Chooses the face to label: the first face counts only when none of the others faces away;
// among the others the first wins until a later one's key is better.
struct LabelChoice {
    int face = -1; // index among the faces visited, -1 for none
    int key = 0;
    bool fromOthers = false;
    template <class Better>
    void offer(int candidate, int candidate_key, bool first, Better better) {
        if (first) {
            if (!fromOthers) face = candidate;
            return;
        }
        // The key means nothing until fromOthers is set, so the first of the other faces is taken
        // without a comparison. With smaller as better, keys 40, 25, 25 end on the second face,
        // because a tie does not replace it.
        if (!fromOthers || better(candidate_key, key)) {
            face = candidate;
            key = candidate_key;
            fromOthers = true;
        }
    }
};

} // namespace

void C3DContext::AddWalls(const Point3 box[3], const ChartColors &colors, int width) {
    Room room;
    if (!room_of(box, &room)) return;
    for (int face = 1; face <= 6; ++face) {
        if (!faces_away(*this, room, face)) continue;
        const int *o = outline_corners[face - 1];
        const Point3 outline[4] = {room.c[o[0]], room.c[o[1]], room.c[o[2]], room.c[o[3]]};
        AddFace(outline, colors, width, false);
    }
}

// Draws level lines on the far side walls every step pixels of height, then labels them on one
// wall. The walls must already be in the context, because a grid line is painted after a record
// that was added before it.
void C3DContext::AddValueScale(const Point3 box[3], const ChartColors &colors, const QFont &font,
                               int step, double lowest, double value_step) {
    Room room;
    // A step of 0 would pile GRID_LINE_LIMIT lines on one height.
    if (step <= 0 || !room_of(box, &room)) return;
    // Bottom edges of the side faces 1 to 4.
    const int edges[4][2] = {{0, 3}, {3, 1}, {6, 1}, {0, 6}};
    LabelChoice choice;
    for (int face = 1; face <= 4; ++face) {
        if (!faces_away(*this, room, face)) continue;
        const int *edge = edges[face - 1];
        int n = 0;
        for (double z = 0; z <= room.zhi && n < GRID_LINE_LIMIT; z += step, ++n) {
            Point3 a = room.c[edge[0]], b = room.c[edge[1]];
            a.z = b.z = z;
            AddGridLine(a, b, BLACK, 1, 0);
        }
        // The wall that reaches furthest left on the screen has the best key.
        int key = INT_MAX;
        for (int corner : outline_corners[face - 1]) {
            int x, y;
            ProjectToDevice(room.c[corner], &x, &y);
            key = std::min(key, x);
        }
        choice.offer(face - 1, key, face == 1, [](int a, int b) { return a < b; });
    }
    if (choice.face < 0) return;
    const int *edge = edges[choice.face];
    int i = 0;
    // Visits the same heights as the grid loop. The value is computed from i, not from a running
    // sum, so rounding does not build up: with lowest -20 and value_step 10 the labels read -20,
    // -10, 0 going up.
    for (double z = 0; z <= room.zhi && i < GRID_LINE_LIMIT; z += step, ++i) {
        Point3 a = room.c[edge[0]], b = room.c[edge[1]];
        a.z = b.z = z;
        a.y -= LABEL_OFFSET;
        b.y -= LABEL_OFFSET;
        int ax, ay, bx, by;
        ProjectToDevice(a, &ax, &ay);
        ProjectToDevice(b, &bx, &by);
        AddText(bx < ax ? b : a, FormatChartNumber(i * value_step + lowest), BLACK, font,
                TEXT_TO_ANCHOR);
    }
}

void C3DContext::AddRowScale(const Point3 box[3], const ChartColors &colors, const QFont &font,
                             int step, const ChartCell *labels, int label_count) {
    Room room;
    if (step <= 0 || !room_of(box, &room)) return;
    // Faces 1, 3, 5 and 6 with the edge each crosses at a depth.
    const int faces[4] = {1, 3, 5, 6};
    // Each edge crosses its face at one y: upright on the sides 1 and 3, along x on the top and
    // the floor. Faces 2 and 4 are absent because y is constant across them.
    const int edges[4][2] = {{0, 2}, {6, 7}, {2, 7}, {0, 6}};
    LabelChoice choice;
    for (int k = 0; k < 4; ++k) {
        const int face = faces[k];
        if (!faces_away(*this, room, face)) continue;
        int n = 0;
        for (double y = 0; y <= room.ymax && n < GRID_LINE_LIMIT; y += step, ++n) {
            Point3 a = room.c[edges[k][0]], b = room.c[edges[k][1]];
            a.y = b.y = y;
            AddGridLine(a, b, BLACK, 1, 0);
        }
        // Here the face reaching lowest on the screen wins, device y growing downwards.
        int key = INT_MIN;
        for (int corner : outline_corners[face - 1]) {
            int x, yy;
            ProjectToDevice(room.c[corner], &x, &yy);
            key = std::max(key, yy);
        }
        choice.offer(k, key, k == 0, [](int a, int b) { return a > b; });
    }
    const int chosen = choice.face;
    if (chosen < 0 || !labels) return;
    for (int i = 0; i < label_count && i < CHART_CELLS; ++i) {
        Symbol *label = labels[i].get();
        if (!IsChartText(label)) continue;
        // Label i sits on line i + 1, the far edge of its row: with step 40, label 0 is at y 40
        // and label 1 at y 80. A skipped label still uses up its position.
        const double y = double(i) * step + step;
        Point3 a = room.c[edges[chosen][0]], b = room.c[edges[chosen][1]];
        a.y = b.y = y;
        a.z -= LABEL_OFFSET;
        b.z -= LABEL_OFFSET;
        int ax, ay, bx, by;
        ProjectToDevice(a, &ax, &ay);
        ProjectToDevice(b, &bx, &by);
        AddText(by > ay ? b : a, ChartValueText(label), BLACK, font, TEXT_COLUMN);
    }
}

void C3DContext::AddColumnLines(const Point3 box[3], const ChartColors &colors, int step) {
    Room room;
    if (step <= 0 || !room_of(box, &room)) return;
    const int faces[4] = {2, 4, 5, 6};
    const int edges[4][2] = {{1, 5}, {6, 7}, {7, 5}, {1, 6}};
    // The list order decides which face stays plain: with faces 2 and 6 turned away, 2 is skipped
    // and the lines cross the floor only.
    bool first = true;
    for (int k = 0; k < 4; ++k) {
        if (!faces_away(*this, room, faces[k])) continue;
        // The first face that faces away carries no lines.
        if (first) {
            first = false;
            continue;
        }
        int n = 0;
        for (double x = 0; x <= room.xmax && n < GRID_LINE_LIMIT; x += step, ++n) {
            Point3 a = room.c[edges[k][0]], b = room.c[edges[k][1]];
            a.x = b.x = x;
            AddGridLine(a, b, BLACK, 1, 0);
        }
    }
}

// On entry cx and cy must be the centre the context projects with, since moving the centre moves
// every projected point equally. The box's left end goes to the old cx and its lowest point to the
// old cy, unless the top would then rise above plotY. With cy 300, plotY 50 and projected y from
// 60 to 340, cy becomes 260, the top would be at 20, and cy ends at 290.
void CChartField::FitBox3D(double x, double y, double z, int *cx, int *cy) {
    if (!context3D) return;
    const Point3 corners[8] = {{0, 0, 0}, {x, 0, 0}, {0, y, 0}, {x, y, 0},
                               {0, 0, z}, {x, 0, z}, {0, y, z}, {x, y, z}};
    int min_x = INT_MAX, min_y = INT_MAX, max_y = INT_MIN;
    for (const Point3 &corner : corners) {
        int px, py;
        context3D->ProjectToDevice(corner, &px, &py);
        min_x = std::min(min_x, px);
        min_y = std::min(min_y, py);
        max_y = std::max(max_y, py);
    }
    const int old_cy = *cy;
    *cx = ChartTrunc(double(*cx) + (double(*cx) - min_x));
    *cy = ChartTrunc(double(*cy) + (double(*cy) - max_y));
    const double top = double(min_y) + (double(old_cy) - max_y);
    if (plotY > top) *cy = ChartTrunc(*cy + (plotY - top));
}

void CChartField::Setup3D() {
    if (categoryCount < 1) categoryCount = 1;
    // With no series X would be 0, and BoxCorners refuses a room without width.
    if (seriesCount < 1) seriesCount = 1;
    const int a = tickSize / 4;
    const int bar_width = categorySlot * 3 / 4;
    const double X = double(categorySlot) * seriesCount, Y = plotWidth, Z = plotHeight;
    ChartTable v;
    FillValueTable(v);
    context3D = std::make_unique<C3DContext>(plotX, plotY + plotHeight);
    context3D->SetView(angleH, angleV, distanceD, distanceS);
    int cx = plotX, cy = plotY + plotHeight;
    FitBox3D(X, Y, Z, &cx, &cy);
    if (!fitted && field && field->box) {
        cx += field->box->x;
        cy += field->box->y;
    }
    // The centre must be final before the first Add call: records store device points when they
    // are added, and a later change does not reach them.
    context3D->SetCenter(cx, cy);

    const QFont font = FieldFont();
    const ColorRef background = BackgroundColor();
    const ChartColors room_colors{background, background, background, 0};
    const Point3 room[3] = {{X, 0, 0}, {0, Y, 0}, {X, 0, Z}};
    context3D->AddWalls(room, room_colors, 1);
    if (showScaleX)
        context3D->AddValueScale(room, room_colors, font, ChartRound(tickStep * pixelsPerUnit),
                                 scaleMin, tickStep);
    if (showScaleY)
        context3D->AddRowScale(room, room_colors, font, tickSize, categoryLabels, categoryCount);
    if (showScaleZ) context3D->AddColumnLines(room, room_colors, categorySlot);

    // Heights count from scaleMin at the floor, so the zero level lies above the floor when
    // scaleMin is negative. A positive scaleMin would put it below, and the boxes then start on
    // the floor.
    const int zb = std::max(0, -ChartRound(scaleMin * pixelsPerUnit));
    for (int r = 0; r < categoryCount && r < CHART_CELLS; ++r) {
        const double y0 = a + double(tickSize) * r, y1 = y0 + 2.0 * a;
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            // Series run from the largest x down: with 3 series and a slot of 40, series 0 covers
            // x 80 to 110 and series 2 covers 0 to 30.
            const double x0 = double(categorySlot) * (seriesCount - s - 1), x1 = x0 + bar_width;
            // A value below zero ends under zb; BoxCorners sorts the two heights, so that box
            // hangs down from the zero level.
            const int z1 = std::max(0, ChartRound((v[r][s] - scaleMin) * pixelsPerUnit));
            const ColorRef color = seriesColors[s];
            context3D->AddBox({x0, y0, double(zb)}, {x1, y1, double(zb)}, {x0, y0, double(z1)},
                              {color, color, color, 0}, 1);
        }
    }
}

// Paints the stored records without rebuilding them, and does nothing until Setup3D has made a
// context.
void CChartField::Draw3D() {
    if (context3D) context3D->Render(drawDC);
}
