#include "browser/render/html_thumb_creator.h"

#include "platform/base/movable_memory.h"
#include "platform/gui/packed_dib.h"
#include "platform/html/html_engine.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

constexpr QSize kDefaultSize{300, 100};
constexpr int kDefaultBits = 24;
// A builder's wait: the load's own wait and the drawing.
constexpr auto kBuilderWait = std::chrono::milliseconds(3500);
constexpr auto kStopPoll = std::chrono::milliseconds(20);
// The engine hands its frames to the view some time after the load ends: a loaded page is
// drawn once its view has had no new frame for this long.
constexpr int kSettleMs = 150;

// GUI thread only.
QPointer<HtmlThumbCreator> the_creator;

HtmlLoadPolicy PolicyFor(bool online) {
    HtmlLoadPolicy policy;
    policy.online = online;
    policy.scrollBars = false;
    return policy;
}

// A picture handed from the GUI thread to the builder that waits for it.
struct PendingPicture {
    std::mutex lock;
    std::condition_variable ready;
    bool answered = false;
    QImage image;
};

// Through a packed bitmap of `bitCount` bits, as the kit takes pictures from drawings.
std::unique_ptr<KitBitmap> KitBitmapOf(const QImage &image, int bitCount) {
    const int bits = bitCount <= 0 ? kDefaultBits : bitCount;
    const MemHandle block = export_packed_dib(image, bits);
    if (!block) return nullptr;
    const std::size_t size = mem_size(block);
    const std::size_t header = 40 + (bits <= 8 ? std::size_t(4) << bits : 0);
    std::unique_ptr<KitBitmap> kit;
    if (const void *dib = mem_lock_for_reading(block); dib && size > header) {
        kit = std::make_unique<KitBitmap>();
        if (ImagingKit::ConvertFromDIB(*kit, dib, header, static_cast<const char *>(dib) + header,
                                       size - header) < 1)
            kit.reset();
        mem_unlock(block);
    }
    mem_free(block);
    return kit;
}

} // namespace

HtmlThumbCreator::HtmlThumbCreator(QWidget *parent, HtmlEngine *engine)
    : QObject(parent), m_window(parent), m_engine(engine), m_wait(new QTimer(this)),
      m_settle(new QTimer(this)) {
    m_wait->setSingleShot(true);
    m_settle->setSingleShot(true);
    connect(m_wait, &QTimer::timeout, this, [this] { Finish(); });
    connect(m_settle, &QTimer::timeout, this, [this] { Finish(); });
    connect(m_engine, &HtmlEngine::readyStateChanged, this, [this](int state) {
        if (m_busy && state == 1) m_loading = true;
        if (m_busy && m_loading && state == 4) {
            m_loaded = true;
            m_settle->start(kSettleMs);
        }
    });
    WatchPaints(m_engine->widget());
    for (QWidget *child : m_engine->widget()->findChildren<QWidget *>())
        WatchPaints(child);
}

HtmlThumbCreator::~HtmlThumbCreator() {
    // Waiting builders hear "none" at once rather than at the end of their wait.
    for (Request &request : m_requests)
        request.done(QImage());
}

HtmlThumbCreator *HtmlThumbCreator::Create(QWidget *parent) {
    const HtmlEngineProvider *provider = GetHtmlEngineProvider();
    if (!parent || !provider || !provider->available()) return nullptr;
    HtmlEngine *engine = provider->create(parent);
    if (!engine || !engine->widget()) {
        delete engine;
        return nullptr;
    }
    auto *creator = new HtmlThumbCreator(parent, engine);
    engine->setLoadPolicy(PolicyFor(false));
    // The engine draws only a shown widget: the window is shown, but never on the screen.
    parent->setAttribute(Qt::WA_DontShowOnScreen);
    engine->widget()->setGeometry(0, 0, creator->m_layoutWidth, creator->m_layoutWidth);
    parent->resize(engine->widget()->size());
    parent->show();
    creator->m_created = engine->loadEmpty();
    return creator;
}

void HtmlThumbCreator::SetOnline(bool online) {
    m_online = online ? 1 : 0;
    m_engine->setLoadPolicy(PolicyFor(online));
}

void HtmlThumbCreator::StartRender(const QString &path, QSize size,
                                   std::function<void(QImage)> done) {
    if (size.width() <= 0) size.setWidth(kDefaultSize.width());
    if (size.height() <= 0) size.setHeight(kDefaultSize.height());
    if (!m_created || path.size() > kMaxPath || !QFileInfo(path).isFile()) {
        done(QImage());
        return;
    }
    m_requests.push_back({path, size, std::move(done)});
    if (!m_busy) StartNext();
}

void HtmlThumbCreator::StartNext() {
    if (m_requests.empty()) return;
    const Request &request = m_requests.front();
    // Laid out at the layout width and as tall as the picture's shape asks.
    const double ratio = double(request.size.width()) / request.size.height();
    const int height = ratio > 0 ? int(m_layoutWidth / ratio) : m_layoutWidth;
    m_engine->widget()->setGeometry(0, 0, m_layoutWidth, std::max(height, 1));
    if (m_window) m_window->resize(m_engine->widget()->size());
    m_busy = true;
    m_loading = m_loaded = false;
    m_wait->start(kLoadWaitMs);
    m_engine->loadUrl(QUrl::fromLocalFile(request.path).toString());
}

void HtmlThumbCreator::Finish() {
    if (!m_busy) return;
    m_busy = false;
    m_wait->stop();
    m_settle->stop();
    Request request = std::move(m_requests.front());
    m_requests.pop_front();
    // What the page has drawn so far, fitted into the picture.
    QImage picture(request.size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(picture.rect(), m_engine->widget()->grab());
    }
    request.done(picture);
    StartNext();
}

void HtmlThumbCreator::WatchPaints(QWidget *widget) {
    widget->installEventFilter(this);
}

bool HtmlThumbCreator::eventFilter(QObject *watched, QEvent *event) {
    // The view makes the widget that shows the frames when it likes.
    if (event->type() == QEvent::ChildAdded && watched == m_engine->widget()) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType()) WatchPaints(static_cast<QWidget *>(child));
    }
    if (event->type() == QEvent::Paint && m_loaded) m_settle->start(kSettleMs);
    return false;
}

HtmlThumbCreator *GetHtmlThumbCreator() {
    return the_creator.data();
}

bool MakeHtmlThumbCreator(QWidget *owner) {
    the_creator = HtmlThumbCreator::Create(owner);
    return the_creator && the_creator->IsReady();
}

std::unique_ptr<KitBitmap> RenderHtmlThumbnail(const std::string &path, int width, int height,
                                               int bitCount, const std::function<bool()> &stop) {
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) return nullptr;
    auto pending = std::make_shared<PendingPicture>();
    const QString page = QString::fromStdString(path);
    const QSize size(width, height);
    auto answer = [pending](QImage image) {
        std::lock_guard<std::mutex> hold(pending->lock);
        pending->image = std::move(image);
        pending->answered = true;
        pending->ready.notify_all();
    };
    QMetaObject::invokeMethod(
        application,
        [page, size, answer] {
            if (HtmlThumbCreator *creator = GetHtmlThumbCreator())
                creator->StartRender(page, size, answer);
            else
                answer(QImage());
        },
        Qt::QueuedConnection);
    const auto until = std::chrono::steady_clock::now() + kBuilderWait;
    std::unique_lock<std::mutex> hold(pending->lock);
    while (!pending->answered && !(stop && stop()) && std::chrono::steady_clock::now() < until)
        pending->ready.wait_for(hold, kStopPoll);
    if (!pending->answered || pending->image.isNull()) return nullptr;
    const QImage image = std::move(pending->image);
    hold.unlock();
    return KitBitmapOf(image, bitCount);
}
