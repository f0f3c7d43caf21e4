#include "browser/transfer/drop_effects.h"

#include <QByteArray>
#include <QDragMoveEvent>
#include <QMimeData>

const char *const FORMAT_FILE_GROUP_DESCRIPTOR = "FileGroupDescriptor";
const char *const FORMAT_FILE_CONTENTS = "FileContents";
const char *const FORMAT_PREFERRED_EFFECT = "Preferred DropEffect";
const char *const FORMAT_PERFORMED_EFFECT = "Performed DropEffect";
const char *const FORMAT_LOGICAL_EFFECT = "Logical Performed DropEffect";

QString TransferMimeType(const char *format) {
    return QStringLiteral("application/x-tessary-") + QLatin1String(format);
}

Qt::DropActions ActionsOfEffects(std::uint32_t effects) {
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY) actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK) actions |= Qt::LinkAction;
    return actions;
}

std::uint32_t EffectOfAction(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction:
        return DROPEFFECT_COPY;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
        return DROPEFFECT_MOVE;
    case Qt::LinkAction:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}

Qt::DropAction ActionOfEffect(std::uint32_t effect) {
    if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

void AnswerDragMove(QDragMoveEvent &event, std::uint32_t effect, std::uint32_t none) {
    if (effect == none) return event.ignore();
    event.setDropAction(ActionOfEffect(effect));
    event.accept();
}

std::uint32_t KeyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    std::uint32_t keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_KEY_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_KEY_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_KEY_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_KEY_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_KEY_CONTROL;
    if (modifiers & Qt::AltModifier) keys |= MK_KEY_ALT;
    return keys;
}

bool ReadEffectData(const QMimeData &data, const char *format, std::uint32_t &effect) {
    const QString type = TransferMimeType(format);
    if (!data.hasFormat(type)) return false;
    const QByteArray block = data.data(type);
    if (block.size() != 4) return false;
    effect = 0;
    for (int i = 3; i >= 0; --i)
        effect = effect << 8 | std::uint8_t(block[i]);
    return true;
}

void WriteEffectData(QMimeData &data, const char *format, std::uint32_t effect) {
    QByteArray block(4, '\0');
    for (int i = 0; i < 4; ++i)
        block[i] = char(effect >> (8 * i) & 0xFF);
    data.setData(TransferMimeType(format), block);
}

void SetLogicalPerformedEffectOf(const QMimeData *data, std::uint32_t effect) {
    // Qt hands drop targets the data as const; writing a format into it is how a target
    // answers the source, as the drag protocol's SetData does.
    if (data) WriteEffectData(const_cast<QMimeData &>(*data), FORMAT_LOGICAL_EFFECT, effect);
}
