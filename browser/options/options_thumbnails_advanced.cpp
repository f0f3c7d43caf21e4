/*
 * Moves five check boxes and a page count between int members and controls. UpdateData does the
 * copying in both directions, and OnInitDialog uses it to fill the page before connecting signals.
 * The page count is enabled only while animation is ticked, and ValidatePage checks its range only
 * then. The default button changes controls alone; the members follow at the next successful
 * UpdateData(true).
 */
#include "browser/options/options_thumbnails_advanced.h"

#include "browser/options/number_field.h"
#include "browser/options/options_dlg.h"
#include "browser/options/options_messages.h"
#include "browser/options/options_page_text.h"
#include "browser/options/options_target.h"
#include "platform/gui/message_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kThumbnailsHelp = 5;
// The lower limit for both the field's arrows and ValidatePage.
constexpr int kMinPages = 2;
constexpr int kDefaultPages = 10;
constexpr std::uint32_t kPagesMessage = 42183;

} // namespace

COptionsThumbnailsAdvanced::COptionsThumbnailsAdvanced(COptionsDlg *owner) : m_pOwner(owner) {}

void COptionsThumbnailsAdvanced::OnInitDialog() {
    m_btnToolTips =
        new QCheckBox(tr("Display &information tooltip when mouse is hovered over a thumbnail"));
    m_btnZoom = new QCheckBox(tr("&Stretch small thumbnails to fit displayed thumbnail size"));
    m_btnNative = new QCheckBox(
        tr("&Load thumbnails directly from files that contain thumbnail information"));
    m_btnFileType = new QCheckBox(tr("Display file type &overlay on thumbnail"));
    m_btnAnimate = new QCheckBox(tr("Display animated &thumbnails for multi-page files"));
    m_lblPages = new QLabel(tr("Ma&ximum number of pages for animation:"));
    m_editPages = new NumberField;
    m_editPages->SetArrowRange(kMinPages, MAX_PAGES);
    m_editPages->SetDigitLimit(DecimalDigits(MAX_PAGES));
    m_lblPages->setBuddy(m_editPages);
    auto *defaults = new QPushButton(tr("&Default Settings"));

    auto *pages = new QHBoxLayout;
    pages->addSpacing(20);
    pages->addWidget(m_lblPages);
    pages->addWidget(m_editPages);
    pages->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(defaults);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddPageText(layout, tr("Tessary displays thumbnails for files that you browse.  You can "
                           "change the thumbnail settings to adjust the way that files are "
                           "loaded and displayed."));
    for (QCheckBox *box : {m_btnToolTips, m_btnZoom, m_btnNative, m_btnFileType, m_btnAnimate})
        layout->addWidget(box);
    layout->addLayout(pages);
    layout->addStretch(1);
    layout->addLayout(bottom);

    // UpdateData returns without doing anything unless IsCreated() holds, so that must already be
    // true while this method runs.
    UpdateData(false);
    // Called directly because toggled isn't connected yet, and setChecked wouldn't emit it for a
    // box whose state stays the same.
    EnablePageCount(m_bAnimate != 0);
    // toggled also fires when code changes the box, so a later UpdateData(false) keeps the page
    // count's state in step.
    connect(m_btnAnimate, &QCheckBox::toggled, this, &COptionsThumbnailsAdvanced::EnablePageCount);
    connect(defaults, &QPushButton::clicked, this, &COptionsThumbnailsAdvanced::OnDefaultSettings);
}

bool COptionsThumbnailsAdvanced::UpdateData(bool save) {
    if (!IsCreated()) return true;
    // Each row ties a member, by reference, to its box, so one table serves loading and saving. A
    // new check box needs a row here as well as in the layout.
    const struct {
        int &value;
        QCheckBox *box;
    } boxes[] = {{m_bDisplayToolTips, m_btnToolTips},
                 {m_bZoomThumbnails, m_btnZoom},
                 {m_bUseNativeThumbnails, m_btnNative},
                 {m_bAnimate, m_btnAnimate},
                 {m_bDisplayFileType, m_btnFileType}};
    if (!save) {
        for (const auto &b : boxes)
            b.box->setChecked(b.value != 0);
        m_editPages->SetNumber(m_nMaxPages);
        return true;
    }
    // The number is read before any member is written, so a failure leaves all six values as they
    // were.
    int pages = 0;
    if (!m_editPages->Number(pages)) {
        ShowNotANumber(this);
        m_pOwner->ShowPage(this);
        m_editPages->setFocus();
        return false;
    }
    for (const auto &b : boxes)
        b.value = b.box->isChecked() ? 1 : 0;
    m_nMaxPages = pages;
    return true;
}

void COptionsThumbnailsAdvanced::EnablePageCount(bool enable) {
    m_editPages->setEnabled(enable);
    m_lblPages->setEnabled(enable);
}

void COptionsThumbnailsAdvanced::OnDefaultSettings() {
    for (QCheckBox *box : {m_btnToolTips, m_btnAnimate, m_btnNative, m_btnFileType, m_btnZoom})
        box->setChecked(true);
    EnablePageCount(true);
    m_editPages->SetNumber(kDefaultPages);
}

int COptionsThumbnailsAdvanced::ValidatePage() {
    if (!UpdateData(true)) return 0;
    // With animation off the count doesn't matter: 60 passes. With it on, 2 and 50 pass, while 1
    // and 51 are refused. UpdateData has already written the members by this point, so a refused
    // count stays in m_nMaxPages.
    if (!m_bAnimate || (m_nMaxPages >= kMinPages && m_nMaxPages <= MAX_PAGES)) return 1;
    ShowOptionsMessage(this, kPagesMessage, MB_OK | MB_ICONSTOP, {MAX_PAGES});
    m_pOwner->ShowPage(this);
    m_editPages->setFocus();
    // Selects the number so that typing replaces it.
    m_editPages->selectAll();
    return 0;
}

int COptionsThumbnailsAdvanced::ShowPageHelp() {
    m_pOwner->Target().ShowHelp(kThumbnailsHelp);
    return 1;
}
