// CI_String, the plain text element of text objects: it keeps the text with its alignment,
// justification and angle, draws it with cached fonts (on the screen, when printing and when a
// window is rendered into an image; wrapped at zoom, or in vertical columns) and answers the
// canvas editor's handle and tracking questions. CI_Html (html_element.h) builds on it.
#pragma once

#include "canvas/text_element.h"

#include <cstdint>
#include <memory>
#include <string>

class WrappedLayoutCache;

class CI_String : public CElement, public TextLayoutWords {
public:
    CI_String(GpkObject *owner, char *text);
    ~CI_String() override;
    void Draw(CPR_WIN *window) override;
    // A new element for the owner with a copy of the text and the layout words; mode 0.
    CElement *Clone(GpkObject *owner) override;
    // Each line break (a carriage return with its line feed, if any) becomes " <BR>" and a
    // carriage return and line feed; the text is escaped for HTML first.
    void ReformatName() override;
    void AdjustRect(std::int32_t *, int, int) override {}
    void DrawHandles(DrawContext *dc, const ElementPoint *top_left,
                     const ElementPoint *bottom_right, std::uint8_t selected, int) override;
    void DrawResizeTrack(CPR_WIN *window, GpkObject *object, int handle, int dx, int dy,
                         int scale_mode, double sx, double sy) override;
    void DrawMoveTrack(CPR_WIN *window, GpkObject *object, int dx, int dy) override;
    int GetHitKind(CPR_WIN *window, GpkObject *object, int x, int y, int) override;
    int FindHandleAt(CPR_WIN *window, GpkObject *object, ElementPoint *point, int) override;
    void KeepAspectRatio(int handle, const std::int32_t *anchor, ElementPoint *point) override;
    int HitTest(int x, int y, const std::int32_t *rect) override;
    void RotatePoint(std::int32_t *, ElementPoint *, int) override {}
    // "select all" selects the whole text of the focused edit window and answers 1; any other
    // message answers 0.
    int SendEditMessage(const char *message) override;
    // "selection": "Text" or "None" for the focused edit window; empty otherwise.
    std::string *QueryEditState(std::string *result, const char *query) override;

protected:
    // Copies the layout words into a fresh element.
    CElement *withLayoutOf(CI_String *copy) const;

private:
    // The layout of the text as last drawn wrapped at zoom.
    std::unique_ptr<WrappedLayoutCache> wrapped_layout_;
};

// The maker the canvas calls for new text objects.
CElement *MakeTextElementOfKind(GpkObject *owner, char *text, int kind);
