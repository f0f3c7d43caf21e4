// Runs "Monitor Setup" modally, as the script built-in does. After OK the effects library
// reads the new gamma table and the stored model becomes current; Cancel puts back the
// levels, gamma position, model and chromaticities the dialog started with.
#pragma once

#include <string>

class QWidget;

// 1 after OK, 0 after Cancel.
int RunMonitorSetup(QWidget *parent);

// The dialog's Help button opens this topic through the program's help viewer; until the
// program installs one, the default reports that no help viewer is there.
constexpr const char *MONITOR_HELP_TOPIC = "Adjusting your PC monitor";
using HelpTopicOpener = bool (*)(const std::string &topic);
void SetMonitorHelpOpener(HelpTopicOpener opener);
bool OpenMonitorHelp();
