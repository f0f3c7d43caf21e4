// Drag and drop onto the canvas view in design mode: the dragged data becomes one drop text,
// the script follows the drag through "drag" events, and half a second after a drop it gets
// the "drop" event with the text and the page point, outside the toolkit's drop call. Files
// dragged out of the temporary folder are first copied into the user's pictures folder.
#include "app/canvas_view.h"
#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"

#include "engine/kelgen.h"
#include "platform/base/program_folder.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/drag_storage.h"
#include "platform/gui/input_state.h"
#include "platform/gui/window.h"
#include "platform/gui/window_timers.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>
#include <memory>

namespace {

// Written into the window's tool field for the length of one "drag" or "drop" event;
// send_tool_event puts the earlier tool back afterwards.
constexpr std::int32_t TOOL_SELECT_DROP = 17;

// What a taken drop hands to its timer; one for all views.
struct DropState {
    Symbol *value = nullptr; // a temporary of the engine, owned here
    QPoint point;
    // Turns null by itself if the view is destroyed during the half second wait, which OnDropTimer
    // tests before it sends anything.
    QPointer<CMeroCanvasView> view;
};
DropState drop_state;

void reset_drop_state() {
    // The shared nil symbol doesn't belong to this state, so it must not be freed; only a value
    // from make_char is. The value is null only before the first reset.
    if (drop_state.value && drop_state.value != nil_symbol()) free_value(drop_state.value);
    drop_state.value = nil_symbol();
    drop_state.view = nullptr;
    drop_state.point = QPoint();
}

QStringList local_files(const QMimeData &data) {
    QStringList files;
    // Web links are dropped here, so a drag that holds nothing but links counts as having no
    // files, and BuildDropText goes on to its HTML or text.
    for (const QUrl &url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files << url.toLocalFile();
    return files;
}

// Each path is quoted and followed by a blank, the last one too: a.txt and b c.txt become "a.txt"
// "b c.txt" with a blank at the end. An empty list gives an empty text.
std::string file_list_text(const QStringList &files) {
    std::string text;
    for (const QString &file : files)
        text += '"' + qstring_to_ansi(file) + "\" ";
    return text;
}

// The decimal number after the key, or -1 when the key or the number is missing.
long header_number(const std::string &text, const char *key, std::size_t header_end) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos || at >= header_end) return -1;
    // strtol reads in base 10, so zero padding is harmless: "StartFragment:0000000105" gives 105.
    // Without any digits it leaves end at digits, which is how a missing number is told from a
    // real 0.
    const char *digits = text.c_str() + at + std::char_traits<char>::length(key);
    char *end = nullptr;
    const long n = std::strtol(digits, &end, 10);
    return end == digits ? -1 : n;
}

bool under_folder(const QString &path, const QString &folder) {
    // Canonical paths resolve links and ".." parts, so both sides compare in the same form. A path
    // that doesn't exist gives an empty one and counts as outside the folder.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || base.isEmpty()) return false;
    // The added slash keeps sibling folders out: with the base /tmp, /tmp/a.png matches but
    // /tmp2/a.png does not.
    return canonical.startsWith(base + QLatin1Char('/'));
}

// The name in the folder: the file's own, or with " (n)" before the suffix when taken.
QString free_name_in(const QDir &folder, const QFileInfo &file) {
    QString candidate = folder.filePath(file.fileName());
    // The stem runs to the last dot, so a taken a.tar.gz becomes "a.tar (1).gz", then "a.tar
    // (2).gz", until a name is free.
    const QString stem = file.completeBaseName();
    const QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = folder.filePath(QString("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
    return candidate;
}

// The home folder steps in when the platform reports no pictures location, so the result can still
// take the copies.
QString pictures_folder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return folder;
}

// The main window is the source of the drag and drop events; the view stands in without one.
QWidget *event_source(CMeroCanvasView *view) {
    QWidget *main = ApplicationMainWindow();
    return main ? main : view;
}

// An event with code 0 from the view: no window message is being handled during a drag.
void send_view_event(CMeroCanvasView *view, CPR_WIN *w) {
    const CanvasViewServices &services = ViewServices();
    services.setMessageBeingHandled(WM_NULL, 0, 0);
    services.dispatchWindowEvent(view, w, view, 0, nullptr, "", MUSYM);
}

// The event with the window's tool set to select meanwhile.
void send_tool_event(CMeroCanvasView *view, CPR_WIN *w, std::uint32_t message, QPoint page,
                     const char *text, Symbol *value) {
    const std::int32_t tool = w->tool;
    w->tool = TOOL_SELECT_DROP;
    ViewServices().dispatchWindowEvent(view, w, event_source(view), message, &page, text, value);
    w->tool = tool;
}

bool page_holds(CPR_WIN *w, QPoint page) {
    return ViewServices().isPointInPage(w, page);
}

} // namespace

std::string ParseCfHtmlFragment(const std::string &html) {
    // Text without the clipboard header is returned whole; only text starting with "Version:" is
    // cut by its offsets.
    if (html.rfind("Version:", 0) != 0) return html;
    // The header ends at the first "<", so a key that appears in the page's own text is not taken
    // for a header field.
    const std::size_t header_end = html.find('<');
    const long start = header_number(html, "StartFragment:", header_end);
    const long end = header_number(html, "EndFragment:", header_end);
    const auto size = long(html.size());
    // Offsets count from the start of the whole text, header included: 105 and 112 return the 7
    // bytes from 105 on. Missing, reversed or too large offsets give an empty text, and equal ones
    // an empty fragment.
    if (start < 0 || end < start || end > size) return std::string();
    return html.substr(std::size_t(start), std::size_t(end - start));
}

// The first kind found wins: files, then HTML, then plain text. A browser object's name is added
// behind it, so the text "abc" with the name "x" gives "abc|TEXT|x", and a name alone gives "|x".
std::string BuildDropText(const QMimeData &data) {
    std::string text;
    const QStringList files = local_files(data);
    if (!files.isEmpty())
        text = file_list_text(files);
    else if (data.hasHtml())
        text = ParseCfHtmlFragment(qstring_to_ansi(data.html())) + "|HTML";
    else if (data.hasText())
        text = qstring_to_ansi(data.text()) + "|TEXT";
    if (data.hasFormat(BROWSER_DRAG_MIME)) {
        const QByteArray block = data.data(BROWSER_DRAG_MIME);
        const std::string name = CatalogDropKey(std::string(block.constData(), block.size()));
        if (!name.empty()) text += "|" + name;
    }
    return text;
}

std::string RescueTemporaryFiles(const std::string &drop_text, const QMimeData &data) {
    const QStringList files = local_files(data);
    const QString temporary = QDir::tempPath();
    bool any = false;
    for (const QString &file : files)
        any = any || under_folder(file, temporary);
    // Without a temporary file the text passes through unchanged; otherwise the list is rebuilt
    // below, in the same file order, with the copies' paths in place of the temporary ones.
    if (!any) return drop_text;
    const QDir pictures(pictures_folder());
    QDir().mkpath(pictures.path());
    QStringList kept;
    for (const QString &file : files) {
        if (!under_folder(file, temporary)) {
            kept << file;
            continue;
        }
        const QString copy = free_name_in(pictures, QFileInfo(file));
        // QFile::copy refuses to overwrite an existing file, which is why a free name is looked up
        // first.
        if (!QFile::copy(file, copy)) continue; // a file that could not be saved is left out
        // The copy takes over the source's permissions, so a read-only temporary file would
        // otherwise leave the user a picture that can't be changed.
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
        kept << copy;
    }
    return file_list_text(kept);
}

// Undoes the save made in OnDragEnter. The saved cursor is zeroed, so this belongs once at the end
// of an entered drag; a cursor of 0 leaves the window's cursor as it is.
void CMeroCanvasView::RestoreScriptCursor() {
    CPR_WIN *w = m_window;
    w->cursor = w->savedCursor;
    w->savedCursor = 0;
    if (w->cursor) set_window_cursor(handle_of(this), int(w->cursor));
}

// Does nothing unless the drag came from the browser. The last cursor and a zero effect must be
// written before the reset, which gives up the share.
void CMeroCanvasView::ReleaseBrowserShare(const std::string &cursor) {
    if (!m_browserShare) return;
    m_browserShare->WriteCursor(cursor);
    m_browserShare->WriteTargetEffect(0);
    m_browserShare.reset();
}

int CMeroCanvasView::OnDragEnter(const QMimeData &data, std::uint32_t, QPoint) {
    // Runs ahead of the mode check, so any new drag entering a view cancels a drop still waiting
    // for its timer.
    reset_drop_state();
    CPR_WIN *w = m_window;
    if (!w || w->mode != MODE_DESIGN) return DROP_ANSWER_BROWSER;
    m_dropText.clear();
    send_view_event(this, w);
    m_dropText = BuildDropText(data);
    w->savedCursor = w->cursor;
    if (data.hasFormat(BROWSER_DRAG_MIME)) {
        m_browserShare = std::make_unique<CBrowserObjectShare>(RunningDragStorage());
        m_browserShare->WriteTargetEffect(DROP_ANSWER_BROWSER);
    }
    if (w->cursor) set_window_cursor(handle_of(this), int(w->cursor));
    return DROP_ANSWER_BROWSER;
}

int CMeroCanvasView::OnDragOver(const QMimeData &, std::uint32_t, QPoint point) {
    CPR_WIN *w = m_window;
    const int answer = m_browserShare ? DROP_ANSWER_BROWSER : DROP_ANSWER_COPY;
    // An empty drop text means there is no drag to report: OnDragEnter didn't fill it, or a leave
    // or drop has cleared it.
    if (!w || w->mode != MODE_DESIGN || m_dropText.empty()) return answer;
    const QPoint page = ClientToPage(point);
    ViewServices().showPositionStatus(w, page);
    Symbol *value = make_char(m_dropText.c_str());
    send_tool_event(this, w, WM_MOUSEMOVE, page, "drag", value);
    // The value lives for this one event only; each move makes a new one from the drop text.
    free_value(value);
    const bool in_page = page_holds(w, page);
    if (m_browserShare && w->cursor) {
        if (!w->cursorName.empty())
            m_browserShare->WriteCursor(program_folder() + "/" + w->cursorName);
        if (in_page) m_dragOverPage = 1;
    }
    if (!m_browserShare && w->cursor) set_window_cursor(handle_of(this), int(w->cursor));
    // Written after the script's own cursor, so outside the page "default" is the one that stays
    // in the share.
    if (!in_page && m_browserShare) m_browserShare->WriteCursor("default");
    return answer;
}

void CMeroCanvasView::OnDragLeave() {
    CPR_WIN *w = m_window;
    if (!w || w->mode != MODE_DESIGN) return;
    m_dropText.clear();
    send_view_event(this, w);
    RestoreScriptCursor();
    w->cursorName.clear();
    ReleaseBrowserShare(w->cursorName);
}

bool CMeroCanvasView::OnDrop(const QMimeData &data, QPoint point) {
    m_dragOverPage = 0;
    CPR_WIN *w = m_window;
    if (!w || w->mode != MODE_DESIGN || m_dropText.empty()) return false;
    BeginWaitCursor();
    const QPoint page = ClientToPage(point);
    if (!page_holds(w, page)) {
        ReleaseBrowserShare(w->cursorName);
        EndWaitCursor();
        return true; // consumed without an event
    }
    ViewServices().showPositionStatus(w, page);
    // The files are copied while the drop call is still running, because the mime data is only
    // valid until it returns and the drag's source may then delete its files.
    m_dropText = RescueTemporaryFiles(m_dropText, data);
    reset_drop_state();
    // The text moves into the shared state before m_dropText is cleared below; from here
    // reset_drop_state is what frees it.
    drop_state.value = make_char(m_dropText.c_str());
    drop_state.point = page;
    drop_state.view = this;
    activateWindow();
    setFocus();
    m_dropText.clear();
    SetTimer(handle_of(this), DROP_TIMER_ID, DROP_TIMER_MS);
    RestoreScriptCursor();
    w->cursorName.clear();
    ReleaseBrowserShare(w->cursorName);
    EndWaitCursor();
    return true;
}

void CMeroCanvasView::OnDropTimer() {
    // Killed first, since the timer would otherwise keep firing every interval and repeat the
    // event.
    KillTimer(handle_of(this), DROP_TIMER_ID);
    CPR_WIN *w = m_window;
    if (!drop_state.view || !w) return;
    send_tool_event(this, w, WM_LBUTTONUP, drop_state.point, "drop", drop_state.value);
    if (w->view) w->view->setFocus();
    drop_state.point = QPoint();
    send_view_event(this, w);
    // Comes last because the "drop" event above still uses the value that this frees.
    reset_drop_state();
}

void CMeroCanvasView::dragEnterEvent(QDragEnterEvent *event) {
    OnDragEnter(*event->mimeData(), 0, event->position().toPoint());
    // Accepted whatever OnDragEnter answers, since Qt sends move and drop events only to a widget
    // that accepted the enter.
    event->acceptProposedAction();
}

void CMeroCanvasView::dragMoveEvent(QDragMoveEvent *event) {
    OnDragOver(*event->mimeData(), 0, event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMeroCanvasView::dragLeaveEvent(QDragLeaveEvent *) {
    OnDragLeave();
}

void CMeroCanvasView::dropEvent(QDropEvent *event) {
    if (OnDrop(*event->mimeData(), event->position().toPoint())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
