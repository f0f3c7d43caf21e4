// The image viewer's one-shot worker: decodes one file away from the user-interface thread
// into a bitmap of its own and hands the outcome to `done` on the GUI thread through the GUI
// hand-over (browser/render/gui_hand_over.h). It never touches a window. Whoever owns it joins
// it; once the owner has let it go, `done` is not called.
#pragma once

#include "browser/render/kit_bitmap.h"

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
    // `decode` runs on the worker; it returns false on failure and polls the closing flag
    // itself. `closing` is asked on the worker once decoding has ended.
    using Decode = std::function<bool(KitBitmap &bitmap)>;
    using Closing = std::function<bool()>;
    using Done = std::function<void(std::shared_ptr<LoadOutcome>)>;
    LoadThread(Decode decode, Closing closing, Done done);
    ~LoadThread();
    LoadThread(const LoadThread &) = delete;
    LoadThread &operator=(const LoadThread &) = delete;

    void Join();

private:
    std::shared_ptr<Done> m_done; // the worker's hand-over holds it weakly
    std::thread m_thread;
};
