/*
 * Places fields one after another on a character grid and sets captions beside their controls.
 * FlowField settles the height, then the width, then any automatic coordinate, and turns the
 * resulting pixels back into the column and row that the caller passes to the next call. A
 * coordinate of -1 or a size below 2 means automatic, and several chosen values are written back
 * into the box.
 */
#include "fields/field_layout.h"

#include "records/field_type_codes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int FLOW_MARGIN = 4;

// Division truncates toward zero, so in a dialog 27 becomes 13 and -3 becomes -1.
struct Halver {
    bool dialog;
    std::int32_t operator()(std::int64_t v) const {
        return static_cast<std::int32_t>(dialog ? v / 2 : v);
    }
};

int label_length(const FieldFlowItem &item) {
    return item.label ? static_cast<int>(std::strlen(item.label)) : 0;
}

// Step 2 of the flow: the output width, with the box's automatic sizes chosen by type.
std::int32_t choose_width(const FieldFlowWindow &w, const FieldFlowItem &item, FieldFlowBox &box,
                          bool height_was_automatic, int column) {
    const Halver half{w.dialog};
    if (box.width >= 2) return box.width;
    switch (item.type) {
    case FIELD_TEXT:
    case FIELD_SEPARATOR: {
        // The field takes the rest of the line: window width 400, cell width 8 and column 10 give
        // 400 - 4 - 80 = 316.
        std::int64_t rest =
            std::int64_t(w.width) - FLOW_MARGIN - std::int64_t(column) * w.cellWidth;
        box.width = half(rest);
        return box.width;
    }
    case FIELD_LIST: {
        int lines = 1;
        // At least ten characters are reserved, so two lines of 2 and 3 characters still give a
        // width of eleven cells.
        int longest = std::max(CountTextLines(item.label, &lines), 10);
        if (height_was_automatic) box.height = half(std::int64_t(lines) * w.cellHeight + 4);
        return half(std::int64_t(longest + 1) * w.cellWidth);
    }
    case FIELD_SLIDER:
    case FIELD_TRACKBAR:
        if (item.orientation == 1) {
            if (height_was_automatic) box.height = half(std::int64_t(10) * w.cellWidth);
            return half(w.cellHeight);
        }
        return half(std::int64_t(10) * w.cellWidth);
    case FIELD_IMAGE:
    case FIELD_BITMAP:
        return w.cellWidth;
    default: {
        int length = label_length(item);
        std::int64_t characters = length > 0 ? length + 2 : w.cellWidth;
        // A button labelled OK counts 2 + 2 = 4 characters, is raised to 10 and at cell width 8
        // becomes 80 pixels, or 40 in a dialog.
        if (item.type == FIELD_BUTTON) characters = std::max<std::int64_t>(characters, 10);
        std::int64_t width = characters * w.cellWidth;
        if (item.type == FIELD_CHECK_BOX) width += 2 * std::int64_t(box.cellWidth);
        box.width = half(width);
        return box.width;
    }
    }
}

// Step 3: automatic places in the running flow.
void place_automatically(const FieldFlowWindow &w, FieldFlowBox &box, std::int32_t width,
                         int &column, int &row) {
    const Halver half{w.dialog};
    const std::int32_t d = LineDistance(w.cellHeight);
    if (box.x == -1 && box.y == -1) {
        if (w.attachSide == 0 || w.attachSide == 3) {
            if (row < 0) row = 0;
            // Without the column test a field wider than the window would leave an empty row above
            // it.
            if (column > 0 && std::int64_t(column) * w.cellWidth + width > w.width) {
                ++row;
                column = 0;
            }
        } else {
            ++row;
            column = 0;
        }
    }
    const std::int64_t gap = std::int64_t(column) * w.cellWidth - width;
    const std::int64_t top = std::int64_t(row) * d;
    if (box.y == -1) {
        // With column 20, cell width 8 and width 80 the gap is 80, so an explicit x of 40 moves
        // the field to the next row.
        if (box.x >= 0 && box.x < gap) ++row;
        box.y = half(std::int64_t(std::max(row, 0)) * d);
    } else if (top < box.y) {
        // An explicit y below the current row starts a fresh line, so the running column no longer
        // counts.
        box.x = 0;
    }
    if (box.x == -1) {
        std::int64_t x = std::max(column, 0);
        if (box.scale != 0) x *= w.cellWidth;
        box.x = half(x);
    }
}
} // namespace

// A cell height of 16 gives 16 + 2 + 8 = 26.
std::int32_t LineDistance(std::int32_t cell_height) {
    return cell_height + 2 + cell_height / 2;
}

FieldFlowPlace FlowField(const FieldFlowWindow &w, const FieldFlowItem &item, FieldFlowBox &box,
                         int &column, int &row) {
    const Halver half{w.dialog};
    // Remembered before the height is filled in, because choose_width may replace only an
    // automatic height.
    const bool height_was_automatic = box.height < 2;
    if (height_was_automatic) box.height = half(LineDistance(w.cellHeight));
    FieldFlowPlace place{};
    place.width = choose_width(w, item, box, height_was_automatic, column);
    if (box.x == -1 || box.y == -1) place_automatically(w, box, place.width, column, row);
    const int margin = w.dialog ? 0 : FLOW_MARGIN;
    place.x = box.x + margin;
    place.y = box.y + margin;
    const std::int32_t d = LineDistance(w.cellHeight);
    row = d > 0 ? place.y / d : 0;
    // Rounds down to whole cells: x 4 plus width 80 at cell width 8 gives column 10.
    column =
        w.cellWidth > 0 ? static_cast<int>((std::int64_t(place.x) + place.width) / w.cellWidth) : 0;
    int length = label_length(item);
    if ((item.type == FIELD_TEXT || item.type == FIELD_NUMERIC) && length > 0) column += length + 1;
    return place;
}

// Null text counts as one empty line, and a trailing line feed adds another line.
int CountTextLines(const char *text, int *lines) {
    int count = 1, longest = 0, current = 0;
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '\n') {
            ++count;
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    if (lines) *lines = count;
    return longest;
}

CaptionPlace PlaceCaption(int x, int y, int height, int cx, int cy, int average, bool menu,
                          bool dialog) {
    CaptionPlace c{x, y, x + cx + average, y + height, 0};
    if (menu) {
        c.top += 4;
    } else if (cy < height) {
        // At height 20 a text 10 high moves down 4, and one 16 high moves (20 - 16) / 2 = 2.
        int down = cy + 8 < height ? 4 : (height - cy) / 2;
        c.top += down;
        c.bottom += down;
    }
    // Whichever side moves, one average character stays free between the caption's right edge and
    // the control.
    const int shift = cx + 2 * average;
    if (dialog) {
        c.left -= shift;
        c.right -= shift;
    } else {
        c.controlShift = shift;
    }
    return c;
}
