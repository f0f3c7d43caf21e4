// Clusters follow the z-order: the topmost object not yet placed heads a cluster, which takes
// in every object below it that overlaps a member, nearest below the head first. That order
// is the chain the dispatcher surveys, so it is kept exactly.
#include "htmlgen/table_layout_grid.h"

#include "htmlgen/element_chain.h"
#include "htmlgen/element_dispatcher.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/html_rects.h"
#include "htmlgen/page_context.h"

#include "app/windows/cpr_win.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace {

struct GridClusterCandidate {
    GpkObject *object;
    HtmlRect rect;
    bool clustered = false;
    bool reached = false; // waiting in a cluster's queue, so it joins that cluster
};

bool grid_takes_part_in_clusters(const GpkObject *o) {
    if (!is_writable_object(o)) return false;
    return !((o->type & ~G_FILLED) == G_FIELD &&
             o->field_type == static_cast<std::int32_t>(FIELD_TYPE_CONTAINER));
}

// The eligible objects from the top of the z-order down, with their rectangles.
std::vector<GridClusterCandidate> grid_gather_candidates(PageContext &context, GpkList &list) {
    std::vector<GridClusterCandidate> found;
    for (GpkObject *o = list.first; o; o = o->z_next) {
        o->sel_prev = o->sel_next = nullptr;
        if (is_writable_object(o) && (o->type & ~G_FILLED) == G_FIELD &&
            o->field_type == static_cast<std::int32_t>(FIELD_TYPE_CONTAINER))
            context.container = o;
        if (!grid_takes_part_in_clusters(o)) continue;
        HtmlRect r{};
        if (GetElementRect(context, o, r, true) && !rect_is_empty(r)) found.push_back({o, r});
    }
    std::reverse(found.begin(), found.end());
    return found;
}

// The candidates by the squares of a coarse grid over their union, so that the objects a
// member may overlap are found among its neighbours rather than the whole page.
struct GridBuckets {
    HtmlRect bounds{};
    int side = 1, columns = 1, rows = 1;
    std::vector<std::vector<std::uint32_t>> squares;

    explicit GridBuckets(const std::vector<GridClusterCandidate> &all) {
        for (const GridClusterCandidate &c : all)
            rect_add_to_union(bounds, c.rect);
        int extent = std::max(bounds.right - bounds.left, bounds.bottom - bounds.top);
        int per_side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(all.size()))));
        side = std::max(16, extent / per_side + 1);
        columns = (bounds.right - bounds.left) / side + 1;
        rows = (bounds.bottom - bounds.top) / side + 1;
        squares.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
        for (std::size_t k = 0; k < all.size(); ++k)
            for_squares(all[k].rect, [&](std::vector<std::uint32_t> &square) {
                square.push_back(static_cast<std::uint32_t>(k));
            });
    }
    template <typename F> void for_squares(const HtmlRect &r, F &&visit) {
        int c0 = std::max(0, (r.left - bounds.left) / side);
        int c1 = std::min(columns - 1, (r.right - 1 - bounds.left) / side);
        int r0 = std::max(0, (r.top - bounds.top) / side);
        int r1 = std::min(rows - 1, (r.bottom - 1 - bounds.top) / side);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                visit(squares[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                              static_cast<std::size_t>(x)]);
    }
};

// Grows the cluster of the head at `head`: the next member is always the nearest candidate
// below the head that overlaps any member, which is what a scan restarted after every
// addition would find.
HtmlRect grid_grow_cluster(std::vector<GridClusterCandidate> &all, GridBuckets &buckets,
                           std::size_t head) {
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> waiting;
    auto reach_from = [&](const HtmlRect &member) {
        buckets.for_squares(member, [&](const std::vector<std::uint32_t> &square) {
            for (std::uint32_t k : square) {
                GridClusterCandidate &c = all[k];
                if (k <= head || c.clustered || c.reached ||
                    rect_is_empty(rect_intersection(member, c.rect)))
                    continue;
                c.reached = true;
                waiting.push(k);
            }
        });
    };
    HtmlRect cluster = all[head].rect;
    GpkObject *last = all[head].object;
    reach_from(cluster);
    while (!waiting.empty()) {
        std::size_t k = waiting.top();
        waiting.pop();
        GridClusterCandidate &c = all[k];
        c.clustered = true;
        last->sel_next = c.object;
        c.object->sel_prev = last;
        c.object->sel_next = nullptr;
        last = c.object;
        rect_add_to_union(cluster, c.rect);
        reach_from(c.rect);
    }
    return cluster;
}

bool grid_adds_far_edges(std::uint32_t kind) {
    return kind == ELEMENT_TEXT || kind == ELEMENT_MEDIA || kind == ELEMENT_FLASH ||
           kind == ELEMENT_FORM_FIELD;
}

// 1 + the edges at or before the start, span 1 + the edges after it up to the last pixel;
// the edges ascend, so both are counts below a bound.
void grid_place_on_axis(const std::vector<std::int32_t> &edges, std::int32_t start,
                        std::int32_t end, std::uint16_t &cell, std::uint16_t &span) {
    auto before = std::upper_bound(edges.begin(), edges.end(), start);
    auto inside = std::upper_bound(before, edges.end(), std::max(start, end - 1));
    cell = static_cast<std::uint16_t>(1 + (before - edges.begin()));
    span = static_cast<std::uint16_t>(1 + (inside - before));
}

} // namespace

int GatherElementClusters(PageContext &context, ClusterWriter write_cluster) {
    GpkList *list = context.window ? context.window->gpkList : nullptr;
    if (!list) return 0;
    std::vector<GridClusterCandidate> all = grid_gather_candidates(context, *list);
    GridBuckets buckets(all);
    int result = 0;
    for (std::size_t head = 0; head < all.size() && result == 0; ++head) {
        if (all[head].clustered) continue;
        GridClusterCandidate &h = all[head];
        h.clustered = true;
        set_chain_mark(h.object, CHAIN_HEAD_MARK);
        h.object->sel_next = nullptr;
        list->selection = h.object;
        HtmlRect cluster = grid_grow_cluster(all, buckets, head);
        result = write_cluster(context, list->selection, cluster);
    }
    list->selection = nullptr;
    return result;
}

int BuildElementClusters(PageContext &context) {
    return GatherElementClusters(context, WriteElementClassic);
}

// Every value at least 1, once, ascending: what inserting them one by one would give.
void grid_sort_edges(std::vector<std::int32_t> &edges) {
    edges.erase(std::remove_if(edges.begin(), edges.end(), [](std::int32_t v) { return v < 1; }),
                edges.end());
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

int CollectGridEdges(PageContext &context, int exterior_x, int exterior_y) {
    std::vector<std::int32_t> &columns = context.column_edges, &rows = context.row_edges;
    columns.clear();
    rows.clear();
    std::int32_t widest = 0, tallest = 0;
    for (const auto &e : context.elements) {
        e->left -= exterior_x;
        e->right -= exterior_x;
        e->top -= exterior_y;
        e->bottom -= exterior_y;
        columns.push_back(e->left);
        rows.push_back(e->top);
        if (grid_adds_far_edges(e->kind)) {
            columns.push_back(e->right);
            rows.push_back(e->bottom);
        }
        widest = std::max(widest, e->right);
        tallest = std::max(tallest, e->bottom);
    }
    grid_sort_edges(columns);
    grid_sort_edges(rows);
    InsertGridEdge(columns, widest);
    InsertGridEdge(rows, tallest);
    return 0;
}

int AssignGridCells(PageContext &context) {
    for (const auto &e : context.elements) {
        grid_place_on_axis(context.column_edges, e->left, e->right, e->column, e->column_span);
        grid_place_on_axis(context.row_edges, e->top, e->bottom, e->row, e->row_span);
    }
    return 0;
}

void InsertGridEdge(std::vector<std::int32_t> &edges, std::int32_t value) {
    if (value < 1) return;
    auto at = std::lower_bound(edges.begin(), edges.end(), value);
    if (at != edges.end() && *at == value) return;
    edges.insert(at, value);
}

std::uint16_t GridSpanLength(const std::vector<std::int32_t> &edges, std::size_t position,
                             int count) {
    if (position >= edges.size()) return 0;
    std::int32_t start = position == 0 ? 0 : edges[position - 1];
    std::size_t last =
        std::min(edges.size() - 1, position + static_cast<std::size_t>(std::max(count, 1)) - 1);
    return static_cast<std::uint16_t>(edges[last] - start);
}
