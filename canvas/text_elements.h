// The plain and HTML text elements, as far as the canvas objects need them here: they keep
// and copy their text and rewrite it for the other kind. Laying out, drawing and in-place
// editing belong to the text objects and come with them.
#pragma once

#include "canvas/text_element.h"

class CI_String : public CElement {
public:
    using CElement::CElement;
    void Draw(CPR_WIN *, DrawContext *) override {}
    CElement *Clone(GpkObject *owner) override;
    // Each line break (a carriage return with its line feed, if any) becomes " <BR>" and a
    // carriage return and line feed.
    void ReformatName() override;
    void AdjustRect(CPR_WIN *, std::int32_t *) override {}
    void DrawHandles(CPR_WIN *, DrawContext *) override {}
    void BeginHandleTrack(CPR_WIN *, int) override {}
    void TrackHandle(CPR_WIN *, int, int) override {}
    void EndHandleTrack(CPR_WIN *) override {}
    void BeginMoveTrack(CPR_WIN *) override {}
    void TrackMove(CPR_WIN *, int, int) override {}
    int HitTest(CPR_WIN *, int, int) override { return 0; }
    void EditSpare() override {}
    int EditSpareQuery() override { return 0; }
    int SendEditMessage(CPR_WIN *, const char *) override { return 0; }
    int Query(CPR_WIN *, const char *, char *, int) override { return 0; }

    enum : int { JUSTIFY_LEFT = 0, JUSTIFY_CENTER = 1, JUSTIFY_RIGHT = 2 };
    enum : int { VERTICAL_TOP = 4, VERTICAL_CENTER = 8, VERTICAL_BOTTOM = 16 };
    int justification = JUSTIFY_LEFT;
    int vertical = VERTICAL_TOP;
    int rotation = 0; // degrees
};

class CI_Html : public CI_String {
public:
    using CI_String::CI_String;
    CElement *Clone(GpkObject *owner) override;
};
