#include "builtins/files/drive_ready.h"

#include "app/merownd_app.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <QDir>
#include <QStorageInfo>

#include <cstdint>

namespace {

constexpr std::uint32_t DEVICE_NOT_READY_TEXT = 41541;
constexpr const char *DEVICE_NOT_READY_ENGLISH =
    "%s is not accessible.\n\nThe device is not ready.";

bool ask_to_retry(const std::string &root) {
    std::string format = DEVICE_NOT_READY_ENGLISH;
    if (CMerowndApp *app = CMerowndApp::instance()) {
        const std::string &localized = app->LocalizedText(DEVICE_NOT_READY_TEXT);
        if (!localized.empty()) format = localized;
    }
    std::string text;
    std::size_t mark = format.find("%s");
    text = mark == std::string::npos ? format
                                     : format.substr(0, mark) + root + format.substr(mark + 2);
    return MessageBox(0, text.c_str(), "MERO", MB_RETRYCANCEL | MB_ICONSTOP) == IDRETRY;
}

// The mount point that holds the path: the longest volume root it starts with.
QStorageInfo volume_of(const QString &path) {
    QStorageInfo best;
    qsizetype best_length = 0;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        QString root = volume.rootPath();
        if (root == "/" || root.size() <= best_length) continue;
        if (path == root || path.startsWith(root.endsWith('/') ? root : root + '/')) {
            best = volume;
            best_length = root.size();
        }
    }
    return best;
}

bool volume_readable(const QString &root) {
    QStorageInfo volume(root);
    volume.refresh();
    return volume.isValid() && volume.isReady() && QDir(root).isReadable();
}

} // namespace

DriveState CheckDriveReady(const std::string &path) {
    QString absolute =
        QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(path)));
    QStorageInfo volume = volume_of(absolute);
    if (!volume.isValid()) return DriveState::unknown;
    const QString root = volume.rootPath();
    while (!volume_readable(root))
        if (!ask_to_retry(root.toStdString())) return DriveState::cancelled;
    return DriveState::ready;
}
