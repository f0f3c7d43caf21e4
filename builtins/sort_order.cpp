// The window command "reorder": the selected objects ranked by position (columns: x then y;
// rows: y then x; equal keys keep their selection order) or by the reverse of the selection
// order, then put at the bottom of the z-order, rank 1 lowest.
#include "builtins/selection_builtins.h"

#include "app/windows/cpr_win.h"
#include "builtins/canvas_restack.h"
#include "canvas/editing/selection.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int REORDER_PREFIX_LENGTH = 8; // "reorder "

enum class SortKey { columns, rows, selection };

// The object entries of the selection list, in list order; groups have no place of their own.
std::vector<GpkObject *> selected_object_entries(const GpkList *list) {
    std::vector<GpkObject *> entries;
    for (void *s = list->selection; s; s = NextSelectionEntry(s))
        if (*static_cast<const std::uint16_t *>(s) == RECORD_OBJECT)
            entries.push_back(static_cast<GpkObject *>(s));
    return entries;
}

struct RankKey {
    std::int32_t first, second;
    GpkObject *object;
};

// Rank 1 first. The keys are sorted beside their objects, so that the sort reads no object.
void rank_entries(std::vector<GpkObject *> &entries, SortKey key) {
    if (key == SortKey::selection) {
        std::reverse(entries.begin(), entries.end());
        return;
    }
    const bool rows = key == SortKey::rows;
    std::vector<RankKey> keys;
    keys.reserve(entries.size());
    for (GpkObject *o : entries)
        keys.push_back(rows ? RankKey{o->dev_y, o->dev_x, o} : RankKey{o->dev_x, o->dev_y, o});
    std::stable_sort(keys.begin(), keys.end(), [](const RankKey &a, const RankKey &b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        entries[i] = keys[i].object;
}

// Rank n down to 1, each live object to the bottom: the z-order then starts 1, 2, ..., n.
void move_ranked_to_bottom(CPR_WIN *w, const std::vector<GpkObject *> &ranked) {
    GpkList *list = w->gpkList;
    std::vector<GpkObject *> moved;
    for (auto o = ranked.rbegin(); o != ranked.rend(); ++o) {
        if ((*o)->state != OBJECT_LIVE || list->first == *o) continue;
        LinkObjectAbove(list, *o, nullptr);
        moved.push_back(*o);
    }
    FinishRestacking(w, moved);
}

} // namespace

int ParseSortOrder(CPR_WIN *window, const char *text) {
    if (!window || !window->gpkList || !text || std::strlen(text) <= REORDER_PREFIX_LENGTH)
        return 0;
    const char *order = text + REORDER_PREFIX_LENGTH;
    SortKey key;
    if (std::strcmp(order, "by columns") == 0)
        key = SortKey::columns;
    else if (std::strcmp(order, "by rows") == 0)
        key = SortKey::rows;
    else if (std::strcmp(order, "by selection") == 0)
        key = SortKey::selection;
    else
        return 0;
    std::vector<GpkObject *> entries = selected_object_entries(window->gpkList);
    rank_entries(entries, key);
    move_ranked_to_bottom(window, entries);
    return 1;
}
