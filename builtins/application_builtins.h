// Built-ins about the program as a whole.
#pragma once

struct Symbol;

// Sets the quit flag; the idle handler then closes the windows and the main window. YESSYM.
Symbol *bi_quit();
