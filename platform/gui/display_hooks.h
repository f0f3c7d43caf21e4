// Connects the libraries that name drawing contexts by number (through platform/base) to the
// drawing contexts: a packed bitmap copied onto a context by its id, and a display bitmap
// deleted by its id.
#pragma once

void install_display_hooks();
