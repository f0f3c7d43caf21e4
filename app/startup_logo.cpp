/*
 * Forwards the two start-up logo calls to hooks kept in one file-wide set, which passes through
 * CompleteStartupLogoHooks both initially and on replacement, so the callers invoke their hook
 * unchecked.
 */
#include "app/startup_logo.h"

#include "platform/base/hook_defaults.h"

namespace {
StartupLogoHooks startup_logo_hooks = Completed(StartupLogoHooks{}, CompleteStartupLogoHooks);
}

void CompleteStartupLogoHooks(StartupLogoHooks &hooks) {
    FillMissingHook<"StartupLogoHooks.close">(hooks.close);
    FillMissingHook<"StartupLogoHooks.top">(hooks.top);
}

void SetStartupLogoHooks(StartupLogoHooks hooks) {
    startup_logo_hooks = Completed(hooks, CompleteStartupLogoHooks);
}

void CloseStartupLogo() {
    startup_logo_hooks.close();
}

void TopStartupLogo(int on_top) {
    startup_logo_hooks.top(on_top);
}
