// Text, line, box and circle, polyline and curve, and arc objects built from their
// definitions: the geometry read from point slots (or the old row and column slots), the
// object made by its creator and tied to the definition, and the definition's attributes
// applied.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct SlotPacket;
struct Symbol;

// A polyline or curve takes at most this many points.
constexpr int DEFINITION_POINT_LIMIT = 1000;

void CreateTextFromDefinition(CPR_WIN *window, Symbol *definition, SlotPacket *slot);
void CreateLineFromDefinition(CPR_WIN *window, Symbol *definition, SlotPacket *slot);
void CreateBoxFromDefinition(std::uint32_t type, CPR_WIN *window, Symbol *definition,
                             SlotPacket *slot);
void CreatePolyFromDefinition(std::uint32_t type, CPR_WIN *window, Symbol *definition,
                              SlotPacket *slot);
void CreateArcFromDefinition(std::uint32_t type, CPR_WIN *window, Symbol *definition,
                             SlotPacket *slot);
