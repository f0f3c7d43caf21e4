#include "browser/document/browser_settings.h"
#include "browser/render/build_thread.h"

namespace BuildThread {

void Install() {
    BrowserApplicationHooks().buildThumbnails = Run;
}

} // namespace BuildThread
