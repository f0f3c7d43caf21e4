// sendora: hands the site folder named on its command line to the publishing wizard.
#include "launchers/sendora/publish_launcher.h"

#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

int main(int argc, char **argv) {
    const std::string command_line = launcher_command_line(argc, argv);
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    return PublishLauncherMain(command_line);
}
