/*
 * Turns the wizard's path into a site folder, then totals that folder's files in one walk.
 */
#include "pubwiz/site_summary.h"

#include <QDirIterator>
#include <QFileInfo>

QString site_folder_of(const QString &path) {
    const QFileInfo info(path);
    // Only the name is compared, so the file need not exist.
    if (info.fileName().compare(QLatin1String("__activity.txt"), Qt::CaseInsensitive) == 0)
        return info.path();
    return path;
}

SiteSummary summarize_site(const QString &folder) {
    SiteSummary summary;
    summary.folder = folder;
    const QFileInfo info(folder);
    summary.exists = info.isDir();
    if (!summary.exists) return summary;
    // Without the Hidden flag, files such as ".hidden" would be missed.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++summary.file_count;
        summary.total_bytes += files.fileInfo().size();
    }
    return summary;
}
