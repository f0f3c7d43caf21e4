#include "colour_dialogs/gamma_tune_dlg.h"

#include "colour_dialogs/monitor_setup.h"
#include "gamma_cell.h"

#include "colour/colour_tune.h"
#include "platform/base/windows_folder.h"
#include "platform/gui/dialog_template.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/template_layout.h"
#include "platform/gui/window_handles.h"

#include <QAbstractSlider>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t MONITOR_SETUP_DIALOG = 2103;
constexpr int cell_ids[4][9] = {{2106, 2108, 2110, 2112, 2114, 2116, 2118, 2120, 2122},
                                {2124, 2125, 2126, 2129, 2130, 2131, 2132, 2135, 2136},
                                {2138, 2139, 2140, 2141, 2142, 2143, 2144, 2145, 2146},
                                {2154, 2155, 2156, 2157, 2158, 2159, 2160, 2161, 2162}};

QString gamma_text(int position) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.4f", GammaOfPosition(position));
    return QString::fromLatin1(text);
}

bool is_cell(int id) {
    for (const auto &row : cell_ids)
        if (std::find(std::begin(row), std::end(row), id) != std::end(row)) return true;
    return false;
}

} // namespace

CGammaTuneDlg::CGammaTuneDlg(QWidget *parent) : QDialog(parent) {
    lay_out_from_template(this, load_pack_dialog_layout(LANGUAGE_MODULE, MONITOR_SETUP_DIALOG),
                          [](const DialogItem &item, QWidget *dialog) -> QWidget * {
                              return is_cell(item.id) ? new GammaCell(dialog) : nullptr;
                          });
    for (int row = 0; row < 4; ++row)
        for (int j = 0; j < 9; ++j)
            cells_[std::size_t(row * 9 + j)] = template_control<GammaCell>(this, cell_ids[row][j]);
    bars_[0] = template_control<QScrollBar>(this, GAMMA_BAR_ID);
    for (int k = 0; k < 4; ++k) {
        bars_[std::size_t(k + 1)] = template_control<QScrollBar>(this, FIRST_LEVEL_BAR_ID + k);
        level_texts_[std::size_t(k)] = template_control<QLabel>(this, FIRST_LEVEL_TEXT_ID + k);
    }
    gamma_text_ = template_control<QLabel>(this, GAMMA_TEXT_ID);
    model_name_ = template_control<QLineEdit>(this, MODEL_NAME_ID);
    model_list_ = template_control<QListWidget>(this, MODEL_LIST_ID);
    model_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *ok = template_control<QPushButton>(this, IDOK);
    auto *cancel = template_control<QPushButton>(this, IDCANCEL);
    auto *help = template_control<QPushButton>(this, HELP_BUTTON_ID);
    OnInitDialog();

    for (int bar = 0; bar < 5; ++bar) {
        QScrollBar *scroll = bars_[std::size_t(bar)];
        connect(scroll, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { OnHScroll(bar, action); });
    }
    connect(model_list_, &QListWidget::currentRowChanged, this, &CGammaTuneDlg::OnSelectModel);
    // A click on the entry already selected chooses it too.
    connect(model_list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { OnSelectModel(model_list_->row(item)); });
    connect(ok, &QPushButton::clicked, this, &CGammaTuneDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &CGammaTuneDlg::OnHelpButton);
}

QRect CGammaTuneDlg::CellRect(int row, int column) const {
    return Cell(row, column)->geometry();
}

void CGammaTuneDlg::OnInitDialog() {
    if (platform_windows_folder().empty()) ReportNoSettingsFolder();
    std::vector<std::string> names;
    LoadColorTuneSettings(&names);
    ColorTuneState &s = ColorTune();
    for (const std::string &name : names)
        model_list_->addItem(QString::fromStdString(name));
    if (!names.empty()) model_list_->setCurrentRow(s.selectedModel);
    // The name follows the selection only once the user chooses a model.
    model_name_->setText(names.empty() ? QString() : QString::fromStdString(names.front()));
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    for (QScrollBar *bar : bars_) {
        bar->setRange(0, 255);
        bar->setSingleStep(1);
        bar->setPageStep(16);
    }
    bars_[0]->setValue(s.gammaPosition);
    for (int k = 0; k < 4; ++k) {
        bars_[std::size_t(k + 1)]->setValue(s.levels[std::size_t(k)]);
        ShowLevel(k);
        RefreshRow(k);
    }
    gamma_text_->setText(gamma_text(s.gammaPosition));
}

void CGammaTuneDlg::OnHScroll(int bar, int action) {
    ColorTuneState &s = ColorTune();
    QScrollBar *scroll = bars_[std::size_t(bar)];
    // Steps start from the quantity the bar stands for, not from where its thumb was left.
    const int quantity = bar == 0 ? s.gammaPosition : s.levels[std::size_t(bar - 1)];
    int position = quantity;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        position = quantity - 1;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        position = quantity + 1;
        break;
    case QAbstractSlider::SliderPageStepSub:
        position = quantity - 16;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        position = quantity + 16;
        break;
    case QAbstractSlider::SliderMove:
        position = scroll->sliderPosition();
        break;
    case QAbstractSlider::SliderToMinimum:
        position = 0;
        break;
    case QAbstractSlider::SliderToMaximum:
        position = 255;
        break;
    default:
        break;
    }
    position = std::clamp(position, 0, 255);
    // The toolkit moves the thumb to the slider position once this returns.
    scroll->setSliderPosition(position);
    if (bar == 0) {
        s.gammaPosition = position;
        gamma_text_->setText(gamma_text(position));
        const double gamma = GammaOfPosition(position);
        // The level bars' thumbs stay; the next step on one starts from its shown level.
        for (int k = 0; k < 4; ++k) {
            s.levels[std::size_t(k)] = LevelForPattern(k, gamma);
            ShowLevel(k);
            RefreshRow(k);
        }
        return;
    }
    const int k = bar - 1;
    s.levels[std::size_t(k)] = position;
    ShowLevel(k);
    RefreshRow(k);
}

void CGammaTuneDlg::OnSelectModel(int row) {
    if (!SelectMonitorModel(row)) return;
    model_name_->setText(QString::fromStdString(ColorTune().models[std::size_t(row)].name));
}

void CGammaTuneDlg::OnHelpButton() {
    OpenMonitorHelp();
}

void CGammaTuneDlg::OnOK() {
    if (platform_windows_folder().empty()) {
        ReportNoSettingsFolder();
        return;
    }
    if (!WriteGammaTable(ColorTune().levels) || !SaveColorTuneSelection()) {
        MessageBox(handle_for_widget(this), "The monitor settings could not be written.", "Error",
                   MB_OK | MB_ICONSTOP);
        return;
    }
    QDialog::accept();
}

void CGammaTuneDlg::ReportNoSettingsFolder() {
    MessageBox(handle_for_widget(this), "GetWindowsDirectory Error", "Error", MB_OK | MB_ICONSTOP);
}

void CGammaTuneDlg::ShowLevel(int row) {
    level_texts_[std::size_t(row)]->setText(QString::number(ColorTune().levels[std::size_t(row)]));
}

void CGammaTuneDlg::RefreshRow(int row) {
    for (int j = 0; j < 9; ++j) {
        if (j % 2 == 0)
            Cell(row, j)->ShowGrayLevel(ColorTune().levels[std::size_t(row)]);
        else
            Cell(row, j)->ShowPattern(row);
    }
}
