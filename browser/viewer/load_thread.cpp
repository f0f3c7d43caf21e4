#include "browser/viewer/load_thread.h"

#include "browser/document/browser_settings.h"

#include <QMetaObject>

LoadThread::LoadThread(QObject *receiver, Decode decode, Done done) {
    m_thread = std::thread([receiver, decode = std::move(decode), done = std::move(done)] {
        auto outcome = std::make_shared<LoadOutcome>();
        outcome->decoded = decode(outcome->bitmap);
        outcome->closing = theBrowserApp().m_viewerCancel.load() != 0;
        if (!outcome->decoded) outcome->bitmap = KitBitmap();
        // The receiver outlives the thread (its owner joins it); a call still queued when the
        // receiver goes is dropped with it.
        QMetaObject::invokeMethod(
            receiver, [done, outcome] { done(outcome); }, Qt::QueuedConnection);
    });
}

LoadThread::~LoadThread() {
    Join();
}

void LoadThread::Join() {
    if (m_thread.joinable()) m_thread.join();
}
