// The off-screen web page renderer: one HTML engine in a hidden window, laid out 800 pixels
// wide, that loads local pages offline (nothing remote, page scripts off, no scroll bars) and
// draws them into pictures. It lives on the GUI thread and never blocks it: a render is a load
// that ends in a grab, once the loaded page is on its view or 3000 ms after the start. Builders
// ask it by queued call and wait a bounded time.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <string>

class HtmlEngine;
class QTimer;
class QWidget;

class HtmlThumbCreator : public QObject {
    Q_OBJECT
public:
    // How long a load may run before what it has is drawn.
    static constexpr int kLoadWaitMs = 3000;
    // The longest a page path may be, in characters.
    static constexpr int kMaxPath = 255;

    // Made in `parent`, which is shown off the screen; null without an HTML engine.
    static HtmlThumbCreator *Create(QWidget *parent);
    ~HtmlThumbCreator() override;

    bool IsReady() const { return m_created; }
    bool IsOnline() const { return m_online != 0; }
    void SetOnline(bool online);
    void SetLayoutWidth(int width) { m_layoutWidth = width; }

    // Draws the page at `path` into a picture of `size` (a side of 0 or less: 300 by 100);
    // `done` gets it, or a null picture, on the GUI thread. Requests are drawn one at a time.
    void StartRender(const QString &path, QSize size, std::function<void(QImage)> done);

private:
    struct Request {
        QString path;
        QSize size;
        std::function<void(QImage)> done;
    };

    HtmlThumbCreator(QWidget *parent, HtmlEngine *engine);
    void StartNext();
    void Finish();
    void WatchPaints(QWidget *widget);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QWidget> m_window;
    HtmlEngine *m_engine;
    QTimer *m_wait;
    QTimer *m_settle;
    bool m_created = false;
    unsigned char m_online = 0;
    int m_layoutWidth = 800;
    bool m_busy = false;
    // The load asked for has begun; it has ended.
    bool m_loading = false, m_loaded = false;
    std::deque<Request> m_requests;
};

// The one renderer of the browser (GUI thread), made by the settings object's factory hook.
HtmlThumbCreator *GetHtmlThumbCreator();
// Makes the renderer in `owner`; true when it is ready.
bool MakeHtmlThumbCreator(QWidget *owner);

// From a builder thread: the page drawn at `width` by `height` (0 or less: 300 by 100) as a new
// kit bitmap, or null when it cannot be drawn, the renderer is gone, `stop` answers true, or
// no answer came within 3.5 s. `bitCount` 0 or less means 24.
std::unique_ptr<KitBitmap> RenderHtmlThumbnail(const std::string &path, int width, int height,
                                               int bitCount, const std::function<bool()> &stop);
