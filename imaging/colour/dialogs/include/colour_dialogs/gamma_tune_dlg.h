// "Monitor Setup": the user matches four grey levels against dither patterns, by hand or
// through the gamma bar, and chooses the monitor model; OK keeps the levels as the gamma
// table file and the selection in the profile. It works on the process's ColorTune() state.
#pragma once

#include <QDialog>
#include <QRect>

#include <array>

class GammaCell;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

// Ids of the dialog's controls, as its template in the interface pack numbers them; the
// widgets carry them as their object names.
constexpr int GAMMA_BAR_ID = 2170;
constexpr int FIRST_LEVEL_BAR_ID = 2172;
constexpr int FIRST_LEVEL_TEXT_ID = 2181;
constexpr int GAMMA_TEXT_ID = 2187;
constexpr int HELP_BUTTON_ID = 2239;
constexpr int MODEL_LIST_ID = 2241;
constexpr int MODEL_NAME_ID = 2243;

class CGammaTuneDlg : public QDialog {
public:
    explicit CGammaTuneDlg(QWidget *parent);

    // Where cell `column` of `row` sits in the dialog: of each row's nine cells the even ones
    // show the row's grey, the odd ones its pattern.
    QRect CellRect(int row, int column) const;

protected:
    void accept() override { OnOK(); }

private:
    void OnInitDialog();
    // A toolkit slider action on bar 0 (gamma) to 4 (level 3).
    void OnHScroll(int bar, int action);
    void OnSelectModel(int row);
    void OnHelpButton();
    void OnOK();
    void ReportNoSettingsFolder();
    void ShowLevel(int row);
    void RefreshRow(int row);
    GammaCell *Cell(int row, int column) const { return cells_[std::size_t(row * 9 + column)]; }

    std::array<GammaCell *, 36> cells_{};
    // The gamma bar first, then the bars of levels 0 to 3.
    std::array<QScrollBar *, 5> bars_{};
    std::array<QLabel *, 4> level_texts_{};
    QLabel *gamma_text_ = nullptr;
    QLineEdit *model_name_ = nullptr;
    QListWidget *model_list_ = nullptr;
};
