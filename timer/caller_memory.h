// The caller's integers and text buffers, written by the tick thread while the caller's thread
// may read them. Every access is atomic, so a caller that reads them through std::atomic_ref
// never races; a text is shown by writing its first byte last, so it reads whole or empty.
#pragma once

#include <cstdint>
#include <string>

namespace timer_lib {

// A null pointer reads 0 and ignores writes.
std::int32_t read_caller_int(std::int32_t *value);
void write_caller_int(std::int32_t *value, std::int32_t v);

std::string read_caller_text(char *text);
void show_caller_text(char *buffer, const std::string &text);
void hide_caller_text(char *buffer);

} // namespace timer_lib
