// A rectangle of selected items, in page units.
#pragma once

struct ItemRect {
    int left, top, right, bottom;
};
