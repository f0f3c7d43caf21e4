// The base of the left pane's tree views: a tree that scrolls while something is dragged over
// it and the cursor rests near its upper or lower edge, a line per drag-over in the half of a
// zone nearer the edge, a line per three in the other half. The toolkit's own drag autoscroll
// is off. The rules are pure functions over integers.
#pragma once

#include <QPoint>
#include <QTreeWidget>

struct DragZoneRect {
    int top = 0, bottom = 0, left = 0, right = 0;
};

enum class DragZone { Outside, LowerFast, LowerSlow, UpperFast, UpperSlow };

// Where a point lies; a point on a border line is outside.
DragZone FindDragZone(const DragZoneRect &rect, int zoneHeight, int x, int y);

enum class DragScrollAction { None, LineUp, LineDown, RepaintAll, UpdateNow };

// One drag-over: what to do, the slow tick (0, 1, 2) and the shared flag carried on.
DragScrollAction NextDragScrollStep(const DragZoneRect &rect, int zoneHeight, int x, int y,
                                    bool atTop, bool atBottom, int &tick, bool &scrolled);

class CTreeScrollView : public QTreeWidget {
public:
    explicit CTreeScrollView(QWidget *parent = nullptr);

    // The view's rectangle in screen pixels, taken when a drag enters.
    virtual void BeginDragScroll();
    // One step for the cursor's position; whether the view scrolled.
    virtual bool DragScroll();
    bool DragScroll(QPoint globalPosition);
    virtual void EndDragScroll();

    int ZoneHeight() const { return zoneHeight_; }
    // Set while a drag rests in a zone that can still scroll; shared by every tree view.
    static bool DragScrolled();

private:
    int scrollTick_ = 0;
    DragZoneRect zone_;
    int zoneHeight_;
};
