// Drops on image fields and image buttons: files from the desktop arrive as a URI list and
// become a dropped-files block; a field dragged from another field of this program travels
// under a private MIME type and becomes a field drop block. Only a drag that started in this
// process (the drop event names its source) counts as a field drag. The texts given to the
// field's message function quote what they carry, with inner quotes and backslashes escaped.
#pragma once

#include "platform/base/movable_memory.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <string>

class QDropEvent;
class QMimeData;

constexpr const char *FIELD_DRAG_MIME_TYPE = "application/x-tessary-field-drag";

// What a field drag carries: the script object's name, a blank and the picture name (ANSI).
QMimeData *MakeFieldDragData(const std::string &text);

// Whether the window takes the drag that enters or moves over it.
bool AcceptsFieldOrFileDrag(const QDropEvent &event);
// The block a drop brings: a field drop block for this process's field drags, a dropped-files
// block for local files, else 0. The point is in the receiver's client pixels.
MemHandle DropBlockOf(const QDropEvent &event);
MemHandle DropBlockOf(const QMimeData *data, QPoint point, bool from_this_process);

// The text in double quotes, a backslash before each inner double quote and backslash.
std::string QuoteDropText(const std::string &text);
// The message of a WM_DROPFILES block: "field_drop " and the quoted text of a field drop, or
// "drop " and each quoted path followed by a blank; "" for a block that holds neither. The
// block is freed.
std::string DropMessageOfBlock(MemHandle block);
