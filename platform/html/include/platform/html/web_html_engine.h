// The real HTML engine on the web engine: an off-the-record profile, page scripts off, the
// host's glue in the application's script world reached through a channel, navigation only to
// the host's own documents, and remote requests refused while offline.
#pragma once

#include "platform/html/html_engine.h"

#include <QMap>
#include <QPointer>

class OfflineRequestInterceptor;
class QWebEnginePage;
class QWebEngineView;
class WebHtmlGluePage;

// The engine's provider: available when a profile can be made.
const HtmlEngineProvider *WebHtmlEngineProvider();

class WebHtmlEngine : public HtmlEngine {
    Q_OBJECT
public:
    explicit WebHtmlEngine(QWidget *parent);
    ~WebHtmlEngine() override;

    QWidget *widget() override;
    void setInputFilter(QObject *filter) override;
    QString versionText() const override;
    void setLoadPolicy(const HtmlLoadPolicy &policy) override;
    bool loadEmpty() override;
    bool loadUrl(const QString &url) override;
    bool writeHtml(const QString &html) override;
    int readyState() const override { return readyState_; }
    bool exec(int group, int id, const QVariant &in, QVariant *out, bool prompt) override;
    std::uint32_t commandStatus(int group, int id) const override;
    QString selectionType() const override { return selectionType_; }
    bool controlElement(QRect *offset, QPoint *absolute) const override;
    QString undoDescription(bool redo) const override;
    bool discardUndo() override { return false; }
    bool beginUndoUnit(const QString &) override { return false; }
    bool endUndoUnit() override { return false; }
    bool scrollMetrics(bool documentElement, HtmlScrollMetrics *metrics) const override;
    QPoint largestScroll() override;
    bool bodyHtml(QString *html) const override;
    QVariant glue(const QString &name, const QVariantList &arguments) override;

    QWebEnginePage *page() const;
    int refusedRequests() const;
    // The glue's message, from the channel.
    void onGlueMessage(const QString &kind, const QString &json);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant evaluate(const QString &script) const;
    void startLoad();
    void setReadyState(int state);

    QWebEngineView *view_;
    WebHtmlGluePage *page_;
    OfflineRequestInterceptor *interceptor_;
    QPointer<QObject> inputFilter_;
    int readyState_ = 0;
    QMap<int, std::uint32_t> flags_;
    QString selectionType_ = QStringLiteral("None");
    bool hasControl_ = false;
    QRect controlOffset_;
    QPoint controlAbsolute_;
};
