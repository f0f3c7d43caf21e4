/*
 * Shows a small tool window with a read-only text field that fills it. The first layout is
 * computed from dialog units and the font; later ones come from resizeEvent in plain pixels.
 */
#include "browser/viewer/color_selection.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"

#include <QTextEdit>

namespace {

constexpr const char *kDialogFont = "MS Sans Serif#8#Normal#0#0#0";
constexpr QRect kDialogUnits(0, 0, 134, 60);
constexpr QRect kRichEditUnits(3, 0, 130, 60);
constexpr int kEditLeft = 5;
constexpr int kEditGap = 3;

QFont DialogFont() {
    LogFont logfont;
    font_spec_to_logfont(kDialogFont, logfont);
    return create_font(logfont).qfont;
}

} // namespace

CColorSelection::CColorSelection(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      CRichEditProcessing(kMinHeight, kMinWidth), m_richEdit(new QTextEdit(this)) {
    m_bKeepCaret = 1;
    setWindowTitle(tr("Color Snapshot"));
    setFont(DialogFont());
    m_richEdit->setReadOnly(true);
    m_richEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Dialog units scale with the font, so setFont has to come before this.
    const DialogBaseUnits base = dialog_base_units(font());
    m_richEdit->setGeometry(dialog_units_to_pixels(kRichEditUnits, base));
    resize(dialog_units_to_pixels(kDialogUnits, base).size());
}

void CColorSelection::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    // At a width of 300 and a frame of 4, the field is 293 wide and runs from 5 to 298.
    m_richEdit->setGeometry(kEditLeft, 0, width() - frame - kEditGap, height());
    m_richEdit->update();
}
