/*
 * A tool window that stays on top and shows properties in a read-only text edit, with a Close
 * button, a push pin and a size grip. The constructor creates the children, and OnInitDialog
 * places them from dialog units, notes the right margin and sets the window's place. From then on
 * resizeEvent lays them out again from that margin and picks the tab stops by width, while the
 * CRichEditProcessing base does the formatting. The frame around the text is painted by the dialog
 * itself.
 */
#include "browser/tags/thumbnail_properties_dlg.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/document/browser_utilities.h"
#include "browser/util/work_area.h"
#include "browser/views/push_pin_button.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/fonts.h"

#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSizeGrip>
#include <QStyle>
#include <QTextEdit>
#include <qdrawutil.h>

namespace {

// The dialog's layout in dialog units of its font.
constexpr const char *kDialogFont = "MS Sans Serif#8#Normal#0#0#0";
constexpr QRect kDialogUnits(0, 0, 214, 162);
constexpr QRect kPushPinUnits(4, 4, 17, 14);
constexpr QRect kRichEditUnits(8, 20, 200, 119);
// Ends at 211 of the dialog's 214 units; the 3 left over become m_rightMargin once turned into
// pixels.
constexpr QRect kCloseUnits(161, 140, 50, 14);
// The frame painted around the text: 7 pixels on the left, 2 on the other sides.
constexpr QMargins kEditFrame(7, 2, 2, 2);
constexpr int kDefaultWidth = 350;
constexpr int kDefaultHeight = 400;
// In twips, as SetTabs takes them: 200 and 233 pixels.
constexpr int kWideFirstTab = 3000;
constexpr int kWideSecondTab = 3500;

QFont DialogFont() {
    LogFont logfont;
    font_spec_to_logfont(kDialogFont, logfont);
    return create_font(logfont).qfont;
}

} // namespace

CThumbnailPropertiesDlg::CThumbnailPropertiesDlg()
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      CRichEditProcessing(kMinHeight, kMinWidth), m_close(new QPushButton(tr("&Close"), this)),
      m_richEdit(new QTextEdit(this)), m_pushPin(new CPushPinButton(this)),
      m_sizeGrip(new QSizeGrip(this)) {
    setWindowTitle(tr("Properties"));
    // Must come before OnInitDialog, which derives the size of a dialog unit from this font.
    setFont(DialogFont());
    m_richEdit->setReadOnly(true);
    m_richEdit->setFrameShape(QFrame::NoFrame);
    // With the bar always there, the width for wrapping does not change when the text grows past
    // the window.
    m_richEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_richEdit->setLineWrapMode(QTextEdit::WidgetWidth);
    // Close only hides the window, so the object, its text and its pin state are kept for the next
    // time it is shown.
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &CThumbnailPropertiesDlg::OnHelp);
    OnInitDialog();
}

void CThumbnailPropertiesDlg::OnInitDialog() {
    const DialogBaseUnits base = dialog_base_units(font());
    const QRect dialog = dialog_units_to_pixels(kDialogUnits, base);
    m_pushPin->move(dialog_units_to_pixels(kPushPinUnits, base).topLeft());
    m_richEdit->setGeometry(dialog_units_to_pixels(kRichEditUnits, base));
    m_close->setGeometry(dialog_units_to_pixels(kCloseUnits, base));
    const int grip = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_sizeGrip->resize(grip, grip);
    // Lowered beneath its siblings, so that it covers none of them where they overlap.
    m_sizeGrip->lower();
    // Measured on the designed layout. It has to be known before the first resizeEvent, which
    // places the button and the text by it.
    m_rightMargin = dialog.width() - (m_close->geometry().x() + m_close->width());
    setMinimumSize(kMinWidth, kMinHeight);

    // The place is read, never written: the browser keeps it between runs.
    QWidget *browser = theBrowserApp().m_browserWindow;
    // The stored coordinates count from the browser window's corner. With the browser at 100, 50
    // and stored values of 20 and 30, the dialog goes to 120, 80; without a browser window they
    // count from 0, 0.
    const QPoint origin = browser ? browser->frameGeometry().topLeft() : QPoint(0, 0);
    QRect place(origin.x() + ReadBrowserInt(BROWSER_SECTION, "PropertyDlgXCoord", 0),
                origin.y() + ReadBrowserInt(BROWSER_SECTION, "PropertyDlgYCoord", 0),
                ReadBrowserInt(BROWSER_SECTION, "PropertyDlgWidth", kDefaultWidth),
                ReadBrowserInt(BROWSER_SECTION, "PropertyDlgHeight", kDefaultHeight));
    // Enlarged before the move, so that the size fitted into the work area is the one the window
    // really gets.
    place.setSize(place.size().expandedTo(minimumSize()));
    place = MoveIntoWorkArea(place, theBrowserApp().GetMonitorWorkArea());
    setGeometry(place);
}

bool CThumbnailPropertiesDlg::IsPinned() const {
    return m_pushPin->IsPinned();
}

// The button holds the pin state; the dialog keeps no copy that could differ.
void CThumbnailPropertiesDlg::SetPinned(bool pinned) {
    m_pushPin->SetPinned(pinned);
}

void CThumbnailPropertiesDlg::OnHelp() {
    ShowBrowserHelpTopic(kHelpCommand, kHelpTopic);
}

void CThumbnailPropertiesDlg::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    const QRect client = rect();
    // QRect's right and bottom are the last pixel inside, so the added 1 puts the grip flush in
    // the corner.
    m_sizeGrip->move(client.right() + 1 - m_sizeGrip->width(),
                     client.bottom() + 1 - m_sizeGrip->height());
    // Placed from the grip, so the grip must move first. In a client height of 400, a grip of 16
    // sits at 384, and a button 23 high goes to 360.
    m_close->move(client.width() - m_rightMargin - m_close->width(),
                  m_sizeGrip->y() - 1 - m_close->height());
    // The text keeps its top-left and ends under the Close button's right edge: the client
    // area has no window border to take up a second margin.
    const QPoint top_left = m_richEdit->pos();
    // The lower edge follows the Close button, which must already be in its new place.
    m_richEdit->setGeometry(top_left.x(), top_left.y(),
                            client.width() - m_rightMargin - top_left.x(),
                            m_close->y() - m_bottomMargin - top_left.y());
    // SetTabs only stores the stops, so ApplyParagraphFormat has to follow for the text shown to
    // change.
    if (client.width() < kNarrowWidth)
        SetTabs(kDefaultFirstTab, kDefaultSecondTab);
    else
        SetTabs(kWideFirstTab, kWideSecondTab);
    ApplyParagraphFormat();
    update();
}

void CThumbnailPropertiesDlg::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The frame lies outside the edit's own rectangle, where the dialog's painting is not covered
    // by the child.
    const QRect frame = m_richEdit->geometry().marginsAdded(kEditFrame);
    painter.fillRect(frame, palette().color(QPalette::Base));
    // The sunken edge is 2 pixels wide and fills the margin on three sides. On the left 5 of the 7
    // pixels stay in the base colour, as a gap before the text.
    qDrawShadePanel(&painter, frame, palette(), true, 2);
}
