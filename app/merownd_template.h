// The two document templates of script windows: 1000 makes a child frame with a canvas
// view, 1001 one with a text view. The window layer opens a window's frame in the main MDI
// frame through the template of the window's kind.
#pragma once

class CMeroMDIChildFrame;
class CMeroMDIFrame;
class CMerowndDoc;

constexpr int CANVAS_TEMPLATE_ID = 1000;
constexpr int TEXT_TEMPLATE_ID = 1001;

class CMeroTemplate {
public:
    enum class View { canvas, text };
    CMeroTemplate(int resource_id, View view) : resource_id_(resource_id), view_(view) {}

    int ResourceId() const { return resource_id_; }
    // The child frame of the document with its view (child id of the first pane); not yet in
    // the MDI frame's client area.
    CMeroMDIChildFrame *CreateNewFrame(CMerowndDoc *document, CMeroMDIFrame *main) const;
    // The frame made, its view told of its initial update, shown in the MDI frame and
    // activated.
    CMeroMDIChildFrame *CreateWindowFrame(CMerowndDoc *document, CMeroMDIFrame *main) const;

private:
    int resource_id_;
    View view_;
};

const CMeroTemplate &CanvasTemplate();
const CMeroTemplate &TextTemplate();
