/*
 * Builds Qt widgets from a dialog template resource. load_pack_dialog_layout reads the template,
 * and lay_out_from_template applies it to an existing widget: title, font and size first, then the
 * controls in template order. Each item is offered to the caller's maker before
 * make_template_control builds a standard one. The font has to be known before anything is placed,
 * because sizes and positions are in dialog units that scale with it.
 */
#include "platform/gui/template_layout.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/resource_dialogs.h"
#include "platform/gui/window_styles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <optional>
#include <vector>

namespace {

constexpr std::uint16_t NO_CONTROL_ID = 0xFFFF;

QWidget *make_button(const DialogItem &item, const QString &text, QWidget *parent) {
    // The kind is a number within the masked bits, not a set of flags, so it is compared whole.
    switch (item.style & BS_TYPEMASK) {
    case BS_GROUPBOX:
        return new QGroupBox(text, parent);
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return new QCheckBox(text, parent);
    default: {
        auto *button = new QPushButton(text, parent);
        button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return button;
    }
    }
}

QWidget *make_label(const DialogItem &item, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    const WindowStyle kind = item.style & SS_TYPEMASK;
    label->setAlignment((kind == SS_CENTER  ? Qt::AlignHCenter
                         : kind == SS_RIGHT ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                        Qt::AlignTop);
    // Plain left, centred and right texts break between words, as the system's statics do.
    label->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
    return label;
}

} // namespace

DialogTemplate load_pack_dialog_layout(std::string_view module, std::uint32_t id) {
    DialogTemplate layout;
    const std::optional<std::vector<std::uint8_t>> bytes = load_resource_dialog(module, id);
    // A failed read may have filled part of layout, so a fresh empty template is returned instead
    // of it.
    if (!bytes || read_dialog_template(bytes->data(), bytes->size(), layout) != TemplateError::none)
        return {};
    return layout;
}

// Gives null for a class without a case here, and the caller then skips the item. The parent owns
// the control that is made.
QWidget *make_template_control(const DialogItem &item, QWidget *parent) {
    const QString text = QString::fromStdU16String(item.text);
    QWidget *control = nullptr;
    switch (item.class_atom) {
    case ATOM_BUTTON:
        control = make_button(item, text, parent);
        break;
    case ATOM_STATIC:
        control = make_label(item, text, parent);
        break;
    case ATOM_SCROLLBAR:
        control = new QScrollBar(item.style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
        break;
    case ATOM_EDIT: {
        auto *edit = new QLineEdit(text, parent);
        edit->setReadOnly(item.style & ES_READONLY);
        control = edit;
        break;
    }
    case ATOM_LISTBOX:
        control = new QListWidget(parent);
        break;
    case ATOM_COMBOBOX:
        control = new QComboBox(parent);
        break;
    default:
        return nullptr;
    }
    // Qt shows children along with their parent unless they were hidden explicitly, so an item
    // without WS_VISIBLE needs this call.
    if (!(item.style & WS_VISIBLE)) control->hide();
    return control;
}

void lay_out_from_template(QWidget *widget, const DialogTemplate &layout,
                           const TemplateControlMaker &special) {
    if (!(layout.header.style & WS_CHILD))
        widget->setWindowTitle(QString::fromStdU16String(layout.header.title));
    const QFont font = dialog_template_font(layout.header);
    widget->setFont(font);
    const DialogBaseUnits base = dialog_base_units(font);
    const QSize size =
        dialog_units_to_pixels(QRect(0, 0, layout.header.cx, layout.header.cy), base).size();
    // A child panel gets only its height from the template; its width stays free for whatever
    // contains it.
    if (layout.header.style & WS_CHILD)
        widget->setFixedHeight(size.height());
    else
        widget->setFixedSize(size);
    // A static text's "&" names the key that moves to the control after it, as on Windows.
    QLabel *waiting_for_buddy = nullptr;
    for (const DialogItem &item : layout.items) {
        // A null from the special maker means "not mine", and the standard control is made
        // instead.
        QWidget *control = special ? special(item, widget) : nullptr;
        if (!control) control = make_template_control(item, widget);
        if (!control) continue;
        control->setGeometry(dialog_units_to_pixels(QRect(item.x, item.y, item.cx, item.cy), base));
        if (item.id != NO_CONTROL_ID) control->setObjectName(QString::number(item.id));
        auto *label = qobject_cast<QLabel *>(control);
        // Only the next control made can become the buddy. With "&Name", an edit and a button, the
        // edit gets the key and the button nothing; with two labels in a row the first is dropped
        // and the second waits if it has an "&".
        if (waiting_for_buddy && !label) waiting_for_buddy->setBuddy(control);
        if (label || waiting_for_buddy) waiting_for_buddy = nullptr;
        if (label && label->text().contains(QLatin1Char('&'))) waiting_for_buddy = label;
    }
}
