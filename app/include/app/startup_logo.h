// The start-up logo window's calls, which the logo library installs when it loads; until one
// is installed, each reports its missing layer once and does nothing.
#pragma once

struct StartupLogoHooks {
    // Closes the logo window if it still shows; it goes from its own message loop.
    void (*close)();
    // Non-zero puts the window on top of all windows, zero back in the normal order; either
    // brings it to the front.
    void (*top)(int on_top);
};

void SetStartupLogoHooks(StartupLogoHooks hooks);
void CompleteStartupLogoHooks(StartupLogoHooks &hooks);

void CloseStartupLogo();
void TopStartupLogo(int on_top);
