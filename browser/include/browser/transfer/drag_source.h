// Running a browser drag: the controller makes the data source, lets the container fill it,
// runs the toolkit's modal drag and then does what the target left to the source (deleting
// moved files); CBrowserDrag follows the drag and shows the cursor the page canvas asks for.
#pragma once

#include "browser/transfer/drag_containers.h"

#include <QDrag>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

// The feedback of a drag over its targets.
class CBrowserDrag {
public:
    explicit CBrowserDrag(DragStorage *storage);
    virtual ~CBrowserDrag() = default;

    // The effect the target answered; with DROPEFFECT_CANVAS the cursor the canvas wrote into
    // the storage is set on the drag. True when the source set the cursor itself.
    virtual bool GiveFeedback(std::uint32_t effect);
    // The drag whose cursor is set; none outside a drag.
    void SetDrag(QDrag *drag) { drag_ = drag; }
    int CustomCursor() const { return customCursor; }
    bool ImageShown() const { return imageShown; }
    // The effect our own target under the cursor wrote into the storage.
    std::uint32_t TargetEffect() const { return share->ReadTargetEffect(); }

private:
    void SetDragCursor(int cursor);

    std::unique_ptr<CBrowserObjectShare> share;
    bool imageShown = false;
    int customCursor = 0;
    QPointer<QDrag> drag_;
};

class DragControllerOLE {
public:
    // The drop source may be null: the standard feedback only.
    DragControllerOLE(QWidget *dragWindow, CBrowserDrag *dropSource)
        : window_(dragWindow), dropSource_(dropSource) {}
    virtual ~DragControllerOLE() = default;

    // Fills a new data source, runs the drag and does what the target left to the source;
    // the effect of the drop, as the target's logical effect has it when it gave one.
    virtual std::uint32_t DoDragDrop(std::uint32_t allowedEffects, DragContainerOLE &container);
    virtual void OnDragDone(std::uint32_t effect, DragContainerOLE &container);
    virtual std::unique_ptr<BrowserDataSource> CreateDataSource();
    // The toolkit's modal drag (the drag owns the data source); its answer as an effect.
    virtual std::uint32_t RunDrag(QDrag &drag, std::uint32_t allowedEffects);

private:
    QWidget *window_;
    CBrowserDrag *dropSource_;
};

class DragSource {
public:
    DragSource(DragContainerOLE &container, DragControllerOLE &controller)
        : container_(container), controller_(controller) {}
    std::uint32_t DoDrag(std::uint32_t allowedEffects) {
        return controller_.DoDragDrop(allowedEffects, container_);
    }

private:
    DragContainerOLE &container_;
    DragControllerOLE &controller_;
};

// The drag of one folder of the folder tree, with the effects its kind allows: no drag storage,
// the standard feedback. The effect of the drop.
std::uint32_t DragTreeFolder(const std::string &path, std::uint32_t effects, QWidget *window);
