// The HTML engine provider the program installs: the web engine's module is loaded from the
// program's folder when an HTML host first asks for an engine, not at start-up.
#pragma once

#include "platform/html/html_engine.h"

const HtmlEngineProvider *LoadedWebHtmlEngineProvider();
