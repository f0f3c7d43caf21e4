#include "pubwiz/pubgate.h"
#include "pubwiz/publish_wizard.h"

#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QThread>

int PubWizPublishSite1(std::uint32_t owner, const char *site_folder, void *, const char *, int) {
    // The wizard is a toolkit window: without the caller's application object, or off its
    // thread, it cannot be made.
    QCoreApplication *app = QCoreApplication::instance();
    if (!site_folder || !qobject_cast<QApplication *>(app) ||
        app->thread() != QThread::currentThread())
        return PUBWIZ_NOT_STARTED;
    QWidget *owner_widget = widget_of(owner);
    if (!owner_widget) return PUBWIZ_NOT_STARTED;
    try {
        const QString folder = site_folder_of(QString::fromLocal8Bit(site_folder));
        PublishWizard wizard(summarize_site(folder), owner_widget);
        return wizard.exec() == QDialog::Accepted ? PUBWIZ_FINISHED : PUBWIZ_CANCELLED;
    } catch (...) {
        // Nothing crosses the library's boundary.
        return PUBWIZ_NOT_STARTED;
    }
}
