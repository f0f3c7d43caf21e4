// The GUI command dictionary behind the ambient dispatch: 255 names with their command
// values (the second range of host messages), looked up by exact name.
#pragma once

#include <cstdint>
#include <string_view>

namespace nko {

struct tDicAmbientSymb {
    std::u16string_view name;
    std::uint32_t value;
};

constexpr int GUI_COMMAND_COUNT = 255;
constexpr std::uint32_t GUI_COMMAND_UNKNOWN = 0x8081;
// Dispatch ids of GUI commands are this base plus the command value.
constexpr std::uint32_t GUI_COMMAND_DISPID_BASE = 0x80009308;

// The table in its own order.
extern const tDicAmbientSymb GuiCommandTable[GUI_COMMAND_COUNT];

// The command value of the name, GUI_COMMAND_UNKNOWN when the dictionary lacks it.
std::uint32_t LookupGuiCommand(std::u16string_view name);
// The entry of a command value, null when none has it.
const tDicAmbientSymb *FindGuiCommand(std::uint32_t value);

} // namespace nko
