/*
 * Puts a list of files on the clipboard in several formats at once, and reads such a list back.
 * The paths travel as URLs, while cut or copy is stated separately in three formats. On reading,
 * one format that says cut is enough to make it a move.
 */
#include "platform/shell/file_clipboard.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

#include <cstdint>

namespace {

const char *const GNOME_FORMAT = "x-special/gnome-copied-files";
const char *const KDE_CUT_FORMAT = "application/x-kde-cutselection";
const char *const EFFECT_FORMAT = "application/x-tessary-Preferred DropEffect";
constexpr std::uint32_t EFFECT_COPY_OR_LINK = 5, EFFECT_MOVE = 2;

// Low byte first whatever the machine's byte order: 2 becomes 02 00 00 00.
QByteArray EffectBytes(std::uint32_t effect) {
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char((effect >> (8 * i)) & 0xFF);
    return bytes;
}

bool EffectAsksMove(const QByteArray &bytes) {
    if (bytes.size() != 4) return false;
    // Tests one bit, so 2 asks for a move and 5 (binary 101) does not.
    return (std::uint8_t(bytes[0]) & EFFECT_MOVE) != 0;
}

} // namespace

// The result has no parent; the caller owns it until it passes it on.
QMimeData *MakeFileClipboardData(const std::vector<std::string> &paths, bool cut) {
    QList<QUrl> urls;
    QByteArray desktop_list = cut ? "cut" : "copy";
    for (const std::string &path : paths) {
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
        urls << url;
        // Encoding turns a line break inside a name into %0A, so it cannot split the list.
        desktop_list += '\n' + url.toEncoded();
    }
    auto *data = new QMimeData;
    data->setUrls(urls);
    data->setData(GNOME_FORMAT, desktop_list);
    if (cut) data->setData(KDE_CUT_FORMAT, "1");
    data->setData(EFFECT_FORMAT, EffectBytes(cut ? EFFECT_MOVE : EFFECT_COPY_OR_LINK));
    return data;
}

ClipboardFiles ReadFileClipboard(const QMimeData &data) {
    ClipboardFiles files;
    for (const QUrl &url : data.urls())
        if (url.isLocalFile()) files.paths.push_back(url.toLocalFile().toStdString());
    if (data.hasFormat(GNOME_FORMAT)) {
        const QByteArray list = data.data(GNOME_FORMAT);
        files.move = list.first(list.indexOf('\n') < 0 ? list.size() : list.indexOf('\n')) == "cut";
    }
    if (data.hasFormat(KDE_CUT_FORMAT)) files.move = files.move || data.data(KDE_CUT_FORMAT) == "1";
    if (data.hasFormat(EFFECT_FORMAT))
        files.move = files.move || EffectAsksMove(data.data(EFFECT_FORMAT));
    return files;
}
