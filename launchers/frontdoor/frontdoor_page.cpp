/*
 * Decides for each navigation and script prompt of the start page whether it stays inside the
 * launcher. Navigation is sorted by scheme: local ones go ahead, others are refused here. Script
 * calls arrive as prompts whose text starts with a marker, and the answer travels back as the
 * prompt's result. IsTrustedUrl is the gate for those calls.
 */
#include "launchers/frontdoor/frontdoor_page.h"

#include "launchers/frontdoor/page_script_interface.h"

#include <QDesktopServices>
#include <QDir>

namespace {

bool is_local_scheme(const QString &scheme) {
    return scheme == QLatin1String("file") || scheme == QLatin1String("data") ||
           scheme == QLatin1String("about") || scheme == QLatin1String("qrc") ||
           scheme == QLatin1String("blob") || scheme == QLatin1String("javascript");
}

} // namespace

FrontdoorPage::FrontdoorPage(QWebEngineProfile *profile, PageScriptTarget *target,
                             QString trusted_folder, QObject *parent)
    : QWebEnginePage(profile, parent), target_(target),
      trusted_folder_(QDir::cleanPath(trusted_folder)) {}

bool FrontdoorPage::IsTrustedUrl(const QUrl &url) const {
    // An empty folder matches no page; without this test it would become "/" below and match every
    // local file.
    if (!url.isLocalFile() || trusted_folder_.isEmpty()) return false;
    // Cleaning resolves ".." parts before the comparison, so a path that climbs out of the folder
    // does not match by its prefix.
    const QString path = QDir::cleanPath(url.toLocalFile());
    // The closing slash keeps a neighbour out: "/opt/app" must not match "/opt/app2/a.html".
    const QString folder = trusted_folder_.endsWith('/') ? trusted_folder_ : trusted_folder_ + '/';
    return path.startsWith(folder);
}

bool FrontdoorPage::acceptNavigationRequest(const QUrl &url, NavigationType type,
                                            bool isMainFrame) {
    if (!is_local_scheme(url.scheme())) {
        // The launcher shows local pages only; a web page belongs in the user's browser.
        if (isMainFrame) QDesktopServices::openUrl(url);
        return false;
    }
    // A script link runs within the current page and does not leave it, so it is allowed without
    // being reported.
    if (isMainFrame && !url.toString().startsWith(QLatin1String("javascript"), Qt::CaseInsensitive))
        Q_EMIT topLevelNavigation(url);
    return true;
}

bool FrontdoorPage::javaScriptPrompt(const QUrl &origin, const QString &message,
                                     const QString &defaultValue, QString *result) {
    if (!message.startsWith(kPageCallMarker))
        return QWebEnginePage::javaScriptPrompt(origin, message, defaultValue, result);
    if (!IsTrustedUrl(url())) return false;
    *result = DispatchPageCall(*target_, message.mid(kPageCallMarker.size()));
    return true;
}
