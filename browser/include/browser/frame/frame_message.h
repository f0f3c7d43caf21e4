// The browser frame's messages, captioned with the product's name.
#pragma once

#include <cstdint>

class QString;
class QWidget;

void ShowFrameMessage(QWidget *owner, const QString &text, std::uint32_t type);
// With the stop icon.
void ShowFrameStop(QWidget *owner, const QString &text);
