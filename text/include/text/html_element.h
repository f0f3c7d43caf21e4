// CI_Html, the element of HTML text objects: its text is the inner HTML of a document body.
// A hidden edit view over the object loads that HTML; on the screen, in print and in exports
// the element draws a picture of the document rendered at the object's size; for in-place
// editing the same view is moved over the object and shown, and when editing ends the body's
// HTML is read back (every attribute value quoted) and the object grows to the content.
#pragma once

#include "platform/gui/draw_types.h"
#include "text/html_host/html_element_link.h"
#include "text/html_host/html_view.h"
#include "text/plain_text_element.h"

#include <QPointer>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>

struct CPR_WIN;

class CI_Html : public CI_String, public HtmlElementLink {
public:
    CI_Html(GpkObject *owner, char *text);
    ~CI_Html() override;

    int *SetChanged(const int *value) override;
    void Draw(CPR_WIN *window) override;
    // Keeps justification and vertical alignment; angle 0, no view.
    CElement *Clone(GpkObject *owner) override;
    int *SetText(const char *text, int reload) override;
    // The element's text becomes the document's plain text.
    void ReformatName() override;
    void DrawHandles(DrawContext *dc, const ElementPoint *top_left,
                     const ElementPoint *bottom_right, std::uint8_t selected, int arg) override;
    // Verbs and queries of the document while it is edited in place.
    int SendEditMessage(const char *verb) override;
    std::string *QueryEditState(std::string *result, const char *query) override;

    // Creates the hidden view on the window's canvas view; 1 when it is ready.
    int BeginEdit(CPR_WIN *window);
    void EndEdit();
    void RenderImage();
    // 1 enters in-place editing, 0 leaves it; 0 or one of the refusals.
    int SetEditMode(int mode) override;
    QWidget *EditView() const override;
    void ConvertFrameRect(int toObject, EdgeRect *rect) override;
    // Writes the style sheet and body style into the loaded document when they changed.
    void WriteStyleSheet();
    void CommitEdit(int reload) override;
    void LoadHtml();
    int EditMode() const override { return editMode; }
    void ViewDestroyed() override;
    HtmlView *GetHtmlView() const { return editView; }
    // The sheet's rules of that selector replaced by one with the declarations (none: removed).
    int SetStyleRule(const char *selector, const char *declarations);

    // The style sheet and body style the document is given now.
    std::string StyleSheet() const;
    std::string BodyStyle() const;

    QPointer<HtmlView> editView;
    int editMode = 0;
    std::uint32_t renderedImage = 0;
    CPR_WIN *editWindow = nullptr;
    int htmlLoaded = 0;
    int styleDirty = 1;

private:
    // Whether the element outlived a wait that ran the event loop.
    std::weak_ptr<bool> aliveToken() const { return alive_; }
    bool onScreen(const CPR_WIN *window) const;
    void drawRendered(CPR_WIN *window);
    std::uint32_t renderToImage(int width, int height, int scale, bool printing);
    void leaveEditMode(CPR_WIN *window);
    // While the text is edited the view grows to the document's laid-out size, so that nothing
    // typed is out of sight; it never shrinks below the object nor passes the canvas's edges.
    void growEditView(QSize content);
    void releaseView();

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
