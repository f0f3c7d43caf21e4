// The drag of the thumbnail view's selection, started from the thumbnail view or its details
// view: the selected items become drag elements, the catalog text goes into the drag storage
// the page canvas reads, and the drop source follows the canvas's cursor.
#pragma once

#include "browser/transfer/drag_containers.h"
#include "browser/transfer/drag_items.h"

#include <QPixmap>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DragControllerOLE;
class QDrag;
class QWidget;
class ThumbnailViewAccess;

// The elements of a drag, deleted with it.
struct DraggedItems {
    std::vector<std::unique_ptr<EnhancedWindowItem>> owned;
    DragItems items;
    void Add(EnhancedWindowItem *item) {
        owned.emplace_back(item);
        items.push_back(item);
    }
};

// The effects a view's drag allows: move, copy, link and the canvas's cursor bit.
std::uint32_t SelectionDragEffects();

// Whether a selected item is free of the cut mark.
bool CanDragViewSelection(ThumbnailViewAccess &view);

// The selected items as drag elements in selection order, each made the view's drag item in
// turn. Throws mero::MeroException: "no item" for a folder the tree does not hold, "cannot
// drag this item" for one that cannot be moved or the trash, "no items selected" for none.
void CollectDraggedItems(ThumbnailViewAccess &view, DraggedItems &dragged);

// Runs the toolkit's drag for the controller (a test stands in for the user here).
using DragRunner = std::function<std::uint32_t(DragControllerOLE &, QDrag &, std::uint32_t)>;

// Drags the elements with the catalog text in the drag storage and the picture (none when
// null) under the cursor; the effect of the drop.
std::uint32_t RunSelectionDrag(QWidget *window, DraggedItems &dragged, const std::string &catalog,
                               const QPixmap &picture, const DragRunner &run);
