// Keeps C++ exceptions (a failed allocation, a throwing callback) inside the engine's members.
#pragma once

#include "ftp_result.h"

#include <new>

template <class Body> int guarded(Body &&body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc &) {
        return ftp_result::local_fault;
    } catch (...) {
        return ftp_result::general_error;
    }
}
