/*
 * Copies the shared calibration state before the modal dialog edits it, so that any result but
 * Accepted can restore it whole; Help goes through one replaceable function pointer that is never
 * null.
 */
#include "colour_dialogs/monitor_setup.h"

#include "colour_dialogs/gamma_tune_dlg.h"

#include "colour/colour_tune.h"
#include "effects/zarn_effects.h"

#include <QDialog>

#include <cstdio>

namespace {

bool report_no_help_viewer(const std::string &topic) {
    std::fprintf(stderr, "tessary: no help viewer is installed for \"%s\"\n", topic.c_str());
    return false;
}

HelpTopicOpener monitor_help_opener = report_no_help_viewer;

} // namespace

int RunMonitorSetup(QWidget *parent) {
    // A full copy rather than a reference, because ColorTune() hands out the one live state.
    const ColorTuneState before = ColorTune();
    CGammaTuneDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        ColorTune() = before;
        return 0;
    }
    ImgLoadGammaTable();
    ApplyColorTuneSelection();
    return 1;
}

void SetMonitorHelpOpener(HelpTopicOpener opener) {
    monitor_help_opener = opener ? opener : report_no_help_viewer;
}

bool OpenMonitorHelp() {
    return monitor_help_opener(MONITOR_HELP_TOPIC);
}
