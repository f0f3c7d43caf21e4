#include "text/html_host/oie_ms_html_edit.h"

#include "platform/base/code_page.h"
#include "text/html_host/drop_data.h"
#include "text/html_host/drop_target.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace nko {

namespace {

constexpr float DOCUMENT_LEVEL = 5.0f;

const std::array<int, 32> status_table_ids = {52, 58, 31, 30, 50, 32, 28, 43, 57, 35, 36,
                                              38, 37, 53, 42, 48, 27, 6,  7,  8,  9,  10,
                                              11, 14, 15, 20, 16, 17, 21, 19, 18, 4};

int group_of_level(float level) {
    return level < DOCUMENT_LEVEL ? HTML_GROUP_EDITOR : HTML_GROUP_DOCUMENT;
}

bool is_browse_mode(std::uint32_t mode) {
    return mode == HOST_MODE_BROWSE || mode == HOST_MODE_BROWSE_MEDIA;
}

std::optional<QString> label_or_none(const QString &text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

int handle_of_component(const QString &name) {
    static const std::pair<const char *, int> handles[] = {
        {"handleLeft", 10},       {"handleRight", 11},      {"handleTop", 12},
        {"handleTopLeft", 13},    {"handleTopRight", 14},   {"handleBottom", 15},
        {"handleBottomLeft", 16}, {"handleBottomRight", 17}};
    for (const auto &[text, kind] : handles)
        if (name == QLatin1String(text)) return kind;
    return 0;
}

void normalise_edges(EdgeRect &r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
}

} // namespace

OieMsHtmlEdit::OieMsHtmlEdit(QWidget *parent) : OieMsHtmlCore(parent, EditHostDefaults()) {}

void OieMsHtmlEdit::StartInMode(std::uint32_t mode) {
    mode_ = mode;
    options().editable = !is_browse_mode(mode);
}

const std::array<int, 32> &OieMsHtmlEdit::StatusTableIds() {
    return status_table_ids;
}

bool OieMsHtmlEdit::SetEditable(std::uint32_t mode) {
    const bool editing = !is_browse_mode(mode);
    if (editing != options().editable) {
        if (!engine() || !engine()->exec(HTML_GROUP_EDITOR, editing ? EDITOR_EDIT : EDITOR_BROWSE,
                                         {}, nullptr, false))
            return false;
    }
    const bool media = mode == HOST_MODE_BROWSE_MEDIA || mode_ == HOST_MODE_BROWSE_MEDIA;
    mode_ = mode;
    options().editable = editing;
    if (media) {
        const bool live = mode == HOST_MODE_BROWSE_MEDIA;
        options().noScripts = live;
        options().mediaDownload = live;
        options().online = live;
        options().silent = !live;
        if (engine()) engine()->setLoadPolicy(LoadPolicyOf(DownloadControl(options())));
    }
    return true;
}

HRESULT OieMsHtmlEdit::hrEditCommand(float level, int id, const QVariant *in, QVariant *out,
                                     bool prompt) {
    if (!engine()) return S_OK;
    return engine()->exec(group_of_level(level), id, in ? *in : QVariant(), out, prompt)
               ? S_OK
               : OLECMDERR_E_NOTSUPPORTED;
}

HRESULT OieMsHtmlEdit::hrCommandValue(float level, int id, std::uint32_t *flags) {
    *flags = 0;
    if (!engine()) return E_FAIL;
    *flags = engine()->commandStatus(group_of_level(level), id);
    return S_OK;
}

HRESULT OieMsHtmlEdit::QueryCommands(float level, std::vector<CommandStatus> &commands) {
    if (!engine()) return E_FAIL;
    for (CommandStatus &c : commands)
        c.flags = engine()->commandStatus(group_of_level(level), c.id);
    return S_OK;
}

bool OieMsHtmlEdit::undoUnitBegin(const QString &title) {
    if (!engine() || !engine()->beginUndoUnit(title)) return false;
    undoUnitOpen_ = true;
    return true;
}

bool OieMsHtmlEdit::undoUnitCease() {
    if (!engine()) return false;
    undoUnitOpen_ = false;
    return engine()->endUndoUnit();
}

bool OieMsHtmlEdit::undoDiscardAt(int) {
    return engine() && engine()->discardUndo();
}

bool OieMsHtmlEdit::undoLastLabel(int which, QString *label) {
    label->clear();
    if (!engine()) return false;
    *label = engine()->undoDescription(which != 1);
    return true;
}

void OieMsHtmlEdit::ResetCommandCache() {
    savedFlags_.fill(0);
    statusFlags_.fill(0);
    undoLabel_.reset();
    redoLabel_.reset();
}

HRESULT OieMsHtmlEdit::VariantToText(const QVariant &value, std::string *text) {
    text->clear();
    switch (value.typeId()) {
    case QMetaType::Nullptr:
        *text = "null";
        break;
    case QMetaType::Short:
    case QMetaType::Int:
        *text = std::to_string(value.toInt());
        break;
    case QMetaType::QString:
        *text = utf16_to_code_page(ansi_code_page(), value.toString().toStdU16String());
        break;
    case QMetaType::Bool:
        *text = value.toBool() ? "true" : "false";
        break;
    default:
        break;
    }
    return S_OK;
}

void OieMsHtmlEdit::RefreshCommandStates() {
    if (mousePressed()) return;
    savedFlags_ = statusFlags_;
    if (!engine()) return;
    for (std::size_t i = 0; i < status_table_ids.size(); ++i)
        statusFlags_[i] = engine()->commandStatus(HTML_GROUP_EDITOR, status_table_ids[i]);
    if (statusFlags_ != savedFlags_) {
        NotifyOwner(NOTIFY_COMMAND_STATUS);
        return;
    }
    int code = 0;
    const std::optional<QString> undo = label_or_none(engine()->undoDescription(false));
    if (undo != undoLabel_) code = NOTIFY_UNDO_LABEL, undoLabel_ = undo;
    const std::optional<QString> redo = label_or_none(engine()->undoDescription(true));
    if (redo != redoLabel_) code = NOTIFY_REDO_LABEL, redoLabel_ = redo;
    if (code) NotifyOwner(code);
}

std::intptr_t OieMsHtmlEdit::SendAndAnswer(unsigned message) {
    return SendHostMessage(message) != 0;
}

bool OieMsHtmlEdit::OnHtmlEvent(int id) {
    if (pendingMessage_ != HOST_NO_MESSAGE) {
        PostHostMessage(pendingMessage_);
        if (pendingMessage_ == HOST_BUTTON_UP) PostHostMessage(HOST_PRESS_ENDED);
        pendingMessage_ = HOST_NO_MESSAGE;
    }
    switch (id) {
    case HTML_EVENT_MOUSEMOVE: {
        const unsigned message = handleKind_ ? HOST_HANDLE_DRAGGED : HOST_POINTER_MOVED;
        ReadEventState();
        TrackElement(message);
        return SendAndAnswer(message);
    }
    case HTML_EVENT_MOUSEDOWN:
        ReadEventState();
        TrackElement(HOST_BUTTON_DOWN);
        return SendAndAnswer(HOST_BUTTON_DOWN);
    case HTML_EVENT_MOUSEUP:
        pendingMessage_ = HOST_BUTTON_UP;
        ReadEventState();
        if (handleKind_ && (eventRecord().screenX != pressX_ || eventRecord().screenY != pressY_))
            pendingMessage_ = HOST_RESIZE_ENDED;
        TrackElement(pendingMessage_);
        return true;
    case HTML_EVENT_WINDOW_SCROLL:
        return SendAndAnswer(HOST_WINDOW_SCROLLED);
    case HTML_EVENT_WINDOW_RESIZE:
        return SendAndAnswer(HOST_WINDOW_RESIZED);
    case HTML_EVENT_ELEMENT_RESIZE:
        ReadEventState();
        pendingMessage_ = HOST_ELEMENT_RESIZED;
        TrackElement(HOST_ELEMENT_RESIZED);
        return true;
    default:
        return true;
    }
}

void OieMsHtmlEdit::ReadEventState() {
    HtmlEventRecord &r = eventRecord();
    r = HtmlEventRecord{};
    const HtmlEventState &e = lastEngineEvent;
    r.hasSource = e.hasElement;
    r.screenX = e.screenX, r.screenY = e.screenY, r.clientX = e.clientX, r.clientY = e.clientY;
    r.eventX = e.eventX, r.eventY = e.eventY, r.offsetX = e.offsetX, r.offsetY = e.offsetY;
    if (!e.hasElement) return;
    r.elementLeft = e.elementLeft, r.elementTop = e.elementTop;
    r.elementBox.left = e.screenX - e.offsetX;
    r.elementBox.top = e.screenY - e.offsetY;
    r.elementBox.right = r.elementBox.left + e.elementWidth;
    r.elementBox.bottom = r.elementBox.top + e.elementHeight;
}

void OieMsHtmlEdit::TrackElement(unsigned message) {
    HtmlEventRecord &r = eventRecord();
    switch (message) {
    case HOST_BUTTON_DOWN:
        handleKind_ = r.hasSource ? handle_of_component(lastEngineEvent.component) : 0;
        pressLeft_ = r.elementLeft, pressTop_ = r.elementTop;
        pressBox_ = trackBox_ = r.elementBox;
        pressX_ = r.screenX, pressY_ = r.screenY;
        break;
    case HOST_ELEMENT_RESIZED: {
        handleKind_ = 0;
        const int dx = r.elementLeft - pressLeft_, dy = r.elementTop - pressTop_;
        r.elementBox.left += dx, r.elementBox.right += dx;
        r.elementBox.top += dy, r.elementBox.bottom += dy;
        pressLeft_ = r.elementLeft, pressTop_ = r.elementTop;
        pressBox_ = trackBox_ = r.elementBox;
        break;
    }
    case HOST_BUTTON_UP:
        handleKind_ = 0;
        pressLeft_ = r.elementLeft, pressTop_ = r.elementTop;
        pressBox_ = trackBox_ = r.elementBox;
        break;
    case HOST_HANDLE_DRAGGED:
    case HOST_RESIZE_ENDED: {
        const int dx = r.screenX - pressX_, dy = r.screenY - pressY_;
        trackBox_ = pressBox_;
        const bool left = handleKind_ == 10 || handleKind_ == 13 || handleKind_ == 16;
        const bool right = handleKind_ == 11 || handleKind_ == 14 || handleKind_ == 17;
        const bool top = handleKind_ == 12 || handleKind_ == 13 || handleKind_ == 14;
        const bool bottom = handleKind_ == 15 || handleKind_ == 16 || handleKind_ == 17;
        if (left) trackBox_.left += dx;
        if (right) trackBox_.right += dx;
        if (top) trackBox_.top += dy;
        if (bottom) trackBox_.bottom += dy;
        normalise_edges(trackBox_);
        if (message == HOST_RESIZE_ENDED) handleKind_ = 0;
        break;
    }
    default:
        break;
    }
}

bool OieMsHtmlEdit::OnEditEvent(int event, std::uint32_t keyState, std::uint32_t *effect) {
    trackBox_ = eventRecord().elementBox;
    OieDropTarget *target = dropTarget();
    if (!target) return false;
    switch (event) {
    case EDIT_DRAG_ENTER:
        target->dropText.clear();
        if (target->internalDrag)
            target->dropKind = DROP_INTERNAL;
        else
            target->dropKind = target->data ? ReadDropData(target->data, &target->dropText) : 0;
        return true;
    case EDIT_DRAG_LEAVE:
        target->dropKind = 0;
        return true;
    case EDIT_DRAG_OVER:
        return SendHostMessage(HOST_DRAG_OVER) == 0;
    case EDIT_DROP:
        return SendHostMessage(HOST_DROP) == 0;
    default:
        return false;
    }
}

std::intptr_t OieMsHtmlEdit::DefWindowProc(unsigned message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
    if (message == HOST_ELEMENT_RESIZED || message == HOST_RESIZE_ENDED)
        NotifyOwner(NOTIFY_CONTENT_CHANGED);
    return OieMsHtmlCore::DefWindowProc(message, wParam, lParam);
}

bool OieMsHtmlEdit::PreTranslateMessage(QEvent *event) {
    const QEvent::Type t = event->type();
    const bool key = t == QEvent::KeyPress || t == QEvent::KeyRelease;
    const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                       t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
    if ((key || mouse) && !isVisible()) return false;
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
        t == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            // Presses and releases go to the engine, past the core's filter, which asks the
            // host about its context menu.
            return t == QEvent::MouseButtonDblClick;
        }
    }
    if (t == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F5 || k->key() == Qt::Key_F8) return true;
        if (k->key() == Qt::Key_F1) return false;
        if (k->modifiers() & Qt::ControlModifier) {
            switch (k->key()) {
            case Qt::Key_H:
            case Qt::Key_K:
            case Qt::Key_L:
            case Qt::Key_N:
            case Qt::Key_O:
            case Qt::Key_P:
            case Qt::Key_S:
            case Qt::Key_T:
                return false;
            case Qt::Key_M:
                return true;
            default:
                break;
            }
        }
    }
    return OieMsHtmlCore::PreTranslateMessage(event);
}

} // namespace nko
