// Start of the window layer: call once after the application object exists and before the
// first window or font is made.
#pragma once

// The primary language of the user interface chooses the ANSI code page and the language of
// the resource packs.
void init_gui_platform(int primary_language);
