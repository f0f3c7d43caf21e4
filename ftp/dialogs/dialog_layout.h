// Places the controls of the library's dialogs as their templates lay them out: positions in
// dialog units of the 8-point dialog font, each control a window with its template id, so
// GetDlgItem finds it.
#pragma once

#include "platform/gui/dialogs.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QWidget;

class DialogLayout {
public:
    // Sets the dialog's font and, unless cx or cy is 0, its client size in dialog units.
    DialogLayout(QWidget *dialog, int cx, int cy);

    // Moves the control to the rectangle in dialog units and gives it the id.
    template <class Control>
    Control *place(Control *control, int id, int x, int y, int cx, int cy) {
        put(control, id, x, y, cx, cy);
        return control;
    }
    QRect pixels(int x, int y, int cx, int cy) const;
    const QFont &font() const { return font_; }

private:
    void put(QWidget *control, int id, int x, int y, int cx, int cy);

    QWidget *dialog_;
    QFont font_;
    DialogBaseUnits base_;
};

// The toolkit widget of a window handle, or nullptr.
QWidget *parent_widget(std::uint32_t parent);
// The dialog's control with the id, of the wanted class.
template <class Control> Control *control_of(QWidget *dialog, int id) {
    QWidget *found = widget_of(GetDlgItem(handle_for_widget(dialog), id));
    return qobject_cast<Control *>(found);
}
