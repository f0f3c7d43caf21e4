/*
 * Finds strings, images and raw data in per-module folders under one resource root, looking first
 * in the current language's subfolder and then in the fallback's. The loaders all go through
 * module_folder, which gives an empty string for a name that is not plain or has no folder, and
 * they then return an empty result. String tables are parsed once and cached for the run, while
 * images and raw data are read again at each call. The current language is one shared string read
 * at each lookup, so a change takes effect from the next load.
 */
#include "platform/gui/resource_packs.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QTextStream>

#include <cctype>
#include <mutex>

namespace {

constexpr std::string_view fallback_language = "en";
// The leading ":/" sends Qt to the resources registered with the program, not to the disk.
constexpr const char *packs_root = ":/packs/";

std::string current_language(fallback_language);

// Module names compare without case, as module file names do; both names may come from user
// data, so only plain tokens get as far as a resource path.
bool is_plain_name(std::string_view name) {
    // Slashes are outside the accepted set and a leading dot is refused, so a name stays one path
    // component: "a.b" passes, ".." and "a/b" do not.
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

QString module_folder(std::string_view module) {
    if (!is_plain_name(module)) return {};
    QString name = QString::fromLatin1(module.data(), qsizetype(module.size())).toLower();
    // Compared after lower-casing, so the alias constant must itself be lower case to match. The
    // replacement name is not lower-cased again and must be spelled as its folder is.
    if (name == QLatin1String(PROGRAM_MODULE_ALIAS.data(), PROGRAM_MODULE_ALIAS.size()))
        name = QLatin1String(PROGRAM_MODULE.data(), PROGRAM_MODULE.size());
    QString folder = packs_root + name;
    return QDir(folder).exists() ? folder : QString();
}

const char *kind_folder(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::bitmap:
        return "bitmap";
    case ResourceKind::cursor:
        return "cursor";
    case ResourceKind::icon:
        return "icon";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// "\\", "\n", "\r" and "\t" escapes; anything else after a backslash stands for itself.
QString unescape(QStringView text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            QChar e = text[++i];
            c = e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e == u't' ? QChar(u'\t') : e;
        }
        out += c;
    }
    return out;
}

// strings.txt: one "id<TAB>text" a line, UTF-8.
using StringTable = QHash<std::uint32_t, QString>;
// A file that cannot be opened gives an empty table, which sends the lookup on to the fallback
// language.
StringTable read_strings(const QString &path) {
    StringTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return table;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        // A line without a tab, or starting with one, leaves ok false and is skipped, as is an id
        // that is not a decimal number. Only the first tab separates, so later ones belong to the
        // text; when an id repeats, the last line wins.
        std::uint32_t id = tab > 0 ? line.left(tab).toUInt(&ok) : 0;
        if (ok) table.insert(id, unescape(QStringView(line).mid(tab + 1)));
    }
    return table;
}

// The lock is held while the file is read, so two threads do not parse the same one. An empty
// table is cached too, so a missing file is tried once. Use the reference before calling again,
// since a later insert can move the hash's entries.
const StringTable &strings_of(const QString &folder, std::string_view language) {
    static std::mutex lock;
    static QHash<QString, StringTable> cache;
    QString path =
        QStringLiteral("%1/%2/strings.txt")
            .arg(folder, QString::fromLatin1(language.data(), qsizetype(language.size())));
    std::lock_guard guard(lock);
    auto found = cache.find(path);
    if (found == cache.end()) found = cache.insert(path, read_strings(path));
    return *found;
}

// The name goes into the path unchecked, so callers pass a number or a name that is_plain_name has
// accepted. The first file that exists decides: if it cannot be decoded, the null image is
// returned without trying the fallback language.
QImage image_in(std::string_view module, ResourceKind kind, const QString &name) {
    QString folder = module_folder(module);
    if (folder.isEmpty()) return {};
    for (std::string_view language : {std::string_view(current_language), fallback_language}) {
        QString path = QStringLiteral("%1/%2/%3/%4.png")
                           .arg(folder, QString::fromLatin1(language.data(), language.size()),
                                kind_folder(kind), name);
        if (QFile::exists(path)) return QImage(path);
    }
    return {};
}

} // namespace

// The views returned point at string literals and so stay valid for the whole run.
std::string_view resource_language_for(int primary_language) {
    switch (primary_language) {
    case 0x04:
        return "zh";
    case 0x07:
        return "de";
    case 0x0A:
        return "es";
    case 0x0C:
        return "fr";
    case 0x10:
        return "it";
    case 0x11:
        return "ja";
    case 0x12:
        return "ko";
    default:
        return fallback_language;
    }
}

void set_resource_language(std::string_view language) {
    // Only the form of the name is checked. A plain name that no pack has is stored as it is, and
    // lookups then end in the fallback language.
    current_language = is_plain_name(language) ? language : fallback_language;
}

// The view points into current_language, so copy it if it must outlive the next
// set_resource_language.
std::string_view resource_language() {
    return current_language;
}

bool has_resource_pack(std::string_view module) {
    return !module_folder(module).isEmpty();
}

// Tests for this language's strings.txt alone, with no fallback, so a language folder holding only
// images does not count.
bool has_resource_language(std::string_view module, std::string_view language) {
    QString folder = module_folder(module);
    if (folder.isEmpty() || !is_plain_name(language)) return false;
    return QFile::exists(
        QStringLiteral("%1/%2/strings.txt")
            .arg(folder, QString::fromLatin1(language.data(), qsizetype(language.size()))));
}

// An entry with empty text is still a find: it returns an empty string and stops the search, while
// nullopt means that neither language has the id.
std::optional<QString> load_resource_string(std::string_view module, std::uint32_t id) {
    QString folder = module_folder(module);
    if (folder.isEmpty()) return std::nullopt;
    for (std::string_view language : {std::string_view(current_language), fallback_language}) {
        const StringTable &table = strings_of(folder, language);
        auto found = table.find(id);
        if (found != table.end()) return *found;
    }
    return std::nullopt;
}

QImage load_resource_image(std::string_view module, ResourceKind kind, std::uint32_t id) {
    return image_in(module, kind, QString::number(id));
}

QImage load_resource_image(std::string_view module, ResourceKind kind, std::uint32_t id,
                           int width) {
    // The unsized file is tried first and must exist. For id 7 and width 16, a 7.png that is 32
    // wide leads on to 7-16.png; without 7.png the result is null even if 7-16.png is there.
    QImage image = load_resource_image(module, kind, id);
    if (image.isNull() || image.width() == width) return image;
    image = image_in(module, kind, QStringLiteral("%1-%2").arg(id).arg(width));
    return image.width() == width ? image : QImage();
}

// Widths that are missing are left out, so the icon may hold one pixmap, or none and be null.
QIcon load_resource_icon(std::string_view module, std::uint32_t id) {
    QIcon icon;
    for (int width : {32, 16}) {
        const QImage image = load_resource_image(module, ResourceKind::icon, id, width);
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage load_resource_image(std::string_view module, ResourceKind kind, std::string_view name) {
    if (!is_plain_name(name)) return {};
    return image_in(module, kind, QString::fromLatin1(name.data(), qsizetype(name.size())));
}

// Splits "module::name" at the first mark. A second "::" ends up in the name, whose colons
// is_plain_name refuses.
QImage load_resource_image(std::string_view reference, ResourceKind kind) {
    std::size_t mark = reference.find("::");
    if (mark == std::string_view::npos) return {};
    return load_resource_image(reference.substr(0, mark), kind, reference.substr(mark + 2));
}

std::optional<QByteArray> load_resource_data(std::string_view module, ResourceData kind,
                                             std::string_view name) {
    QString folder = module_folder(module);
    if (folder.isEmpty() || !is_plain_name(name)) return std::nullopt;
    const bool bitmap = kind == ResourceData::bitmap;
    const bool text = kind == ResourceData::dialog || kind == ResourceData::menu;
    const QString entry =
        QString::fromLatin1(name.data(), qsizetype(name.size())) + (bitmap ? QStringLiteral(".bmp")
                                                                    : text ? QStringLiteral(".txt")
                                                                           : QString());
    const QString kind_folder = bitmap                         ? QStringLiteral("bitmap")
                                : kind == ResourceData::dialog ? QStringLiteral("dialog")
                                : kind == ResourceData::menu   ? QStringLiteral("menu")
                                                               : QStringLiteral("rawdata");
    for (std::string_view language : {std::string_view(current_language), fallback_language}) {
        QFile file(QStringLiteral("%1/%2/%3/%4")
                       .arg(folder, QString::fromLatin1(language.data(), language.size()),
                            kind_folder, entry));
        // A file that cannot be opened passes the search to the fallback language; an empty one
        // that is not a bitmap is returned as empty bytes.
        if (!file.open(QIODevice::ReadOnly)) continue;
        QByteArray bytes = file.readAll();
        constexpr qsizetype bmp_file_head = 14;
        if (!bitmap) return bytes;
        // Bitmaps are returned without their file header, so the data begins at the info header,
        // as in a Windows bitmap resource. A damaged file ends the search here instead of trying
        // the fallback.
        if (bytes.size() < bmp_file_head || !bytes.startsWith("BM")) return std::nullopt;
        return bytes.mid(bmp_file_head);
    }
    return std::nullopt;
}
