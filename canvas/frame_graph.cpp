/*
 * Lays out a frame and the frames in its slots as a graph of labels and lines on the window's
 * canvas. DrawFrameGraph must be entered at depth 0, where it resets the shared GraphState, clears
 * the canvas and records the depth at which frames are found; it then calls itself for the
 * children. A child is measured first, so that its subtree gets enough rows, and then drawn.
 * Labels are collected on the way and become text objects at the end, while links to frames
 * without a known place wait. The state is shared, so two graphs cannot be drawn at once.
 */
#include "canvas/frame_graph.h"

#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/object_creators.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// DRAWN lasts for the whole drawing; MEASURED is set while a subtree is measured ahead and is
// cleared before that subtree is drawn.
enum : int { MARK_NONE = 0, MARK_DRAWN = 1, MARK_MEASURED = 9 };
enum : int { GRAPH_TREE = 1, GRAPH_NETWORK = 2, GRAPH_FORMATTED = 3 };

// `depth` is the smallest one at which the frame has been met. The root has -1, so a slot leading
// back to it never counts as the place to draw it.
struct FrameVisit {
    Symbol *frame;
    int depth;
    int mark;
};

// Serves two lists: for a label x, y is the label's place, for a link it is where the waiting line
// starts.
struct GraphRequest {
    SlotPacket *packet; // null for the root
    Symbol *frame;
    int x, y;
};

struct GraphState {
    std::vector<FrameVisit> visits;
    std::vector<GraphRequest> labels;
    std::vector<GraphRequest> links;
};
GraphState &graph() {
    static GraphState state;
    return state;
}

struct Measured {
    int below = 0, above = 0;
    bool content = false;
};

// A single leaf child is counted as one row on both sides although it sits on its parent's own
// row, so 1 becomes 0.
int fold_one(int value) {
    return value == 1 ? 0 : value;
}

const char *slot_pattern(const CPR_WIN *w) {
    const char *pattern = w->clutterMask ? value_text(w->clutterMask) : nullptr;
    return pattern && *pattern ? pattern : "*";
}

bool is_link_slot(const SlotPacket *p) {
    if (!p || !p->name) return false;
    return std::strcmp(p->name, "parent") == 0 || std::strcmp(p->name, "styleclass") == 0 ||
           std::strcmp(p->name, "superclass") == 0;
}

bool has_slot_tree(Symbol *frame) {
    return frame && frame != nil_symbol() && count_slots(frame, "*") > 0;
}

// The considered slot values of a frame, in slot order; none when it cannot be loaded.
std::vector<SlotPacket *> considered_slots(const CPR_WIN *w, Symbol *frame) {
    if (!frame || frame == nil_symbol()) return {};
    return matching_slot_packets(frame, slot_pattern(w));
}

std::string frame_label(Symbol *frame) {
    if (const char *name = get_symbol_name(frame); name && *name) return name;
    Symbol *text = value_to_char_value(frame);
    std::string label = text && value_text(text) ? value_text(text) : "";
    if (text) free_value(text);
    return label;
}

// The pointer holds only until the next push_back to visits, which may move the entries.
FrameVisit *find_visit(Symbol *frame) {
    for (FrameVisit &v : graph().visits)
        if (v.frame == frame) return &v;
    return nullptr;
}

void reset_visits(const CPR_WIN *w, Symbol *frame, int depth) {
    GraphState &g = graph();
    if (depth == 0) {
        g.visits.clear();
        g.visits.push_back({frame, -1, MARK_NONE});
    }
    for (SlotPacket *p : considered_slots(w, frame)) {
        Symbol *v = p->value;
        if (!v || v == nil_symbol()) continue;
        if (FrameVisit *seen = find_visit(v)) {
            if (depth < seen->depth) seen->depth = depth;
            continue;
        }
        if (int(g.visits.size()) >= FRAME_VISIT_LIMIT) continue;
        // Listed before descending, so frames that refer to each other end the recursion.
        g.visits.push_back({v, depth, MARK_NONE});
        reset_visits(w, v, depth + 1);
    }
}

void mark_drawn(Symbol *frame) {
    if (FrameVisit *v = find_visit(frame)) v->mark = MARK_DRAWN;
}

// 0 draw it here, 1 drawn already, 2 to be drawn higher up.
int check_visit(Symbol *frame, int depth, int mark) {
    // A frame missing from the list, as when FRAME_VISIT_LIMIT was reached, is drawn wherever it
    // is met. For a recorded depth of 1, a meeting at depth 3 gives 2 until the frame is marked
    // and 1 afterwards. Passing MARK_NONE asks without marking.
    FrameVisit *v = find_visit(frame);
    if (!v) return 0;
    if (v->depth < depth) return v->mark ? 1 : 2;
    v->depth = depth;
    if (v->mark) return 1;
    if (mark) v->mark = mark;
    return 0;
}

void clear_marks(int which) {
    for (FrameVisit &v : graph().visits)
        if (which == MARK_NONE || v.mark == which) v.mark = MARK_NONE;
}

// The parity of this count decides whether the first child goes on the frame's own row (odd) or
// above it (even).
int placed_count(const CPR_WIN *w, const std::vector<SlotPacket *> &slots, int depth) {
    if (w->mode == GRAPH_TREE) return int(slots.size());
    int count = 0;
    for (SlotPacket *p : slots)
        if (check_visit(p->value, depth, MARK_NONE) == 0) ++count;
    return count;
}

// Runs the layout of DrawFrameGraph without drawing, so the row arithmetic of the two must change
// together. Children go by turns above and below. With three leaves and clutterLevel 0, the first
// makes both sides 1, the second makes below 3 and the third makes above 3; two leaves give 2 and
// 2.
Measured measure(CPR_WIN *w, Symbol *frame, int depth, int limit, int mark) {
    std::vector<SlotPacket *> slots = considered_slots(w, frame);
    if (depth == limit || slots.empty()) return {};
    int count = placed_count(w, slots, depth);
    if (count == 0) return {};
    bool odd = count % 2 == 1, started = false, upper = true;
    int below = 0, above = 0;
    for (SlotPacket *s : slots) {
        Symbol *v = s->value;
        if (check_visit(v, depth, mark) == 0) {
            Measured sub = is_link_slot(s) ? Measured{} : measure(w, v, depth + 1, limit, mark);
            if (!sub.content && w->clutterLevel) continue;
            if (!started) {
                below = odd ? sub.below + 1 : 0;
                above = odd ? 0 : sub.below + 1;
            }
            if (upper)
                above += (started ? sub.below + 1 : 0) + sub.above + 1;
            else
                below += sub.above + 1 + sub.below + 1;
        } else if (w->mode == GRAPH_TREE && (has_slot_tree(v) || w->clutterLevel == 0)) {
            if (!started) {
                below = odd ? 1 : 0;
                above = odd ? 1 : 2;
            } else if (upper) {
                above += 2;
            } else {
                below += 2;
            }
        } else {
            continue;
        }
        started = true;
        upper = !upper;
    }
    return {fold_one(below), fold_one(above), true};
}

void add_label(SlotPacket *p, Symbol *frame, int x, int y) {
    graph().labels.push_back({p, frame, x, y});
}

const GraphRequest *find_label(Symbol *frame) {
    for (const GraphRequest &r : graph().labels)
        if (r.frame == frame) return &r;
    return nullptr;
}

// A line is drawn in the style's fill colour, which on a fresh page is the page's own
// background; the graph's links take the labels' text colour so they can be seen.
void graph_line(CPR_WIN *w, int x1, int y1, int x2, int y2, SlotPacket *packet) {
    DrawingStyle *style = w->currentStyle;
    const ColorRef fill = style ? style->bgc : 0;
    if (style) style->bgc = style->fgc;
    NewLineObject(w, x1, y1, x2, y2, packet);
    if (style) style->bgc = fill;
}

// Draws the waiting lines that lead to this frame, now that its place is known. A level line is
// moved down by 2.
void resolve_links(CPR_WIN *w, int x, int y, Symbol *frame) {
    std::vector<GraphRequest> &links = graph().links;
    for (auto it = links.begin(); it != links.end();) {
        if (it->frame != frame) {
            ++it;
            continue;
        }
        int lift = it->y == y ? 2 : 0;
        graph_line(w, it->x, it->y + lift, x, y + lift, it->packet);
        it = links.erase(it);
    }
}

struct GraphMetrics {
    int row_step, char_width;
};

// graphStepX serves as the vertical distance between rows. Both values fall back to 8 when unset,
// so no row or label width is zero.
GraphMetrics metrics_of(const CPR_WIN *w) {
    int cw = w->layoutBox && w->layoutBox->charWidth > 0 ? w->layoutBox->charWidth : 8;
    int step = w->graphStepX > 0 ? w->graphStepX : 8;
    return {step, cw};
}

void draw_pending_labels(CPR_WIN *w, int row_step) {
    for (const GraphRequest &r : graph().labels)
        NewTextObject(w, 0, frame_label(r.frame).c_str(), r.x, r.y - row_step, 0, 0, r.packet);
    graph().labels.clear();
    graph().links.clear();
    clear_marks(MARK_NONE);
}

} // namespace

GraphExtent DrawFrameGraph(CPR_WIN *w, SlotPacket *packet, Symbol *frame, int x, int y, int depth) {
    const GraphMetrics m = metrics_of(w);
    const int limit = w->treeLevel;
    const bool formatted = w->mode == GRAPH_FORMATTED;
    if (depth == 0) {
        graph().labels.clear();
        graph().links.clear();
        reset_visits(w, frame, 0);
        mark_drawn(frame);
        ClearCanvas(w);
        x = std::max(x, 0);
        y = std::max(y, 0);
        if (x == 0 && y == 0) {
            // Without a given position the root goes below the rows needed above it, plus 2: two
            // leaves need 2, so a step of 8 makes y 32.
            y = (measure(w, frame, 0, limit, MARK_DRAWN).above + 2) * m.row_step;
            // Measuring has marked the frames as drawn, so the visits are rebuilt; otherwise
            // check_visit would report the children as done already.
            reset_visits(w, frame, 0);
            mark_drawn(frame);
        }
        if (!formatted) add_label(packet, frame, x, y);
    }
    const int origin_x = x, origin_y = y;
    std::vector<SlotPacket *> slots;
    if (!is_link_slot(packet)) slots = considered_slots(w, frame);
    // A label of 6 bytes at x 0 with a character width of 8 starts its lines at 52 and puts its
    // children at 108.
    const int branch_x = x + int(frame_label(frame).size()) * m.char_width + m.char_width / 2;
    const int branch = 7 * m.char_width;
    const int count = placed_count(w, slots, depth);
    const bool odd = count % 2 == 1;
    int below = 0, above = 0;
    bool started = false, upper = true;
    auto draw_line = [&](int to_y, SlotPacket *s) {
        if (!formatted) graph_line(w, branch_x, y, branch_x + branch - 2, to_y, s);
    };
    for (SlotPacket *s : slots) {
        Symbol *v = s->value;
        int c = check_visit(v, depth, MARK_DRAWN);
        if (c == 0) {
            Measured sub =
                is_link_slot(s) ? Measured{} : measure(w, v, depth + 1, limit, MARK_MEASURED);
            // Without this the recursion below would take the frames just measured for drawn ones.
            clear_marks(MARK_MEASURED);
            if (!sub.content && w->clutterLevel) continue;
            if (!started) {
                below = odd ? sub.below + 1 : 0;
                above = odd ? 0 : sub.below + 1;
            }
            // A child's rows on the side facing the parent are added before it is placed, those on
            // its far side after. Three leaves land on the parent's row, 2 rows down and 2 rows
            // up.
            if (upper) {
                if (started) above += sub.below + 1;
                int child_y = y - above * m.row_step;
                draw_line(child_y, s);
                GraphExtent e = DrawFrameGraph(w, s, v, branch_x + branch, child_y, depth + 1);
                above += e.above + 1;
            } else {
                below += sub.above + 1;
                int child_y = y + below * m.row_step;
                draw_line(child_y, s);
                GraphExtent e = DrawFrameGraph(w, s, v, branch_x + branch, child_y, depth + 1);
                below += e.below + 1;
            }
        } else if (w->mode == GRAPH_NETWORK) {
            // A frame's label is listed after its children are done, so a link back to an ancestor
            // still in progress finds none and waits for resolve_links. Such links take no row,
            // hence the `continue` before the side changes.
            const GraphRequest *label = c == 1 ? find_label(v) : nullptr;
            if (label && !formatted)
                graph_line(w, branch_x, y, label->x - 2, label->y, s);
            else
                graph().links.push_back({s, v, branch_x, y});
            continue;
        } else if (w->mode == GRAPH_TREE && (has_slot_tree(v) || w->clutterLevel == 0)) {
            // In tree mode a frame met again is written as a plain label without its slots, which
            // keeps frames that refer to each other from being expanded without end.
            if (!started) {
                below = odd ? 1 : 0;
                above = odd ? 0 : 1;
            }
            int child_y;
            if (upper) {
                if (started) above += 1;
                child_y = y - above * m.row_step;
                above += 1;
            } else {
                child_y = y + (below + 1) * m.row_step;
                below += 2;
            }
            draw_line(child_y, s);
            add_label(s, v, branch_x + branch, child_y);
            resolve_links(w, branch_x + branch, child_y, v);
        } else {
            continue;
        }
        started = true;
        upper = !upper;
    }
    if (depth > 0 && !formatted) {
        add_label(packet, frame, x, y);
        resolve_links(w, x, y, frame);
    }
    if (depth == 0) {
        draw_pending_labels(w, m.row_step);
        NewMoveObject(w, origin_x, origin_y, nullptr);
        QWidget *view = w->mode == MODE_INPUT && w->inputView ? w->inputView : w->activeView;
        if (view) view->update();
    }
    return {fold_one(below), fold_one(above)};
}
