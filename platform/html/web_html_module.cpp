// The web engine as a library of its own, loaded when the first HTML engine is asked for, so
// that a start that never shows an HTML text does not load the web engine at all.
#include "platform/html/web_html_engine.h"

// The loader takes every facility's table untyped.
extern "C" __attribute__((visibility("default"))) const void *tessary_web_html_provider() {
    return WebHtmlEngineProvider();
}
