/*
 * Gives each media test a fake backend and a script procedure, mb_watch, that hears sound and
 * video events. The procedure and the C++ helpers share two script variables: mb_events collects
 * event names and mb_veto names the one to refuse. Ends of playing arrive through the Qt event
 * queue, so a test delivers them before checking results.
 */
#include "media_test_support.h"

#include "app/root_window.h"
#include "builtins/media/media_setup.h"
#include "platform/media/media_devices.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <fstream>

void MediaBuiltinsTest::SetUpTestSuite() {
    BuiltinsTest::SetUpTestSuite();
    if (!RootWindow()) CreateRootWindow(nullptr);
}

void MediaBuiltinsTest::SetUp() {
    BuiltinsTest::SetUp();
    SetMediaBackend(&fake);
    // The event is recorded before the veto is looked at, so refused events show up in events()
    // too.
    ASSERT_EQ(run("function mb_watch\nargument f, e\nbegin\nmb_events = mb_events + e + \" \"\n"
                  "if (e eq mb_veto) return no\nreturn yes\nend\n"
                  "mb_events = \"\"\nmb_veto = \"\"\n"
                  "r = snd_func \"mb_watch\"\nr = video_func \"mb_watch\""),
              5)
        << console();
}

void MediaBuiltinsTest::TearDown() {
    // Devices close and queued notices drain while the backend, a member of this fixture, is still
    // installed.
    CloseAllMedia();
    deliver_notifications();
    SetMediaBackend(nullptr);
    BuiltinsTest::TearDown();
}

std::string MediaBuiltinsTest::media_file(const std::string &name) {
    std::string path = folder.file(name);
    std::ofstream(path) << "media";
    return path;
}

std::string MediaBuiltinsTest::events() {
    std::string seen = text_of("mb_events");
    run("mb_events = \"\"");
    while (!seen.empty() && seen.back() == ' ')
        seen.pop_back();
    return seen;
}

int MediaBuiltinsTest::logged(const std::string &line) const {
    // Matches at the start of a line only: "play" also counts "play 1".
    return int(std::count_if(fake.log.begin(), fake.log.end(),
                             [&](const std::string &l) { return l.rfind(line, 0) == 0; }));
}

FakeMediaDevice *MediaBuiltinsTest::last_device() const {
    return fake.devices.empty() ? nullptr : fake.devices.back();
}

void MediaBuiltinsTest::deliver_notifications() {
    QApplication::processEvents();
    QApplication::processEvents();
}
