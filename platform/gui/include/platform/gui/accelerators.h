// Accelerator tables: entries of six bytes (a flags byte, a pad byte, the key as a 16-bit word
// at offset 2 and the command id at offset 4, little-endian), kept as data and matched against
// key presses by the rule the frames follow: an entry matches its key when every modifier it
// requires is down, whatever other modifiers are down too. A match on a command that is in
// the frame's menu but grayed or disabled takes the key without a command; a command that is
// not in the menu lets the search go on.
#pragma once

#include "platform/gui/menus.h"
#include "platform/gui/window.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::uint8_t FVIRTKEY = 0x01;
constexpr std::uint8_t FSHIFT = 0x04;
constexpr std::uint8_t FCONTROL = 0x08;
constexpr std::uint8_t FALT = 0x10;
constexpr std::size_t ACCEL_ENTRY_SIZE = 6;

struct Accel {
    std::uint8_t flags = 0;
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

void write_accel(const Accel &entry, std::uint8_t out[ACCEL_ENTRY_SIZE]);
Accel read_accel(const std::uint8_t in[ACCEL_ENTRY_SIZE]);
// count entries of a table in its byte layout; the bytes must hold count * 6.
std::vector<Accel> read_accel_table(const std::uint8_t *bytes, std::size_t count);

struct ModifierState {
    bool control = false;
    bool shift = false;
    bool alt = false;
};

enum class AccelOutcome {
    none,     // no entry took the key
    command,  // the command is to be sent
    swallowed // an entry took the key, but its menu item is grayed or disabled
};
struct AccelMatch {
    AccelOutcome outcome = AccelOutcome::none;
    int command = 0;
};
// menu may be null: every matching entry's command then counts.
AccelMatch match_accelerator(const std::vector<Accel> &table, int virtual_key,
                             ModifierState modifiers, const Menu *menu);

// Tables applied to key presses in a frame (the frame's window and everything inside it):
// a match sends the frame WM_COMMAND with the id and 1 in the high word. The Delete key in a
// control of a modeless dialog is left to the control. The veto, when set, may keep a key
// press from the table (it answers true to keep it).
using AcceleratorVeto = bool (*)(WindowHandle frame, const Msg &message);
void install_accelerators(WindowHandle frame, std::vector<Accel> table, const Menu *menu);
void remove_accelerators(WindowHandle frame);
void set_accelerator_veto(AcceleratorVeto veto);

// The virtual key in the low byte and the shift state in the high byte (1 Shift, 2 Control)
// of the character on the US keyboard layout; -1 for a character the layout cannot type.
std::int16_t VkKeyScan(char character);
