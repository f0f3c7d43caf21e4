// A facility built as a module of its own beside the program (the web engine, the media
// engine, ...), loaded when it is first asked for, so that a start that never uses it does
// not load its libraries at all.
#pragma once

// What the module's entry, a function without arguments, returns: the facility's table. The
// module is loaded once per process by absolute path from the program's folder, with local
// binding; null, said once on the error stream, when the module or its entry is missing.
// Safe to call from any thread.
const void *ProgramModuleFacility(const char *file, const char *entry);
