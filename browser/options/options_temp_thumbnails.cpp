/*
 * Sets the size limit and place of the thumbnail cache. The slider and the number field show the
 * same size, each updating the other, and m_bUpdating counts the stretches in which code changes
 * them so that their signals are ignored. The size is only held in m_nSizeMB until the dialog
 * saves it on OK. Moving the folder and deleting the files act on the target at once. The upper
 * bound follows the free disk space and is worked out again at validation.
 */
#include "browser/options/options_temp_thumbnails.h"

#include "browser/options/number_field.h"
#include "browser/options/options_dlg.h"
#include "browser/options/options_messages.h"
#include "browser/options/options_page_text.h"
#include "browser/options/options_target.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTemporaryFilesHelp = 14;
constexpr int kCacheSliderPage = 100;
constexpr int kCacheSliderTicks = 20;
constexpr const char *kCacheOwnFolder = "Temporary_Thumbnail_Files/";
constexpr std::uint32_t kUsageMessage = 42128;
constexpr std::uint32_t kChooserTitle = 42129;
constexpr std::uint32_t kNoRoomMessage = 42131;
constexpr std::uint32_t kMoveFailedMessage = 42132;
constexpr std::uint32_t kDeleteQuestion = 42133;
constexpr std::uint32_t kCacheSizeMessage = 42134;

// An empty folder becomes "/", and a folder that already ends in a slash is unchanged.
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The folder chosen for the cache: its own folder's parent.
std::string ParentOfCache(const std::string &cache) {
    const std::size_t tail = std::char_traits<char>::length(kCacheOwnFolder);
    // The tail includes its slash, so "/data/Temporary_Thumbnail_Files/" gives "/data/". A cache
    // folder with any other ending is returned whole.
    if (cache.size() >= tail && cache.compare(cache.size() - tail, tail, kCacheOwnFolder) == 0)
        return cache.substr(0, cache.size() - tail);
    return cache;
}

} // namespace

COptionsTempThumbnails::COptionsTempThumbnails(COptionsDlg *owner) : m_pOwner(owner) {
    // Trimming here means the usage that OnInitDialog reads later is measured after the trim.
    m_pOwner->Target().TrimCache(true);
}

void COptionsTempThumbnails::OnInitDialog() {
    m_lblUsage = new QLabel;
    m_lblLocation = new QLabel;
    m_lblLocation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_sliderSize = new QSlider(Qt::Horizontal);
    m_sliderSize->setTickPosition(QSlider::TicksBelow);
    m_sliderSize->setPageStep(kCacheSliderPage);
    m_editSize = new NumberField;
    auto *size_label = new QLabel(tr("&Amount of disk space to use:"));
    size_label->setBuddy(m_sliderSize);
    auto *move = new QPushButton(tr("&Move Folder..."));
    auto *remove = new QPushButton(tr("Delete &Files..."));
    auto *defaults = new QPushButton(tr("&Default Settings"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Current location:")), 0, 0);
    grid->addWidget(m_lblLocation, 0, 1, 1, 3);
    grid->addWidget(size_label, 1, 0, 1, 4);
    grid->addWidget(m_sliderSize, 2, 0, 1, 2);
    grid->addWidget(m_editSize, 2, 2);
    grid->addWidget(new QLabel(tr("MB")), 2, 3);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(move);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(defaults);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddPageText(layout, tr("Tessary stores temporary thumbnail files at a special location on "
                           "your hard disk so that the next time you visit a folder, thumbnails "
                           "are fast to display."));
    layout->addWidget(m_lblUsage);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    OptionsTarget &target = m_pOwner->Target();
    m_strLocation = ParentOfCache(target.CacheFolder());
    m_strUsage = OptionsMessageText(kUsageMessage, {std::max(target.GetCacheSize(), 1)});
    // The range must be set before the values: a slider clamps to the range it has, so a large
    // size set first would be cut down.
    SetBound(UpperBound());
    UpdateData(false);

    connect(m_sliderSize, &QSlider::valueChanged, this, &COptionsTempThumbnails::OnSliderMoved);
    connect(m_editSize, &QSpinBox::textChanged, this, &COptionsTempThumbnails::OnSizeEdited);
    connect(move, &QPushButton::clicked, this, &COptionsTempThumbnails::OnMoveFolder);
    connect(remove, &QPushButton::clicked, this, &COptionsTempThumbnails::OnDeleteFiles);
    connect(defaults, &QPushButton::clicked, this, &COptionsTempThumbnails::OnDefaultSettings);
}

// The free space of the cache's disk. When it cannot be read, the limit as it is stays
// acceptable, so that the page never refuses every size.
int COptionsTempThumbnails::UpperBound() {
    OptionsTarget &target = m_pOwner->Target();
    const int free = target.GetFreeDiskSpace();
    // A negative result stands for free space that could not be read.
    if (free < 0) return std::max(target.CacheLimit(), 1);
    return std::max(free, 1);
}

// Fits the arrows, the digit limit and the slider to a new maximum. A bound of 500 allows three
// digits, so 999 can still be typed and is left for ValidatePage to refuse.
void COptionsTempThumbnails::SetBound(int bound) {
    // Changing a range can clamp the current value and emit a change signal, which would overwrite
    // the page's fields. A counter, unlike a plain flag, also allows such stretches to nest.
    ++m_bUpdating;
    m_editSize->SetArrowRange(1, bound);
    m_editSize->SetDigitLimit(DecimalDigits(bound));
    m_sliderSize->setRange(1, bound);
    // A bound of 5000 puts a tick every 250; a bound below 20 would divide to 0, so the interval
    // is held at 1 or more.
    m_sliderSize->setTickInterval(std::max(bound / kCacheSliderTicks, 1));
    --m_bUpdating;
}

bool COptionsTempThumbnails::UpdateData(bool save) {
    if (!IsCreated()) return true;
    if (save) {
        int size = 0;
        // On failure the fields keep their old values. The page is brought forward because OK may
        // have been pressed while another page was showing.
        if (!m_editSize->Number(size)) {
            ShowNotANumber(this);
            m_pOwner->ShowPage(this);
            m_editSize->setFocus();
            return false;
        }
        m_nSizeMB = size;
        m_nSliderPos = m_sliderSize->value();
        return true;
    }
    ++m_bUpdating;
    m_lblUsage->setText(m_strUsage);
    m_lblLocation->setText(QString::fromStdString(m_strLocation));
    m_editSize->SetNumber(m_nSizeMB);
    m_sliderSize->setValue(m_nSliderPos);
    --m_bUpdating;
    return true;
}

void COptionsTempThumbnails::OnSliderMoved(int position) {
    if (m_bUpdating) return;
    m_nSliderPos = m_nSizeMB = position;
    // Writes the new size into the number field; m_bUpdating keeps that from coming back as an
    // edit.
    UpdateData(false);
}

void COptionsTempThumbnails::OnSizeEdited() {
    if (m_bUpdating) return;
    m_nSliderPos = m_nSizeMB = m_editSize->NumberOrZero();
    // Only the slider is updated, never the field being typed in: rewriting it would put a 0 into
    // a field the user has just emptied. The slider clamps a size beyond its range, while
    // m_nSizeMB keeps the typed number.
    ++m_bUpdating;
    m_sliderSize->setValue(m_nSliderPos);
    --m_bUpdating;
}

void COptionsTempThumbnails::OnMoveFolder() {
    OptionsTarget &target = m_pOwner->Target();
    QString chosen = QString::fromStdString(m_strLocation);
    if (!choose_folder(nearest_handle(this), OptionsMessageText(kChooserTitle), chosen) ||
        chosen.isEmpty())
        return;
    const std::string folder = WithSlash(chosen.toStdString());
    // Both sides are compared with a closing slash, so "/data" and "/data/" count as the same
    // folder and no move is started.
    if (folder == WithSlash(m_strLocation)) return;

    const int used = target.GetCacheSize();
    const std::string cache = target.CacheFolder();
    // The target measures free space for its current cache folder, so it is pointed at the new
    // place for one reading and set back at once. The old folder must be back before the move or
    // the early return below.
    target.SetCacheFolder(folder);
    const int free = target.GetFreeDiskSpace();
    target.SetCacheFolder(cache);
    if (free < used) {
        ShowOptionsMessage(this, kNoRoomMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    {
        // The block limits the wait cursor to the move itself, so it is gone before the failure
        // message appears.
        WaitCursor wait;
        if (target.MoveCacheFolder(folder)) {
            m_strLocation = folder;
            // The chosen folder is the parent; the cache itself lives in its own folder below it.
            // ParentOfCache undoes this when the page is next opened.
            target.SetCacheFolder(m_strLocation + kCacheOwnFolder);
            const int bound = std::max(target.GetFreeDiskSpace(), 1);
            SetBound(bound);
            // A limit of 800 comes down to 300 on a disk with 300 free, while a limit that already
            // fits is kept. This changes the target directly, without waiting for OK.
            if (bound < target.CacheLimit()) target.SetCacheLimit(bound);
            m_nSliderPos = m_nSizeMB = target.CacheLimit();
            UpdateData(false);
            return;
        }
    }
    ShowOptionsMessage(this, kMoveFailedMessage, MB_OK | MB_ICONEXCLAMATION);
}

void COptionsTempThumbnails::OnDeleteFiles() {
    // Both No and Cancel leave the cache alone, as does closing the box with any answer other than
    // Yes.
    if (ShowOptionsMessage(this, kDeleteQuestion, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    WaitCursor wait;
    OptionsTarget &target = m_pOwner->Target();
    target.ClearCache();
    // The usage is asked for again after clearing, so the text shows what is really left.
    m_strUsage = OptionsMessageText(kUsageMessage, {target.GetCacheSize()});
    UpdateData(false);
    target.RefreshView(0x01, true);
}

void COptionsTempThumbnails::OnDefaultSettings() {
    m_nSliderPos = m_nSizeMB = m_pOwner->Target().GetFreeDiskSpace() / 10;
    UpdateData(false);
}

// Reads the widgets first, so the check works on what is on screen. A refusal shows the page and
// selects the number, ready to be typed over.
int COptionsTempThumbnails::ValidatePage() {
    if (!UpdateData(true)) return 0;
    // The bound is taken afresh because the free space may have changed since the page was set up.
    // The message quotes this same number: with 500 free, 999 is refused and 500 is accepted.
    const int bound = UpperBound();
    if (m_nSizeMB >= 1 && m_nSizeMB <= bound) return 1;
    ShowOptionsMessage(this, kCacheSizeMessage, MB_OK | MB_ICONEXCLAMATION, {bound});
    m_pOwner->ShowPage(this);
    m_editSize->setFocus();
    m_editSize->selectAll();
    return 0;
}

int COptionsTempThumbnails::ShowPageHelp() {
    m_pOwner->Target().ShowHelp(kTemporaryFilesHelp);
    return 1;
}
