// CImage: the control of image, bitmap and movie fields. An image or bitmap field shows one
// picture placed by the field's subtype ("fit", "view", "fix", "scale"), changes it when the
// script sends a new name (optionally through a transition), lets the user pan a "view"
// field, can be dragged onto another field, takes dropped files and reports clicks. A movie
// field is only the surface its video device shows the picture on. The control keeps its
// window's picture in a backing image: painting and the transition steps draw into it and a
// paint event copies it to the screen.
#pragma once

#include "fields/field_control.h"
#include "imaging/controls/transition_player.h"

#include "platform/base/movable_memory.h"
#include "platform/gui/backing_image.h"
#include "platform/gui/draw_types.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class CPV2_Image;
struct CPR_WIN;
struct DrawItemInfo;

class CImage : public FieldControl, public BackingImageOwner {
public:
    // Reads the creation attributes of the field's object.
    explicit CImage(CPR_FIELD *field);
    ~CImage() override;

    // The field's value text (or none) as the first picture, then the window.
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    // Loads the picture, then, with a parent, makes the window; 1 when done.
    int LoadFieldImage(const char *name, const QRect &rect, QWidget *parent);
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    // "effect|picture|transition|time": 0 and nothing changed without exactly three "|".
    int ApplyEffectMessage(const char *text);
    void PlayTransition();
    // Draws the field's border, fill and picture into the backing image.
    void PaintPicture();

    QImage &backingImage() override;
    void backingImageChanged() override;

    CPV2_Image *picture() const { return picture_; }
    const std::string &pictureName() const { return pictureName_; }
    QPoint viewOffset() const { return viewOffset_; }
    int transitionCode() const { return transitionCode_; }
    int transitionTime() const { return transitionTime_; }
    std::uint32_t dragCursor() const { return dragCursor_; }
    std::uint32_t dropCursor() const { return dropCursor_; }
    bool inTransition() const { return transitions_.Running(); }
    TransitionPlayer &transitions() { return transitions_; }

protected:
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    LResult OnChildNotify(int code) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool IsMovie() const;
    bool IsViewField() const;
    int Subtype() const;
    // Picture names: file search, resources and containers; null when nothing loaded.
    CPV2_Image *LoadPicture(const std::string &name, bool at_creation);
    void ApplyMaskColor();
    void ReadOffsets();
    void ReplacePicture(CPV2_Image *picture);
    int ChangePicture(const char *text);
    void UpdateOwnTooltip();
    void InvalidateInParent();
    void DrawItem(const DrawItemInfo &item);
    void DrawTransitionTarget(DrawContext &target, const EdgeRect &client);
    ColorRef BorderColor(bool black_when_panned) const;

    void OnLButtonDown(QPoint point);
    void OnMouseMove(QPoint point);
    void OnLButtonUp(QPoint point);
    bool Pan(QPoint point);
    // The field drag (image_field_drag.cpp), at screen points.
    void FollowFieldDrag(QPoint screen);
    void FeedDragView(CPR_WIN *canvas, QWidget *view, QPoint screen);
    void EndFieldDrag(QPoint screen);
    void LeaveDragView(QPoint screen, bool clear_status);
    void ShowDragCursor(std::uint32_t cursor);
    void RestoreDragCursor();
    void OnDropFiles(MemHandle block);

    CPV2_Image *picture_ = nullptr;
    std::string pictureName_;
    std::string valueText_;
    QRect fieldRect_;
    QPoint viewOffset_;
    QPoint lastPoint_;
    bool panning_ = false;
    bool panEnabled_ = true;
    bool dragEnabled_ = false;
    bool acceptsDrops_ = false;
    bool pressed_ = false;
    bool dimmed_ = false;
    std::string savedName_;
    int transitionCode_ = 0;
    int transitionTime_ = 1000;
    std::uint32_t dragCursor_ = 0;
    std::uint32_t dropCursor_ = 0;
    QPointer<QWidget> dragView_; // the canvas view under the pointer during a drag
    bool cursorSaved_ = false;
    std::optional<QCursor> savedCursor_; // none: the control showed no cursor of its own
    QImage surface_;
    bool painting_ = false;
    TransitionPlayer transitions_{*this};
};

// The image field classes under the field types 3, 4 and 15.
void RegisterImageFieldControls();
