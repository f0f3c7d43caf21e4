/*
 * Fills a menu from one pop-up of a menu resource, then lets the browser window, if there is one,
 * update its commands.
 */
#include "browser/views/no_selection_menu.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"

#include "platform/gui/menus.h"
#include "platform/gui/resource_menus.h"
#include "platform/gui/resource_packs.h"

#include <QAction>
#include <QMenu>
#include <QtGlobal>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kMenuResource = 131;
constexpr std::size_t kNoSelectionPopup = 5;

// Pop-ups are tested first and filled by recursion; an entry that is no pop-up and has no text
// becomes a separator. The command id travels in the action's data.
void add(QMenu &menu, const std::vector<MenuEntry> &entries) {
    for (const MenuEntry &entry : entries) {
        if (entry.flags & MF_POPUP)
            add(*menu.addMenu(entry.text), entry.items);
        else if (entry.text.isEmpty())
            menu.addSeparator();
        else
            menu.addAction(entry.text)->setData(entry.id);
    }
}

} // namespace

void FillNoSelectionMenu(QMenu &menu) {
    std::string error;
    const auto entries = load_resource_menu(PROGRAM_MODULE, kMenuResource, &error);
    // The pop-up is picked by position, so index 5 needs at least six top-level entries. On
    // failure the menu is left as it came.
    if (!entries || entries->size() <= kNoSelectionPopup) {
        qWarning("browser menu %u: %s", kMenuResource,
                 entries ? "no background pop-up" : error.c_str());
        return;
    }
    add(menu, (*entries)[kNoSelectionPopup].items);
    // Enabled as the frame's commands are.
    if (auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow))
        frame->UpdateMenu(menu);
}
