#include "builtins/system/live_update_builtin.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"
#include "platform/gui/window_handles.h"
#include "platform/update/update_client.h"

#include <QWidget>

#include <cstring>
#include <string>

namespace {

constexpr const char *PRODUCT_MAKER = "Kolbrecht";
constexpr int SWAPWELL_AFTER_CHECK = 0;
constexpr int SWAPWELL_MANUAL = 2;
constexpr int UPDATE_AVAILABLE = 1;
constexpr int UPDATE_ASK_FIRST = 2;

// Only these errors mean something to the user; the others pass silently.
bool is_reported_update_error(std::int32_t code) {
    return code == -8 || code == -11 || code == -31 || code == -34;
}

// The main frame for a logical argument; else the window's frame or dialog, the main window
// when it has neither; null when the window is not open.
QWidget *update_owner(Symbol *window, bool &open) {
    open = true;
    if (window && (window->flags & FLAG_LOGICAL) && ApplicationMainWindow())
        return ApplicationMainWindow();
    CPR_WIN *record = FindWindowRecord(window);
    if (!record || record->closed) {
        open = false;
        return nullptr;
    }
    QWidget *own = record->kind == WINDOW_DIALOG ? record->dialog : record->frame;
    return own ? own : ApplicationMainWindow();
}

Symbol *launch_answer(UpdateClient &client, const std::string &key) {
    return logical_answer(client.SwapwellLauncher(key) != 0);
}

Symbol *run_update_command(UpdateClient &client, const char *command, const std::string &key,
                           std::uint32_t owner) {
    std::int32_t error = 0;
    if (std::strcmp(command, "config") == 0)
        return client.SwapwellConfiguration(key, owner) != 0 ? NOSYM : MUSYM;
    if (std::strcmp(command, "manual") == 0) {
        if (client.Swapwell(key, owner, &error, SWAPWELL_MANUAL) != 0)
            return launch_answer(client, key);
    } else {
        const int needed = client.IsSwapwellNeeded(key, &error, owner);
        if (needed == UPDATE_AVAILABLE &&
            client.Swapwell(key, owner, &error, SWAPWELL_AFTER_CHECK) == 1)
            return launch_answer(client, key);
        if (needed == UPDATE_ASK_FIRST && client.SwapwellMessage(key, owner) == 1)
            return launch_answer(client, key);
    }
    if (error != 0 && is_reported_update_error(error)) client.SwapwellErrorMessage(owner, error);
    return MUSYM;
}

} // namespace

Symbol *bi_kbr_live_update(Symbol *command, Symbol *window) {
    const char *text = text_argument(command);
    CMerowndApp *app = CMerowndApp::instance();
    if (!text || !*text || !app) return MUSYM;
    bool open = false;
    QWidget *owner = update_owner(window, open);
    if (!open) return NOSYM;
    const std::string key = std::string("Software\\") + PRODUCT_MAKER + "\\" + app->profile_name;
    return run_update_command(InstalledUpdateClient(), text, key,
                              owner ? handle_for_widget(owner) : 0);
}
