/*
 * Moves the viewer settings between int members and controls. OnInitDialog builds the controls and
 * fills them through UpdateData(false); ValidatePage copies them back through UpdateData(true).
 * Nothing here can be entered wrongly, so there are no range checks or messages. The default
 * button changes only the controls, and the members keep their values until the page is saved.
 */
#include "browser/options/options_viewer.h"

#include "browser/options/options_dlg.h"
#include "browser/options/options_page_text.h"
#include "browser/options/options_target.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kViewerHelp = 12;
// Positions in the two lists filled by OnInitDialog, used for the defaults. They must follow the
// order of the entries there.
constexpr int kLastPosition = 0;
constexpr int kCheckerboard = 1;

} // namespace

COptionsViewer::COptionsViewer(COptionsDlg *owner) : m_pOwner(owner) {}

void COptionsViewer::OnInitDialog() {
    m_btnUseViewer = new QCheckBox(tr("Use Fennrow &Viewer to view files"));
    m_listStartup = new QComboBox;
    // The index itself becomes m_nStartupMode, so reordering the entries would change what an
    // already saved value means.
    m_listStartup->addItems({tr("Last position and size"), tr("Full screen")});
    m_listTransparency = new QComboBox;
    // The same holds here for m_nTransparency: 0 is the image's colour, 1 the checkerboard and 2
    // the window colour.
    m_listTransparency->addItems({tr("Display image transparent color"),
                                  tr("Display transparent checkerboard"),
                                  tr("Display window color")});
    m_btnEnlarge = new QCheckBox(tr("&Enlarge small images when using Fit mode"));
    m_btnPlay = new QCheckBox(tr("Start &playing animation and video files after loaded"));
    m_btnLoop = new QCheckBox(tr("&Loop when playing animation and video files"));
    m_btnComposite = new QCheckBox(tr("Display composite frames for animated &GIF files"));
    auto *defaults = new QPushButton(tr("&Default Settings"));

    auto *lists = new QFormLayout;
    lists->addRow(tr("&Startup mode:"), m_listStartup);
    lists->addRow(tr("&Transparency:"), m_listTransparency);
    auto *playback = new QGroupBox(tr("Video and Animation Playback"));
    // The group box gets its own layout, which makes it the parent of the three playback boxes;
    // disabling or hiding the group would affect them too.
    auto *playback_layout = new QVBoxLayout(playback);
    for (QCheckBox *box : {m_btnPlay, m_btnLoop, m_btnComposite})
        playback_layout->addWidget(box);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(defaults);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddPageText(layout, tr("The Fennrow Viewer can quickly display full sized images of files "
                           "that you are viewing.  It supports viewing many image file "
                           "formats."));
    layout->addWidget(m_btnUseViewer);
    layout->addLayout(lists);
    layout->addWidget(m_btnEnlarge);
    layout->addWidget(playback);
    layout->addStretch(1);
    layout->addLayout(bottom);

    // Has an effect only if IsCreated() is already true at this point; otherwise the controls
    // would keep their initial state.
    UpdateData(false);
    connect(defaults, &QPushButton::clicked, this, &COptionsViewer::OnDefaultSettings);
}

bool COptionsViewer::UpdateData(bool save) {
    if (!IsCreated()) return true;
    // Rows hold references, so saving writes straight into the members. A check box missing from
    // this table would be neither loaded nor saved.
    const struct {
        int &value;
        QCheckBox *box;
    } boxes[] = {{m_bUseViewer, m_btnUseViewer},
                 {m_bEnlargeSmall, m_btnEnlarge},
                 {m_bStartPlaying, m_btnPlay},
                 {m_bLoop, m_btnLoop},
                 {m_bComposite, m_btnComposite}};
    for (const auto &b : boxes) {
        if (save)
            b.value = b.box->isChecked() ? 1 : 0;
        else
            b.box->setChecked(b.value != 0);
    }
    if (save) {
        // With no entry selected currentIndex() is -1, the value both members start with.
        // setCurrentIndex(-1) clears the selection, so an unset choice comes through loading and
        // saving unchanged.
        m_nStartupMode = m_listStartup->currentIndex();
        m_nTransparency = m_listTransparency->currentIndex();
    } else {
        m_listStartup->setCurrentIndex(m_nStartupMode);
        m_listTransparency->setCurrentIndex(m_nTransparency);
    }
    return true;
}

// All five boxes are ticked, including the use of the viewer, although m_bUseViewer starts at 0.
void COptionsViewer::OnDefaultSettings() {
    m_listStartup->setCurrentIndex(kLastPosition);
    m_listTransparency->setCurrentIndex(kCheckerboard);
    for (QCheckBox *box : {m_btnUseViewer, m_btnEnlarge, m_btnPlay, m_btnLoop, m_btnComposite})
        box->setChecked(true);
}

int COptionsViewer::ValidatePage() {
    // UpdateData returns true on every path, so this page doesn't hold up the dialog. If it was
    // never created, the members simply keep their values.
    return UpdateData(true) ? 1 : 0;
}

int COptionsViewer::ShowPageHelp() {
    m_pOwner->Target().ShowHelp(kViewerHelp);
    return 1;
}
