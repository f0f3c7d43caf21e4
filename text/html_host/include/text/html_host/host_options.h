// The option bytes of the editing hosts, and the host information flags and download control
// flags they make.
#pragma once

#include "platform/html/html_engine.h"

#include <cstdint>

struct HostOptions {
    bool editable = false;
    bool plainFrame = false;
    bool scrollBars = true;
    bool border3D = false;
    bool noScripts = true;
    bool openNewWindow = true;
    bool flatScrollBar = true;
    bool divBlockDefault = false;
    bool online = false;
    bool silent = false;
    bool mediaDownload = true;
};

HostOptions CoreHostDefaults();
// The editing host's: plain frame, no scroll bars, scripts not refused by the flags, block
// default of div, silent, no media.
HostOptions EditHostDefaults();

// The host information flags the engine is given.
std::uint32_t HostInfoFlags(const HostOptions &options);
// The ambient download control.
std::uint32_t DownloadControl(const HostOptions &options);
// What the engine is allowed to fetch under those flags.
HtmlLoadPolicy LoadPolicyOf(std::uint32_t download_control);
