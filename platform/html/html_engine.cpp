/*
 * Holds one process-wide provider pointer, borrowed rather than owned, which is null until set and
 * can be replaced.
 */
#include "platform/html/html_engine.h"

namespace {
const HtmlEngineProvider *installed_html_engine_provider = nullptr;
}

void SetHtmlEngineProvider(const HtmlEngineProvider *provider) {
    installed_html_engine_provider = provider;
}

const HtmlEngineProvider *GetHtmlEngineProvider() {
    return installed_html_engine_provider;
}
