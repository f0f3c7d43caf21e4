/*
 * Startup runs as a chain in which each step needs the one before: settings, then the window
 * style, then the view and its first page. Either of the first two can end it with a null result
 * before any window exists.
 */
#include "launchers/frontdoor/frontdoor_app.h"

#include "launchers/frontdoor/window_style_flags.h"

namespace {
constexpr std::uint32_t kStyleForNone = 0x56000000; // child, visible, clipping: no top-level
}

std::unique_ptr<CMainView> InitInstance(const std::string &program_file,
                                        const std::string &current_folder) {
    StartupSettings settings;
    if (!ReadStartupSettings(settings_ini_path(program_file), current_folder, settings))
        return nullptr;
    TopLevelLook look;
    // A style of 0 counts as none given and is judged as kStyleForNone.
    if (!top_level_look_for_style(settings.style ? settings.style : kStyleForNone, look))
        return nullptr;
    const std::string program_folder = program_file.substr(0, program_file.rfind('/'));
    auto view = std::make_unique<CMainView>(settings, program_folder, current_folder);
    view->setWindowFlags(look.flags);
    if (!look.resizable) view->setFixedSize(settings.width, settings.height);
    view->Navigate(QString::fromStdString(settings.home));
    return view;
}
