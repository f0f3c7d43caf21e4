// What the image viewer asks of the browser view that opened it: the next or the previous
// viewable item of that view, and the properties of the item shown.
#pragma once

class CImgViewerIterator {
public:
    virtual ~CImgViewerIterator() = default;
    virtual void ShowAdjacentImage(bool forward) = 0;
    virtual void ShowImageProperties() = 0;
};
