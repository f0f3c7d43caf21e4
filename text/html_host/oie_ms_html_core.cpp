#include "text/html_host/oie_ms_html_core.h"

#include "platform/base/code_page.h"
#include "text/html_host/drop_target.h"
#include "text/html_host/host_message.h"
#include "text/html_host/start_url.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace nko {

namespace {

constexpr int WAIT_LIMIT_MS = 5000;
constexpr int BODY_SIZE_WIDTH = 800, BODY_SIZE_HEIGHT = 600;

bool is_mouse_event(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
           t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove || t == QEvent::Wheel;
}

bool is_key_event(QEvent::Type t) {
    return t == QEvent::KeyPress || t == QEvent::KeyRelease;
}

bool is_drag_event(QEvent::Type t) {
    return t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::DragLeave ||
           t == QEvent::Drop;
}

// The provider whose availability was asked, and its answer.
const HtmlEngineProvider *asked_html_provider = nullptr;
bool html_provider_answer = false;

} // namespace

OieMsHtmlCore::OieMsHtmlCore(QWidget *parent, const HostOptions &options)
    : QWidget(parent), options_(options) {}

OieMsHtmlCore::~OieMsHtmlCore() {
    CloseDocument();
    closing_ = true;
}

bool OieMsHtmlCore::IsEditorAvailable() {
    const HtmlEngineProvider *provider = GetHtmlEngineProvider();
    if (provider != asked_html_provider) {
        asked_html_provider = provider;
        html_provider_answer = provider && provider->available && provider->available();
    }
    return html_provider_answer;
}

float OieMsHtmlCore::ParseEngineVersion(const QString &text) {
    float version = 4.0f;
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || std::sscanf(bytes.constData(), "%f", &version) != 1) return 4.0f;
    return version;
}

float OieMsHtmlCore::GetEngineVersion() const {
    return engine_ ? ParseEngineVersion(engine_->versionText()) : 4.0f;
}

void OieMsHtmlCore::SetStartUrl(const QString &url) {
    url_ = url;
}

void OieMsHtmlCore::SetFilterFlags(std::uint32_t flags, int) {
    filterFlags_ = flags;
}

void OieMsHtmlCore::OnInitialUpdate() {
    if (!IsEditorAvailable() || siteCreated_) return;
    siteCreated_ = true;
    engine_ = GetHtmlEngineProvider()->create(this);
    if (!engine_) return;
    filterFlags_ = 1;
    QWidget *view = engine_->widget();
    view->setParent(this);
    view->setGeometry(DocumentArea());
    view->show();
    // The focus the host is given goes on to the document's own window, which types.
    setFocusProxy(view);
    engine_->setLoadPolicy(LoadPolicyOf(DownloadControl(options_)));
    engine_->setInputFilter(this);
    dropTarget_ = new OieDropTarget(this);
    connect(engine_, &HtmlEngine::readyStateChanged, this, &OieMsHtmlCore::OnEngineReadyState);
    connect(engine_, &HtmlEngine::documentEvent, this, &OieMsHtmlCore::OnEngineEvent);
    connect(engine_, &HtmlEngine::commandsChanged, this,
            [this] { ExecHostCommand(OLECMDID_UPDATECOMMANDS, {}); });
    connect(engine_, &HtmlEngine::contextMenuRequested, this,
            [this](QPoint global) { OnContextMenu(global); });
    switch (ClassifyStartUrl(url_)) {
    case StartUrlKind::Empty:
        engine_->loadEmpty();
        break;
    case StartUrlKind::Url:
        engine_->loadUrl(url_);
        break;
    case StartUrlKind::FilePath:
        engine_->loadUrl(QUrl::fromLocalFile(QFileInfo(url_).absoluteFilePath()).toString());
        break;
    }
}

int OieMsHtmlCore::GetReadyState() const {
    return engine_ ? engine_->readyState() : 0;
}

bool OieMsHtmlCore::WaitForReadyState(int target) {
    // The loop may run this host's destruction: the guard sees it.
    QPointer<OieMsHtmlCore> self(this);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!self || closing_) return false;
        const int state = GetReadyState();
        if (state == target || state == 4) return true;
        const qint64 left = WAIT_LIMIT_MS - clock.elapsed();
        if (left <= 0) return false;
        // Sleeps until the engine reports, the host goes or the time is up.
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (engine_) connect(engine_, &HtmlEngine::readyStateChanged, &loop, &QEventLoop::quit);
        timer.start(int(left));
        loop.exec();
    }
}

bool OieMsHtmlCore::StopDocument() {
    return engine_ && engine_->exec(HTML_GROUP_DOCUMENT, IDM_STOP, {}, nullptr, false);
}

bool OieMsHtmlCore::LoadHtmlText(const char *text) {
    if (!text) return false;
    const std::u16string wide = code_page_to_utf16(ansi_code_page(), text);
    return LoadHtmlText(QString::fromStdU16String(wide));
}

bool OieMsHtmlCore::LoadHtmlText(const QString &text) {
    QPointer<OieMsHtmlCore> self(this);
    if (GetReadyState() < 4) {
        StopDocument();
        WaitForReadyState(4);
        if (!self) return false;
    }
    url_ = QStringLiteral("about:memo");
    if (!engine_) return false;
    return engine_->writeHtml(text);
}

QSize OieMsHtmlCore::GetContentSize(bool measureByScrolling) {
    if (!engine_) return {BODY_SIZE_WIDTH, BODY_SIZE_HEIGHT};
    HtmlScrollMetrics m;
    const float version = GetEngineVersion();
    if (version >= 6.0f) {
        if (!engine_->scrollMetrics(true, &m) && !engine_->scrollMetrics(false, &m)) return {0, 0};
        return {m.scrollWidth, m.scrollHeight};
    }
    if (!engine_->scrollMetrics(false, &m)) return {0, 0};
    if (version < 5.0f || !measureByScrolling) return {m.scrollWidth, m.scrollHeight};
    readyState_ = 0;
    if (isVisible()) setUpdatesEnabled(false);
    const QPoint far = engine_->largestScroll();
    if (isVisible()) setUpdatesEnabled(true);
    readyState_ = GetReadyState();
    return {m.clientWidth + far.x(), m.clientHeight + far.y()};
}

QString OieMsHtmlCore::GetOptionKey() const {
    return QStringLiteral("Software\\Belvanto\\OieMsHtmlCore");
}

HRESULT OieMsHtmlCore::ExecHostCommand(int id, const QString &text) {
    if (id == OLECMDID_UPDATECOMMANDS) {
        RefreshCommandStates();
        return S_OK;
    }
    if (id == OLECMDID_SETPROGRESSTEXT) {
        setStatusTip(text);
        return S_OK;
    }
    return OLECMDERR_E_NOTSUPPORTED;
}

HRESULT OieMsHtmlCore::InvokeGuiCommand(std::uint32_t, const std::vector<QVariant> &, QVariant *) {
    return DISP_E_UNKNOWNNAME;
}

bool OieMsHtmlCore::OnEditEvent(int, std::uint32_t, std::uint32_t *effect) {
    if (effect) *effect = DROPEFFECT_NONE;
    return false;
}

std::intptr_t OieMsHtmlCore::SendHostMessage(unsigned message, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
    return DefWindowProc(message, wParam, lParam);
}

void OieMsHtmlCore::PostHostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    QCoreApplication::postEvent(this, new HostMessageEvent(message, wParam, lParam));
}

std::intptr_t OieMsHtmlCore::DefWindowProc(unsigned message, std::uintptr_t, std::intptr_t) {
    if (!IsHostMessage(message)) return 0;
    if (message == HOST_DOCUMENT_COMPLETE) {
        OnDocumentComplete(url_);
    } else if (message == HOST_READY_STATE_CHANGED && readyState_ < 4) {
        OnReadyStateChange(readyState_);
    }
    return 1;
}

bool OieMsHtmlCore::event(QEvent *e) {
    if (e->type() == HostMessageEvent::eventType()) {
        auto *m = static_cast<HostMessageEvent *>(e);
        DefWindowProc(m->message, m->wParam, m->lParam);
        return true;
    }
    return QWidget::event(e);
}

bool OieMsHtmlCore::eventFilter(QObject *watched, QEvent *e) {
    if (!engine_ || watched == this) return QWidget::eventFilter(watched, e);
    if (is_drag_event(e->type())) return dropTarget_ && dropTarget_->filter(watched, e);
    if (is_mouse_event(e->type()) || is_key_event(e->type())) return PreTranslateMessage(e);
    return false;
}

bool OieMsHtmlCore::PreTranslateMessage(QEvent *e) {
    const bool mouse = is_mouse_event(e->type()), key = is_key_event(e->type());
    if (!mouse && !key) return BaseTranslate(e);
    if (!isVisible()) return false;
    if (readyState_ < 3) return true;
    if (mouse && e->type() != QEvent::Wheel && e->type() != QEvent::MouseMove &&
        static_cast<QMouseEvent *>(e)->button() == Qt::RightButton)
        return true;
    return BaseTranslate(e);
}

void OieMsHtmlCore::resizeEvent(QResizeEvent *e) {
    if (engine_) engine_->widget()->setGeometry(DocumentArea());
    QWidget::resizeEvent(e);
}

void OieMsHtmlCore::OnEngineReadyState(int state) {
    readyState_ = state;
    PostHostMessage(state == 4 ? HOST_DOCUMENT_COMPLETE : HOST_READY_STATE_CHANGED);
}

void OieMsHtmlCore::OnEngineEvent(int id, const HtmlEventState &state) {
    lastEngineEvent = state;
    OnSinkEvent(id);
}

bool OieMsHtmlCore::OnSinkEvent(int id) {
    if (id == HTML_EVENT_MOUSEUP) {
        if (!mousePressed_) return true;
        mousePressed_ = false;
    } else if (id == HTML_EVENT_MOUSEDOWN) {
        mousePressed_ = true;
    }
    if (readyState_ >= 3) return OnHtmlEvent(id);
    return true;
}

void OieMsHtmlCore::CloseDocument() {
    if (!engine_) return;
    if (GetReadyState() < 4) StopDocument();
    readyState_ = 0;
    engine_->disconnect(this);
    delete dropTarget_;
    dropTarget_ = nullptr;
    HtmlEngine *engine = engine_;
    engine_ = nullptr;
    delete engine;
}

} // namespace nko
