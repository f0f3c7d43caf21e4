/*
 * Connects the HTML editor to the canvas element and window record that own it. Edit messages
 * become document commands, changes call the window's script procedure, and drag, resize and frame
 * messages update the position and size texts. Dropped files are turned into HTML code, which
 * travels as a host message back to DefWindowProc and from there to the element. The element and
 * window record may be absent, so methods test them before use.
 */
#include "text/html_host/html_view.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing_seams.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "platform/base/code_page.h"
#include "platform/gui/system_tables.h"
#include "text/html_host/drop_data.h"
#include "text/html_host/drop_target.h"
#include "text/html_host/html_element_link.h"

#include <QKeyEvent>
#include <QUrl>

#include <memory>

namespace {

constexpr float ELEMENT_LEVEL = 5.0f;

// Messages after which the tracked box may have changed. DefWindowProc takes HOST_DRAG_OVER out
// again before it shows the box.
bool is_track_message(unsigned message) {
    return message == HOST_DRAG_OVER || message == HOST_ELEMENT_RESIZED ||
           message == HOST_PRESS_ENDED || message == HOST_BUTTON_UP ||
           message == HOST_RESIZE_ENDED || message == HOST_HANDLE_DRAGGED;
}

// The document command behind a standard edit message, 0 for none.
int edit_message_command(unsigned message) {
    switch (message) {
    case WM_CUT:
        return IDM_CUT;
    case WM_COPY:
        return IDM_COPY;
    case WM_PASTE:
        return IDM_PASTE;
    case WM_CLEAR:
        return IDM_DELETE;
    case WM_UNDO:
    case EM_UNDO:
        return IDM_UNDO;
    case EM_REDO:
        return IDM_REDO;
    default:
        return 0;
    }
}

// Kinds that DroppedFileCode can write code for. Office files, styles, scripts, shortcuts, links
// and groups of several files are left out, so OnEditEvent refuses them.
bool is_file_kind(int kind) {
    switch (kind) {
    case DROP_FILE_OTHER:
    case DROP_FILE_HTML:
    case DROP_FILE_TEXT:
    case DROP_FILE_FLASH:
    case DROP_FILE_AUDIO:
    case DROP_FILE_VIDEO:
    case DROP_FILE_IMAGE:
        return true;
    default:
        return false;
    }
}

std::string view_text_in_system_page(const QString &text) {
    return utf16_to_code_page(ansi_code_page(), text.toStdU16String());
}

} // namespace

HtmlView::HtmlView(QWidget *parent) : nko::OieMsHtmlEdit(parent) {
    StartInMode(HOST_MODE_BROWSE);
}

HtmlView::~HtmlView() {
    // The element is told while the pointer is still set, so that it learns of the view's end.
    if (element) element->ViewDestroyed();
    element = nullptr;
}

bool HtmlView::SetEditing(bool edit) {
    return SetEditable(edit ? HOST_MODE_EDIT : HOST_MODE_BROWSE);
}

HRESULT HtmlView::EditCommand(float level, int id, const QVariant *in, QVariant *out, int prompt) {
    // Only a prompt of exactly 1 asks the user; other values, nonzero ones included, run without a
    // prompt.
    return hrEditCommand(level, id, in, out, prompt == 1);
}

void HtmlView::NotifyOwner(int code) {
    if (code != NOTIFY_CONTENT_CHANGED && code != NOTIFY_UNDO_LABEL && code != NOTIFY_REDO_LABEL &&
        code != NOTIFY_COMMAND_STATUS)
        return;
    // The script runs only while the element is in edit mode and the window names an edit
    // procedure. That name must also resolve to a function, or the notice is dropped.
    if (!windowRecord || !element || !element->EditMode() || !windowRecord->editProc) return;
    Symbol *procedure = find_variable(windowRecord->editProc);
    if (value_type(procedure) != KIND_FUNCTION) return;
    Symbol *object = windowRecord->scriptObject ? windowRecord->scriptObject : MUSYM;
    // The 6 counts the arguments after the procedure, from object to "html", and has to change
    // with them. The answer is not used, so it is freed here unless it is the nil symbol.
    Symbol *answer = CallScriptProcedure(6, procedure, object, MUSYM, make_int(0), make_int(0),
                                         make_char("change"), make_char("html"));
    if (answer != nil_symbol()) free_value(answer);
}

QRect HtmlView::DocumentArea() const {
    const int frame_x = GetSystemMetrics(SM_CXFRAME), frame_y = GetSystemMetrics(SM_CYFRAME);
    const int edge_x = GetSystemMetrics(SM_CXEDGE), edge_y = GetSystemMetrics(SM_CYEDGE);
    const int left = frame_x - 1, top = frame_y - 1;
    // The two side insets add up to twice the frame less one edge. With a frame of 4 and an edge
    // of 2, left is 3 and the right side loses 8 - 2 - 3 = 3.
    return rect().adjusted(left, top, -(2 * frame_x - edge_x - left),
                           -(2 * frame_y - edge_y - top));
}

void HtmlView::ShowTrackBox(bool clearMessage) {
    if (!element || !windowRecord || !windowRecord->view) return;
    const EdgeRect box = trackBox();
    // The track box is in screen coordinates, while the text shows a position relative to the
    // window's view.
    const QPoint topLeft = windowRecord->view->mapFromGlobal(QPoint(box.left, box.top));
    ShowPositionSizeTexts(windowRecord, QString::asprintf("%d,%d", topLeft.x(), topLeft.y()),
                          QString::asprintf("%dx%d", box.right - box.left, box.bottom - box.top),
                          clearMessage);
}

void HtmlView::ShowFrameRect(const EdgeRect &proposed) {
    if (!element || !windowRecord || !windowRecord->view) return;
    // ConvertFrameRect changes its argument, so it works on a copy and the proposed rectangle
    // stays as the sender gave it.
    EdgeRect r = proposed;
    element->ConvertFrameRect(1, &r);
    ShowPositionSizeTexts(windowRecord, QString::asprintf("%d,%d", r.left, r.top),
                          QString::asprintf("%dx%d", r.right - r.left, r.bottom - r.top), false);
}

std::intptr_t HtmlView::DefWindowProc(unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    if (IsHostMessage(message)) {
        if (is_track_message(message) && message != HOST_DRAG_OVER)
            ShowTrackBox(message == HOST_PRESS_ENDED);
        if (message == HOST_INSERT_CODE) {
            // Takes ownership of the string in lParam and frees it even when there is no element.
            // Senders must pass a string made with new and must not touch it after sending.
            std::unique_ptr<std::string> text(reinterpret_cast<std::string *>(lParam));
            if (text && element) element->SendEditMessage(text->c_str());
            return 1;
        }
        if (message == HOST_DRAG_OVER || message == HOST_DROP) return 0;
        return OieMsHtmlEdit::DefWindowProc(message, wParam, lParam);
    }
    // The answer is 1 whether or not the command succeeded.
    if (const int command = edit_message_command(message)) {
        hrEditCommand(ELEMENT_LEVEL, command, nullptr, nullptr, false);
        return 1;
    }
    if (message == EM_CANUNDO || message == EM_CANREDO) {
        // Starts at 0, so a query that sets nothing reads as not available.
        std::uint32_t flags = 0;
        hrCommandValue(ELEMENT_LEVEL, message == EM_CANUNDO ? IDM_UNDO : IDM_REDO, &flags);
        return (flags & HTML_COMMAND_ENABLED) ? 1 : 0;
    }
    if ((message == WM_SIZING || message == WM_MOVING) && lParam)
        ShowFrameRect(*reinterpret_cast<const EdgeRect *>(lParam));
    return OieMsHtmlEdit::DefWindowProc(message, wParam, lParam);
}

void HtmlView::OnReadyStateChange(int) {
    // This page gets CommitEdit(0) on ready-state changes and CommitEdit(1) once the document is
    // complete.
    if (url() == QLatin1String("about:memo") && element) element->CommitEdit(0);
}

void HtmlView::OnDocumentComplete(const QString &url) {
    // Comes before the commit, so the element does not work with the interfaces of the previous
    // document.
    RefreshInterfaces(url);
    if ((url == QLatin1String("about:blank") || url == QLatin1String("about:memo")) && element)
        element->CommitEdit(1);
}

bool HtmlView::OnContextMenu(QPoint globalPoint) {
    if (!windowRecord || !windowRecord->editProc) return false;
    SendContextEvent(this, windowRecord, nullptr, 0, mapFromGlobal(globalPoint));
    return true;
}

std::string HtmlView::DroppedFileCode(int dropKind, std::uint32_t keyState,
                                      const std::string &dropText) {
    if (!is_file_kind(dropKind)) return {};
    // Files other than images can't be shown as a picture, so they are forced into the link
    // branch. For images Shift gives a link, Control a picture 128 wide, and neither a picture in
    // its own size; Shift wins when both are held.
    if (dropKind != DROP_FILE_IMAGE) keyState |= MK_SHIFT;
    const QString path = QString::fromStdU16String(code_page_to_utf16(ansi_code_page(), dropText));
    const QString url = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
    // A path without a slash gives index -1, so mid(0) keeps all of it. The name and the encoded
    // url are escaped because both are placed inside quoted attributes.
    const QString name = path.mid(path.lastIndexOf('/') + 1).toHtmlEscaped();
    const QString href = url.toHtmlEscaped();
    QString code;
    if (keyState & MK_SHIFT)
        code = QStringLiteral("<a href=\"%1\" title=\"%2\">%2</a>").arg(href, name);
    else if (keyState & MK_CONTROL)
        code = QStringLiteral("<img src=\"%1\" border=0 width=%2 title=\"%3\" alt=\"\">")
                   .arg(href)
                   .arg(128)
                   .arg(name);
    else
        code = QStringLiteral("<img src=\"%1\" border=0 title=\"%2\" alt=\"\">").arg(href, name);
    return view_text_in_system_page(code + "\r\n");
}

bool HtmlView::OnEditEvent(int event, std::uint32_t keyState, std::uint32_t *effect) {
    // Runs first, and the drop kind is read from the target after it. Internal, HTML and text
    // drags keep the effect as this call left it.
    nko::OieMsHtmlEdit::OnEditEvent(event, keyState, effect);
    nko::OieDropTarget *target = dropTarget();
    if (!target) return false;
    const int kind = target->dropKind;
    bool accepted = true;
    if (kind == DROP_INTERNAL || kind == DROP_HTML || kind == DROP_TEXT) {
    } else if (is_file_kind(kind) && kind != DROP_FILE_IMAGE) {
        *effect = DROPEFFECT_LINK;
    } else if (kind == DROP_FILE_IMAGE) {
        *effect = (keyState & MK_SHIFT) ? DROPEFFECT_LINK : DROPEFFECT_COPY;
    } else {
        *effect = DROPEFFECT_NONE;
        // Reached by plain urls, empty drags and file kinds without code. The false answer makes
        // the drop target swallow the event.
        accepted = false;
    }
    // Moves over the document return true, but the drop of a file returns false even when no code
    // came out. The drop target then sends the engine a leave in place of the drop, so the file is
    // not inserted twice.
    if (event == EDIT_DROP && accepted && is_file_kind(kind)) {
        const std::string code = DroppedFileCode(kind, keyState, target->dropText);
        if (!code.empty()) {
            // The element's verb runs before the drop returns; the engine gets no drop.
            SendHostMessage(HOST_INSERT_CODE, 0,
                            reinterpret_cast<std::intptr_t>(new std::string("insertCode " + code)));
        }
        return false;
    }
    return accepted;
}

bool HtmlView::PreTranslateMessage(QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // False leaves these Control keys unhandled without asking the base class, while true
        // consumes N, O, P and S so that they have no effect in the document. Other Control keys
        // go on to the Escape test and then to the base class.
        if (k->modifiers() & Qt::ControlModifier) {
            switch (k->key()) {
            case Qt::Key_F:
            case Qt::Key_H:
            case Qt::Key_K:
            case Qt::Key_L:
            case Qt::Key_M:
            case Qt::Key_T:
                return false;
            case Qt::Key_N:
            case Qt::Key_O:
            case Qt::Key_P:
            case Qt::Key_S:
                return true;
            default:
                break;
            }
        }
        // Escape is consumed even when there is no window record and so nothing to end.
        if (k->key() == Qt::Key_Escape) {
            if (windowRecord) EndTextEditing(windowRecord);
            return true;
        }
    }
    return nko::OieMsHtmlEdit::PreTranslateMessage(event);
}
