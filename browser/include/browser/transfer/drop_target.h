// The drop side's mix-ins. DropTarget turns a drag event into a call on a drop-data container
// towards the place's target info; the views carry BrowserWindowole (they also start drags),
// the folder-tree items DropTargetOLE. Effects are compared only through the four operations.
#pragma once

#include <cstdint>

class TargetInfo;

// A container over the dragged data that answers which effect to show and does the drop.
class DropDataContainer {
public:
    virtual ~DropDataContainer() = default;
    virtual std::uint32_t DragEnter(TargetInfo *info, std::uint32_t keyState) = 0;
    virtual std::uint32_t DragOver(TargetInfo *info, std::uint32_t keyState) = 0;
    virtual std::uint32_t Link(TargetInfo *info) = 0;
    virtual std::uint32_t Copy(TargetInfo *info) = 0;
    virtual std::uint32_t Move(TargetInfo *info) = 0;
};

class DropTarget {
public:
    virtual ~DropTarget() = default;
    virtual TargetInfo *GetTargetInfo() = 0;
    virtual std::uint32_t NoneEffect() { return 0; }
    virtual std::uint32_t LinkEffect() { return 4; }
    virtual std::uint32_t CopyEffect() { return 1; }
    virtual std::uint32_t MoveEffect() { return 2; }
    virtual void HideDragImage() = 0;

    std::uint32_t DragEnter(DropDataContainer &container, std::uint32_t keyState);
    std::uint32_t DragOver(DropDataContainer &container, std::uint32_t keyState);
    // The link, copy or move the effect names; none for any other effect.
    std::uint32_t Drop(DropDataContainer &container, std::uint32_t effect);
};

// The form of the folder-tree items: the target info the frame holds, null when none.
class DropTargetOLE : public DropTarget {
public:
    TargetInfo *GetTargetInfo() override;
    void HideDragImage() override {}
};

class BrowserWindow {
public:
    virtual ~BrowserWindow() = default;
    // Drags what the window has selected; false when nothing was dragged.
    virtual bool StartDrag() = 0;
};

// The form of the views. GetTargetInfo throws "drop target invalid" when the frame holds none;
// each view hides its own drag image.
class BrowserWindowole : public BrowserWindow, public DropTarget {
public:
    TargetInfo *GetTargetInfo() override;
};
