// The field drop block: a movable memory block that a field posts to another of the
// program's windows as a dropped-files message (WM_DROPFILES, the block's handle as wParam);
// the receiver reads and frees it. Little-endian words: 0 at +0 (a shell drop names its file
// list's offset there, never 0), the drop point's x at +4 and y at +8 in the receiver's
// client pixels, zeros at +12..19, and from +20 the text with its ending zero.
#pragma once

#include "platform/base/movable_memory.h"

#include <QPoint>

#include <optional>
#include <string>

class QWidget;

struct FieldDrop {
    QPoint point;
    std::string text;
};

constexpr std::size_t FIELD_DROP_HEADER = 20;

// A new block of the text's length plus 21 bytes, or 0 when none can be had.
MemHandle MakeFieldDropBlock(const std::string &text, QPoint point);
// What a block holds; none for a stale handle, a block too short for its header, a first
// word other than 0 or a text without its ending zero. The block stays the caller's.
std::optional<FieldDrop> ReadFieldDropBlock(MemHandle block);

// Windows that take dropped files say so; only they are sent field drop blocks.
void DragAcceptFiles(QWidget *window, bool accept);
bool AcceptsDroppedFiles(const QWidget *window);
// Posts the block to the window as WM_DROPFILES; false, with the block freed, when the
// window does not accept dropped files or is gone.
bool PostFieldDrop(QWidget *window, const std::string &text, QPoint client_point);

struct Symbol;
// What a list or tree field's WM_DROPFILES brought, given to its item procedure with the
// field's object: "field drop" and the text of a field drop block, or "file drop" and the path
// of the first file dropped from the desktop. The block is freed; without a procedure nothing
// is called.
void PassDropToProcedure(MemHandle block, Symbol *procedure, Symbol *object);
