// The start page's web page: remote links go to the desktop's browser, top-level navigations
// are reported before they start, and the shim's calls reach the page interface only from a
// page under the trusted folder.
#pragma once

#include <QUrl>
#include <QWebEnginePage>

class PageScriptTarget;

class FrontdoorPage : public QWebEnginePage {
    Q_OBJECT
public:
    FrontdoorPage(QWebEngineProfile *profile, PageScriptTarget *target, QString trusted_folder,
                  QObject *parent);
    bool IsTrustedUrl(const QUrl &url) const;

Q_SIGNALS:
    // A navigation of the top-level page other than a script link is about to start.
    void topLevelNavigation(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                          QString *result) override;

private:
    PageScriptTarget *target_;
    QString trusted_folder_;
};
