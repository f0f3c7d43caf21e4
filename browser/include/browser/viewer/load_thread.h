// The image viewer's one-shot worker: decodes one file away from the user-interface thread
// into a bitmap of its own and hands the outcome to `done` on the receiver's thread by a
// queued call. It never touches a window. Whoever owns it joins it; a receiver that is gone
// by then gets nothing.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QObject>

#include <functional>
#include <memory>
#include <thread>

struct LoadOutcome {
    bool decoded = false;
    bool closing = false; // stopped because the viewer closes
    KitBitmap bitmap;
};

class LoadThread {
public:
    // `decode` runs on the worker; it returns false on failure and polls `closing` itself.
    using Decode = std::function<bool(KitBitmap &bitmap)>;
    using Done = std::function<void(std::shared_ptr<LoadOutcome>)>;
    LoadThread(QObject *receiver, Decode decode, Done done);
    ~LoadThread();
    LoadThread(const LoadThread &) = delete;
    LoadThread &operator=(const LoadThread &) = delete;

    void Join();

private:
    std::thread m_thread;
};
