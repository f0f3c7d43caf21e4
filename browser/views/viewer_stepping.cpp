#include "browser/views/viewer_stepping.h"

int StepViewer(int current, bool forward, int count, const std::function<bool(int)> &show) {
    const bool selected = current >= 0;
    if (!selected) current = 0;
    const int start = !selected ? 0 : (forward ? current + 1 : current - 1);
    if (forward) {
        for (int index = start; index < count; ++index)
            if (show(index)) return index;
        for (int index = 0; index < current && index < count; ++index)
            if (show(index)) return index;
        return -1;
    }
    for (int index = start < count ? start : count - 1; index >= 0; --index)
        if (show(index)) return index;
    for (int index = count - 1; index > current; --index)
        if (show(index)) return index;
    return -1;
}
