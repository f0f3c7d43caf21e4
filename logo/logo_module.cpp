#include "logo/logo_module.h"

#include "logo/logo_window.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace {

constexpr QSize DEFAULT_LOGO_SIZE(640, 480);

QPointer<LogoWindow> logo_window;

void CenterLogoWindow(LogoWindow &window) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window.move(logo_origin(screen->geometry().size(), window.size()));
}

} // namespace

QPoint logo_origin(QSize screen, QSize window) {
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

bool CreateLogoWindow(const std::string &folder, int display_depth) {
    if (logo_window) return true;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return false;
    const LogoFileOrder order = logo_file_order(display_depth);
    LogoBlock block = LoadLogoBitmap(folder, order.first);
    if (block.empty()) block = LoadLogoBitmap(folder, order.second);
    QSize size = DEFAULT_LOGO_SIZE;
    LogoHeader header;
    if (read_logo_header(block, header)) size = QSize(header.width, header.height);
    logo_window = new LogoWindow(folder, std::move(block), size);
    CenterLogoWindow(*logo_window);
    logo_window->show();
    logo_window->repaint();
    return true;
}

LogoWindow *current_logo_window() {
    return logo_window;
}

void CloseLogoWindow() {
    if (!logo_window) return;
    // The window may be inside its own event handler: it goes from the event loop.
    LogoWindow *window = logo_window;
    logo_window = nullptr;
    window->hide();
    window->deleteLater();
}

std::string logo_library_folder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&logo_library_folder), &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return {};
    std::string path(resolved);
    return path.substr(0, path.rfind('/'));
}
