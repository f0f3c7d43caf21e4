// Diagnostics of the SWF engine. Lines go to a hook the host installs; without one they are
// dropped, so a library call never writes to the caller's standard streams.
#pragma once

namespace swf {

enum class LogStream { Out = 1, Err = 2 };
using LogHook = void (*)(LogStream stream, const char *line, void *user);

void set_log_hook(LogHook hook, void *user);
void log_out(const char *format, ...) __attribute__((format(printf, 1, 2)));
void log_err(const char *format, ...) __attribute__((format(printf, 1, 2)));

} // namespace swf
