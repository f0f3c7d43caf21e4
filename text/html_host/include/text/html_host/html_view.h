// The edit view over an HTML text object: the editing host tied to one script window and one
// element. It reports document changes to the window's edit procedure, shows a tracked
// element's position and size in the status panes, turns standard edit messages into engine
// commands, hands right clicks and Escape to the canvas, decides drops and inserts links and
// images for dropped files, and passes insert-code messages to the element.
#pragma once

#include "text/html_host/oie_ms_html_edit.h"

#include <QRect>
#include <QVariant>

#include <cstdint>
#include <string>

class HtmlElementLink;
struct CPR_WIN;

class HtmlView : public nko::OieMsHtmlEdit {
    Q_OBJECT
public:
    explicit HtmlView(QWidget *parent = nullptr);
    ~HtmlView() override;

    bool SetEditing(bool edit);
    HRESULT EditCommand(float level, int id, const QVariant *in, QVariant *out, int prompt);
    void NotifyOwner(int code) override;
    // The insert text for dropped files of that kind under the key state; empty when none.
    static std::string DroppedFileCode(int dropKind, std::uint32_t keyState,
                                       const std::string &dropText);

    CPR_WIN *windowRecord = nullptr;
    HtmlElementLink *element = nullptr;

protected:
    // The object's own rectangle: the view's window reaches past it by the sizing frame.
    QRect DocumentArea() const override;
    std::intptr_t DefWindowProc(unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
    void OnReadyStateChange(int state) override;
    void OnDocumentComplete(const QString &url) override;
    bool OnContextMenu(QPoint globalPoint) override;
    bool OnEditEvent(int event, std::uint32_t keyState, std::uint32_t *effect) override;
    bool PreTranslateMessage(QEvent *event) override;

private:
    void ShowTrackBox(bool clearMessage);
    void ShowFrameRect(const EdgeRect &rect);
};
