// The offset between local file times and the times of the server's listings, measured with a
// probe file uploaded into the current remote folder and removed again.
#pragma once

#include <cstdint>

// File times: 100-nanosecond units since 1601-01-01.
constexpr std::int64_t filetime_units_per_second = 10000000;
constexpr std::int64_t filetime_unix_epoch = 116444736000000000;

// A moment of the Unix clock as local wall-clock time, counted like a file time.
std::int64_t local_wall_filetime(std::int64_t unix_seconds);

// Measures unless a measurement stands and force is not set.
void MeasureTimeOffset(bool force);
// 1 found (time written), 2 not in the listing, or the listing's negative code.
int GetRemoteFileTime(const char *name, std::int64_t *filetime);

struct CUT_DIRINFOTag;
// The entry's date and time as a file time, the missing parts from the current UTC time
// (a year-less date more than a day ahead belongs to last year).
std::int64_t entry_filetime(const CUT_DIRINFOTag &entry, std::int64_t now_unix);
