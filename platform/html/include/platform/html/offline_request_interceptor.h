// Refuses every request that would leave the machine while the document is offline, and images
// when the download control does not allow them.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

class OfflineRequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    bool online = false;
    bool images = true;
    // Requests refused so far, for the record.
    int refused = 0;
};
