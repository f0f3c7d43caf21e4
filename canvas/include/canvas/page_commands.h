// The page verbs that set the page's colours, background picture, fills and style class.
#pragma once

#include "app/windows/window_commands.h"

struct CPR_WIN;

// The argument is the text after the verb.
int PageLayerCommand(CPR_WIN *window, LayerVerb verb, const char *argument);
// The tile, gradient and background picture with its name go; the page has no background.
void ClearPageBackground(CPR_WIN *window);
// A background name that keeps failing asks the window's post-message procedure at most this
// often, and the asking stops when it answers a name it gave before.
constexpr int PAGE_BACKGROUND_ASKS = 8;
