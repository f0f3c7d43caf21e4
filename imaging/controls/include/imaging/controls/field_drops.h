// Drops on image fields and image buttons: files from the desktop arrive as a URI list and
// become a dropped-files block; a field dragged from another field of this program arrives as
// a field drop block that the dragged field posts itself, so nothing from outside the program
// passes for one. The texts given to the field's message function quote what they carry, with
// inner quotes and backslashes escaped.
#pragma once

#include "platform/base/movable_memory.h"

#include <QPoint>
#include <QString>

#include <string>

class QDropEvent;
class QMimeData;

// Whether the window takes the drag that enters or moves over it: one that brings local files.
bool AcceptsFileDrag(const QDropEvent &event);
// The dropped-files block of the local files a drop brings, else 0. The point is in the
// receiver's client pixels.
MemHandle DropBlockOf(const QDropEvent &event);
MemHandle DropBlockOf(const QMimeData *data, QPoint point);

// The text in double quotes, a backslash before each inner double quote and backslash.
std::string QuoteDropText(const std::string &text);
// The message of a WM_DROPFILES block: "field_drop " and the quoted text of a field drop, or
// "drop " and each quoted path followed by a blank; "" for a block that holds neither. The
// block is freed.
std::string DropMessageOfBlock(MemHandle block);
