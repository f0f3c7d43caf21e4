/*
 * Translates a HostOptions record into the two flag words a document asks its host for, one for
 * the user interface and one for downloads. LoadPolicyOf goes the other way and reads a load
 * policy out of a download word.
 */
#include "text/html_host/host_options.h"

namespace {

enum : std::uint32_t {
    HOSTUI_DIALOG = 0x1,
    HOSTUI_DISABLE_HELP_MENU = 0x2,
    HOSTUI_NO3DBORDER = 0x4,
    HOSTUI_SCROLL_NO = 0x8,
    HOSTUI_DISABLE_SCRIPT_INACTIVE = 0x10,
    HOSTUI_OPENNEWWIN = 0x20,
    HOSTUI_FLAT_SCROLLBAR = 0x80,
    HOSTUI_DIV_BLOCKDEFAULT = 0x100,
    HOSTUI_ACTIVATE_CLIENTHIT_ONLY = 0x200
};

enum : std::uint32_t {
    DL_DLIMAGES = 0x10,
    DL_MEDIA = 0x60,
    DL_NO_SCRIPTS = 0x80,
    DL_NO_ACTIVE_CONTENT = 0x20001700,
    DL_FORCEOFFLINE = 0x10000000,
    DL_SILENT = 0x40000000
};

} // namespace

HostOptions CoreHostDefaults() {
    return HostOptions{};
}

HostOptions EditHostDefaults() {
    HostOptions o;
    o.editable = true;
    o.plainFrame = true;
    o.scrollBars = false;
    o.noScripts = false;
    o.divBlockDefault = true;
    o.silent = true;
    o.mediaDownload = false;
    return o;
}

// Several options are inverted: a flag is set when border3D, plainFrame, scrollBars or noScripts
// is false.
std::uint32_t HostInfoFlags(const HostOptions &o) {
    std::uint32_t flags = HOSTUI_DISABLE_HELP_MENU | HOSTUI_ACTIVATE_CLIENTHIT_ONLY;
    if (!o.border3D) flags |= HOSTUI_NO3DBORDER;
    if (o.flatScrollBar) flags |= HOSTUI_FLAT_SCROLLBAR;
    if (o.openNewWindow) flags |= HOSTUI_OPENNEWWIN;
    if (o.divBlockDefault) flags |= HOSTUI_DIV_BLOCKDEFAULT;
    if (!o.plainFrame) flags |= HOSTUI_DIALOG;
    if (!o.scrollBars) flags |= HOSTUI_SCROLL_NO;
    if (!o.noScripts) flags |= HOSTUI_DISABLE_SCRIPT_INACTIVE;
    return flags;
}

std::uint32_t DownloadControl(const HostOptions &o) {
    // For the edit defaults this gives 0x20001700 | 0x10 = 0x20001710, and silent makes it
    // 0x60001710 while online is set.
    std::uint32_t flags = (o.mediaDownload ? DL_MEDIA : DL_NO_ACTIVE_CONTENT) | DL_DLIMAGES;
    if (o.noScripts) flags |= DL_NO_SCRIPTS;
    if (!o.online) flags |= DL_FORCEOFFLINE;
    if (o.silent) flags |= DL_SILENT;
    return flags;
}

HtmlLoadPolicy LoadPolicyOf(std::uint32_t flags) {
    HtmlLoadPolicy policy;
    policy.online = !(flags & DL_FORCEOFFLINE);
    policy.images = flags & DL_DLIMAGES;
    // DL_MEDIA is two bits and both must be set; 0x20 alone does not allow media.
    policy.media = (flags & DL_MEDIA) == DL_MEDIA;
    return policy;
}
