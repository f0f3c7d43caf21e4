#include "platform/gui/gui_platform.h"

#include "platform/base/clipboard_hook.h"
#include "platform/base/code_page.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/event_bridge.h"
#include "platform/gui/fonts.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/resource_packs.h"

void init_gui_platform(int primary_language) {
    set_ansi_code_page(code_page_for_language(primary_language));
    set_resource_language(resource_language_for(primary_language));
    install_font_configuration();
    install_event_bridge();
    install_message_loop();
    platform_set_clipboard_text_writer(set_clipboard_text);
}
