// What script windows do when the system's settings change (the toolkit's palette or font):
// pictures that follow the system's colours are loaded again, and the script's own
// "WinIniChange" function runs.
#pragma once

// `section` names the part of the settings that changed; null for any.
void NotifyScriptWinIniChange(const char *section);

// Makes the application call the notification on every palette or font change. Called once
// at start-up.
void WatchSystemSettings();
