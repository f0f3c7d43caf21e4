/*
 * Imitates an HTML engine without rendering anything: commands and loads are written to a log, and
 * answers come from values the test stored. Loads and writes go through startScript, which steps
 * through the ready states with zero-delay timers, while a generation number retires the steps of
 * an earlier load. Input goes to an inner widget that writes to a separate log.
 */
#include "platform/html/fake_html_engine.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The fake's document surface: it logs the input events that reach it.
class FakeHtmlSurface : public QWidget {
public:
    // The log belongs to the engine and is only borrowed here, so it must outlive any input to
    // this widget.
    FakeHtmlSurface(QWidget *parent, QStringList *log) : QWidget(parent), log_(log) {
        setAcceptDrops(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    bool event(QEvent *e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
            // Key code, then modifiers as a number: Ctrl+A gives "key 65 67108864".
            log_->append(QStringLiteral("key %1 %2")
                             .arg(static_cast<QKeyEvent *>(e)->key())
                             .arg(int(static_cast<QKeyEvent *>(e)->modifiers())));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick:
            // Event type, then the button that caused it: a left press gives "mouse 2 1", and a
            // move gives "mouse 5 0" as no button caused it.
            log_->append(QStringLiteral("mouse %1 %2")
                             .arg(int(e->type()))
                             .arg(int(static_cast<QMouseEvent *>(e)->button())));
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            log_->append(QStringLiteral("drag %1").arg(int(e->type())));
            // Qt sends the later moves and the drop only to a widget that accepted the enter
            // event.
            e->accept();
            return true;
        default:
            return QWidget::event(e);
        }
    }

private:
    QStringList *log_;
};

} // namespace

FakeHtmlEngine::FakeHtmlEngine(QWidget *parent)
    : HtmlEngine(parent), surface_(new FakeHtmlSurface(parent, &inputLog)), version_("6.0") {}

FakeHtmlEngine::~FakeHtmlEngine() = default;

void FakeHtmlEngine::setInputFilter(QObject *filter) {
    // The filter sees events before the surface does, so one it swallows never shows up in
    // inputLog.
    surface_->installEventFilter(filter);
}

bool FakeHtmlEngine::loadEmpty() {
    log.append("load empty");
    startScript();
    return true;
}

bool FakeHtmlEngine::loadUrl(const QString &url) {
    log.append("load " + url);
    startScript();
    return true;
}

bool FakeHtmlEngine::writeHtml(const QString &html) {
    log.append("write " + html);
    // The body changes at once, before any ready state is announced. Whether a body is present
    // stays as the test set it.
    body_ = html;
    startScript();
    return true;
}

// The new generation makes steps still queued for an earlier load return without effect. The state
// drops to 0 without a signal, and the first step waits for the event loop, so the caller is back
// from its load before it hears of any progress.
void FakeHtmlEngine::startScript() {
    ++generation_;
    step_ = 0;
    readyState_ = 0;
    const unsigned generation = generation_;
    QTimer::singleShot(0, this, [this, generation] { stepScript(generation); });
}

// Announces one state per turn and queues the next. With the script 1, 2, 3, 4 a fifth call finds
// step_ at 4 and ends the walk.
void FakeHtmlEngine::stepScript(unsigned generation) {
    if (generation != generation_ || step_ >= script_.size()) return;
    // step_ moves on before the signal goes out, so a listener that starts a new load from it
    // finds its reset intact.
    setReadyStateNow(script_[step_++]);
    QTimer::singleShot(0, this, [this, generation] { stepScript(generation); });
}

// Stored before the signal, so listeners that ask readyState() get the new value. It signals even
// when the state is unchanged.
void FakeHtmlEngine::setReadyStateNow(int state) {
    readyState_ = state;
    Q_EMIT readyStateChanged(state);
}

bool FakeHtmlEngine::exec(int group, int id, const QVariant &in, QVariant *out, bool prompt) {
    log.append(QStringLiteral("exec %1 %2%3").arg(group).arg(id).arg(prompt ? " prompt" : ""));
    execInputs.append(in);
    // Within the editor group, 33 turns design mode on and 29 turns it off; other ids leave it as
    // it is.
    if (group == HTML_GROUP_EDITOR && (id == 33 || id == 29)) designMode = id == 33;
    if (group == HTML_GROUP_DOCUMENT && id == 2138) {
        // Stopping ends the walk where it is and completes the document.
        ++generation_;
        // Stopped at state 2, for instance, listeners hear 4 next and never 3.
        setReadyStateNow(4);
    }
    // Every command succeeds and echoes its input as its output.
    if (out) *out = in;
    return true;
}

std::uint32_t FakeHtmlEngine::commandStatus(int group, int id) const {
    return statuses_.value({group, id}, 0);
}

// Only the exact type "Control" has an element; otherwise it returns false and leaves both outputs
// untouched.
bool FakeHtmlEngine::controlElement(QRect *offset, QPoint *absolute) const {
    if (selectionType_ != "Control") return false;
    *offset = selectionOffset_;
    *absolute = selectionAbsolute_;
    return true;
}

// Clearing both texts makes undoDescription return empty strings afterwards. Undo units are only
// logged and do not bring a description back.
bool FakeHtmlEngine::discardUndo() {
    log.append("discard undo");
    undo_.clear();
    redo_.clear();
    return true;
}

bool FakeHtmlEngine::beginUndoUnit(const QString &title) {
    log.append("begin undo " + title);
    return true;
}

bool FakeHtmlEngine::endUndoUnit() {
    log.append("end undo");
    return true;
}

bool FakeHtmlEngine::scrollMetrics(bool documentElement, HtmlScrollMetrics *metrics) const {
    if (documentElement ? !hasDocumentElement_ : !hasBody_) return false;
    *metrics = documentElement ? elementMetrics_ : bodyMetrics_;
    return true;
}

// Measured from the body alone, even if the document element has its own metrics. Content smaller
// than the view gives 0: width 300 in 500 yields 0, height 900 in 400 yields 500.
QPoint FakeHtmlEngine::largestScroll() {
    return {std::max(0, bodyMetrics_.scrollWidth - bodyMetrics_.clientWidth),
            std::max(0, bodyMetrics_.scrollHeight - bodyMetrics_.clientHeight)};
}

bool FakeHtmlEngine::bodyHtml(QString *html) const {
    if (!hasBody_) return false;
    *html = body_;
    return true;
}

// A call of "size" with 3 and "a" is logged as "glue size|3|a". The answer depends on the name
// alone, and a name without one gives an invalid QVariant.
QVariant FakeHtmlEngine::glue(const QString &name, const QVariantList &arguments) {
    QString entry = QStringLiteral("glue ") + name;
    for (const QVariant &argument : arguments)
        entry += QLatin1Char('|') + argument.toString();
    log << entry;
    return glueAnswers_.value(name);
}

void FakeHtmlEngine::setCommandStatus(int group, int id, std::uint32_t flags) {
    statuses_[{group, id}] = flags;
}

void FakeHtmlEngine::setUndoDescriptions(const QString &undo, const QString &redo) {
    undo_ = undo;
    redo_ = redo;
}

void FakeHtmlEngine::setSelection(const QString &type, const QRect &offset,
                                  const QPoint &absolute) {
    selectionType_ = type;
    selectionOffset_ = offset;
    selectionAbsolute_ = absolute;
}

void FakeHtmlEngine::setScrollMetrics(bool documentElement, const HtmlScrollMetrics &metrics,
                                      bool present) {
    (documentElement ? elementMetrics_ : bodyMetrics_) = metrics;
    (documentElement ? hasDocumentElement_ : hasBody_) = present;
}

void FakeHtmlEngine::setBody(const QString &html, bool present) {
    body_ = html;
    hasBody_ = present;
}
