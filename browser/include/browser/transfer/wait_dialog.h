// The transfer dialogs: the modeless wait dialog with the current file, a bar and Cancel, its
// progress meter, and the question before a file is replaced.
#pragma once

#include "util/progress_meter.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

class CDlgWait : public QDialog {
    Q_OBJECT
public:
    // Shown at once over its parent (the active window when none), which takes no input while
    // the dialog shows; Cancel (Escape, the close box) sets *continueFlag to 0 and hides it.
    CDlgWait(int *continueFlag, const QString &caption, const QString &fileText, QWidget *parent);
    ~CDlgWait() override;

    // Handles the waiting events; false when the application is quitting.
    bool PumpMessages();
    // Clamped to 0..100.
    void SetProgress(int percent);
    // Shortened to the width of its line.
    void SetFileText(const std::string &path);
    int Progress() const;
    QString FileText() const;

protected:
    void reject() override;

private:
    int *continueFlag_;
    QLabel *file_;
    QProgressBar *bar_;
};

class DlgWaitProgressMeter : public mero::ProgressMeter2 {
public:
    DlgWaitProgressMeter() = default;
    ~DlgWaitProgressMeter() override;

    void title(const char *text) override;
    void numberOfSteps(int count) override;
    void reset(const char *text) override;
    void step(int stringId) override;
    void step(const char *text) override;
    bool cancelled() const override { return continueFlag == 0; }
    void pushRange() override;
    bool popRange() override;
    // 0 hides the dialog and enables its parent; anything else shows it. Whether it was shown.
    bool show(int command);

    // The percentage the bar shows.
    int Percent() const;
    CDlgWait *Dialog() const { return dialog_.get(); }

private:
    struct Range {
        double low, high;
        int count, index;
        std::string caption, text;
    };
    CDlgWait &EnsureDialog();
    void ShowProgress();

    std::unique_ptr<CDlgWait> dialog_;
    int continueFlag = 1;
    Range range_{0.0, 1.0, 1, 0, {}, {}};
    std::vector<Range> saved_;
};

// "Confirm File Replace": Yes 0, Yes All 1, No 2, Cancel 3 (also Escape and the close box).
class CDialogFileOverwrite : public QDialog {
    Q_OBJECT
public:
    enum { Yes = 0, YesAll = 1, No = 2, Cancel = 3 };
    CDialogFileOverwrite(QWidget *parent, const std::string &existingPath,
                         const std::string &newPath, bool allowYesToAll, bool newWithoutDetails);

    int DoModal();
    const QString &Message() const { return message; }
    const QString &ExistingDetails() const { return existingDetails; }
    const QString &NewDetails() const { return newDetails; }

protected:
    void reject() override;

private:
    void Choose(int answer);

    QString existingDetails, newDetails, message;
    int choice = Cancel;
    QPushButton *yesAll_;
};

// "%d KB\nmodified on %s" of a file; empty when it cannot be found.
QString FileDetailsText(const std::string &path);
