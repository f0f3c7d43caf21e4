// TableLayoutGrid: a table-layout page places its elements in the cells of one borderless
// table. The page's objects are gathered into clusters of overlapping objects, each cluster
// is written by the element dispatcher, and the records' edges become the grid's columns and
// rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PageContext;
struct GpkObject;
struct HtmlRect;

// Writes one cluster, whose chain starts at the window's selection head; 0 to go on.
using ClusterWriter = int (*)(PageContext &context, GpkObject *head, const HtmlRect &cluster);

// The clustering pass with the given writer of each cluster; the first nonzero result ends it.
int GatherElementClusters(PageContext &context, ClusterWriter write_cluster);
// Clusters and dispatches the current window's page; 0 or the dispatcher's first nonzero
// result. Every object's selection links are cleared first; the selection head ends empty.
int BuildElementClusters(PageContext &context);
// Moves every record by minus the exterior offset and fills the context's edge lists.
int CollectGridEdges(PageContext &context, int exterior_x, int exterior_y);
// Sets every record's column, row and spans from the edge lists.
int AssignGridCells(PageContext &context);
// Values below 1 and values already present are left out; the list stays ascending.
void InsertGridEdge(std::vector<std::int32_t> &edges, std::int32_t value);
// The width of `count` grid columns (or rows) starting at the one that the edge at `position`
// closes; 0 without such an edge.
std::uint16_t GridSpanLength(const std::vector<std::int32_t> &edges, std::size_t position,
                             int count);
