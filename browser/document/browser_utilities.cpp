/*
 * Gives the browser its file and shell helpers: shortening paths for display, resolving shortcuts,
 * noting recent documents, making new folders and opening the help. The recent list is the
 * desktop's shared XBEL file, which other programs write too. AddToRecentDocuments therefore reads
 * it, lets NoteRecentDocument copy it as a stream with just our entry changed, and writes it back
 * only if that gave a result.
 */
#include "browser/document/browser_utilities.h"

#include "platform/base/ascii_case.h"
#include "platform/base/program_folder.h"
#include "platform/base/whole_file.h"
#include "platform/gui/resource_packs.h"
#include "platform/shell/shell_folder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <sys/stat.h>

namespace {

// ResolveShortcut refuses targets of this length or more, so the longest accepted has 259 bytes.
constexpr std::size_t kMaxPath = 260;
constexpr int kMaxFolderNumber = 999;
constexpr std::uint32_t kNewFolderString = 42154;
const char *const kApplicationName = "Tessary";

QString recent_documents_file() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/recently-used.xbel";
}

QString xbel_time(const QDateTime &t) {
    return t.toUTC().toString(Qt::ISODateWithMs);
}

// Our application's entry inside a bookmark's metadata.
void write_application(QXmlStreamWriter &out, const QString &when, int count) {
    out.writeStartElement("bookmark:application");
    out.writeAttribute("name", kApplicationName);
    out.writeAttribute("exec", "'tessary %u'");
    out.writeAttribute("modified", when);
    out.writeAttribute("count", QString::number(count));
    out.writeEndElement();
}

// The names carry the "bookmark" prefix as plain text, so the root element around them has to
// declare it.
void write_new_bookmark(QXmlStreamWriter &out, const QString &href, const QString &when) {
    out.writeStartElement("bookmark");
    out.writeAttribute("href", href);
    out.writeAttribute("added", when);
    out.writeAttribute("modified", when);
    out.writeAttribute("visited", when);
    out.writeStartElement("info");
    out.writeStartElement("metadata");
    out.writeAttribute("owner", "http://freedesktop.org");
    out.writeStartElement("bookmark:applications");
    write_application(out, when, 1);
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
}

} // namespace

std::uint32_t GetDllVersion(const char *library) {
    // A null library counts as an empty name and gives version 0, like any other name but
    // Shlwapi.dll.
    const std::string name = library ? library : "";
    return same_name_ignoring_case(name, "Shlwapi.dll") ? SHELL_UTILITY_VERSION : 0;
}

// Takes one step at a time, from the left: "/a/b/c.jpg" becomes "/../b/c.jpg", then "/../c.jpg",
// and the next call returns false with the path unchanged. Each success after the first makes the
// path shorter, so a caller's loop comes to an end.
bool ShortenPathOnce(mero::FileString &path) {
    std::size_t start = path.find('/');
    if (start == mero::FileString::npos) return false;
    ++start;
    if (start < path.size() && path[start] == '/') { // "//server/share/...": after the server
        const std::size_t server_end = path.find('/', start + 1);
        if (server_end == mero::FileString::npos) return false;
        start = server_end + 1;
    }
    bool after_dots = false;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        // The last component is never shortened, and neither is the last folder name of a path
        // that ends in a slash.
        if (slash == mero::FileString::npos || slash + 1 == path.size()) return false;
        const std::size_t length = slash - start;
        if (length == 2 && path[start] == '.' && path[start + 1] == '.') {
            start = slash + 1;
            after_dots = true;
            continue;
        }
        // Once a ".." stands in front, the next folder is taken out with its slash; replacing it
        // would only pile up one ".." after another.
        if (after_dots)
            path.erase(start, length + 1);
        else
            path.replace(start, length, "..");
        return true;
    }
}

bool FitPathToWindow(mero::FileString &path, QWidget *window) {
    if (!window) return false;
    const QFontMetrics metrics = window->fontMetrics();
    const int width = window->contentsRect().width();
    // The loop also ends when nothing more can be shortened, so the path may still be wider than
    // the window while the result is true. False means only that there was no window.
    while (metrics.horizontalAdvance(QString::fromStdString(std::string(path.c_str()))) > width &&
           ShortenPathOnce(path)) {
    }
    return true;
}

HRESULT ResolveShortcut(QWidget *, const std::string &shortcut, std::string &target, int) {
    // Cleared first, so that a failure leaves no earlier target behind.
    target.clear();
    std::string resolved;
    struct stat st;
    // A broken shortcut resolves to nothing, as the shell's resolver finds no target for it.
    if (!ResolveShortcut(shortcut, resolved) || resolved.size() >= kMaxPath ||
        ::stat(resolved.c_str(), &st) != 0)
        return E_FAIL;
    target = resolved;
    return S_OK;
}

// Returns the whole new file content, or an empty array when the old content cannot be copied
// faithfully enough to replace it. The caller takes empty as "leave the file alone".
QByteArray NoteRecentDocument(const QByteArray &xbel, const std::string &path,
                              const QDateTime &now) {
    const QString href =
        QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded);
    const QString when = xbel_time(now);
    QByteArray result;
    QXmlStreamWriter out(&result);
    out.setAutoFormatting(true);
    // A missing or blank list starts a new document, with the two namespaces that the bookmark
    // metadata uses.
    if (xbel.trimmed().isEmpty()) {
        out.writeStartDocument();
        out.writeStartElement("xbel");
        out.writeAttribute("version", "1.0");
        out.writeNamespace("http://www.freedesktop.org/standards/desktop-bookmarks", "bookmark");
        out.writeNamespace("http://www.freedesktop.org/standards/shared-mime-info", "mime");
        write_new_bookmark(out, href, when);
        out.writeEndElement();
        out.writeEndDocument();
        return result;
    }
    // A copy token by token, our bookmark touched or added before the end of the list.
    QXmlStreamReader in(xbel);
    // With namespace processing off, a name such as "bookmark:application" is compared and copied
    // with its prefix just as the file has it.
    in.setNamespaceProcessing(false);
    bool found = false, in_ours = false, saw_ours_app = false, root_seen = false;
    // The root element is at depth 1 and its bookmarks are at depth 2.
    int depth = 0;
    while (!in.atEnd()) {
        in.readNext();
        switch (in.tokenType()) {
        case QXmlStreamReader::StartDocument:
            out.writeStartDocument();
            break;
        case QXmlStreamReader::StartElement: {
            ++depth;
            if (depth == 1) {
                if (in.qualifiedName() != QLatin1String("xbel")) return {};
                root_seen = true;
            }
            out.writeStartElement(in.qualifiedName().toString());
            QXmlStreamAttributes attributes = in.attributes();
            // Only a bookmark directly below the root counts, and its address must equal the
            // encoded href character for character.
            const bool ours = depth == 2 && in.qualifiedName() == QLatin1String("bookmark") &&
                              attributes.value("href") == href;
            if (ours) found = in_ours = true;
            const bool our_app = in_ours &&
                                 in.qualifiedName() == QLatin1String("bookmark:application") &&
                                 attributes.value("name") == QLatin1String(kApplicationName);
            for (const QXmlStreamAttribute &a : attributes) {
                QString value = a.value().toString();
                if ((ours && (a.qualifiedName() == QLatin1String("modified") ||
                              a.qualifiedName() == QLatin1String("visited"))) ||
                    (our_app && a.qualifiedName() == QLatin1String("modified")))
                    value = when;
                // A count of 4 becomes 5; one that is not a number reads as 0 and becomes 1.
                if (our_app && a.qualifiedName() == QLatin1String("count"))
                    value = QString::number(a.value().toInt() + 1);
                out.writeAttribute(a.qualifiedName().toString(), value);
            }
            for (const QXmlStreamNamespaceDeclaration &ns : in.namespaceDeclarations())
                out.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            saw_ours_app = saw_ours_app || our_app;
            break;
        }
        case QXmlStreamReader::EndElement:
            // Our bookmark may have been written by other programs only. Our application is then
            // added at the end of their list, before the closing tag goes out.
            if (in_ours && in.qualifiedName() == QLatin1String("bookmark:applications") &&
                !saw_ours_app)
                write_application(out, when, 1);
            if (depth == 2 && in_ours) in_ours = false;
            // The root is about to close and no bookmark matched, so this is the last place where
            // a new one still falls inside the list.
            if (depth == 1 && !found) write_new_bookmark(out, href, when);
            // Lowered only after the tests above, so that an element's end sees the same depth as
            // its start.
            --depth;
            out.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // Blank text between elements is dropped because the writer's auto-formatting lays out
            // the lines anew; copying it as well would add more blank space at every update.
            if (!in.isWhitespace()) out.writeCharacters(in.text().toString());
            break;
        case QXmlStreamReader::Comment:
            out.writeComment(in.text().toString());
            break;
        case QXmlStreamReader::EndDocument:
            out.writeEndDocument();
            break;
        default:
            break;
        }
    }
    // A damaged or cut-off list gives nothing, rather than a copy that ends where the reader
    // stopped.
    if (in.hasError() || !root_seen) return {};
    // The reader passes some names the writer cannot write well-formed; such a file stays as
    // it was rather than be replaced by one no reader takes.
    QXmlStreamReader check(result);
    while (!check.atEnd())
        check.readNext();
    return check.hasError() ? QByteArray() : result;
}

bool AddToRecentDocuments(const std::string &path) {
    const std::string file = recent_documents_file().toStdString();
    std::string old;
    read_file_whole(file, old);
    const QByteArray updated =
        NoteRecentDocument(QByteArray::fromStdString(old), path, QDateTime::currentDateTimeUtc());
    if (!updated.isEmpty()) {
        // The data folder may not exist yet in a new account, so it is made before the write.
        QDir().mkpath(QFileInfo(QString::fromStdString(file)).absolutePath());
        write_file_whole(file, updated.toStdString());
    }
    // The result is true whether or not the list was written.
    return true;
}

std::string CreateNewFolder(const std::string &parent_path) {
    const std::string parent =
        !parent_path.empty() && parent_path.back() == '/' ? parent_path : parent_path + "/";
    const std::string base =
        load_resource_string(PROGRAM_MODULE, kNewFolderString).value_or("New Folder").toStdString();
    // The plain name is tried first, then "New Folder (1)" up to "New Folder (999)", which makes
    // 1000 tries at most.
    for (int n = 0; n <= kMaxFolderNumber; ++n) {
        const std::string candidate = parent + base + (n ? " (" + std::to_string(n) + ")" : "");
        // mkdir is both the test and the creation, so two programs making folders at once cannot
        // both be given the same one. The process's umask narrows the mode 0777.
        if (::mkdir(candidate.c_str(), 0777) == 0) return candidate;
        // Only a taken name is worth another number; an error such as a missing parent or no
        // permission would meet every candidate alike.
        if (errno != EEXIST) return {};
    }
    return {};
}

// The topic arguments are not used: the help file opens as a whole, and the result is false if it
// does not exist or the desktop cannot open it.
bool ShowBrowserHelpTopic(int, int) {
    const QString help = QString::fromStdString(program_folder()) + "/Vistrone.chm";
    if (!QFileInfo::exists(help)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}
