// The sound, video field and device command languages on the fake media backend. Each input
// line is one command; its first byte picks the language ('s' sound, 'v' video field, 'm'
// device string, 'o' video in an object, 'e' the last device ends by itself).
#include "../gui_fuzzing.h"

#include "builtins/media/mci_strings.h"
#include "builtins/media/media_setup.h"
#include "builtins/media/sound_builtins.h"
#include "builtins/media/video_builtins.h"

#include "app/root_window.h"
#include "builtins/application_builtin_table.h"
#include "engine/kelgen.h"
#include "platform/gui/message_box.h"
#include "platform/media/fake_media_backend.h"
#include "program/window_layers.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace {

int answer_every_box(WindowHandle, const char *, const char *, std::uint32_t) {
    return 1;
}

void run_media_line(const std::string &line, FakeMediaBackend &fake, CPR_FIELD &field,
                    GpkObject &object, QWidget &view) {
    std::string rest = line.substr(1);
    switch (line[0]) {
    case 's': {
        Symbol *answer = bi_snd_send(make_char(rest.c_str()));
        (void)answer;
        break;
    }
    case 'v':
        ExecuteVideoCommand(&field, rest);
        break;
    case 'm': {
        std::string out;
        MciSendString(QuoteCaptureFileName(rest), &out);
        break;
    }
    case 'o':
        if (rest == "play") PlayVideoInObject(nullptr, &view, "clip.avi", &object);
        if (rest == "stop") StopVideo(0, &object);
        if (rest == "pause") PauseVideo(0, &object);
        if (rest == "step") StepVideo(0, &object, true);
        if (rest == "back") StepVideo(0, &object, false);
        if (rest.rfind("seek ", 0) == 0) SeekVideo(0, &object, std::atoll(rest.c_str() + 5));
        break;
    case 'e':
        if (!fake.devices.empty()) fake.devices.back()->FinishPlaying();
        QApplication::processEvents();
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_media_commands");
    static FakeMediaBackend fake;
    static bool installed = false;
    if (!installed) {
        RegisterBuiltins();
        InstallWindowLayers();
        CreateRootWindow(nullptr);
        set_message_box_hook(answer_every_box);
        // Commands name files of a folder of the run's own; the fake never reads them.
        static char folder[] = "/tmp/tessary-media-fuzz-XXXXXX";
        if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
        for (const char *name : {"clip.avi", "tone.wav", "other.mov"})
            std::fclose(std::fopen(name, "w"));
        installed = true;
    }
    fake.camera = true;
    fake.log.clear();
    SetMediaBackend(&fake);
    QWidget view;
    CPR_FIELD field;
    field.control = new QWidget(&view);
    GpkObject object;
    std::istringstream lines(std::string(reinterpret_cast<const char *>(data), size));
    std::string line;
    int count = 0;
    while (std::getline(lines, line) && ++count < 200)
        if (!line.empty()) run_media_line(line, fake, field, object, view);
    ExecuteVideoCommand(&field, "CLOSE");
    CloseAllMedia();
    QApplication::processEvents();
    SetMediaBackend(nullptr);
    return 0;
}
