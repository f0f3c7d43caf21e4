// The site's script library: the browser tests and the motion, rollover and effect functions
// that positioned pages call, chosen by the script-use flags the pages collected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class DhtmlPageContext;

// Script-use flags.
enum : std::uint16_t {
    SCRIPT_PAGE_LIBRARY = 1,
    SCRIPT_CYCLE = 2,
    SCRIPT_ROUTE = 4,
    SCRIPT_ROLLOVER = 8,
    SCRIPT_ROLLOVER_GROUPS = 0x10,
    SCRIPT_ROLLOVER_SOUNDS = 0x20,
    SCRIPT_BLINK = 0x40,
    SCRIPT_ALPHA = 0x80,
    SCRIPT_TRANSITIONS = 0x100,
    SCRIPT_FORM_CHECK = 0x400,
    SCRIPT_USES_IDP = 0x1FE,
};

// The lines that set IE, NS, SF, FF, OP, GK, V4, V5 and MAC from the browser's navigator.
std::string_view browser_test_lines();
// The script text for the flags; positions carry a unit in the CSS build modes.
std::string WriteSiteScriptText(std::uint16_t script_flags, std::uint8_t build_mode,
                                std::uint8_t unit);
// The DHTML context's site script writer, in the run's build mode and unit.
std::string WriteSiteScript(DhtmlPageContext &context, std::uint16_t script_flags);
