// The two process-wide pools of ids that script menus and field controls take at run time:
// menu command ids 1552..5647, each carrying the script text its item runs, its position and
// its owning window menu; and child-control ids from 5649 upward. Both hand out the lowest
// free id, so ids are reused in ascending order after frees.
#pragma once

#include <cstdint>
#include <string>

class WindowMenu;

constexpr std::uint16_t kFirstMenuCommandId = 1552;
constexpr int kMenuCommandSlots = 4096;
constexpr std::uint16_t kFirstControlId = 5649;
constexpr int kControlSlots = 32767;

// 0 when all 4096 ids are taken. A null script text leaves the item with nothing to run.
std::uint16_t AllocMenuCommandId(WindowMenu *owner, const char *script_text, std::uint8_t position);
void FreeMenuCommandId(std::uint16_t id);
// Null outside the pool's range, for a free id, or when the item has no script text.
const char *MenuCommandScript(std::uint16_t id);
std::uint8_t MenuCommandFlag(std::uint16_t id);
WindowMenu *MenuCommandOwner(std::uint16_t id);

// 0 when all 32767 ids are taken.
std::uint16_t AllocControlId();
void FreeControlId(std::uint16_t id);

// Empties both pools (start-up and tests).
void ResetIdPools();
