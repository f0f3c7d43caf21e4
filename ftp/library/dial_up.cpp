// The connection functions. Linux has no dialler of its own: a connection is whatever the
// network reports, dialling is never needed, and there is no dial-up connection to hang up.
#include "zarnftp/zarn_ftp.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

bool any_interface_up() {
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

} // namespace

extern "C" int IsInternetConnected(std::int32_t *dial_up) {
    if (dial_up) *dial_up = 0;
    if (QCoreApplication::instance() &&
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        auto reachability = QNetworkInformation::instance()->reachability();
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability == QNetworkInformation::Reachability::Disconnected ? 0 : 1;
    }
    // Without a network service to ask, a running interface stands for a connection.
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
