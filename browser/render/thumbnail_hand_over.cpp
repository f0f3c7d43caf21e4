#include "browser/render/thumbnail_hand_over.h"

#include <QCoreApplication>
#include <QMetaObject>

void HandOverThumbnail(const std::weak_ptr<ThumbnailResultSink> &sink, ThumbnailResult result) {
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) return;
    // The result travels inside the call; a call the loop never runs frees it with itself.
    auto carried = std::make_shared<ThumbnailResult>(std::move(result));
    QMetaObject::invokeMethod(
        application,
        [sink, carried] {
            const std::shared_ptr<ThumbnailResultSink> taker = sink.lock();
            if (taker && taker->CurrentGeneration() == carried->generation)
                taker->TakeThumbnail(std::move(*carried));
        },
        Qt::QueuedConnection);
}
