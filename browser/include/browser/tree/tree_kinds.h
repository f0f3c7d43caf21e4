// What the folder tree's kinds share: the names that never get a node, the drag a folder node
// starts, and the registration of the kinds with the Desktop node's factory.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Drop effects a drag offers.
enum : std::uint32_t {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4
};

// Show flags of the drives and the computer's special folders.
enum : std::uint32_t {
    SHOW_FIXED_DRIVES = 0x80,
    SHOW_REMOVABLE_DRIVES = 0x100,
    SHOW_CDROM_DRIVES = 0x200,
    SHOW_CONTROL_PANEL = 0x400,
    SHOW_PRINTERS = 0x2000,
};

// Compressed folders: a name ending in ".zip" or ".cab" in any case.
bool IsCompressedFolderName(const QString &name);
// The path is the folder or lies in it, component by component, compared exactly.
bool PathLiesWithin(const QString &folder, const QString &path);
// The trash folder a drive keeps at its root for this user: ".Trash-<uid>".
QString OwnTrashFolderName();

// Starts the drag of a folder node with the effects it allows; the drag code installs its own.
// The default runs the browser's drag of that folder.
using TreeDragStarter = std::function<void(const QString &path, std::uint32_t effects)>;
void SetTreeDragStarter(TreeDragStarter starter);
void StartTreeDrag(const QString &path, std::uint32_t effects);

// The Desktop node makes Computer, Network, Trash and its folders as their kinds.
void RegisterFolderTreeKinds();
