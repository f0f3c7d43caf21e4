// Message boxes, with a hook through which tests answer them without a user.
#pragma once

#include "platform/gui/window_handles.h"

#include <cstdint>

constexpr std::uint32_t MB_OK = 0x00;
constexpr std::uint32_t MB_OKCANCEL = 0x01;
constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x02;
constexpr std::uint32_t MB_YESNOCANCEL = 0x03;
constexpr std::uint32_t MB_YESNO = 0x04;
constexpr std::uint32_t MB_RETRYCANCEL = 0x05;
constexpr std::uint32_t MB_ICONSTOP = 0x10;
constexpr std::uint32_t MB_ICONQUESTION = 0x20;
constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr std::uint32_t MB_ICONINFORMATION = 0x40;
constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
constexpr std::uint32_t MB_DEFBUTTON3 = 0x200;

// Texts are UTF-8. The answer is one of the IDOK ... IDNO ids.
using MessageBoxHook = int (*)(WindowHandle owner, const char *text, const char *caption,
                               std::uint32_t type);
MessageBoxHook set_message_box_hook(MessageBoxHook hook); // the previous hook

int MessageBox(WindowHandle owner, const char *text, const char *caption, std::uint32_t type);
