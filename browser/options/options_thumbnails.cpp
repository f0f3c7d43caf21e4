/*
 * Edits three width and height pairs through one pair of fields and sliders. A user change runs
 * TakeValues to copy the controls into the working members, adjusts the other side if the ratio is
 * kept, then PutValues writes everything back and ShowPreview redraws. While m_bUpdating is above
 * 0 the change handlers return at once, which stops controls from answering each other. The
 * working pair reaches the per-size members through StoreSize, when another size is chosen or in
 * ValidatePage.
 */
#include "browser/options/options_thumbnails.h"

#include "browser/options/number_field.h"
#include "browser/options/options_dlg.h"
#include "browser/options/options_messages.h"
#include "browser/options/options_page_text.h"
#include "browser/options/options_target.h"
#include "browser/options/options_thumbnails_preview.h"
#include "platform/gui/message_box.h"
#include "platform/gui/system_tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int kSizesHelp = 11;
constexpr int kSizeSliderPage = 100;
constexpr std::uint32_t kThumbnailSizeMessage = 42141;
// The order follows the SIZE_ values, because the list's index is used directly as the size
// choice.
constexpr std::uint32_t kSizeNames[] = {42176, 42170, 42171}; // "Small", "Medium", "Large"

} // namespace

int COptionsThumbnails::SystemIconWidth() {
    // GetSystemMetrics returns 0 on failure. The fallback of 32 equals MIN_SIZE, so it still
    // passes ValidatePage.
    const int width = GetSystemMetrics(SM_CXICON);
    return width > 0 ? width : 32;
}

int COptionsThumbnails::SystemIconHeight() {
    const int height = GetSystemMetrics(SM_CYICON);
    return height > 0 ? height : 32;
}

COptionsThumbnails::COptionsThumbnails(COptionsDlg *owner)
    : m_nSmallWidth(SystemIconWidth()), m_nSmallHeight(SystemIconHeight()), m_pOwner(owner) {}

void COptionsThumbnails::OnInitDialog() {
    m_listSize = new QComboBox;
    for (std::uint32_t id : kSizeNames)
        m_listSize->addItem(CBrowserApp::LoadBrowserString(id));
    auto *list_label = new QLabel(tr("&Thumbnail size:"));
    list_label->setBuddy(m_listSize);
    m_editWidth = new NumberField;
    m_editHeight = new NumberField;
    m_sliderWidth = new QSlider(Qt::Horizontal);
    m_sliderHeight = new QSlider(Qt::Vertical);
    // A vertical QSlider has its minimum at the bottom. Inverted, it grows downwards, as the
    // height in the preview does.
    m_sliderHeight->setInvertedAppearance(true);
    const struct {
        NumberField *field;
        QSlider *slider;
        int high;
    } axes[] = {{m_editWidth, m_sliderWidth, MAX_WIDTH},
                {m_editHeight, m_sliderHeight, MAX_HEIGHT}};
    for (const auto &axis : axes) {
        axis.slider->setRange(MIN_SIZE, axis.high);
        axis.slider->setPageStep(kSizeSliderPage);
        axis.slider->setTickPosition(QSlider::NoTicks);
        axis.field->SetArrowRange(MIN_SIZE, axis.high);
        axis.field->SetDigitLimit(DecimalDigits(axis.high));
    }
    auto *width_label = new QLabel(tr("&Width:"));
    width_label->setBuddy(m_editWidth);
    auto *height_label = new QLabel(tr("&Height:"));
    height_label->setBuddy(m_editHeight);
    m_btnAspect = new QCheckBox(tr("&Maintain aspect ratio"));
    m_preview = new COptionsThumbnailsPreview;
    // This comes to 200 by 160, less than the largest cell of 320 by 240, so big sizes may not fit
    // whole.
    m_preview->setMinimumSize(MAX_WIDTH / 2 + 40, MAX_HEIGHT / 2 + 40);
    auto *defaults = new QPushButton(tr("&Default Settings"));

    auto *grid = new QGridLayout;
    grid->addWidget(list_label, 0, 0);
    grid->addWidget(m_listSize, 0, 1, 1, 2);
    grid->addWidget(m_sliderHeight, 1, 0, 2, 1, Qt::AlignHCenter);
    grid->addWidget(m_preview, 1, 1, 1, 2);
    grid->addWidget(m_sliderWidth, 2, 1, 1, 2);
    auto *fields = new QHBoxLayout;
    fields->addWidget(width_label);
    fields->addWidget(m_editWidth);
    fields->addSpacing(12);
    fields->addWidget(height_label);
    fields->addWidget(m_editHeight);
    fields->addSpacing(12);
    fields->addWidget(m_btnAspect);
    fields->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(defaults);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddPageText(layout, tr("Tessary has three thumbnail sizes - Small, Medium and Large.  You can "
                           "change the width and height of these sizes to your thumbnail "
                           "sizes."));
    layout->addLayout(grid, 1);
    layout->addLayout(fields);
    layout->addLayout(bottom);

    // The choice is set before LoadSize, which picks the pair by it, and before PutValues, which
    // selects it in the list.
    m_nSizeChoice = SIZE_LARGE;
    LoadSize(m_nSizeChoice);
    PutValues();
    // The ratio comes from the size just loaded, for instance 144 / 108 = 1.333. With the option
    // off it is left alone until OnAspectClicked takes it from the fields.
    if (m_bKeepAspect && m_nHeight > 0) m_fAspect = float(m_nWidth) / float(m_nHeight);
    ShowPreview();

    // Signals are connected last, since the setup itself changes controls: setRange, for one,
    // moves a new slider from 0 to 32.
    connect(m_editHeight, &QSpinBox::textChanged, this, &COptionsThumbnails::OnHeightChanged);
    connect(m_editWidth, &QSpinBox::textChanged, this, &COptionsThumbnails::OnWidthChanged);
    connect(m_sliderWidth, &QSlider::valueChanged, this, [this](int position) {
        if (m_bUpdating) return;
        TakeValues();
        m_nWidthPos = m_nWidth = position;
        // m_bUpdating must be 0 here so that OnWidthChanged runs. With a ratio of 4:3, a slider at
        // 200 gives int(200 / 1.333 + 0.5) = 150 as the height, which the PutValues below then
        // finds in the members.
        m_editWidth->SetNumber(position); // the field's own handler keeps the aspect
        PutValues();
        ShowPreview();
    });
    connect(m_sliderHeight, &QSlider::valueChanged, this, [this](int position) {
        if (m_bUpdating) return;
        TakeValues();
        m_nHeightPos = m_nHeight = position;
        m_editHeight->SetNumber(position);
        PutValues();
        ShowPreview();
    });
    connect(m_listSize, &QComboBox::currentIndexChanged, this, &COptionsThumbnails::OnSizeChoice);
    // The signal is clicked, not toggled, so setChecked in PutValues doesn't take a new ratio.
    connect(m_btnAspect, &QCheckBox::clicked, this, &COptionsThumbnails::OnAspectClicked);
    connect(defaults, &QPushButton::clicked, this, &COptionsThumbnails::OnDefaultSettings);
}

// The values of the controls, silently: a field that holds no number counts as 0 here.
void COptionsThumbnails::TakeValues() {
    m_nWidth = m_editWidth->NumberOrZero();
    m_nHeight = m_editHeight->NumberOrZero();
    m_bKeepAspect = m_btnAspect->isChecked() ? 1 : 0;
    m_nWidthPos = m_sliderWidth->value();
    m_nHeightPos = m_sliderHeight->value();
    m_nSizeChoice = m_listSize->currentIndex();
}

// Without the counter, setting one field would recompute the other, and selecting the list entry
// would run OnSizeChoice in the middle of the update. Sliders clamp to their range, so a width of
// 400 leaves the slider at 320.
void COptionsThumbnails::PutValues() {
    ++m_bUpdating;
    m_editWidth->SetNumber(m_nWidth);
    m_editHeight->SetNumber(m_nHeight);
    m_btnAspect->setChecked(m_bKeepAspect != 0);
    m_sliderWidth->setValue(m_nWidthPos);
    m_sliderHeight->setValue(m_nHeightPos);
    m_listSize->setCurrentIndex(m_nSizeChoice);
    --m_bUpdating;
}

// Before the controls exist there is nothing to copy, and the members stand as they are. When
// saving, both fields are checked before TakeValues, so a field without a number leaves every
// member unchanged.
bool COptionsThumbnails::UpdateData(bool save) {
    if (!IsCreated()) return true;
    if (!save) return PutValues(), true;
    for (NumberField *field : {m_editWidth, m_editHeight}) {
        int number = 0;
        if (!field->Number(number)) {
            ShowNotANumber(this);
            m_pOwner->ShowPage(this);
            field->setFocus();
            return false;
        }
    }
    TakeValues();
    return true;
}

// The width is rounded to the nearest pixel: at a ratio of 1.333 a height of 80 gives 106.67,
// hence 107. m_fAspect itself isn't recomputed from the rounded pair, so rounding errors don't add
// up over many edits.
void COptionsThumbnails::OnHeightChanged() {
    if (m_bUpdating || !IsCreated()) return;
    TakeValues();
    m_nHeightPos = m_nHeight;
    if (m_bKeepAspect) {
        m_nWidth = m_nWidthPos = int(float(m_nHeight) * m_fAspect + 0.5f);
        // Keeps OnWidthChanged from working back to the height. At a ratio of 0.5 a height of 101
        // gives a width of 51, which would turn the height into 102.
        ++m_bUpdating;
        m_editWidth->SetNumber(m_nWidth);
        --m_bUpdating;
    }
    PutValues();
    ShowPreview();
}

void COptionsThumbnails::OnWidthChanged() {
    if (m_bUpdating || !IsCreated()) return;
    TakeValues();
    m_nWidthPos = m_nWidth;
    // The ratio is 0 if the option was ticked while the width was 0. Dividing by it would give a
    // value that can't be converted to int, so the height then stays as typed.
    if (m_bKeepAspect && m_fAspect > 0) {
        m_nHeight = m_nHeightPos = int(float(m_nWidth) / m_fAspect + 0.5f);
        ++m_bUpdating;
        m_editHeight->SetNumber(m_nHeight);
        --m_bUpdating;
    }
    PutValues();
    ShowPreview();
}

void COptionsThumbnails::OnAspectClicked() {
    // With no height to go by, the ratio kept so far stays.
    const int height = m_editHeight->NumberOrZero();
    // Ticking the box fixes the ratio of what the fields show now: 160 by 120 gives 1.333.
    // Unticking leaves m_fAspect unchanged.
    if (m_btnAspect->isChecked() && height > 0)
        m_fAspect = float(m_editWidth->NumberOrZero()) / float(height);
}

void COptionsThumbnails::StoreSize(int choice) {
    int *sizes[][2] = {{&m_nSmallWidth, &m_nSmallHeight},
                       {&m_nMediumWidth, &m_nMediumHeight},
                       {&m_nLargeWidth, &m_nLargeHeight}};
    // A list without a selection reports -1, which would index outside the table.
    if (choice < SIZE_SMALL || choice > SIZE_LARGE) return;
    *sizes[choice][0] = m_nWidth;
    *sizes[choice][1] = m_nHeight;
}

// Sets the slider positions along with the working pair, so that PutValues moves fields and
// sliders together. An index outside the three sizes leaves the pair as it was.
void COptionsThumbnails::LoadSize(int choice) {
    const int sizes[][2] = {{m_nSmallWidth, m_nSmallHeight},
                            {m_nMediumWidth, m_nMediumHeight},
                            {m_nLargeWidth, m_nLargeHeight}};
    if (choice < SIZE_SMALL || choice > SIZE_LARGE) return;
    m_nWidth = m_nWidthPos = sizes[choice][0];
    m_nHeight = m_nHeightPos = sizes[choice][1];
}

void COptionsThumbnails::OnSizeChoice() {
    if (m_bUpdating) return;
    // Must be read before TakeValues, which overwrites m_nSizeChoice with the new index while the
    // fields still show the old size. Going from large to small with 200 by 150 in the fields
    // stores that pair as large, then loads small. No range is checked here; ValidatePage does
    // that for all three.
    const int previous = m_nSizeChoice;
    TakeValues();
    StoreSize(previous);
    LoadSize(m_nSizeChoice);
    PutValues();
    ShowPreview();
}

// Resets all three sizes, whichever is showing, and doesn't call StoreSize, so numbers typed but
// not yet stored are dropped.
void COptionsThumbnails::OnDefaultSettings() {
    m_nLargeWidth = 144, m_nLargeHeight = 108;
    m_nMediumWidth = 96, m_nMediumHeight = 72;
    m_nSmallWidth = SystemIconWidth(), m_nSmallHeight = SystemIconHeight();
    m_bKeepAspect = 1;
    m_nSizeChoice = m_listSize->currentIndex();
    LoadSize(m_nSizeChoice);
    PutValues();
    ShowPreview();
}

void COptionsThumbnails::ShowPreview() {
    m_preview->SetSize(m_nWidth, m_nHeight);
}

int COptionsThumbnails::ValidatePage() {
    if (!UpdateData(true)) return 0;
    // The fields must go into their per-size members first, or the check below would see the old
    // pair.
    StoreSize(m_nSizeChoice);
    LoadSize(m_nSizeChoice);
    PutValues();
    const int sizes[][2] = {{m_nSmallWidth, m_nSmallHeight},
                            {m_nMediumWidth, m_nMediumHeight},
                            {m_nLargeWidth, m_nLargeHeight}};
    // Sizes edited earlier and then switched away from are checked here too. 32 by 32 and 320 by
    // 240 pass; a width of 31 or a height of 241 refuses the page.
    for (const auto &size : sizes) {
        if (size[0] >= MIN_SIZE && size[0] <= MAX_WIDTH && size[1] >= MIN_SIZE &&
            size[1] <= MAX_HEIGHT)
            continue;
        ShowOptionsMessage(this, kThumbnailSizeMessage, MB_OK | MB_ICONSTOP,
                           {MIN_SIZE, MAX_WIDTH, MIN_SIZE, MAX_HEIGHT});
        m_pOwner->ShowPage(this);
        m_editWidth->setFocus();
        return 0;
    }
    return 1;
}

int COptionsThumbnails::ShowPageHelp() {
    m_pOwner->Target().ShowHelp(kSizesHelp);
    return 1;
}
