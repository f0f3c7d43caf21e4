// The abstract text element of text objects: its text, its owning object, a mode word and the
// flag that asks for a new layout; the layout words that the text messages set; and the maker
// through which the canvas gets the element of a new text object from the text layer above.
#pragma once

#include <cstdint>
#include <string>

struct CPR_WIN;
struct GpkObject;
class DrawContext;
class QWidget;

// A point of the handle operations, in the units each names.
struct ElementPoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const ElementPoint &) const = default;
};

// SetEditMode's refusals.
enum : int {
    HTML_EDIT_ZOOMED = -1,
    HTML_EDIT_NOT_LOADED = -2,
    HTML_EDIT_SAME_MODE = -3,
    HTML_EDIT_NO_VIEW = -4
};

class CElement {
public:
    // Takes ownership of `text`, an engine copy (or null).
    CElement(GpkObject *owner, char *text);
    virtual ~CElement();
    CElement(const CElement &) = delete;
    CElement &operator=(const CElement &) = delete;

    virtual int *GetChangedFlag();
    virtual int *SetChanged(const int *value);
    virtual void Draw(CPR_WIN *window) = 0;
    virtual CElement *Clone(GpkObject *owner) = 0;
    // Keeps an engine copy (null for a null or empty text) and marks the element changed.
    virtual int *SetText(const char *text, int reload);
    virtual void ReformatName() = 0;
    virtual int *SetMode(int mode);
    virtual int GetMode();
    // Rectangles are {left, top, right, bottom}.
    virtual void AdjustRect(std::int32_t *rect, int, int) = 0;
    virtual void DrawHandles(DrawContext *dc, const ElementPoint *top_left,
                             const ElementPoint *bottom_right, std::uint8_t selected, int) = 0;
    virtual void DrawResizeTrack(CPR_WIN *window, GpkObject *object, int handle, int dx, int dy,
                                 int scale_mode, double sx, double sy) = 0;
    virtual void DrawMoveTrack(CPR_WIN *window, GpkObject *object, int dx, int dy) = 0;
    // 2 on a handle, 1 elsewhere (window units).
    virtual int GetHitKind(CPR_WIN *window, GpkObject *object, int x, int y, int) = 0;
    // The handle 0 to 7 under the device point, which moves onto it; -1 for none.
    virtual int FindHandleAt(CPR_WIN *window, GpkObject *object, ElementPoint *point, int) = 0;
    virtual void KeepAspectRatio(int handle, const std::int32_t *anchor, ElementPoint *point) = 0;
    // 1 inside, -1 outside.
    virtual int HitTest(int x, int y, const std::int32_t *rect) = 0;
    virtual void RotatePoint(std::int32_t *rect, ElementPoint *point, int) = 0;
    virtual int SendEditMessage(const char *message) = 0;
    virtual std::string *QueryEditState(std::string *result, const char *query) = 0;
    // In-place editing by the element's own view (HTML text): 1 enters, 0 leaves; 0 or a
    // negative refusal. An element without a view refuses.
    virtual int SetEditMode(int mode);
    // That view while the element edits in place, else null.
    virtual QWidget *EditView() const;

    char *text;
    GpkObject *owner;
    int mode = 0;
    int changed = 1;
};

// The layout words of the plain text element (and the HTML element built on it), which the
// text messages set: vertical alignment (0 and 4 both the top), justification, angle in degrees.
struct TextLayoutWords {
    enum : int { JUSTIFY_LEFT = 0, JUSTIFY_CENTER = 1, JUSTIFY_RIGHT = 2 };
    enum : int { VERTICAL_TOP = 4, VERTICAL_CENTER = 8, VERTICAL_BOTTOM = 16 };
    int vertical = 0;
    int justification = JUSTIFY_LEFT;
    int rotation = 0;
};
// Null for an element without them (or no element).
TextLayoutWords *LayoutWordsOf(CElement *element);

// The element of a new text object: HTML text for kind 2, plain text otherwise; it takes over
// `text`. The text layer installs the maker at start-up; without one the object gets none and
// the missing layer is reported.
using TextElementMaker = CElement *(*)(GpkObject *owner, char *text, int kind);
void SetTextElementMaker(TextElementMaker maker);
CElement *MakeTextElement(GpkObject *owner, char *text, int kind);
