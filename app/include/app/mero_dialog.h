// The dialog form of a dialog-kind script window: it lays out and binds the window's fields,
// gives them tooltips, sends the open notification, keeps Enter from closing it, turns Esc and
// the close box into the window's close notifications and hands mouse input to the script.
#pragma once

#include "platform/gui/backing_image.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"
#include "platform/gui/window_handles.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

struct CPR_FIELD;
struct CPR_WIN;
struct Font;
class QPaintDevice;
class QWidget;

// What the dialog needs of the field and canvas layers; each entry the layers leave empty
// holds a default that reports.
struct DialogLayerHooks {
    // Places the field in the window's flow; column and row run from field to field.
    void (*layoutField)(CPR_FIELD *field, int *column, int *row) = nullptr;
    void (*updateTooltip)(CPR_FIELD *field) = nullptr;
    // Takes down the field's control and attachments and deletes the record.
    void (*deleteField)(CPR_FIELD *field) = nullptr;
    void (*detachField)(CPR_FIELD *field) = nullptr;
    // The field lets go of its control windows, which go with the dialog.
    void (*releaseControls)(CPR_FIELD *field) = nullptr;
    void (*removeInputHooks)() = nullptr;
    // The window's field drag; nonzero when it took the event.
    int (*dragMouseDown)(CPR_WIN *window, int x, int y) = nullptr;
    int (*dragMouseMove)(CPR_WIN *window, int x, int y) = nullptr;
    int (*dragMouseUp)(CPR_WIN *window, int x, int y) = nullptr;
};
void SetDialogLayerHooks(DialogLayerHooks hooks);
void CompleteDialogLayerHooks(DialogLayerHooks &hooks);

// Whether the record is still in the window list: a dialog deleted later than its record
// leaves the record alone.
bool WindowRecordIsListed(const CPR_WIN *window);
// Lays out the window's fields, the tab fields first, so that the template places them.
void LayoutDialogFields(CPR_WIN *window);
// Each field with a tooltip text, from its script object's "tooltip" when it had none, gets
// it on its control; the dialog's tooltips are active when the window's are enabled.
void RegisterDialogTooltips(CPR_WIN *window, QWidget *dialog);
// Tooltips the script enabled after the dialog was made come on with the next message the
// dialog translates.
void ActivateEnabledTooltips(const CPR_WIN *window, WindowHandle dialog);
// A mouse message on a dialog surface (client point) for the field drag and the script; true
// when it was taken and the default handling is skipped.
bool SendDialogMouse(CPR_WIN *window, QWidget *surface, MessageId message, WParam keys, int x,
                     int y);

// The off-screen picture of a dialog surface: the window's page and objects are drawn into it,
// then only the area asked for is copied to the target.
class DialogSurfaceImage : public BackingImageOwner {
public:
    void Paint(CPR_WIN &window, QWidget *surface, QPaintDevice *target, const QRect &area);
    QImage &backingImage() override { return image_; }
    void backingImageChanged() override {}

private:
    QImage image_;
};

class CMeroDialog : public QObject {
public:
    // Lives as a child of the dialog widget.
    CMeroDialog(QWidget *dialog, CPR_WIN *window);
    ~CMeroDialog() override;

    // The dialog made for the widget, or null.
    static CMeroDialog *Of(const QWidget *dialog);
    // The dialog procedure of a script window's dialog: true when the message was taken.
    static bool Procedure(WindowHandle dialog, MessageId message, WParam wparam, LParam lparam);

    // Tooltips and the open notification, after the controls were bound.
    void OnInitDialog();
    void OnCancel();
    // True when the close went ahead.
    bool OnClose();
    void OnDestroy();
    // True when the message was taken (default handling skipped).
    bool OnMouse(MessageId message, WParam keys, int x, int y);
    // The window's page and objects drawn off screen; only the area is copied to the target.
    void OnPaint(QPaintDevice *target, const QRect &area);

    QWidget *widget() const;

    const Font *m_captionFont = nullptr;
    QString m_captionText;
    CPR_WIN *m_window = nullptr;
    int m_painting = 0;
    DialogSurfaceImage m_surface;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void fit_labels();
    // Transparent check and radio boxes show the dialog's own pixels; the rest fill with
    // the dialog colour.
    void apply_control_colours();
    void end(int result);
};
