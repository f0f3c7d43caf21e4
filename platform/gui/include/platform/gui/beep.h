// The system's warning sound. Every beep is counted, so that a test can tell that one was
// given without hearing it.
#pragma once

#include <cstdint>

// The sound of the message-box icon type (MB_OK, MB_ICONEXCLAMATION, ...); true.
bool MessageBeep(std::uint32_t type);
// Beeps given so far in this process.
std::uint32_t beep_count();
