#include "app/startup_logo.h"

#include "app/hook_defaults.h"

namespace {
StartupLogoHooks startup_logo_hooks = Completed(StartupLogoHooks{});
}

void CompleteHooks(StartupLogoHooks &hooks) {
    FillMissingHook<"StartupLogoHooks.close">(hooks.close);
    FillMissingHook<"StartupLogoHooks.top">(hooks.top);
}

void SetStartupLogoHooks(StartupLogoHooks hooks) {
    startup_logo_hooks = Completed(hooks);
}

void CloseStartupLogo() {
    startup_logo_hooks.close();
}

void TopStartupLogo(int on_top) {
    startup_logo_hooks.top(on_top);
}
