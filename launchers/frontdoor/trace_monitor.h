// Trace texts of the launcher, one line each, sent to a monitor program listening on the local
// socket "TMonitor" in the user's runtime folder. Only a socket the user owns, that no one else
// may open, is used; only a monitor there at the first trace is ever found, so a run without one
// costs nothing after it. Sending never waits more than a moment. Release builds have no traces.
#pragma once

#ifdef FRONTDOOR_TRACES
void TraceToMonitor(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Forgets the monitor and the first lookup, for tests that start one after another.
void ResetTraceMonitor();
#else
inline void TraceToMonitor(const char *, ...) {}
inline void ResetTraceMonitor() {}
#endif
