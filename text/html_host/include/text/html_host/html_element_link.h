// What the edit view needs of the HTML text element it edits for: its edit verbs, its edit
// mode, its reaction to document loads and changes, its frame conversion, and being told that
// its view is gone. The element implements it; without one the view reports nothing.
#pragma once

#include "platform/gui/draw_types.h"

class HtmlElementLink {
public:
    virtual ~HtmlElementLink() = default;
    // An edit verb ("insertCode ..."), bytes in the system code page; 1 done, 0 refused.
    virtual int SendEditMessage(const char *verb) = 0;
    virtual int EditMode() const = 0;
    virtual void CommitEdit(int reload) = 0;
    // toObject 1 takes a view rectangle in screen coordinates to the object's rectangle.
    virtual void ConvertFrameRect(int toObject, EdgeRect *rect) = 0;
    virtual void ViewDestroyed() = 0;
};
