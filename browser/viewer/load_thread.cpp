/*
 * Runs decode and then closing on a worker thread, and passes the outcome through HandOverToGui to
 * a callback that is called only if this object still exists.
 */
#include "browser/viewer/load_thread.h"

#include "browser/render/gui_hand_over.h"

#include <utility>

LoadThread::LoadThread(Decode decode, Closing closing, Done done)
    : m_done(std::make_shared<Done>(std::move(done))) {
    // Held weakly, so an outcome that arrives after this object is gone finds no callback and is
    // dropped.
    std::weak_ptr<Done> owner = m_done;
    m_thread = std::thread(
        [owner = std::move(owner), decode = std::move(decode), closing = std::move(closing)] {
            auto outcome = std::make_shared<LoadOutcome>();
            outcome->decoded = decode(outcome->bitmap);
            outcome->closing = closing();
            if (!outcome->decoded) outcome->bitmap = KitBitmap();
            HandOverToGui([owner, outcome] {
                if (const std::shared_ptr<Done> done = owner.lock()) (*done)(outcome);
            });
        });
}

LoadThread::~LoadThread() {
    Join();
}

// The joinable test lets the destructor call this again after an earlier Join.
void LoadThread::Join() {
    if (m_thread.joinable()) m_thread.join();
}
