// The HTML engine behind the editing host: one document shown in a widget, loaded from a URL or
// written as text, switched between browsing and editing, with numbered commands in two groups,
// the state of a control selection, undo state, and the document's events. The host filters
// the engine's input through the filter object it installs. A fake serves the unit tests; the
// real one runs on the web engine.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <cstdint>

class QWidget;

// The two command groups: the editing component's own (level below 5) and the document's.
enum HtmlCommandGroup : int { HTML_GROUP_EDITOR = 0, HTML_GROUP_DOCUMENT = 1 };

// Command status flags.
enum : std::uint32_t {
    HTML_COMMAND_SUPPORTED = 1,
    HTML_COMMAND_ENABLED = 2,
    HTML_COMMAND_LATCHED = 4,
    HTML_COMMAND_NINCHED = 8
};

// Event ids the engine reports with documentEvent.
enum : int {
    HTML_EVENT_KEYUP = -604,
    HTML_EVENT_MOUSEDOWN = -605,
    HTML_EVENT_MOUSEMOVE = -606,
    HTML_EVENT_MOUSEUP = -607,
    HTML_EVENT_WINDOW_SCROLL = 1014,
    HTML_EVENT_WINDOW_RESIZE = 1016,
    HTML_EVENT_ELEMENT_RESIZE = int(0x80010015u)
};

// The window event of a document mouse event: positions, the source element's offsets and
// size, and the resize handle of a control selection under the pointer ("handleTopLeft" and
// the rest; empty elsewhere).
struct HtmlEventState {
    int screenX = 0, screenY = 0, clientX = 0, clientY = 0;
    int eventX = 0, eventY = 0, offsetX = 0, offsetY = 0;
    int elementLeft = 0, elementTop = 0, elementWidth = 0, elementHeight = 0;
    bool hasElement = false;
    QString component;
};

// What the download control lets the document do.
struct HtmlLoadPolicy {
    bool online = false;
    bool images = true;
    bool media = false;
    bool scrollBars = true;
};

// Scroll measures of the body or of the document element.
struct HtmlScrollMetrics {
    int scrollWidth = 0, scrollHeight = 0, clientWidth = 0, clientHeight = 0;
};

class HtmlEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HtmlEngine() override = default;

    // The widget that shows the document; the host makes it its child.
    virtual QWidget *widget() = 0;
    // Key, mouse and drag events meant for the document pass the filter object first; an
    // event the filter takes never reaches the engine.
    virtual void setInputFilter(QObject *filter) = 0;
    // The engine's version as text; its leading number chooses how the content is measured.
    virtual QString versionText() const = 0;
    virtual void setLoadPolicy(const HtmlLoadPolicy &policy) = 0;

    // Loading: an empty document, a URL, or HTML text written into the document.
    virtual bool loadEmpty() = 0;
    virtual bool loadUrl(const QString &url) = 0;
    virtual bool writeHtml(const QString &html) = 0;
    // 0 uninitialised, 1 loading, 2 loaded, 3 interactive, 4 complete.
    virtual int readyState() const = 0;

    // Runs a numbered command; false when the engine does not know it.
    virtual bool exec(int group, int id, const QVariant &in, QVariant *out, bool prompt) = 0;
    virtual std::uint32_t commandStatus(int group, int id) const = 0;

    // "None", "Text" or "Control".
    virtual QString selectionType() const = 0;
    // The last element of a control selection: its offset rectangle and its position within
    // the document; false without one.
    virtual bool controlElement(QRect *offset, QPoint *absolute) const = 0;

    // The newest undo (redo false) or redo description; empty when there is none.
    virtual QString undoDescription(bool redo) const = 0;
    virtual bool discardUndo() = 0;
    virtual bool beginUndoUnit(const QString &title) = 0;
    virtual bool endUndoUnit() = 0;

    // False without a body (or document element).
    virtual bool scrollMetrics(bool documentElement, HtmlScrollMetrics *metrics) const = 0;
    // The largest scroll offsets of the body, found by scrolling to the far end and back.
    virtual QPoint largestScroll() = 0;
    virtual bool bodyHtml(QString *html) const = 0;
    // A document operation of the host's glue by name ("style", "bodyText", "rule" and the
    // element operations of the edit verbs and queries); an invalid answer when it failed.
    virtual QVariant glue(const QString &name, const QVariantList &arguments) = 0;

Q_SIGNALS:
    void readyStateChanged(int state);
    void documentEvent(int id, const HtmlEventState &state);
    // The command states may have changed: the host refreshes what it shows of them.
    void commandsChanged();
    // The laid-out document's size in pixels changed.
    void contentsSizeChanged(QSize size);
    void contextMenuRequested(QPoint globalPosition);
};

// How the program makes its engine: installed once at start-up. Without a provider no host
// gets an engine.
struct HtmlEngineProvider {
    bool (*available)();
    HtmlEngine *(*create)(QWidget *parent);
};
void SetHtmlEngineProvider(const HtmlEngineProvider *provider);
const HtmlEngineProvider *GetHtmlEngineProvider();
