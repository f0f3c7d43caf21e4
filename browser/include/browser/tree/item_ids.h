// Item id lists as the browser's folder tree, views and viewer handle them: made, copied and
// joined; paths turned into lists; display names read in the system code page into buffers of
// 260 characters; the parsing names of special folders; the code-page conversions of names.
// Every list answered is new and the caller's; inputs are never changed. No state is kept.
#pragma once

#include "platform/base/result_codes.h"
#include "platform/shell/item_id_list.h"
#include "platform/shell/shell_folder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>

using ItemIdListPtr = std::unique_ptr<ItemIdList>;

// A display-name buffer: 260 characters with the terminating zero.
constexpr std::size_t SHELL_NAME_CHARS = 260;

// The list of a path relative to the folder; null for a null folder (nothing is asked then), a
// path too long for 2048 wide characters or a failed parse. Text before a drive letter ("xyz"
// of "xyzC:\Pictures") is dropped; a path starting with "/" is taken whole.
ItemIdListPtr ParsePathToItemIdList(ShellFolder *folder, const std::string &path);
// The absolute list of a path: its folder parsed from the Desktop, bound, and its name parsed
// in there; null when any step fails.
ItemIdListPtr PathToItemIdList(const std::string &path);
// The absolute list of an item of the folder, through its parsing name.
ItemIdListPtr GetAbsoluteItemIdList(ShellFolder *folder, const ItemIdList &list);
// The item's name in that form into `output` (260 characters), in the system code page. False,
// with the output as it was, when the folder answers anything but S_OK or the name does not fit.
bool GetShellItemDisplayName(ShellFolder *folder, const ItemIdList &list, std::uint32_t flags,
                             char *output);
// The ids after the first one.
ItemIdList GetNextItemId(const ItemIdList &list);
// The size in bytes with the terminator; 0 for null.
std::size_t GetItemIdListSize(const ItemIdList *list);
// The ids of the first (may be null) followed by those of the second (null: none).
ItemIdListPtr ConcatItemIdLists(const ItemIdList *first, const ItemIdList *second);
// A single-level list of the first id, its bytes from the allocator (the default when null);
// null for a null list.
ItemIdListPtr CopyItemId(std::pmr::memory_resource *allocator, const ItemIdList *list);
// The parsing name of a special folder into `output` (260 characters): a path, or "::{...}" for
// a virtual folder. The folder's failure when it has no location.
HRESULT GetSpecialFolderParsingName(char *output, int csidl);
// Code-page text to UTF-16 and back, into `size` units; a text that does not fit leaves the
// output empty and answers 0; otherwise the length converted.
int AnsiToWide(char16_t *output, const char *input, int size);
int WideToAnsi(char *output, const char16_t *input, int size);
