// The tab under a point of a tab control: TCM_HITTEST with lParam a pointer to a TabHitTest
// answers the tab's index, or -1.
#pragma once

#include "platform/gui/message_ids.h"

#include <QPoint>

constexpr MessageId TCM_HITTEST = 0x130D;
constexpr int TCHT_NOWHERE = 0x1;
constexpr int TCHT_ONITEM = 0x6;

struct TabHitTest {
    QPoint point; // in the control's client pixels
    int flags = 0;
};
