// The three cached drawing contexts of a window (slot 1 the input or active view, slot 2
// any other view, slot 3 the dialog), contexts lent from outside, and the page rectangle.
#include "app/windows/cpr_win.h"

#include "app/windows/draw_preparation.h"

#include "platform/gui/backing_image.h"
#include "platform/gui/draw_context.h"

#include <QWidget>

namespace {
constexpr int ACTIVE_SLOT = 0, OTHER_SLOT = 1, DIALOG_SLOT = 2;
constexpr int PRINTER = -1;
} // namespace

// A slot that already holds the view wins, so nested drawing into one view shares its context even
// if the input or active view changes meanwhile.
int CPR_WIN::SlotForView(const QWidget *v) const {
    for (int slot : {DIALOG_SLOT, ACTIVE_SLOT, OTHER_SLOT})
        if (dcSlots[slot].view == v) return slot;
    if (v == dialog) return DIALOG_SLOT;
    if (mode == MODE_INPUT) return v == inputView ? ACTIVE_SLOT : OTHER_SLOT;
    return v == activeView ? ACTIVE_SLOT : OTHER_SLOT;
}

int CPR_WIN::SlotHoldingView(const QWidget *v) const {
    if (dcSlots[DIALOG_SLOT].view == v) return DIALOG_SLOT;
    if (dcSlots[ACTIVE_SLOT].view == v) return ACTIVE_SLOT;
    return OTHER_SLOT;
}

void CPR_WIN::prepare(DrawContext &context) const {
    if (view == dialog) return;
    if (mode == MODE_INPUT && view != inputView) return;
    if (auto *preparer = dynamic_cast<PreparesDrawContext *>(view))
        preparer->prepareDrawContext(context);
}

// The first user of a view makes its context and later ones share it, counted in uses. While
// printing, printDC is returned uncounted and may be null.
DrawContext *CPR_WIN::acquireDrawContext(int &slot_index) {
    if (printing || printDC) {
        slot_index = PRINTER;
        return printDC;
    }
    slot_index = SlotForView(view);
    DrawDCSlot &slot = dcSlots[slot_index];
    if (!slot.context) {
        // Views draw into their backing image; a widget without one has no context.
        auto *owner = dynamic_cast<BackingImageOwner *>(view);
        if (!owner) return nullptr;
        slot.context = new DrawContext(*owner);
        slot.view = view;
        prepare(*slot.context);
    }
    ++slot.uses;
    return slot.context;
}

void CPR_WIN::releaseDrawContext(int slot_index) {
    if (slot_index == PRINTER) return;
    DrawDCSlot &slot = dcSlots[slot_index];
    if (slot.uses <= 0) return;
    // The last user deletes the context, and clearing the view frees the slot for another one.
    if (--slot.uses == 0) {
        delete slot.context;
        slot.context = nullptr;
        slot.view = nullptr;
    }
}

// Pairs with ReleaseDrawDC, last taken first released. A null result pushes no slot, so it must
// not be matched by a ReleaseDrawDC, which would pop an outer caller's slot.
DrawContext *CPR_WIN::GetDrawDC() {
    int slot = PRINTER;
    DrawContext *context = acquireDrawContext(slot);
    if (context) drawSlotsInUse_.push_back(slot);
    return context;
}

void CPR_WIN::ReleaseDrawDC() {
    if (drawSlotsInUse_.empty()) return;
    int slot = drawSlotsInUse_.back();
    drawSlotsInUse_.pop_back();
    releaseDrawContext(slot);
}

// A printing context goes to printDC whatever the view, and is given back through ReturnOutsideDC
// with a null view.
void CPR_WIN::UseOutsideDC(DrawContext *context, QWidget *v) {
    if (!context) return;
    if (context->isPrinting() || !v) {
        printDC = context;
        return;
    }
    DrawDCSlot &slot = dcSlots[SlotForView(v)];
    // The extra use keeps a GetDrawDC and ReleaseDrawDC pair made meanwhile from reaching zero and
    // deleting the lent context. One context is saved, so loans to a slot can't nest.
    ++slot.uses;
    slot.savedContext = slot.context;
    slot.savedView = slot.view;
    slot.context = context;
    slot.view = v;
}

void CPR_WIN::ReturnOutsideDC(QWidget *v) {
    if (!v) {
        printDC = nullptr;
        return;
    }
    DrawDCSlot &slot = dcSlots[SlotHoldingView(v)];
    if (slot.uses > 0) --slot.uses;
    slot.context = slot.savedContext;
    slot.view = slot.savedView;
    slot.savedContext = nullptr;
    slot.savedView = nullptr;
}

void CPR_WIN::GetPageRect(std::int32_t *rect, bool with_margins) const {
    if (!rect) return;
    if (pageWidth < 0 && pageHeight < 0) {
        const QWidget *client = kind == WINDOW_DIALOG && dialog ? dialog : view ? view : frame;
        QRect r = client ? client->rect() : QRect();
        rect[0] = 0;
        rect[1] = 0;
        rect[2] = client ? r.width() : 0;
        rect[3] = client ? r.height() : 0;
    } else if (with_margins && !printing) {
        // With a device page 640 wide and marginX 10, the rectangle runs from 10 to 629. The
        // client branch above, taken when neither page size is set, gives the full width and
        // height without taking off one.
        rect[0] = marginX;
        rect[1] = marginY;
        rect[2] = pageWidth - marginX - 1; // the page less both margins, moved by one
        rect[3] = pageHeight - marginY - 1;
    } else {
        rect[0] = 0;
        rect[1] = 0;
        rect[2] = pageUnitWidth - 1;
        rect[3] = pageUnitHeight - 1;
    }
}
