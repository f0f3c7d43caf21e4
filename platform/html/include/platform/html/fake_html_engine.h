// A scripted engine for the host's unit tests: each load or write walks the ready states of
// its script, one per turn of the event loop; every load, write, command and input event that
// reaches it is logged; command states, undo descriptions, the selection and the measures are
// set by the test.
#pragma once

#include "platform/html/html_engine.h"

#include <QMap>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <vector>

class FakeHtmlEngine : public HtmlEngine {
    Q_OBJECT
public:
    explicit FakeHtmlEngine(QWidget *parent = nullptr);
    ~FakeHtmlEngine() override;

    QWidget *widget() override { return surface_; }
    void setInputFilter(QObject *filter) override;
    QString versionText() const override { return version_; }
    void setLoadPolicy(const HtmlLoadPolicy &policy) override { policy_ = policy; }
    bool loadEmpty() override;
    bool loadUrl(const QString &url) override;
    bool writeHtml(const QString &html) override;
    int readyState() const override { return readyState_; }
    bool exec(int group, int id, const QVariant &in, QVariant *out, bool prompt) override;
    std::uint32_t commandStatus(int group, int id) const override;
    QString selectionType() const override { return selectionType_; }
    bool controlElement(QRect *offset, QPoint *absolute) const override;
    QString undoDescription(bool redo) const override { return redo ? redo_ : undo_; }
    bool discardUndo() override;
    bool beginUndoUnit(const QString &title) override;
    bool endUndoUnit() override;
    bool scrollMetrics(bool documentElement, HtmlScrollMetrics *metrics) const override;
    QPoint largestScroll() override;
    bool bodyHtml(QString *html) const override;
    // Logged as "glue <name>" and the arguments, each after a "|"; answers what the test set.
    QVariant glue(const QString &name, const QVariantList &arguments) override;

    // What the test scripts.
    void setVersionText(const QString &text) { version_ = text; }
    // The ready states each later load or write walks through (1, 2, 3, 4 unless set).
    void setReadyScript(std::vector<int> states) { script_ = std::move(states); }
    void setReadyStateNow(int state);
    void setCommandStatus(int group, int id, std::uint32_t flags);
    void setUndoDescriptions(const QString &undo, const QString &redo);
    void setSelection(const QString &type, const QRect &offset, const QPoint &absolute);
    void setScrollMetrics(bool documentElement, const HtmlScrollMetrics &metrics, bool present);
    void setBody(const QString &html, bool present);
    void sendDocumentEvent(int id, const HtmlEventState &state) { Q_EMIT documentEvent(id, state); }
    void sendCommandsChanged() { Q_EMIT commandsChanged(); }
    void setGlueAnswer(const QString &name, const QVariant &answer) { glueAnswers_[name] = answer; }

    // What reached it.
    QStringList log;
    QStringList inputLog;
    // The input of each exec, in order (invalid for none).
    QList<QVariant> execInputs;
    bool designMode = false;
    HtmlLoadPolicy policy() const { return policy_; }

private:
    void startScript();
    void stepScript(unsigned generation);

    QWidget *surface_;
    QString version_;
    HtmlLoadPolicy policy_;
    std::vector<int> script_{1, 2, 3, 4};
    int readyState_ = 0;
    unsigned generation_ = 0;
    std::size_t step_ = 0;
    QMap<QPair<int, int>, std::uint32_t> statuses_;
    QString undo_, redo_;
    QString selectionType_ = "None";
    QRect selectionOffset_;
    QPoint selectionAbsolute_;
    bool hasBody_ = true, hasDocumentElement_ = true;
    HtmlScrollMetrics bodyMetrics_, elementMetrics_;
    QString body_;
    QMap<QString, QVariant> glueAnswers_;
};
