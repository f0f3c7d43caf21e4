// The connection functions. Linux has no dialler of its own: a connection is a running network
// interface with an address, dialling is never needed, and there is no dial-up connection to
// hang up. Asked of the system directly: the toolkit's network module would load its security
// libraries at every start of the program for this one question.
#include "zarnftp/zarn_ftp.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {

bool any_interface_up() {
    ifaddrs *interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (const ifaddrs *at = interfaces; at && !up; at = at->ifa_next) {
        const unsigned flags = at->ifa_flags;
        const bool has_address = at->ifa_addr && (at->ifa_addr->sa_family == AF_INET ||
                                                  at->ifa_addr->sa_family == AF_INET6);
        up = has_address && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return up;
}

} // namespace

extern "C" int IsInternetConnected(std::int32_t *dial_up) {
    if (dial_up) *dial_up = 0;
    return any_interface_up() ? 1 : 0;
}

extern "C" int InternetConnectDialog(std::uint32_t, const char *, std::int32_t *) {
    return 1;
}

extern "C" int InternetDisconnect(std::int32_t) {
    return 0;
}

extern "C" int InternetAutoDisconnect() {
    return 0;
}
