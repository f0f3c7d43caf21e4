#include "platform/html/offline_request_interceptor.h"

#include <QUrl>

namespace {

bool is_local_scheme(const QString &scheme) {
    return scheme == QLatin1String("about") || scheme == QLatin1String("data") ||
           scheme == QLatin1String("file") || scheme == QLatin1String("qrc") ||
           scheme == QLatin1String("blob");
}

} // namespace

void OfflineRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info) {
    const bool remote = !is_local_scheme(info.requestUrl().scheme());
    const bool image = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeImage;
    if ((remote && !online) || (image && !images)) {
        info.block(true);
        ++refused;
    }
}
