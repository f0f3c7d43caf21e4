/*
 * Looks up the script text and owner menu of a command id and sends the text to the owner's
 * window.
 */
#include "app/menu_command.h"

#include "app/id_pools.h"
#include "app/windows/window_menu.h"
#include "app/windows/window_messages.h"

#include "engine/kelgen.h"

bool DeliverMenuCommand(std::uint16_t id, int kind) {
    const char *script = MenuCommandScript(id);
    WindowMenu *owner = MenuCommandOwner(id);
    if (!script || !owner || !owner->ownerWindow) return false;
    // A stored flag of 2 is sent as 3; the symbol made here is freed after the call.
    Symbol *position = make_int(MenuCommandFlag(id) + 1);
    SendWindowMessage(owner->ownerWindow, 0, 0, script, kind, position,
                      kind == MESSAGE_MENU ? owner->definition : nullptr);
    free_value(position);
    return true;
}
