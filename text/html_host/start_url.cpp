/*
 * Sorts a start URL by its prefix alone, ignoring case: "HTTP:x" is a URL, an unlisted scheme such
 * as "ftp:x" a file path.
 */
#include "text/html_host/start_url.h"

#include <array>

StartUrlKind ClassifyStartUrl(const QString &url) {
    if (url.isEmpty()) return StartUrlKind::Empty;
    static const std::array<const char *, 5> schemes = {
        "file:", "http:", "https:", "res:", "about:"};
    for (const char *scheme : schemes)
        if (url.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return StartUrlKind::Url;
    return StartUrlKind::FilePath;
}
