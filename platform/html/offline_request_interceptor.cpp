#include "platform/html/offline_request_interceptor.h"

#include <QUrl>

namespace {

// The written document's own scheme, local files and inline data: nothing of these can reach a
// peer. Every other scheme, whatever it names, is refused before a connection is made.
bool is_local_scheme(const QString &scheme) {
    return scheme == QLatin1String("about") || scheme == QLatin1String("data") ||
           scheme == QLatin1String("file");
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
