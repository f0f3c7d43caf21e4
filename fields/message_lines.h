// What list and combo box messages share: the lines of their multi-line forms and the search
// of their items' data.
#pragma once

#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"
#include "platform/gui/window_handles.h"

#include <string>
#include <vector>

// The lines of an "insert " or "data " rest: a line ends at a carriage return, a line feed
// right after it is skipped, a lone line feed stays in the line, and a last line without an
// end counts when it is not empty.
std::vector<std::string> CarriageReturnLines(const char *text);

// The first item of the control whose data is `wanted`, -1 when none; the two messages are the
// control kind's count and item-data queries.
int ItemWithData(WindowHandle control, MessageId count_message, MessageId data_message,
                 LResult wanted);
