#include "browser/document/browser_settings.h"
#include "browser/render/build_thread.h"
#include "browser/render/html_thumb_creator.h"
#include "browser/render/postscript_image.h"

namespace BuildThread {

void Install() {
    BrowserApplicationHooks().buildThumbnails = Run;
    BrowserApplicationHooks().cancelRenderers = [] { CancelGhostscriptRendering(1); };
    BrowserApplicationHooks().makeHtmlRenderer = MakeHtmlThumbCreator;
}

} // namespace BuildThread
