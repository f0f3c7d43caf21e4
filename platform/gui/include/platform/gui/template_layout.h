// Toolkit widgets laid out as a dialog template of a pack gives them: for windows whose
// behaviour is their own and whose layout the pack holds.
#pragma once

#include "platform/gui/dialog_template.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string_view>

// The dialog of a shipped pack, read; an empty template when it is absent or does not read.
DialogTemplate load_pack_dialog_layout(std::string_view module, std::uint32_t id);

// The plain widget of a control (group box, push button, check box, label, scroll bar, line
// edit, list, combo box), hidden without WS_VISIBLE; null for a named class.
QWidget *make_template_control(const DialogItem &item, QWidget *parent);

// Gives the widget the template's title, font and size (its height only for a child
// template, whose width its parent decides) and makes its controls at their places, named by
// their ids; `special` makes the controls it answers non-null for.
using TemplateControlMaker = std::function<QWidget *(const DialogItem &item, QWidget *parent)>;
void lay_out_from_template(QWidget *widget, const DialogTemplate &layout,
                           const TemplateControlMaker &special = {});

// The widget's control of that id; a hidden one when the layout lacks it, so that the
// window still works.
template <class Control> Control *template_control(QWidget *widget, int id) {
    const QString name = QString::number(id);
    if (auto *found = widget->findChild<Control *>(name, Qt::FindDirectChildrenOnly)) return found;
    auto *missing = new Control(widget);
    missing->setObjectName(name);
    missing->hide();
    return missing;
}
