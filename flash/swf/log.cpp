/*
 * Formats diagnostic lines and hands them to the installed hook, or drops them when there is none.
 */
#include "log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace swf {

namespace {
std::atomic<LogHook> g_hook{nullptr};
std::atomic<void *> g_user{nullptr};

void emit(LogStream stream, const char *format, va_list args) {
    LogHook hook = g_hook.load();
    if (!hook) return;
    char line[512];
    // Longer text is cut to 511 characters plus the terminator.
    std::vsnprintf(line, sizeof line, format, args);
    hook(stream, line, g_user.load());
}
} // namespace

void set_log_hook(LogHook hook, void *user) {
    // Stored before the hook, so a thread that sees the first hook installed also sees its
    // pointer.
    g_user.store(user);
    g_hook.store(hook);
}

void log_out(const char *format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogStream::Out, format, args);
    va_end(args);
}

void log_err(const char *format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogStream::Err, format, args);
    va_end(args);
}

} // namespace swf
