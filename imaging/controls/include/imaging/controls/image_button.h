// CImageButton: the control of "box" fields, a push button that shows a picture in place of a
// caption (the name as caption when no picture loads). It paints from ready-made faces (up,
// pressed, latched, hover, and the face of a dimmed picture for the disabled state), drawn
// whenever the picture or the look changes; this class owns the pictures, the attributes and
// field messages, the button's states and what it reports to the script.
#pragma once

#include "fields/field_control.h"
#include "imaging/controls/button_faces.h"

#include "platform/base/movable_memory.h"
#include "platform/gui/backing_image.h"

#include <QImage>
#include <QPoint>

#include <memory>
#include <string>

class Bitmap;
class CPV2_Image;
struct DrawItemInfo;

enum ButtonState : int { BUTTON_UP = 0, BUTTON_DOWN = 1, BUTTON_RAISED_LOOK = 2 };

class CImageButton : public FieldControl, public BackingImageOwner {
public:
    // Keeps the field's toggle setting and selected status.
    explicit CImageButton(CPR_FIELD *field);
    ~CImageButton() override;

    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    // The creation attributes: style, label, justification, background, dim picture.
    void ReadAttributes();
    void SetFriendState(int state);

    QImage &backingImage() override { return surface_; }
    void backingImageChanged() override {}

    int state() const { return state_; }
    int style() const { return style_; }
    bool toggle() const { return toggle_; }
    CPV2_Image *picture() const { return picture_.image; }
    CPV2_Image *dimPicture() const { return dim_.image; }
    const std::string &pictureName() const { return pictureName_; }
    const std::string &label() const { return label_; }
    QPoint labelOffset() const { return labelOffset_; }
    int justification() const { return justification_; }
    // The faces, built on first use for the pressed and latched ones; null without a window.
    std::shared_ptr<Bitmap> Face(ButtonFace face, bool dither = false);
    std::shared_ptr<Bitmap> DimFace() const { return dimUp_; }

protected:
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    LResult OnChildNotify(int code) override;
    bool OnKeyDown(int key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void OnDlgItemTaken() override;

private:
    // The window's tracking, drops and default id, and the creation attributes.
    void SetUp();
    // A picture and whether the button deletes it (not when it is a preloaded one).
    struct Picture {
        CPV2_Image *image = nullptr;
        bool owned = false;
        void Release();
    };
    Picture LookUpPicture(const std::string &name) const;
    void LoadImageSet(const std::string &name, bool dim_set, bool emboss);
    void MakeDerivedDimPicture();
    void Rebuild();
    void DropPressedFaces();
    FaceSpec SpecOf(ButtonFace face, const Picture &picture, const std::string &caption,
                    bool emboss);
    std::shared_ptr<Bitmap> BuildFaceOf(ButtonFace face, bool dither, const Picture &picture,
                                        const std::string &caption, bool emboss);
    void ReadLabel(const char *text);
    void DrawItem(const DrawItemInfo &item);
    void DrawFace(DrawContext &dc, const Bitmap &face, bool disabled_set);
    void RedrawInParent();
    void OnDropFiles(MemHandle block);

    Picture picture_;
    Picture dim_;
    Picture background_;
    std::shared_ptr<Bitmap> up_, pressed_, latched_, hover_, dimUp_;
    std::string pictureName_;
    std::string dimName_;
    std::string valueText_;
    std::string label_;
    std::string fontSpec_;
    QPoint labelOffset_;
    int justification_ = 0;
    int state_ = BUTTON_UP;
    int savedState_ = BUTTON_UP;
    bool toggle_ = false;
    bool fitBackground_ = false;
    bool pressing_ = false;
    bool hovering_ = false;
    bool acceptsDrops_ = false;
    int style_ = BUTTON_RAISED;
    QImage surface_;
};

// The image button class under the field type 7.
void RegisterImageButtonControl();
