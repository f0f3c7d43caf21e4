// The block that files dropped from the desktop arrive in (WM_DROPFILES, the block's handle
// as wParam): little-endian words, at +0 the offset of the file list (20, never 0, which
// tells it from a field drop block), the drop point's x at +4 and y at +8 in the receiver's
// client pixels, zeros to +19, then each path (ANSI) with its zero, and one more zero.
#pragma once

#include "platform/base/movable_memory.h"

#include <QPoint>

#include <string>
#include <vector>

// A new block, or 0 when none can be had.
MemHandle MakeDroppedFilesBlock(const std::vector<std::string> &paths, QPoint point);
// The number of files in the block; 0 for a stale handle or a block that is no file list.
int DragQueryFileCount(MemHandle block);
// The path of the file at the index; empty outside the list.
std::string DragQueryFile(MemHandle block, int index);
// Frees the block.
void DragFinish(MemHandle block);
