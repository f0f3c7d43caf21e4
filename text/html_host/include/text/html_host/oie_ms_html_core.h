// The HTML editing host's core view: it holds the engine as its child, loads a start document
// and HTML text, follows the document's ready state through host messages to itself, filters
// key and mouse events before the engine sees them, measures the content, and stops the
// document when it goes.
#pragma once

#include "platform/gui/draw_types.h"
#include "platform/html/html_engine.h"
#include "text/html_host/host_constants.h"
#include "text/html_host/host_options.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace nko {

class OieDropTarget;

// The record of the last document mouse event (screen coordinates are those of the engine).
struct HtmlEventRecord {
    bool hasSource = false;
    int screenX = 0, screenY = 0, clientX = 0, clientY = 0;
    int eventX = 0, eventY = 0, offsetX = 0, offsetY = 0;
    int elementLeft = 0, elementTop = 0;
    EdgeRect elementBox; // right = left + width, bottom = top + height
};

class OieMsHtmlCore : public QWidget {
    Q_OBJECT
public:
    explicit OieMsHtmlCore(QWidget *parent = nullptr,
                           const HostOptions &options = CoreHostDefaults());
    ~OieMsHtmlCore() override;

    // Whether the engine starts here; asked once per installed provider.
    static bool IsEditorAvailable();
    // The leading number of the engine's version text ("%f"), 4.0 when there is none.
    static float ParseEngineVersion(const QString &text);
    float GetEngineVersion() const;

    void SetStartUrl(const QString &url);
    void SetFilterFlags(std::uint32_t flags, int copy);
    // Creates the engine and loads the start URL, once.
    void OnInitialUpdate();

    bool GetDocument() const { return engine_ != nullptr; }
    HtmlEngine *engine() const { return engine_; }
    int GetReadyState() const;
    bool WaitForReadyState(int target);
    // Text in the system code page.
    bool LoadHtmlText(const char *text);
    bool LoadHtmlText(const QString &text);
    virtual QSize GetContentSize(bool measureByScrolling);
    virtual QString GetOptionKey() const;

    // The engine's command target.
    HRESULT ExecHostCommand(int id, const QString &text);
    virtual HRESULT InvokeGuiCommand(std::uint32_t command, const std::vector<QVariant> &arguments,
                                     QVariant *result);

    // Sent host messages run at once; posted ones when the event loop comes round.
    std::intptr_t SendHostMessage(unsigned message, std::uintptr_t wParam = 0,
                                  std::intptr_t lParam = 0);
    void PostHostMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

    // The event sink: an engine event of a document or its window; false cancels its default.
    bool OnSinkEvent(int id);

    const HostOptions &options() const { return options_; }
    HostOptions &options() { return options_; }
    std::uint32_t filterFlags() const { return filterFlags_; }
    const QString &url() const { return url_; }
    int readyState() const { return readyState_; }
    bool mousePressed() const { return mousePressed_; }
    void setMousePressed(bool pressed) { mousePressed_ = pressed; }
    bool closing() const { return closing_; }
    HtmlEventRecord &eventRecord() { return event_; }
    OieDropTarget *dropTarget() const { return dropTarget_; }

protected:
    // Where the document lies in the host: all of it unless a frame takes a ring.
    virtual QRect DocumentArea() const { return rect(); }
    virtual void OnReadyStateChange(int state) {}
    virtual void OnDocumentComplete(const QString &url) {}
    virtual void RefreshCommandStates() {}
    virtual bool OnHtmlEvent(int id) { return false; }
    virtual bool OnContextMenu(QPoint globalPoint) { return false; }
    virtual bool OnEditEvent(int event, std::uint32_t keyState, std::uint32_t *effect);
    virtual std::intptr_t DefWindowProc(unsigned message, std::uintptr_t wParam,
                                        std::intptr_t lParam);
    // Input meant for the engine; true swallows it.
    virtual bool PreTranslateMessage(QEvent *event);
    // The engine's own answer to an input event: it passes on.
    bool BaseTranslate(QEvent *event) { return false; }
    // The drop target's edit event, reached through OnEditEvent.
    friend class OieDropTarget;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // The last engine event state, for the edit layer's record.
    HtmlEventState lastEngineEvent;
    // Stops the document and lets go of the engine, as the window's destruction does.
    void CloseDocument();

private:
    void OnEngineReadyState(int state);
    void OnEngineEvent(int id, const HtmlEventState &state);
    bool StopDocument();

    HostOptions options_;
    bool closing_ = false;
    std::uint32_t filterFlags_ = 1;
    int readyState_ = 0;
    bool mousePressed_ = false;
    HtmlEventRecord event_;
    QString url_ = QStringLiteral("about:OieMsHtmlCore");
    bool siteCreated_ = false;
    QPointer<HtmlEngine> engine_;
    OieDropTarget *dropTarget_ = nullptr;
};

} // namespace nko
