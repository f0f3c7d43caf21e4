// The toolkit runs the modal drag; the feedback follows it through the drag's signals and a
// short timer, because our own targets (the page canvas) answer through the drag storage with
// an effect bit that Qt's drop actions cannot carry.
#include "browser/transfer/drag_source.h"

#include "browser/transfer/drop_effects.h"
#include "platform/gui/cursors.h"

#include <QApplication>
#include <QDrag>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int FEEDBACK_INTERVAL_MS = 50;
constexpr const char *DEFAULT_CURSOR_TEXT = "default";

} // namespace

CBrowserDrag::CBrowserDrag(DragStorage *storage)
    : share(std::make_unique<CBrowserObjectShare>(storage)) {}

// An id of 0, or one with no cursor, leaves the picture null, and Qt then shows its standard
// cursor again. The picture is set for all four actions because the current action can change
// while the target still wants the same cursor. Without a running drag nothing happens.
void CBrowserDrag::SetDragCursor(int cursor) {
    if (!drag_) return;
    QPixmap picture;
    if (cursor)
        if (std::optional<QCursor> shape = cursor_of_id(cursor)) picture = shape->pixmap();
    for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction, Qt::IgnoreAction})
        drag_->setDragCursor(picture, action);
}

// Returns true while a cursor of our own is shown. Away from the canvas the standard cursor is put
// back once and the remembered id is cleared.
bool CBrowserDrag::GiveFeedback(std::uint32_t effect) {
    if (!(effect & DROPEFFECT_CANVAS)) {
        imageShown = false;
        if (customCursor) SetDragCursor(0);
        customCursor = 0;
        return false;
    }
    imageShown = true;
    if (share->HasStorage()) {
        // A reading of 0 keeps the last cursor, so the picture does not flicker between two
        // answers of the canvas.
        if (const int cursor = share->ReadCursor()) {
            customCursor = cursor;
            SetDragCursor(cursor);
        }
    }
    // The text "default" asks for the standard cursor even though an id is remembered.
    if (customCursor && share->GetCursorText() != DEFAULT_CURSOR_TEXT) return true;
    SetDragCursor(0);
    return false;
}

std::unique_ptr<BrowserDataSource> DragControllerOLE::CreateDataSource() {
    return std::make_unique<BrowserDataSource>();
}

// Runs the drag and returns its outcome as an effect. Without a drop source there is no feedback
// to give. Otherwise the signals and the timer call the same function, which joins the effect of
// Qt's last action with the bits the target reported.
std::uint32_t DragControllerOLE::RunDrag(QDrag &drag, std::uint32_t allowedEffects) {
    if (!dropSource_)
        return EffectOfAction(drag.exec(ActionsOfEffects(allowedEffects), Qt::CopyAction));
    dropSource_->SetDrag(&drag);
    // Captured by reference in the handlers, which works because exec does not return before the
    // drag has ended.
    Qt::DropAction action = Qt::IgnoreAction;
    const auto feedback = [this, &action]() {
        dropSource_->GiveFeedback(EffectOfAction(action) | dropSource_->TargetEffect());
    };
    QObject::connect(&drag, &QDrag::actionChanged, &drag, [&action, feedback](Qt::DropAction a) {
        action = a;
        feedback();
    });
    QObject::connect(&drag, &QDrag::targetChanged, &drag, [feedback](QObject *) { feedback(); });
    QTimer timer;
    timer.setInterval(FEEDBACK_INTERVAL_MS);
    QObject::connect(&timer, &QTimer::timeout, feedback);
    timer.start();
    const Qt::DropAction result = drag.exec(ActionsOfEffects(allowedEffects), Qt::CopyAction);
    // The drag is disposed of later by the toolkit, so the drop source must not keep its address.
    dropSource_->SetDrag(nullptr);
    return EffectOfAction(result);
}

std::uint32_t DragControllerOLE::DoDragDrop(std::uint32_t allowedEffects,
                                            DragContainerOLE &container) {
    std::unique_ptr<BrowserDataSource> created = CreateDataSource();
    if (!created) return 0;
    QObject *owner = window_ ? static_cast<QObject *>(window_) : QApplication::instance();
    // The toolkit disposes of the drag and with it of its data, which outside targets may
    // still read after the drop.
    auto *drag = new QDrag(owner);
    BrowserDataSource *source = created.release();
    drag->setMimeData(source);
    // The source must be filled before exec, since targets ask for its formats as soon as the drag
    // moves.
    container.Fill(*source);
    std::uint32_t result = RunDrag(*drag, allowedEffects);
    // The sources are deleted only when the target wrote a performed move and the toolkit reports
    // a move too.
    if (source->PerformedEffect() == DROPEFFECT_MOVE) {
        if (result == DROPEFFECT_MOVE) OnDragDone(DROPEFFECT_MOVE, container);
        result = DROPEFFECT_MOVE;
    }
    // A logical effect has the last word. After DataContainerHD::Move the drop itself answers
    // none, but the logical effect says move, so the caller learns of the move and nothing is
    // deleted here.
    if (const std::uint32_t logical = source->LogicalPerformedEffect()) result = logical;
    return result;
}

void DragControllerOLE::OnDragDone(std::uint32_t effect, DragContainerOLE &container) {
    if (effect == DROPEFFECT_MOVE) container.DeleteSources();
}

// Drags a single folder of the tree. The item, container and controller can live on the stack
// because the drag is modal and is over when the call returns.
std::uint32_t DragTreeFolder(const std::string &path, std::uint32_t effects, QWidget *window) {
    FolderSystemWindowItem item(path);
    DragContainerOLE container({&item});
    DragControllerOLE controller(window, nullptr);
    return DragSource(container, controller).DoDrag(effects);
}
