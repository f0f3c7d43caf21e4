/*
 * Keeps the functions through which objects and fields are painted: one shared set of hooks and a
 * table of painters for field types 0 to 31. Entries pass through FillMissingHook when the tables
 * are made, and a field painter does so again when it is installed. Both tables last for the whole
 * run, so an entry set once serves later paints.
 */
#include "fields/painter_seams.h"

#include "platform/base/hook_defaults.h"

#include <array>
#include <utility>

namespace {
constexpr int FIELD_TYPE_SLOTS = 32;

std::array<FieldTypePainter, FIELD_TYPE_SLOTS> all_missing_painters() {
    std::array<FieldTypePainter, FIELD_TYPE_SLOTS> painters{};
    for (FieldTypePainter &painter : painters)
        FillMissingHook<"FieldTypePainter">(painter);
    return painters;
}
std::array<FieldTypePainter, FIELD_TYPE_SLOTS> field_type_painters = all_missing_painters();
} // namespace

ObjectPainterHooks &PainterHooks() {
    // Made on the first call; later calls return the same object, so what an installer assigns
    // through the reference stays in force.
    static ObjectPainterHooks hooks = Completed(ObjectPainterHooks{}, CompleteObjectPainterHooks);
    return hooks;
}

// A hook added to the structure needs a line here to take part in the filling.
void CompleteObjectPainterHooks(ObjectPainterHooks &h) {
    FillMissingHook<"ObjectPainterHooks.shadowInForce">(h.shadowInForce);
    FillMissingHook<"ObjectPainterHooks.shadowOffsets">(h.shadowOffsets);
    FillMissingHook<"ObjectPainterHooks.extendByShadow">(h.extendByShadow);
    FillMissingHook<"ObjectPainterHooks.shadowImageSize">(h.shadowImageSize);
    FillMissingHook<"ObjectPainterHooks.drawShadow">(h.drawShadow);
    FillMissingHook<"ObjectPainterHooks.rotatedBounds">(h.rotatedBounds);
    FillMissingHook<"ObjectPainterHooks.cropRect">(h.cropRect);
    FillMissingHook<"ObjectPainterHooks.drawImage">(h.drawImage);
    FillMissingHook<"ObjectPainterHooks.stretchBitmap">(h.stretchBitmap);
    FillMissingHook<"ObjectPainterHooks.drawObjectHandles">(h.drawObjectHandles);
    FillMissingHook<"ObjectPainterHooks.drawGroupHandles">(h.drawGroupHandles);
    FillMissingHook<"ObjectPainterHooks.paintGroupMembers">(h.paintGroupMembers);
    FillMissingHook<"ObjectPainterHooks.drawChart">(h.drawChart);
    FillMissingHook<"ObjectPainterHooks.drawCalc">(h.drawCalc);
    FillMissingHook<"ObjectPainterHooks.paintLabelOfField">(h.paintLabelOfField);
    FillMissingHook<"ObjectPainterHooks.paintContainer">(h.paintContainer);
    FillMissingHook<"ObjectPainterHooks.pageTransitionRunning">(h.pageTransitionRunning);
}

FieldTypePainter SetFieldTypePainter(int type, FieldTypePainter painter) {
    if (type < 0 || type >= FIELD_TYPE_SLOTS) return nullptr;
    FillMissingHook<"FieldTypePainter">(painter);
    // The painter replaced is returned, so a caller can put it back; a type of -1 or 32 stores
    // nothing and returns null.
    return std::exchange(field_type_painters[std::size_t(type)], painter);
}

FieldTypePainter FieldTypePainterOf(int type) {
    if (type < 0 || type >= FIELD_TYPE_SLOTS) return nullptr;
    return field_type_painters[std::size_t(type)];
}
