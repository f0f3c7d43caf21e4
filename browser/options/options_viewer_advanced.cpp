#include "browser/options/options_viewer_advanced.h"

#include "browser/options/options_dlg.h"
#include "browser/options/options_messages.h"
#include "browser/options/options_page_text.h"
#include "browser/options/options_target.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window_handles.h"

#include <QCheckBox>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kViewerAdvancedHelp = 13;
constexpr std::uint32_t kProfileFilter = 42177;
constexpr std::uint32_t kBothNeededMessage = 42337;
constexpr std::uint32_t kMissingMessage = 42338;
constexpr std::uint32_t kNotLoadedMessage = 42217;

bool IsFile(const std::string &path) {
    return QFileInfo(QString::fromStdString(path)).isFile();
}

// Completes file and folder paths while they are typed.
void CompleteFilePaths(QLineEdit *edit) {
    auto *model = new QFileSystemModel(edit);
    model->setRootPath(QString());
    auto *completer = new QCompleter(model, edit);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    edit->setCompleter(completer);
}

} // namespace

COptionsViewerAdvanced::COptionsViewerAdvanced(COptionsDlg *owner) : m_pOwner(owner) {}

void COptionsViewerAdvanced::OnInitDialog() {
    m_btnUseICM = new QCheckBox(tr("&Use ICM color profiles to calculate RGB && CMYK values:"));
    m_lblRGB = new QLabel(tr("RGB Profile:"));
    m_lblCMYK = new QLabel(tr("CMYK Profile:"));
    m_editRGB = new QLineEdit;
    m_editCMYK = new QLineEdit;
    m_btnBrowseRGB = new QPushButton(tr("&Browse..."));
    m_btnBrowseCMYK = new QPushButton(tr("Bro&wse..."));
    auto *defaults = new QPushButton(tr("&Default Settings"));

    auto *grid = new QGridLayout;
    grid->addWidget(m_lblRGB, 0, 0);
    grid->addWidget(m_editRGB, 0, 1);
    grid->addWidget(m_btnBrowseRGB, 0, 2);
    grid->addWidget(m_lblCMYK, 1, 0);
    grid->addWidget(m_editCMYK, 1, 1);
    grid->addWidget(m_btnBrowseCMYK, 1, 2);
    grid->setColumnMinimumWidth(0, 20);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(defaults);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddPageText(layout, tr("The Fennrow Viewer contains several advanced settings that you can "
                           "change to alter the way that the Fennrow Viewer operates."));
    layout->addWidget(new QLabel(tr("Color Picker:")));
    layout->addWidget(m_btnUseICM);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(bottom);

    CompleteFilePaths(m_editRGB);
    CompleteFilePaths(m_editCMYK);
    OptionsTarget &target = m_pOwner->Target();
    m_strRGBProfile = target.TranslateMyDocumentsPath(m_strRGBProfile, false);
    m_strCMYKProfile = target.TranslateMyDocumentsPath(m_strCMYKProfile, false);
    UpdateData(false);
    EnableProfiles(m_bUseColorProfile != 0);

    connect(m_btnUseICM, &QCheckBox::toggled, this, &COptionsViewerAdvanced::EnableProfiles);
    connect(m_btnBrowseRGB, &QPushButton::clicked, this, [this] { Browse(m_strRGBProfile); });
    connect(m_btnBrowseCMYK, &QPushButton::clicked, this, [this] { Browse(m_strCMYKProfile); });
    connect(defaults, &QPushButton::clicked, this, [this] { m_btnUseICM->setChecked(false); });
}

bool COptionsViewerAdvanced::UpdateData(bool save) {
    if (!IsCreated()) return true;
    if (save) {
        m_bUseColorProfile = m_btnUseICM->isChecked() ? 1 : 0;
        m_strRGBProfile = m_editRGB->text().toStdString();
        m_strCMYKProfile = m_editCMYK->text().toStdString();
    } else {
        m_btnUseICM->setChecked(m_bUseColorProfile != 0);
        m_editRGB->setText(QString::fromStdString(m_strRGBProfile));
        m_editCMYK->setText(QString::fromStdString(m_strCMYKProfile));
    }
    return true;
}

void COptionsViewerAdvanced::EnableProfiles(bool enable) {
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_lblRGB, m_lblCMYK, m_editRGB, m_editCMYK, m_btnBrowseRGB, m_btnBrowseCMYK})
        control->setEnabled(enable);
}

void COptionsViewerAdvanced::Browse(std::string &path) {
    OptionsTarget &target = m_pOwner->Target();
    FileDialogRequest request;
    request.owner = nearest_handle(this);
    request.filter = OptionsMessageText(kProfileFilter);
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    const QFileInfo current(QString::fromStdString(target.TranslateMyDocumentsPath(path, true)));
    request.folder = current.isDir() ? current.filePath() : current.path();
    request.accept_check = [](const QString &chosen) { return QFileInfo(chosen).isFile(); };
    FileDialogAnswer answer;
    if (!run_file_dialog(request, answer) || answer.paths.empty()) return;
    UpdateData(true);
    path = target.TranslateMyDocumentsPath(answer.paths.front().toStdString(), false);
    UpdateData(false);
}

int COptionsViewerAdvanced::Refuse(std::uint32_t message, QLineEdit *field) {
    ShowOptionsMessage(this, message, MB_OK | MB_ICONSTOP);
    m_pOwner->ShowPage(this);
    field->setFocus();
    return 0;
}

int COptionsViewerAdvanced::ValidatePage() {
    UpdateData(true);
    OptionsTarget &target = m_pOwner->Target();
    m_strRGBProfile = target.TranslateMyDocumentsPath(m_strRGBProfile, true);
    m_strCMYKProfile = target.TranslateMyDocumentsPath(m_strCMYKProfile, true);
    if (!m_bUseColorProfile) return 1;
    if (m_strRGBProfile.empty()) return Refuse(kBothNeededMessage, m_editRGB);
    if (m_strCMYKProfile.empty()) return Refuse(kBothNeededMessage, m_editCMYK);
    if (!IsFile(m_strRGBProfile)) return Refuse(kMissingMessage, m_editRGB);
    if (!IsFile(m_strCMYKProfile)) return Refuse(kMissingMessage, m_editCMYK);
    if (!target.CheckColorProfiles(m_strRGBProfile, m_strCMYKProfile))
        return Refuse(kNotLoadedMessage, m_editRGB);
    return 1;
}

int COptionsViewerAdvanced::ShowPageHelp() {
    m_pOwner->Target().ShowHelp(kViewerAdvancedHelp);
    return 1;
}
