/*
 * Builds the wizard's single page from a finished site summary and words its numbers for display.
 * The summary is read only during construction: its texts go into labels and its existence flag
 * into the page. That flag then decides whether Finish can be pressed.
 */
#include "pubwiz/publish_wizard.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <QWizardPage>

namespace {

QString grouped(std::int64_t number) {
    QLocale locale = QLocale::c();
    // Qt's C locale leaves out group separators by default; resetting the options brings them
    // back, so 1234567 reads "1,234,567".
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(qlonglong(number));
}

class SitePage : public QWizardPage {
public:
    explicit SitePage(const SiteSummary &site) : exists_(site.exists) {
        setTitle(QStringLiteral("Publish the site"));
        auto *layout = new QVBoxLayout(this);
        auto *folder = new QLabel(QStringLiteral("Site folder: %1").arg(site.folder));
        folder->setObjectName(QStringLiteral("folder"));
        folder->setWordWrap(true);
        layout->addWidget(folder);
        auto *facts = new QLabel;
        facts->setObjectName(QStringLiteral("facts"));
        if (site.exists)
            facts->setText(
                QStringLiteral("%1 %2, %3 in all")
                    .arg(grouped(site.file_count))
                    .arg(site.file_count == 1 ? QStringLiteral("file") : QStringLiteral("files"))
                    .arg(byte_count_text(site.total_bytes)));
        else
            facts->setText(QStringLiteral("The folder does not exist, so there is nothing to "
                                          "publish."));
        layout->addWidget(facts);
        layout->addStretch();
    }
    // QWizard asks this before enabling Finish. The answer dates from construction, so a folder
    // deleted later does not change it.
    bool isComplete() const override { return exists_; }

private:
    bool exists_;
};

} // namespace

QString byte_count_text(std::int64_t bytes) {
    return QStringLiteral("%1 %2")
        .arg(grouped(bytes))
        .arg(bytes == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
}

PublishWizard::PublishWizard(const SiteSummary &site, QWidget *owner) : QWizard(owner) {
    setWindowTitle(QStringLiteral("Publishing Wizard"));
    setObjectName(QStringLiteral("Publishing Wizard"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    // The wizard takes ownership of the page.
    addPage(new SitePage(site));
}
