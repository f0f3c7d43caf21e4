// The interface texts of printing and preview, from the language pack.
#pragma once

#include <QString>

#include <cstdint>

// The pack's text of the id; empty when the pack has none.
QString PrintText(std::uint32_t id);
