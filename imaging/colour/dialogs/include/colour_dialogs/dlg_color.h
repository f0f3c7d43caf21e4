// The colour picker: a borderless popup with the colour text, a swatch that accepts, the
// more-colours button that opens the system colour dialog, a close area, and the palette.
// Once the pointer has been inside it, moving outside picks the screen pixel under the
// pointer and a release there accepts; losing activation cancels.
#pragma once

#include "platform/gui/draw_types.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <string>

class FldColorPalette;
class QEvent;
class QLineEdit;
class QMouseEvent;
class QPaintEvent;
class QPushButton;

// The current colour when the user asked for no colour.
constexpr ColorRef NO_COLOR = 0xFFFFFFFF;
// Ids of the popup's parts, as its template numbers them.
constexpr int PICKER_CLOSE_ID = 1131;
constexpr int PICKER_PALETTE_ID = 1122;
constexpr int PICKER_TEXT_ID = 114;
constexpr int PICKER_SWATCH_ID = 115;
constexpr int PICKER_MORE_ID = 116;

class DlgColor : public QDialog {
public:
    explicit DlgColor(QWidget *owner);

    void SetColor(ColorRef colour);
    ColorRef CurrentColor() const { return current_; }
    // Where the popup's top-left goes; (-1, -1) centres it on the owner.
    void SetRequestedPosition(QPoint position) { requested_ = position; }
    // Runs the popup; true after an accept, with the text "" for no colour or "#rrggbb".
    bool PickColor(std::string &text, bool right_align);
    void AcceptColor();
    void CancelPicker();
    // The popup's rectangle for a part, in its own coordinates.
    QRect PartRect(int id) const;
    FldColorPalette *Palette() const { return palette_; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void OnInitDialog();
    void PlaceOnScreen(QRect frame);
    void OnMouseMove(QPoint point, QPoint global);
    void PickScreenColor(QPoint global);
    void OnPaletteChanged(ColorRef colour);
    void OnPaletteSelected(ColorRef colour);
    void OnTextEdited(const QString &text);
    void OnCloseCommand();
    void OnMoreColours();
    bool OnKey(int key);
    void ReleasePointer();

    ColorRef current_ = 0;
    ColorRef background_ = 0xE0E0E0;
    QWidget *owner_ = nullptr;
    QPoint requested_{-1, -1};
    bool right_align_ = false;
    FldColorPalette *palette_ = nullptr;
    QLineEdit *text_ = nullptr;
    QPushButton *close_button_ = nullptr;
    bool captured_ = false;
    bool armed_ = false;
    bool in_colour_dialog_ = false;
    QPoint press_point_{-1, -1};
    ColorRef initial_ = 0;
};

// Screen rectangle edges as the script passes them; a right of -1 asks for centring.
struct PickerAnchor {
    int left = 0, top = 0, right = -1, bottom = -1;
};
// Opens the picker at the anchor with the colour of `text`; true when the user chose, the
// text then the chosen colour's text.
bool OpenColorPicker(QWidget *owner, std::string &text, const PickerAnchor &anchor);
