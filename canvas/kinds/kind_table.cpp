// The canvas's table of object kinds: one row each, in the order of their type codes.
#include "canvas/kinds/object_kind.h"

#include "records/graphic_type_codes.h"

extern const ObjectKind line_kind, text_kind, circle_kind, arc_kind, box_kind, polyline_kind,
    curve_kind, image_kind, bitmap_kind, hotarea_kind, field_kind;

namespace {

const ObjectKind *const object_kinds[] = {
    &line_kind,  &text_kind,  &circle_kind, &arc_kind,     &box_kind,   &polyline_kind,
    &curve_kind, &image_kind, &bitmap_kind, &hotarea_kind, &field_kind,
};

} // namespace

const ObjectKind *FindObjectKind(std::uint32_t type) {
    const GraphicKind *known = FindGraphicKind(type);
    if (!known) return nullptr;
    for (const ObjectKind *kind : object_kinds)
        if (kind->code == known->code) return kind;
    return nullptr;
}
