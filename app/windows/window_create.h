// Making the windows behind a window record: frames with their view, dialogs from templates,
// docked panels, and the default button and first focus of dialogs.
#pragma once

#include <cstdint>

class QWidget;
struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;
struct TemplateField;

// The record whose windows are being made; views and child frames bind to it.
extern CPR_WIN *WindowBeingCreated;

// The application's main window; none until the first main frame or modal dialog takes it.
QWidget *ApplicationMainWindow();
void SetApplicationMainWindow(QWidget *window);

// What window creation needs of the view and field layers; without them a frame shows a plain
// view and a dialog's fields have no items.
struct WindowCreationHooks {
    // The view of a frame's client area.
    QWidget *(*make_view)(CPR_WIN *window, QWidget *frame);
    // The field's dialog item description; false for a field without one.
    bool (*describe_field)(CPR_FIELD *field, TemplateField &item);
    // The ids the template gave the field.
    void (*take_ids)(CPR_FIELD *field, std::uint16_t child_id, std::uint16_t caption_id);
    // The field's control object bound to its dialog item.
    void (*attach_control)(CPR_FIELD *field, QWidget *dialog);
};
void SetWindowCreationHooks(WindowCreationHooks hooks);
