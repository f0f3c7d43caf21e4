#include "fields/painter_seams.h"

#include <array>
#include <utility>

namespace {
constexpr int FIELD_TYPE_SLOTS = 32;
std::array<FieldTypePainter, FIELD_TYPE_SLOTS> field_type_painters{};
} // namespace

ObjectPainterHooks &PainterHooks() {
    static ObjectPainterHooks hooks;
    return hooks;
}

FieldTypePainter SetFieldTypePainter(int type, FieldTypePainter painter) {
    if (type < 0 || type >= FIELD_TYPE_SLOTS) return nullptr;
    return std::exchange(field_type_painters[std::size_t(type)], painter);
}

FieldTypePainter FieldTypePainterOf(int type) {
    if (type < 0 || type >= FIELD_TYPE_SLOTS) return nullptr;
    return field_type_painters[std::size_t(type)];
}
