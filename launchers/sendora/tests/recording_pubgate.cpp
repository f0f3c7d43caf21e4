// A pubgate for sendora's tests: records each call to the file $SENDORA_RECORD, one
// "name=value" a line, and, while the file $SENDORA_HOLD exists, stays inside the call with
// the event loop running, recording "activated" when the owner is brought forward.
#include "platform/gui/window_handles.h"
#include "pubwiz/pubgate.h"

#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <dlfcn.h>

namespace {

void record(const QByteArray &line) {
    QFile file(QString::fromLocal8Bit(qgetenv("SENDORA_RECORD")));
    if (file.open(QIODevice::Append)) file.write(line + '\n');
}

class ActivationRecorder : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) record("activated");
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int PubWizPublishSite1(std::uint32_t owner, const char *site_folder, void *instance,
                       const char *text, int value) {
    QWidget *owner_widget = widget_of(owner);
    record("entered");
    record("folder=" + QByteArray(site_folder ? site_folder : "(null)"));
    record("owner=" + (owner_widget ? owner_widget->windowTitle().toUtf8() : "(not a window)"));
    record(QByteArray("instance=") +
           (instance && instance == dlopen(nullptr, RTLD_NOW) ? "program" : "other"));
    record("text=" + QByteArray(text ? text : "(null)") + " value=" + QByteArray::number(value));
    const QString hold = QString::fromLocal8Bit(qgetenv("SENDORA_HOLD"));
    if (!hold.isEmpty() && owner_widget) {
        ActivationRecorder recorder;
        owner_widget->installEventFilter(&recorder);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!QFile::exists(hold)) loop.quit();
        });
        poll.start(20);
        loop.exec();
        owner_widget->removeEventFilter(&recorder);
    }
    return 1;
}
