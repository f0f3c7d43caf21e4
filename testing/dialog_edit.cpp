/*
 * Builds a dialog template in memory, creates the dialog from it and prepares its edit for key
 * tests. If the dialog is not made, both members stay empty; if the edit is not found, the dialog
 * is still returned with a null field.
 */
#include "testing/dialog_edit.h"

#include "platform/gui/controls.h"
#include "platform/gui/dialog_template.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/window.h"
#include "platform/gui/window_styles.h"

#include <QLineEdit>

#include <cstdint>
#include <vector>

namespace testing_support {

DialogEdit make_focused_dialog_edit(WindowHandle parent) {
    DialogHeader header;
    header.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    header.cx = 100;
    header.cy = 30;
    header.point_size = 8;
    header.face_name = u"MS Sans Serif";
    DialogTemplateWriter writer(header);
    DialogItem item;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    item.class_atom = ATOM_EDIT;
    item.x = 4;
    item.y = 4;
    item.cx = 80;
    item.cy = 12;
    // The lookup by GetDlgItem below must use the same id.
    item.id = 9;
    writer.add_item(item);
    std::vector<std::uint8_t> bytes = writer.finish();
    DialogEdit made;
    made.dialog = CreateDialogIndirect(bytes.data(), bytes.size(), parent, nullptr);
    if (!made.dialog) return made;
    made.field = qobject_cast<QLineEdit *>(widget_of(GetDlgItem(made.dialog, 9)));
    if (!made.field) return made;
    made.field->setText("abc");
    made.field->setFocus();
    // Comes after setText, which moves the caret to the end of the text.
    made.field->setCursorPosition(0);
    return made;
}

} // namespace testing_support
