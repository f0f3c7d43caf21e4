/*
 * Drives a web page by evaluating calls to the glue script inside it, and turns the glue's
 * messages into cached state and signals. Calls go out through evaluate, which waits in a nested
 * event loop for the answer. Messages come in through the bridge to onGlueMessage, which fills the
 * command flags, selection type and control rectangle that the status queries read without asking
 * the page. A load passes startLoad first, which resets the selection and ready state and grants
 * the page one navigation. Ready states from the page's load signals and from the glue meet in
 * setReadyState.
 */
#include "platform/html/web_html_engine.h"

#include "platform/html/offline_request_interceptor.h"
#include "platform/html/web_sandbox.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

// Milliseconds that evaluate waits for the page; after that its caller gets an invalid value.
constexpr int GLUE_WAIT_MS = 5000;
constexpr int IDM_STOP_COMMAND = 2138, IDM_COPY_COMMAND = 15, IDM_CUT_COMMAND = 16,
              IDM_PASTE_COMMAND = 26, IDM_UNDO_COMMAND = 43, IDM_REDO_COMMAND = 29,
              IDM_SELECTALL_COMMAND = 31;
// 29 is also the redo id of the document group, so an id has a meaning only together with its
// group.
constexpr int EDITOR_BROWSE_COMMAND = 29, EDITOR_EDIT_COMMAND = 33;

QWebEngineProfile *html_profile() {
    // One off-the-record profile for every editing host: nothing is kept on disk.
    static QWebEngineProfile *profile = [] {
        // A profile made without a storage name is off the record. The application owns it, so the
        // application object must exist by now.
        auto *p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        return p;
    }();
    return profile;
}

QString glue_source() {
    static const QString source = [] {
        // Both resources become one script, the channel library first so that its definitions
        // exist when the glue's code runs. If either cannot be opened the text is empty, and the
        // static keeps that result for the whole process, so web_engine_available stays false.
        QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QFile glue(QStringLiteral(":/platform/html/html_glue.js"));
        if (!channel.open(QIODevice::ReadOnly) || !glue.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(channel.readAll()) + QLatin1Char('\n') +
               QString::fromUtf8(glue.readAll());
    }();
    return source;
}

bool web_engine_available() {
    return QCoreApplication::instance() && !glue_source().isEmpty();
}

HtmlEngine *make_web_engine(QWidget *parent) {
    // Before the engine's first use, after which its sandbox can no longer be turned off.
    if (const char *note = TurnOffWebSandboxForRoot(geteuid() == 0))
        std::fprintf(stderr, "%s\n", note);
    return new WebHtmlEngine(parent);
}

const HtmlEngineProvider web_engine_provider = {web_engine_available, make_web_engine};

} // namespace

// The channel's object: the glue's messages arrive here.
class WebHtmlGlueBridge : public QObject {
    Q_OBJECT
public:
    // The bridge is the engine's child and is deleted with it, which is why a plain pointer back
    // is enough.
    explicit WebHtmlGlueBridge(WebHtmlEngine *engine) : QObject(engine), engine_(engine) {}
    Q_INVOKABLE void post(const QString &kind, const QString &json) {
        engine_->onGlueMessage(kind, json);
    }

private:
    WebHtmlEngine *engine_;
};

// The page refuses every navigation the host did not start: links, forms, redirects.
class WebHtmlGluePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    // A permission for one use: startLoad sets it, and the next main-frame navigation that is
    // neither a link nor a form takes it away.
    bool ownLoad = false;

protected:
    bool acceptNavigationRequest(const QUrl &, NavigationType type, bool isMainFrame) override {
        // These refusals come before ownLoad is read, so a sub-frame or a clicked link cannot use
        // up the permission of a load the host has just started.
        if (!isMainFrame) return false;
        if (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted) return false;
        const bool accepted = ownLoad;
        ownLoad = false;
        return accepted;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override {}
};

const HtmlEngineProvider *WebHtmlEngineProvider() {
    return &web_engine_provider;
}

WebHtmlEngine::WebHtmlEngine(QWidget *parent)
    : HtmlEngine(parent), view_(new QWebEngineView(parent)),
      page_(new WebHtmlGluePage(html_profile(), view_)),
      interceptor_(new OfflineRequestInterceptor(this)) {
    QWebEngineSettings *s = page_->settings();
    // This governs the page's own script world; the glue runs in the application world and keeps
    // working.
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    page_->setUrlRequestInterceptor(interceptor_);

    QWebEngineScript glue;
    glue.setName(QStringLiteral("tessary-glue"));
    // The script, the channel and evaluate must all name the same world, because worlds do not
    // share their global objects: elsewhere window.tessaryGlue would be undefined.
    glue.setWorldId(QWebEngineScript::ApplicationWorld);
    glue.setInjectionPoint(QWebEngineScript::DocumentCreation);
    glue.setRunsOnSubFrames(false);
    glue.setSourceCode(glue_source());
    page_->scripts().insert(glue);
    auto *channel = new QWebChannel(page_);
    channel->registerObject(QStringLiteral("tessaryHost"), new WebHtmlGlueBridge(this));
    page_->setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    view_->setPage(page_);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](QPoint p) { Q_EMIT contextMenuRequested(view_->mapToGlobal(p)); });
    connect(page_, &QWebEnginePage::loadStarted, this, [this] { setReadyState(1); });
    // The success flag is ignored, so a failed load reaches 4 as well.
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool) { setReadyState(4); });
    connect(page_, &QWebEnginePage::contentsSizeChanged, this,
            [this](const QSizeF &size) { Q_EMIT contentsSizeChanged(size.toSize()); });
}

// Deleting the view deletes the page, its child. The interceptor and the bridge are the engine's
// children and go later, in the base destructor, so the page never outlives them.
WebHtmlEngine::~WebHtmlEngine() {
    // The page goes before its profile's users: the view still holds it.
    delete view_;
}

QWidget *WebHtmlEngine::widget() {
    return view_;
}

void WebHtmlEngine::setInputFilter(QObject *filter) {
    inputFilter_ = filter;
    // Qt asks the filter installed last first, so the host's filter sees an event before this
    // object does.
    view_->installEventFilter(this);
    view_->installEventFilter(filter);
    for (QObject *child : view_->children())
        if (child->isWidgetType()) child->installEventFilter(filter);
}

bool WebHtmlEngine::eventFilter(QObject *watched, QEvent *event) {
    // The engine makes its render widget later: it gets the host's filter too.
    if (watched == view_ && event->type() == QEvent::ChildAdded && inputFilter_) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(inputFilter_);
    }
    return false;
}

QString WebHtmlEngine::versionText() const {
    return QString::fromLatin1(qWebEngineChromiumVersion());
}

void WebHtmlEngine::setLoadPolicy(const HtmlLoadPolicy &policy) {
    interceptor_->online = policy.online;
    interceptor_->images = policy.images;
    page_->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, policy.images);
    // Without media, playback is not forbidden but waits for a gesture of the user.
    page_->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !policy.media);
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, policy.scrollBars);
}

void WebHtmlEngine::startLoad() {
    page_->ownLoad = true;
    selectionType_ = QStringLiteral("None");
    hasControl_ = false;
    // Set back without a signal, so that setReadyState accepts the new load's reports even after
    // an earlier load ended at 4.
    readyState_ = 0;
}

bool WebHtmlEngine::loadEmpty() {
    return writeHtml(QString());
}

bool WebHtmlEngine::loadUrl(const QString &url) {
    startLoad();
    page_->load(QUrl(url));
    // True says only that the load was begun; its progress arrives through readyStateChanged.
    return true;
}

bool WebHtmlEngine::writeHtml(const QString &html) {
    startLoad();
    // Laid out in standards mode, as the canvas's renderer lays the text out: without a doctype
    // the engine would take away a first paragraph's margin and reset tables' font sizes.
    const bool typed = html.trimmed().startsWith(QStringLiteral("<!doctype"), Qt::CaseInsensitive);
    // Trimming and ignoring case serve the test only: a text starting with blanks and "<!DocType
    // html>" is written unchanged, while "<p>a</p>" gets the doctype line in front.
    page_->setHtml(typed ? html : QStringLiteral("<!DOCTYPE html>\n") + html,
                   QUrl(QStringLiteral("about:blank")));
    return true;
}

// State 1 always passes, as it opens a load. After 4, a late 3 from the glue is dropped; a
// repeated state is signalled again.
void WebHtmlEngine::setReadyState(int state) {
    // A late report of an earlier state never lowers it within a load.
    if (state != 1 && state < readyState_) return;
    readyState_ = state;
    Q_EMIT readyStateChanged(state);
}

// Other events, glue messages among them, are handled during the wait, so cached state can change
// before this returns. The engine itself may be gone by then, so callers use only the answer
// afterwards and read no member.
QVariant WebHtmlEngine::evaluate(const QString &script) const {
    // The answer comes back through the event loop; the engine may go meanwhile.
    auto answer = std::make_shared<QVariant>();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    QPointer<QEventLoop> waiting(&loop);
    // The callback may run after the timeout, when this frame is gone: it shares ownership of the
    // answer, and the guarded pointer to the loop is null by then.
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                         [answer, waiting](const QVariant &v) {
                             *answer = v;
                             if (waiting) waiting->quit();
                         });
    timer.start(GLUE_WAIT_MS);
    loop.exec();
    return *answer;
}

// Mode switches and the listed document commands are handled here without touching out; any other
// id, of either group, goes to the glue. The page actions return true once triggered, whatever
// effect they had.
bool WebHtmlEngine::exec(int group, int id, const QVariant &in, QVariant *out, bool) {
    if (group == HTML_GROUP_EDITOR && (id == EDITOR_EDIT_COMMAND || id == EDITOR_BROWSE_COMMAND)) {
        const bool on = id == EDITOR_EDIT_COMMAND;
        // The glue must report the mode that was asked for; a missing glue or a timeout gives
        // another text and so false.
        return evaluate(QStringLiteral("window.tessaryGlue && tessaryGlue.designMode(%1)")
                            .arg(on ? "true" : "false"))
                   .toString() == (on ? "on" : "off");
    }
    if (group == HTML_GROUP_DOCUMENT) {
        switch (id) {
        case IDM_STOP_COMMAND:
            page_->triggerAction(QWebEnginePage::Stop);
            return true;
        case IDM_COPY_COMMAND:
            page_->triggerAction(QWebEnginePage::Copy);
            return true;
        case IDM_CUT_COMMAND:
            page_->triggerAction(QWebEnginePage::Cut);
            return true;
        case IDM_PASTE_COMMAND:
            page_->triggerAction(QWebEnginePage::Paste);
            return true;
        case IDM_UNDO_COMMAND:
            page_->triggerAction(QWebEnginePage::Undo);
            return true;
        case IDM_REDO_COMMAND:
            page_->triggerAction(QWebEnginePage::Redo);
            return true;
        case IDM_SELECTALL_COMMAND:
            page_->triggerAction(QWebEnginePage::SelectAll);
            return true;
        default:
            break;
        }
    }
    // A JSON document needs an array or object at its top, so the value is wrapped in a list and
    // the brackets are cut off again: true becomes [true], then true. Strings come out quoted and
    // escaped, ready to stand in the script.
    const QString value =
        in.isValid()
            ? QString::fromUtf8(
                  QJsonDocument::fromVariant(QVariantList{in}).toJson(QJsonDocument::Compact))
                  .mid(1)
                  .chopped(1)
            : QStringLiteral("undefined");
    // The value is filled in last, so a "%1" inside it is not taken for a placeholder.
    const QVariant done = evaluate(
        QStringLiteral("window.tessaryGlue ? tessaryGlue.exec(%1, %2) : false").arg(id).arg(value));
    if (out) *out = done;
    return done.toBool();
}

// Answers from the last state messages; an id that none has named gives 0, not even supported.
std::uint32_t WebHtmlEngine::commandStatus(int, int id) const {
    return flags_.value(id, 0);
}

bool WebHtmlEngine::controlElement(QRect *offset, QPoint *absolute) const {
    if (!hasControl_) return false;
    *offset = controlOffset_;
    *absolute = controlAbsolute_;
    return true;
}

QString WebHtmlEngine::undoDescription(bool redo) const {
    // The engine keeps no descriptions: the label says whether there is a step.
    const std::uint32_t flags = flags_.value(redo ? IDM_REDO_COMMAND : IDM_UNDO_COMMAND, 0);
    // Flags of 3, supported and enabled, give the label; 1, supported only, gives an empty text.
    if (!(flags & HTML_COMMAND_ENABLED)) return QString();
    return redo ? QStringLiteral("Redo") : QStringLiteral("Undo");
}

bool WebHtmlEngine::scrollMetrics(bool documentElement, HtmlScrollMetrics *metrics) const {
    const QVariantList m =
        evaluate(QStringLiteral("window.tessaryGlue ? tessaryGlue.metrics(%1) : null")
                     .arg(documentElement ? "true" : "false"))
            .toList();
    // The four numbers come in the order of the struct's fields. A null answer or a timeout makes
    // an empty list, and metrics stays as it was.
    if (m.size() != 4) return false;
    *metrics = {m[0].toInt(), m[1].toInt(), m[2].toInt(), m[3].toInt()};
    return true;
}

QPoint WebHtmlEngine::largestScroll() {
    const QVariantList far =
        evaluate(QStringLiteral("window.tessaryGlue ? tessaryGlue.largestScroll() : [0, 0]"))
            .toList();
    // A timeout gives (0, 0), the same as a document that cannot scroll.
    return far.size() == 2 ? QPoint(far[0].toInt(), far[1].toInt()) : QPoint();
}

bool WebHtmlEngine::bodyHtml(QString *html) const {
    const QVariant body =
        evaluate(QStringLiteral("window.tessaryGlue ? tessaryGlue.body() : null"));
    if (body.isNull() || !body.isValid()) return false;
    *html = body.toString();
    return true;
}

QVariant WebHtmlEngine::glue(const QString &name, const QVariantList &arguments) {
    // The list becomes the argument array of apply: "style" with one argument 5 gives
    // ["style",[5]], so the glue's call receives the name and then the arguments as one array.
    const QString call = QString::fromUtf8(
        QJsonDocument::fromVariant(QVariantList{name, arguments}).toJson(QJsonDocument::Compact));
    const QVariant answer = evaluate(
        QStringLiteral("window.tessaryGlue ? tessaryGlue.call.apply(null, %1) : null").arg(call));
    return answer.isNull() ? QVariant() : answer;
}

QWebEnginePage *WebHtmlEngine::page() const {
    return page_;
}

// Counts over the engine's life, not for one load.
int WebHtmlEngine::refusedRequests() const {
    return interceptor_->refused;
}

// Text that is not a JSON object reads as an empty one, so its fields become 0, false or empty.
// Unknown kinds are dropped.
void WebHtmlEngine::onGlueMessage(const QString &kind, const QString &json) {
    const QJsonObject data = QJsonDocument::fromJson(json.toUtf8()).object();
    if (kind == QLatin1String("ready")) {
        const QString state = data.value("state").toString();
        // Even "complete" counts only as 3 here; 4 is left to the page's loadFinished.
        if (state == QLatin1String("interactive") || state == QLatin1String("complete"))
            setReadyState(3);
        return;
    }
    if (kind == QLatin1String("state")) {
        const QJsonObject flags = data.value("flags").toObject();
        // Flags are merged by id: {"15":3} changes copy alone, and ids not named keep their
        // earlier flags.
        for (auto it = flags.begin(); it != flags.end(); ++it)
            flags_[it.key().toInt()] = std::uint32_t(it.value().toInt());
        selectionType_ = data.value("selection").toString();
        const QJsonObject box = data.value("control").toObject();
        hasControl_ = !box.isEmpty();
        controlOffset_ = QRect(box.value("left").toInt(), box.value("top").toInt(),
                               box.value("width").toInt(), box.value("height").toInt());
        controlAbsolute_ = QPoint(box.value("absLeft").toInt(), box.value("absTop").toInt());
        // Signalled last, so that a slot asking for status or selection already gets the new
        // values.
        Q_EMIT commandsChanged();
        return;
    }
    if (kind != QLatin1String("event")) return;
    HtmlEventState e;
    e.clientX = data.value("clientX").toInt();
    e.clientY = data.value("clientY").toInt();
    // Screen positions are the toolkit's, so that the host maps them back onto its widgets.
    const QPoint screen = view_->mapToGlobal(QPoint(e.clientX, e.clientY));
    e.screenX = screen.x();
    e.screenY = screen.y();
    e.eventX = data.value("x").toInt();
    e.eventY = data.value("y").toInt();
    e.offsetX = data.value("offsetX").toInt();
    e.offsetY = data.value("offsetY").toInt();
    e.hasElement = data.value("hasElement").toBool();
    e.elementLeft = data.value("elementLeft").toInt();
    e.elementTop = data.value("elementTop").toInt();
    e.elementWidth = data.value("elementWidth").toInt();
    e.elementHeight = data.value("elementHeight").toInt();
    e.component = data.value("component").toString();
    Q_EMIT documentEvent(data.value("id").toInt(), e);
}

#include "web_html_engine.moc"
