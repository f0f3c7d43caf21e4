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
    return !((o->type & ~GPK_TYPE_FILLED) == GPK_TYPE_FIELD &&
             o->field_type == static_cast<std::int32_t>(FIELD_TYPE_CONTAINER));
}

// The eligible objects from the top of the z-order down, with their rectangles.
std::vector<GridClusterCandidate> grid_gather_candidates(PageContext &context, GpkList &list) {
    std::vector<GridClusterCandidate> found;
    for (GpkObject *o = list.first; o; o = o->z_next) {
        o->sel_prev = o->sel_next = nullptr;
        if (is_writable_object(o) && (o->type & ~GPK_TYPE_FILLED) == GPK_TYPE_FIELD &&
            o->field_type == static_cast<std::int32_t>(FIELD_TYPE_CONTAINER))
            context.container = o;
        if (!grid_takes_part_in_clusters(o)) continue;
        HtmlRect r{};
        if (GetElementRect(context, o, r, true) && !rect_is_empty(r)) found.push_back({o, r});
    }
    std::reverse(found.begin(), found.end());
    return found;
}

// Grows the cluster of the head at `head`: the next member is always the nearest candidate
// below the head that overlaps any member, which is what a scan restarted after every
// addition would find.
HtmlRect grid_grow_cluster(std::vector<GridClusterCandidate> &all, std::size_t head) {
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> waiting;
    auto reach_from = [&](const HtmlRect &member) {
        for (std::size_t k = head + 1; k < all.size(); ++k)
            if (!all[k].clustered && !all[k].reached &&
                !rect_is_empty(rect_intersection(member, all[k].rect))) {
                all[k].reached = true;
                waiting.push(k);
            }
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

// 1 + the edges at or before the start, span 1 + the edges strictly inside.
void grid_place_on_axis(const std::vector<std::int32_t> &edges, std::int32_t start,
                        std::int32_t end, std::uint16_t &cell, std::uint16_t &span) {
    cell = span = 1;
    for (std::int32_t edge : edges) {
        if (start >= edge)
            ++cell;
        else if (edge <= end - 1)
            ++span;
        else
            break;
    }
}

} // namespace

int GatherElementClusters(PageContext &context, ClusterWriter write_cluster) {
    GpkList *list = context.window ? context.window->gpkList : nullptr;
    if (!list) return 0;
    std::vector<GridClusterCandidate> all = grid_gather_candidates(context, *list);
    int result = 0;
    for (std::size_t head = 0; head < all.size() && result == 0; ++head) {
        if (all[head].clustered) continue;
        GridClusterCandidate &h = all[head];
        h.clustered = true;
        set_chain_mark(h.object, CHAIN_HEAD_MARK);
        h.object->sel_next = nullptr;
        list->selection = h.object;
        HtmlRect cluster = grid_grow_cluster(all, head);
        result = write_cluster(context, list->selection, cluster);
    }
    list->selection = nullptr;
    return result;
}

int BuildElementClusters(PageContext &context) {
    return GatherElementClusters(context, WriteElementClassic);
}

int CollectGridEdges(PageContext &context, int exterior_x, int exterior_y) {
    context.column_edges.clear();
    context.row_edges.clear();
    std::int32_t widest = 0, tallest = 0;
    for (const auto &e : context.elements) {
        e->left -= exterior_x;
        e->right -= exterior_x;
        e->top -= exterior_y;
        e->bottom -= exterior_y;
        InsertGridEdge(context.column_edges, e->left);
        InsertGridEdge(context.row_edges, e->top);
        if (grid_adds_far_edges(e->kind)) {
            InsertGridEdge(context.column_edges, e->right);
            InsertGridEdge(context.row_edges, e->bottom);
        }
        widest = std::max(widest, e->right);
        tallest = std::max(tallest, e->bottom);
    }
    InsertGridEdge(context.column_edges, widest);
    InsertGridEdge(context.row_edges, tallest);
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
