// What the image viewer asks of the view that opened it: its next and previous commands step
// through the view's viewable items, its properties command shows the viewed item's properties.
#pragma once

class CImgViewerIterator {
public:
    virtual ~CImgViewerIterator() = default;
    virtual bool ShowAdjacentImage(bool forward) = 0;
    virtual void ShowImageProperties() = 0;
};
