// Text crossing between the engine's bytes (the ANSI code page) and the toolkit's strings.
#pragma once

#include <QString>

#include <string>
#include <string_view>

QString ansi_to_qstring(std::string_view bytes);
std::string qstring_to_ansi(const QString &text);
