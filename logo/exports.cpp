#include "logo/logo_module.h"
#include "logo/logo_window.h"
#include "logo/zarn_logo.h"

#include <QGuiApplication>
#include <QScreen>

void CloseMeroLogo() {
    if (LogoWindow *window = current_logo_window()) window->StartClosing();
}

void TopMeroLogo(int on_top) {
    LogoWindow *window = current_logo_window();
    if (!window) return;
    // Changing the band hides a shown window.
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on_top != 0);
    if (shown) window->show();
    if (!on_top) window->raise();
    window->update();
}

void AddIt(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}

void StartIt(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}

void WEP(std::uint32_t) {}

namespace {
bool attached = false;
}

int MeroLogoEntryPoint(void *, std::uint32_t reason, void *) {
    // A logo once closed is not shown again in the same process.
    if (reason != LOGO_PROCESS_ATTACH || attached) return 1;
    attached = true;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return CreateLogoWindow(logo_library_folder(), screen ? screen->depth() : 24) ? 1 : 0;
}
