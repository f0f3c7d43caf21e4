// The abstract text element of text objects: its text, its owning object, a mode word and the
// flag that asks for a new layout. The plain and HTML elements derive from it.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
class DrawContext;

class CElement {
public:
    // Takes ownership of `text`, an engine copy (or null).
    CElement(GpkObject *owner, char *text);
    virtual ~CElement();
    CElement(const CElement &) = delete;
    CElement &operator=(const CElement &) = delete;

    virtual int *GetChangedFlag();
    virtual int *SetChanged(const int *value);
    virtual void Draw(CPR_WIN *window, DrawContext *context) = 0;
    virtual CElement *Clone(GpkObject *owner) = 0;
    // Keeps an engine copy (null for a null or empty text) and marks the element changed.
    virtual void SetText(const char *text, int flag);
    virtual void ReformatName() = 0;
    virtual void SetMode(int mode);
    virtual int GetMode();
    virtual void AdjustRect(CPR_WIN *window, std::int32_t *rect) = 0;
    virtual void DrawHandles(CPR_WIN *window, DrawContext *context) = 0;
    virtual void BeginHandleTrack(CPR_WIN *window, int handle) = 0;
    virtual void TrackHandle(CPR_WIN *window, int x, int y) = 0;
    virtual void EndHandleTrack(CPR_WIN *window) = 0;
    virtual void BeginMoveTrack(CPR_WIN *window) = 0;
    virtual void TrackMove(CPR_WIN *window, int dx, int dy) = 0;
    virtual int HitTest(CPR_WIN *window, int x, int y) = 0;
    virtual void EditSpare() = 0;
    virtual int EditSpareQuery() = 0;
    virtual int SendEditMessage(CPR_WIN *window, const char *message) = 0;
    virtual int Query(CPR_WIN *window, const char *question, char *answer, int size) = 0;

    char *text;
    GpkObject *owner;
    int mode = 0;
    int changed = 1;
};
