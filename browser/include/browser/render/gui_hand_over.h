// Work that a worker thread gives to the GUI thread: it waits in a queue under the queue's own
// lock, and a counter file wakes the GUI thread's event loop, which runs it. Nothing of the
// toolkit is shared with the worker, so a thread checker sees every hand-over.
#pragma once

#include <functional>

// On the GUI thread, once the application object is made and before a worker hands anything
// over; false when it cannot be (no application, or the system gives no wake-up file).
bool PrepareGuiHandOver();
// From any thread; `work` runs later on the GUI thread, or is dropped at once when the hand-over
// is not prepared.
void HandOverToGui(std::function<void()> work);
