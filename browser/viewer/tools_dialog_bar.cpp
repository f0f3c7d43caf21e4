/*
 * Builds a vertical bar of buttons and read-outs from tables in dialog units, and turns clicks and
 * keys into calls on the view and the iterator. Clicks and keys meet in OnCommand, which ends by
 * setting the buttons' state again from the view, so the view holds the truth and the buttons only
 * mirror it. Position and colour values are stored in members first and then written to the labels
 * together. A change of display mode slides the page buttons and the read-outs below them up or
 * down, starting from where they stand at that moment.
 */
#include "browser/viewer/tools_dialog_bar.h"

#include "browser/document/browser_settings.h"
#include "browser/viewer/colour_readout.h"
#include "browser/viewer/colour_swatch.h"
#include "browser/viewer/img_view.h"
#include "browser/views/img_viewer_iterator.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/fonts.h"
#include "platform/gui/resource_packs.h"

#include <QBitmap>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace {

// The bar's layout in dialog units of its template font.
constexpr const char *kTemplateFont = "MS Sans Serif#8#Normal#0#0#0";
// The width holds two button columns with equal margins: 4 + 34 + 34 + 4 = 76. The lowest item,
// the swatch, ends at 312 + 16 = 328, inside the height of 331.
constexpr QRect kBarUnits(0, 0, 76, 331);

// A null label makes a small button with an icon only. The tooltip is a string resource id and the
// bitmap an image resource id; check makes the button checkable.
struct ButtonPlace {
    int id;
    const char *label;
    std::uint32_t tooltip;
    std::uint32_t bitmap;
    QRect units;
    bool check;
};

// Row i belongs to m_buttons[i]: CreateButtons fills the array in this order and Button searches
// this table to find the index.
constexpr ButtonPlace kButtons[ToolsDialogBar::kButtonCount] = {
    {ToolsDialogBar::ID_PREVIOUS, "Pre&v", 42187, 239, {4, 4, 34, 26}, false},
    {ToolsDialogBar::ID_NEXT, "&Next", 42188, 240, {38, 4, 34, 26}, false},
    {ToolsDialogBar::ID_PAN, "&Pan", 42189, 457, {4, 35, 34, 26}, true},
    {ToolsDialogBar::ID_ZOOM, "&Zoom", 42192, 464, {38, 35, 34, 26}, true},
    {ToolsDialogBar::ID_COLORS, "&Colors", 42343, 449, {4, 61, 34, 26}, true},
    {ToolsDialogBar::ID_PROPERTIES, "Proper&ties", 42197, 461, {38, 61, 34, 26}, false},
    {ToolsDialogBar::ID_FIT, "&Fit", 42191, 452, {4, 92, 34, 26}, true},
    {ToolsDialogBar::ID_ACTUAL_SIZE, "&100%", 42190, 448, {38, 92, 34, 26}, false},
    {ToolsDialogBar::ID_ROTATE_LEFT, "&Left", 42194, 454, {4, 123, 34, 26}, false},
    {ToolsDialogBar::ID_ROTATE_RIGHT, "&Right", 42195, 462, {38, 123, 34, 26}, false},
    {ToolsDialogBar::ID_OPTIONS, "&Options", 42196, 456, {4, 154, 34, 26}, false},
    {ToolsDialogBar::ID_STOP, "&Stop", 42199, 463, {4, 185, 34, 26}, false},
    {ToolsDialogBar::ID_PLAY, "Pla&y", 42198, 458, {38, 185, 34, 26}, false},
    {ToolsDialogBar::ID_FIRST_PAGE, nullptr, 42200, 451, {4, 211, 17, 16}, false},
    {ToolsDialogBar::ID_PREVIOUS_PAGE, nullptr, 42201, 460, {21, 211, 17, 16}, false},
    {ToolsDialogBar::ID_NEXT_PAGE, nullptr, 42202, 455, {38, 211, 17, 16}, false},
    {ToolsDialogBar::ID_LAST_PAGE, nullptr, 42203, 453, {55, 211, 17, 16}, false},
};

// Ids for the controls that the code has to find again through Control after they are created.
enum : int {
    kSeparatorPosition = 1740, // below the position read-out
    kSeparatorPages = 1741,    // below the page buttons
    kSeparatorPlay = 1742,     // above Play and Stop
    kSeparatorOptions = 1743,
    kLabelX = 1018,
    kLabelY = 1019,
    kValueX = 1738,
    kValueY = 1739,
    kSwatch = 1144,
};

struct StaticPlace {
    int id;
    const char *text; // null for a value
    QRect units;
};

// Colour labels and values, the index pair among them.
constexpr StaticPlace kColourStatics[] = {
    {1007, "R:", {9, 252, 8, 8}},    {1720, nullptr, {18, 252, 20, 8}},
    {1011, "C:", {39, 252, 8, 8}},   {1724, nullptr, {48, 252, 20, 8}},
    {1008, "G:", {9, 264, 8, 8}},    {1721, nullptr, {18, 264, 20, 8}},
    {1013, "M:", {39, 264, 8, 8}},   {1726, nullptr, {48, 264, 20, 8}},
    {1009, "B:", {9, 276, 8, 8}},    {1722, nullptr, {18, 276, 20, 8}},
    {1015, "Y:", {39, 276, 8, 8}},   {1725, nullptr, {48, 276, 20, 8}},
    {1049, "I:", {9, 288, 8, 8}},    {1723, nullptr, {18, 288, 20, 8}},
    {1016, "K:", {39, 288, 8, 8}},   {1727, nullptr, {48, 288, 20, 8}},
    {1017, "Web:", {9, 300, 18, 8}}, {1728, nullptr, {30, 300, 39, 8}},
};
constexpr StaticPlace kPositionStatics[] = {
    {kLabelX, "X:", {9, 234, 8, 8}},
    {kValueX, nullptr, {18, 234, 20, 8}},
    {kLabelY, "Y:", {39, 234, 8, 8}},
    {kValueY, nullptr, {48, 234, 20, 8}},
};
// The index pair sits in kColourStatics but is shown on its own condition, so ShowColorFields
// picks it out by these ids.
constexpr int kIndexLabel = 1049;
constexpr int kIndexValue = 1723;
// Pairs of an id and a top edge in dialog units. Id 0 marks a line that is not entered in
// m_controls, so it keeps its place when the layout shifts.
constexpr std::pair<int, int> kSeparators[] = {
    {0, 32},
    {0, 89},
    {0, 120},
    {kSeparatorOptions, 151},
    {kSeparatorPlay, 182},
    {kSeparatorPages, 229},
    {kSeparatorPosition, 246},
};
constexpr QRect kSwatchUnits(23, 312, 28, 16);

QFont TemplateFont() {
    LogFont logfont;
    font_spec_to_logfont(kTemplateFont, logfont);
    return create_font(logfont).qfont;
}

// The pack's picture with its magenta parts left out.
QIcon ButtonPicture(std::uint32_t id) {
    QPixmap picture =
        QPixmap::fromImage(load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap, id));
    // An image that did not load gives an empty icon, and the button is still created with its
    // label and tooltip.
    if (picture.isNull()) return {};
    // The mask matches this exact colour only; a pixel of nearly the same shade stays visible.
    picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
    return QIcon(picture);
}

// Holds the template's area and takes the bar's whole height: a window lower than the
// template cuts off the bottom rows rather than growing or moving them off the bar.
class BarClip : public QWidget {
public:
    explicit BarClip(QWidget *parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    // The height of 1 lets the layout squeeze the bar below the template's height. The width is
    // the one the constructor fixes from the panel, so it has to be set for the hint to be right.
    QSize sizeHint() const override { return {width(), 1}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

ToolsDialogBar::ToolsDialogBar(CImgView *view, QWidget *parent) : QToolBar(parent), m_view(view) {
    setOrientation(Qt::Vertical);
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::LeftToolBarArea);
    auto *clip = new BarClip(this);
    // The panel is in no layout, so it stays at the clip's top left in full size while the clip's
    // height changes around it.
    m_panel = new QWidget(clip);
    const QFont font = TemplateFont();
    m_panel->setFont(font);
    // Dialog units depend on the font. CreateButtons and CreateReadOuts take their base from this
    // panel's font too, so the size and the positions inside it agree.
    m_panel->setFixedSize(dialog_units_to_pixels(kBarUnits, dialog_base_units(font)).size());
    clip->setFixedWidth(m_panel->width());
    addWidget(clip);
    // The buttons must exist before UpdateButtons, which uses what Button returns without a test
    // for null.
    CreateButtons();
    CreateReadOuts();
    UpdateButtons();
}

void ToolsDialogBar::CreateButtons() {
    const DialogBaseUnits base = dialog_base_units(m_panel->font());
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonPlace &place = kButtons[i];
        auto *button = new QToolButton(m_panel);
        button->setObjectName(QString::number(place.id));
        button->setIcon(ButtonPicture(place.bitmap));
        if (place.label) {
            button->setText(QString::fromLatin1(place.label));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        button->setToolTip(CBrowserApp::LoadBrowserString(place.tooltip));
        button->setAutoRaise(true);
        button->setCheckable(place.check);
        button->setGeometry(dialog_units_to_pixels(place.units, base));
        // The id is copied into the lambda because place is a reference local to the loop. Qt has
        // already toggled a checkable button when clicked arrives; OnCommand then sets it from the
        // view.
        connect(button, &QToolButton::clicked, this, [this, id = place.id] { OnCommand(id); });
        m_buttons[i] = button;
    }
}

void ToolsDialogBar::CreateReadOuts() {
    const DialogBaseUnits base = dialog_base_units(m_panel->font());
    const auto add_static = [this, base](const StaticPlace &place) {
        auto *label = new QLabel(place.text ? QString::fromLatin1(place.text) : QString(), m_panel);
        label->setGeometry(dialog_units_to_pixels(place.units, base));
        // Everything starts hidden here but the X and Y captions; their values appear with the
        // first SetPointerPosition that has a point.
        label->setVisible(place.id == kLabelX || place.id == kLabelY);
        m_controls[place.id] = label;
    };
    for (const StaticPlace &place : kColourStatics)
        add_static(place);
    for (const StaticPlace &place : kPositionStatics)
        add_static(place);
    for (const auto &[id, y] : kSeparators) {
        auto *line = new QFrame(m_panel);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        const QRect pixels = dialog_units_to_pixels(QRect(4, y, 69, 1), base);
        // Position and width scale with the font, but the height is always 2 pixels, enough for
        // the sunken line.
        line->setGeometry(pixels.x(), pixels.y(), pixels.width(), 2);
        if (id) m_controls[id] = line;
    }
    m_swatch = new CColorSwatch(m_panel);
    m_swatch->setGeometry(dialog_units_to_pixels(kSwatchUnits, base));
    m_swatch->hide();
    m_controls[kSwatch] = m_swatch;
}

// Gives null for an id that is not in kButtons.
QToolButton *ToolsDialogBar::Button(int id) const {
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        if (kButtons[i].id == id) return m_buttons[i];
    return nullptr;
}

// Covers the read-outs, the swatch and the separators that have an id. Buttons are not in this
// map; Button finds those.
QWidget *ToolsDialogBar::Control(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QString ToolsDialogBar::ValueText(int id) const {
    // The cast gives null for a missing control and for a separator, so both lead to an empty
    // text.
    const auto *label = qobject_cast<const QLabel *>(Control(id));
    return label ? label->text() : QString();
}

void ToolsDialogBar::OnCommand(int id) {
    switch (id) {
    case ID_PREVIOUS:
    case ID_NEXT:
        // Stepping to another image is ignored while the view is not idle.
        if (!m_view->IsIdle()) break;
        // During playback the step is passed on as the reason for the stop, with its direction,
        // instead of being made here at once.
        if (m_view->IsPlaying())
            m_view->RequestStop(id == ID_NEXT ? STOP_NEXT : STOP_PREVIOUS);
        else if (m_iterator)
            m_iterator->ShowAdjacentImage(id == ID_NEXT);
        break;
    case ID_PAN:
        m_view->SetTool(TOOL_PAN);
        break;
    case ID_ZOOM:
        m_view->SetTool(TOOL_ZOOM);
        break;
    case ID_COLORS:
        m_view->SetTool(TOOL_COLOUR);
        break;
    case ID_FIT:
        // The flag is flipped in the view and not read from the button, so the key, which never
        // touches the button, works the same way as a click.
        m_view->SetFitChecked(!m_view->IsFitChecked());
        m_view->ApplyFit(true, true);
        break;
    case ID_ACTUAL_SIZE:
        m_view->ShowActualSize(true);
        break;
    case ID_ROTATE_LEFT:
    case ID_ROTATE_RIGHT:
        // The player draws on the canvas as it is; a turn waits until it stops.
        if (!m_view->IsPlaying()) m_view->Rotate(id == ID_ROTATE_RIGHT, false);
        break;
    case ID_PROPERTIES:
        if (m_iterator) m_iterator->ShowImageProperties();
        break;
    case ID_OPTIONS:
        theBrowserApp().ShowOptionsDialog(3, 1);
        break;
    case ID_PLAY:
        m_view->Play();
        break;
    case ID_STOP:
        m_view->RequestStop(STOP_STAY);
        break;
    case ID_FIRST_PAGE:
        // Pages count from 0, so the last one is GetPageCount() - 1. The page commands have no
        // key, and UpdateButtons disables their buttons at either end of the range.
        m_view->GoToPage(0);
        break;
    case ID_PREVIOUS_PAGE:
        m_view->GoToPage(m_view->GetPage() - 1);
        break;
    case ID_NEXT_PAGE:
        m_view->GoToPage(m_view->GetPage() + 1);
        break;
    case ID_LAST_PAGE:
        m_view->GoToPage(m_view->GetPageCount() - 1);
        break;
    default:
        break;
    }
    // Runs even when the command did nothing: a click on the tool already in use has unchecked its
    // button, and this checks it again.
    UpdateButtons();
}

void ToolsDialogBar::UpdateButtons() {
    // setChecked does not emit clicked, so this cannot lead back into OnCommand.
    Button(ID_PAN)->setChecked(m_view->Tool() == TOOL_PAN);
    // Both zoom directions share the one button.
    Button(ID_ZOOM)->setChecked(m_view->Tool() == TOOL_ZOOM || m_view->Tool() == TOOL_ZOOM_OUT);
    Button(ID_COLORS)->setChecked(m_view->Tool() == TOOL_COLOUR);
    Button(ID_FIT)->setChecked(m_view->IsFitChecked());
    const bool pages = m_view->GetPageCount() > 1;
    const bool playing = m_view->IsPlaying();
    // Play and the page buttons need several pages and no playback. With 3 pages at page 2, First
    // and Previous are enabled, while Next and Last are not, as 2 < 2 is false.
    const bool stepping = pages && !playing;
    Button(ID_ROTATE_LEFT)->setEnabled(!playing);
    Button(ID_ROTATE_RIGHT)->setEnabled(!playing);
    Button(ID_PLAY)->setEnabled(stepping);
    Button(ID_STOP)->setEnabled(pages && playing);
    Button(ID_FIRST_PAGE)->setEnabled(stepping && m_view->GetPage() > 0);
    Button(ID_PREVIOUS_PAGE)->setEnabled(stepping && m_view->GetPage() > 0);
    Button(ID_NEXT_PAGE)->setEnabled(stepping && m_view->GetPage() < m_view->GetPageCount() - 1);
    Button(ID_LAST_PAGE)->setEnabled(stepping && m_view->GetPage() < m_view->GetPageCount() - 1);
}

// Returns true when the key was turned into a command, even if that command then had no effect.
bool ToolsDialogBar::TranslateKey(const QKeyEvent &event) {
    if (event.type() != QEvent::KeyPress) return false;
    // When the view is not idle the arrows fall through to the letter test, where their empty text
    // makes the result false.
    if (m_view->IsIdle()) {
        switch (event.key()) {
        case Qt::Key_Left:
            OnCommand(ID_PREVIOUS);
            return true;
        case Qt::Key_Right:
            OnCommand(ID_NEXT);
            return true;
        case Qt::Key_Up:
            OnCommand(ID_ROTATE_LEFT);
            return true;
        case Qt::Key_Down:
            OnCommand(ID_ROTATE_RIGHT);
            return true;
        default:
            break;
        }
    }
    const QString text = event.text();
    // Matching is on the typed text, not the key code, so case counts: "c" picks the colour tool
    // and "C" matches nothing.
    if (text.size() != 1) return false;
    static constexpr std::pair<char, int> kLetters[] = {
        {'1', ID_ACTUAL_SIZE}, {'c', ID_COLORS},     {'f', ID_FIT},      {'l', ID_ROTATE_LEFT},
        {'n', ID_NEXT},        {'o', ID_OPTIONS},    {'p', ID_PAN},      {'r', ID_ROTATE_RIGHT},
        {'s', ID_STOP},        {'t', ID_PROPERTIES}, {'v', ID_PREVIOUS}, {'y', ID_PLAY},
        {'z', ID_ZOOM},
    };
    // Keys do not pass through the buttons, so a disabled button does not hold its letter back;
    // conditions that must bind both belong in OnCommand or the view.
    for (const auto &[letter, id] : kLetters) {
        if (text.at(0) != QLatin1Char(letter)) continue;
        OnCommand(id);
        return true;
    }
    return false;
}

void ToolsDialogBar::SetPointerPosition(int x, int y) {
    // Only the pair (-1, -1) means no position; a point such as (-1, 5) is still shown.
    const bool show = x != -1 || y != -1;
    for (int id : {kLabelX, kLabelY, kValueX, kValueY, kSeparatorPosition, kSeparatorPages})
        Control(id)->setVisible(show);
    // Hiding leaves the last stored position as it was.
    if (!show) return;
    m_x = x;
    m_y = y;
    RefreshTexts();
}

// With show false the index pair is hidden too, whatever include_index says.
void ToolsDialogBar::ShowColorFields(bool show, bool include_index) {
    for (const StaticPlace &place : kColourStatics) {
        const bool index_pair = place.id == kIndexLabel || place.id == kIndexValue;
        Control(place.id)->setVisible(show && (!index_pair || include_index));
    }
    m_swatch->setVisible(show);
}

void ToolsDialogBar::SetColorInfo(int red, int green, int blue, int index) {
    // All four values at -1 hide the colour fields and keep the stored colour. An index of -1
    // beside a real colour hides just the index pair.
    if (red == -1 && green == -1 && blue == -1 && index == -1) return ShowColorFields(false, false);
    ShowColorFields(true, index != -1);
    m_red = red;
    m_green = green;
    m_blue = blue;
    m_index = index;
    m_web = WebColourText(red, green, blue);
    // The profile is used only when the setting is on and the view's profiles are open; otherwise
    // the inks are estimated from the RGB values. Either way they come in the order cyan, magenta,
    // yellow, black.
    const std::array<int, 4> inks = theBrowserApp().m_useColorProfile && m_view->Profiles().IsOpen()
                                        ? m_view->Profiles().ToCmyk(qRgb(red, green, blue))
                                        : EstimateCmyk(red, green, blue);
    m_cyan = InkPercentText(inks[0]);
    m_magenta = InkPercentText(inks[1]);
    m_yellow = InkPercentText(inks[2]);
    m_black = InkPercentText(inks[3]);
    m_swatch->SetColor(QColor(red, green, blue));
    RefreshTexts();
}

// Writes every value label, hidden ones included, so both setters can share it and a field shown
// later already has its text.
void ToolsDialogBar::RefreshTexts() {
    const auto set = [this](int id, const QString &text) {
        // The static cast relies on each id used below being a label from the two static tables.
        // Magenta is 1726 and yellow 1725, the same pairing as in kColourStatics.
        static_cast<QLabel *>(Control(id))->setText(text);
    };
    set(kValueX, QString::number(m_x));
    set(kValueY, QString::number(m_y));
    set(1720, QString::number(m_red));
    set(1721, QString::number(m_green));
    set(1722, QString::number(m_blue));
    set(kIndexValue, QString::number(m_index));
    set(1724, m_cyan);
    set(1726, m_magenta);
    set(1725, m_yellow);
    set(1727, m_black);
    set(1728, m_web);
}

void ToolsDialogBar::SetDisplayMode(int mode) {
    if (mode == m_displayMode) return;
    // The read-outs are hidden before they move and come back with the next position or colour
    // reported.
    SetPointerPosition(-1, -1);
    ShowColorFields(false, false);
    // Taken once, before the first layout moves anything, so that MODE_ANIMATION can put the row
    // back at its template height.
    if (m_pageRowTop < 0) m_pageRowTop = Button(ID_FIRST_PAGE)->y();
    LayoutForDisplayMode(mode);
    m_displayMode = mode;
    UpdateButtons();
}

void ToolsDialogBar::LayoutForDisplayMode(int mode) {
    constexpr int kPageButtons[] = {ID_FIRST_PAGE, ID_PREVIOUS_PAGE, ID_NEXT_PAGE, ID_LAST_PAGE};
    // Shifts are measured from the current row, not from the template, so modes can follow each
    // other in any order.
    const int row_was = Button(ID_FIRST_PAGE)->y();
    int row = m_pageRowTop;
    // The row is placed so that the separator below it lands on the one above Play. In template
    // units the row goes to 182 - (229 - 211) = 164, a move of -47, which takes that separator
    // from 229 to 182 and the X and Y line from 234 to 187.
    if (mode == MODE_SINGLE) {
        Button(ID_PLAY)->hide();
        Button(ID_STOP)->hide();
        for (int id : kPageButtons)
            Button(id)->hide();
        // The read-outs take the place of the hidden rows.
        row = Control(kSeparatorPlay)->y() - (Control(kSeparatorPages)->y() - row_was);
    } else if (mode == MODE_ANIMATION) {
        // The row keeps its template height here, below Play and Stop.
        Button(ID_PLAY)->show();
        Button(ID_STOP)->show();
    } else {
        Button(ID_PLAY)->hide();
        Button(ID_STOP)->hide();
        // The page row takes the place of Play and Stop: from 211 to 185 in template units, so the
        // read-outs rise by 26.
        row = Button(ID_PLAY)->y();
    }
    for (int id : kPageButtons)
        Button(id)->move(Button(id)->x(), row);
    const int moved = row - row_was;
    // Hidden controls move as well, so they are in place when shown. The two separators left out
    // lie above the page row and must stay, as the Play separator is the fixed mark for
    // MODE_SINGLE.
    for (const auto &[id, control] : m_controls)
        if (id != kSeparatorPlay && id != kSeparatorOptions)
            control->move(control->x(), control->y() + moved);
    // The test is by order, so the numeric values of the modes matter: those from MODE_ANIMATION
    // up show the page row.
    if (mode >= MODE_ANIMATION)
        for (int id : kPageButtons)
            Button(id)->show();
}
