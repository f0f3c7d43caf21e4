// The sound device plays in milliseconds; positioning commands act only while it is
// paused, as a user steps through a sound they stopped to look at.
#include "builtins/media/sound_builtins.h"

#include "builtins/media/media_notify.h"
#include "builtins/media/video_builtins.h"

#include "app/root_window.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/uint.h"
#include "platform/gui/message_box.h"
#include "records/cpr_field.h"

#include <cstdlib>

namespace {

// Tries follow one another without a pause; the error shown is the one from the last.
constexpr int OPEN_ATTEMPTS = 6;
constexpr std::int64_t PLAY_FROM = 1;

// The single sound that the built-ins work on. `device` is 0 when none is open. `plays` counts
// successful SoundPlay calls not yet matched by a SoundStop, and `procedure` outlives the sound,
// so it also hears the next one.
struct SoundState {
    MediaDeviceId device = 0;
    std::string file;
    bool has_file = false;
    std::string procedure;
    bool loop = false;
    int plays = 0;
};
SoundState sound;

Symbol *sound_answer(int result) {
    return result ? YESSYM : NOSYM;
}

void forget_sound_file() {
    sound.file.clear();
    sound.has_file = false;
}

WindowHandle notify_window() {
    CMeroRoot *root = RootWindow();
    return root ? root->Handle() : 0;
}

// Null while the sound plays or is stopped, which makes the positioning commands do nothing then.
MediaDevice *paused_sound() {
    MediaDevice *d = FindMediaDevice(sound.device);
    return d && d->Mode() == MediaMode::paused ? d : nullptr;
}

void report_sound_edges(MediaDevice *d) {
    std::int64_t at = d->Position();
    if (at == 0) SoundNotifyScript("start");
    if (at >= d->Length()) SoundNotifyScript("end");
}

void sound_step(bool forward) {
    MediaDevice *d = paused_sound();
    if (!d || !SoundNotifyScript("step")) return;
    d->Step(forward ? 1 : -1);
    // Keeps the device in paused mode, without which the next positioning command would be
    // ignored.
    d->Pause();
    report_sound_edges(d);
}

void sound_jump_by(std::int64_t n) {
    MediaDevice *d = paused_sound();
    if (!d) return;
    // The step is the script's number, and may reach past either end of the range.
    std::int64_t target = 0;
    // An overflowing sum goes to the end the step points to, and the next line holds ordinary sums
    // within the range. At 4800 of 5000 ms, a step of 500 gives 5300 and lands on 5000, which
    // reports "end".
    if (__builtin_add_overflow(d->Position(), n, &target)) target = n < 0 ? 0 : d->Length();
    d->Seek(target < 0 ? 0 : target > d->Length() ? d->Length() : target);
    d->Pause();
    report_sound_edges(d);
}

// The event goes out before the move and its answer is not used, unlike "step", which the
// procedure can refuse.
void sound_seek_end(bool start) {
    MediaDevice *d = paused_sound();
    if (!d) return;
    SoundNotifyScript(start ? "start" : "end");
    if (start)
        d->Seek(0);
    else
        d->SeekToEnd();
    d->Pause();
}

// "PREVI" and "START" match as beginnings, "NEXT" and "END" only whole. Other text is read as a
// signed number of milliseconds, so "-250" goes back a quarter of a second and a word that is no
// number moves by 0.
void run_jump(const std::string &where) {
    if (where == "NEXT")
        sound_step(true);
    else if (where.compare(0, 5, "PREVI") == 0)
        sound_step(false);
    else if (where.compare(0, 5, "START") == 0)
        sound_seek_end(true);
    else if (where == "END")
        sound_seek_end(false);
    else
        sound_jump_by(std::strtoll(where.c_str(), nullptr, 10));
}

bool can_use_device(bool record) {
    MediaBackend &backend = CurrentMediaBackend();
    return record ? backend.CanRecord() : backend.CanPlay();
}

} // namespace

int SoundNotifyScript(const char *event) {
    return AskMediaProcedure(sound.procedure, sound.has_file ? sound.file.c_str() : nullptr, event);
}

MediaDeviceId SoundOpen(const std::string &file) {
    // The old sound closes without a "close" event, so the procedure cannot hold it open here.
    if (sound.device) {
        CloseMciDevice(nullptr, sound.device);
        sound.device = 0;
        sound.plays = 0;
    }
    std::string name = file;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    std::string found = FindMediaFile(name);
    if (found.empty()) return 0;
    // Set before the "open" event, which passes this name on. The script sees the name it gave,
    // not the path found for it.
    sound.file = name;
    sound.has_file = true;
    if (!SoundNotifyScript("open")) {
        forget_sound_file();
        return 0;
    }
    std::string error;
    MediaDeviceId id = 0;
    for (int attempt = 0; attempt < OPEN_ATTEMPTS && !id; ++attempt)
        id = OpenMediaDevice(found, std::string(), &error);
    if (!id) {
        MessageBox(0, error.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
        forget_sound_file();
        return 0;
    }
    sound.device = id;
    return id;
}

// Only a start that succeeds is counted. The completion notice is registered before playing
// begins, so a very short sound still reports its end.
int SoundPlay() {
    MediaDevice *d = FindMediaDevice(sound.device);
    if (!d || !SoundNotifyScript("play")) return 0;
    NotifyOnEnd(sound.device, notify_window());
    if (!d->Play(PLAY_FROM)) return 0;
    ++sound.plays;
    return 1;
}

int SoundStop() {
    MediaDevice *d = FindMediaDevice(sound.device);
    if (!d) return 0;
    // Each successful play needs its own stop. After two plays the first STOP lowers the count to
    // 1 and answers NO; the second reaches 0, asks the procedure and stops the device.
    if (--sound.plays > 0) return 0;
    if (!SoundNotifyScript("stop")) return 0;
    sound.plays = 0;
    return d->Stop() ? 1 : 0;
}

int SoundPause() {
    MediaDevice *d = FindMediaDevice(sound.device);
    if (!d || !SoundNotifyScript("pause")) return 0;
    return d->Pause() ? 1 : 0;
}

int SoundContinue() {
    MediaDevice *d = FindMediaDevice(sound.device);
    if (!d || !SoundNotifyScript("continue")) return 0;
    return d->Resume() ? 1 : 0;
}

// The procedure may refuse, and the sound then stays open. The file name is forgotten last because
// the "close" event carries it.
int SoundClose() {
    if (!sound.device || !SoundNotifyScript("close")) return 0;
    CloseMciDevice(nullptr, sound.device);
    sound.device = 0;
    sound.plays = 0;
    forget_sound_file();
    return 1;
}

// Shared by the sound, which passes no field, and the video fields, whose device number is cleared
// so that it does not outlive the device.
int CloseMciDevice(CPR_FIELD *field, MediaDeviceId device) {
    MediaDevice *d = FindMediaDevice(device);
    if (!d) return 0;
    d->Stop();
    // The device's picture widget goes with it.
    if (field) field->mciDevice = 0;
    return CloseMediaDevice(device) ? 1 : 0;
}

MediaDeviceId CurrentSoundDevice() {
    return sound.device;
}

bool SoundLoopOn() {
    return sound.loop;
}

void HandleMediaCompletion(WParam code, LParam device) {
    if (code != MEDIA_NOTIFY_SUCCESSFUL) return;
    MediaDeviceId id = MediaDeviceId(device);
    // Only the sound's own end closes it; another device's end is a video's.
    if (sound.device && id == sound.device) {
        MediaDevice *d = FindMediaDevice(id);
        // A looping sound restarts directly, not through SoundPlay, so the script gets no "play"
        // event and `plays` does not grow. The notice is registered again for the next round.
        if (sound.loop && d) {
            d->Seek(0);
            NotifyOnEnd(id, notify_window());
            d->Play(PLAY_FROM);
            return;
        }
        SoundClose();
        return;
    }
    StopVideo(id, nullptr);
}

// Asks no procedure, and also drops the procedure's name, the loop setting and the play count.
void ResetSoundState() {
    if (sound.device) CloseMciDevice(nullptr, sound.device);
    sound = SoundState{};
}

Symbol *bi_snd_init(Symbol *) {
    return YESSYM;
}

Symbol *bi_snd_can_play() {
    return sound_answer(can_use_device(false));
}

Symbol *bi_snd_can_record() {
    return sound_answer(can_use_device(true));
}

// An empty name turns the questions off, since every step is then allowed.
Symbol *bi_snd_func(Symbol *procedure) {
    const char *name = char_or_text_of(procedure);
    if (!name) return NOSYM;
    sound.procedure = name;
    return YESSYM;
}

// Commands are matched in capitals only. Text that is no command is taken as a file name, opened
// and played, so "play" in small letters looks for a file of that name. A JUMP answers YES even
// when the sound is not paused and nothing moves.
Symbol *bi_snd_send(Symbol *command) {
    if (value_type(command) != TYPE_CHAR) return MUSYM;
    const char *text = value_text(command);
    if (!text) return NOSYM;
    std::string c = text;
    if (c == "PLAY") return sound_answer(SoundPlay());
    if (c == "CLOSE") return sound_answer(SoundClose());
    if (c == "STOP") return sound_answer(SoundStop());
    if (c == "PAUSE") return sound_answer(SoundPause());
    if (c == "CONTINUE") return sound_answer(SoundContinue());
    if (c.compare(0, 5, "JUMP ") == 0) {
        run_jump(c.substr(5));
        return YESSYM;
    }
    if (c == "LOOP ON" || c == "LOOP OFF") {
        sound.loop = c == "LOOP ON";
        return YESSYM;
    }
    if (!SoundOpen(c)) return NOSYM;
    return sound_answer(SoundPlay());
}
