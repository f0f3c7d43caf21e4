// Drop effects and key states as the browser's drag and drop code speaks them, and their
// meeting with Qt: drop actions, keyboard modifiers, and the private formats that travel as
// application/x-tessary-<name> with 4-byte little-endian effect values.
#pragma once

#include "browser/tree/tree_kinds.h"

#include <QString>
#include <Qt>

#include <cstdint>

class QDragMoveEvent;
class QMimeData;

// The bit the page canvas answers a browser drag with, beside the ordinary effects.
constexpr std::uint32_t DROPEFFECT_CANVAS = 0x100;

// Key states of a drag.
enum : std::uint32_t {
    MK_KEY_LBUTTON = 0x1,
    MK_KEY_RBUTTON = 0x2,
    MK_KEY_SHIFT = 0x4,
    MK_KEY_CONTROL = 0x8,
    MK_KEY_MBUTTON = 0x10,
    MK_KEY_ALT = 0x20,
};

// Names of the formats the browser's drags and drops exchange.
extern const char *const FORMAT_FILE_GROUP_DESCRIPTOR; // "FileGroupDescriptor"
extern const char *const FORMAT_FILE_CONTENTS;         // "FileContents"
extern const char *const FORMAT_PREFERRED_EFFECT;      // "Preferred DropEffect"
extern const char *const FORMAT_PERFORMED_EFFECT;      // "Performed DropEffect"
extern const char *const FORMAT_LOGICAL_EFFECT;        // "Logical Performed DropEffect"

// The MIME name of a format: "application/x-tessary-" and the name.
QString TransferMimeType(const char *format);

Qt::DropActions ActionsOfEffects(std::uint32_t effects);
// The effect of one action (none for the ignore action).
std::uint32_t EffectOfAction(Qt::DropAction action);
Qt::DropAction ActionOfEffect(std::uint32_t effect);
std::uint32_t KeyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// A drag entering or moving over a view answered with the effect the view chose: `none`
// refuses it, another takes it with that effect's action.
void AnswerDragMove(QDragMoveEvent &event, std::uint32_t effect, std::uint32_t none);

// An effect value of the data (4 bytes, little-endian); false when the data does not carry
// that format or its block is not 4 bytes long.
bool ReadEffectData(const QMimeData &data, const char *format, std::uint32_t &effect);
void WriteEffectData(QMimeData &data, const char *format, std::uint32_t effect);
// A drop target's answer to the source: "Logical Performed DropEffect" written into the
// dragged data, which for a drag of our own is the object its source reads after the drag.
void SetLogicalPerformedEffectOf(const QMimeData *data, std::uint32_t effect);
