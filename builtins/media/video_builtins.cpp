// Videos in objects count in frames; a step or seek acts only on a paused entry, so a
// running video is never moved under the user.
#include "builtins/media/video_builtins.h"

#include "builtins/media/media_notify.h"
#include "builtins/media/sound_builtins.h"

#include "app/root_window.h"
#include "app/windows/cpr_win.h"
#include "canvas/editing_seams.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/uint.h"
#include "platform/gui/message_box.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QWidget>

#include <cstdlib>

namespace {

constexpr int FIELD_OPEN_ATTEMPTS = 6;
// A fixed alias, so that GetOverlayDeviceId can find the camera by name.
constexpr const char *OVERLAY_ALIAS = "ovly";

// Everything the video built-ins share. `current` is 0 when the list is empty and otherwise names
// a listed video; adding and removing entries keep it so. The overlay is a camera device, held
// apart from the list.
struct VideoState {
    // The list's head entry stands before the first video and is never removed.
    CAviData head{nullptr, 0, nullptr, std::string()};
    MediaDeviceId current = 0;
    std::string procedure;
    MediaDeviceId overlay = 0;
    // Tells an outer StopVideo that a call made from its "stop" event has already removed the
    // video.
    bool stopped = false;
};
VideoState &videos() {
    static VideoState state;
    return state;
}

// The object decides when there is one, and the device number is then ignored. The clip verbs rely
// on this and pass device 0.
CAviData *entry_of(MediaDeviceId device, const GpkObject *object) {
    return object ? FindVideoByObject(object) : FindVideoByDevice(device);
}

// The entry when a video is current and the entry is paused.
CAviData *paused_entry(MediaDeviceId device, const GpkObject *object) {
    if (!videos().current) return nullptr;
    CAviData *e = entry_of(device, object);
    return e && e->IsPaused() ? e : nullptr;
}

// Frames count from 0, so a video of 100 frames reports "end" at frame 99. A video of one frame
// reports both edges.
void report_video_edges(MediaDevice *d, const std::string &file) {
    std::int64_t at = d->Position();
    std::int64_t last = d->Length() - 1;
    if (at < 1) RunVideoNotify("start", file.c_str());
    if (at >= last) RunVideoNotify("end", file.c_str());
}

// The object's symbol name becomes the device's alias, by which MCI text commands can then address
// the video. Without a name the file stands in.
std::string alias_of(const GpkObject *object, const std::string &file) {
    if (object && object->definition) {
        const char *name = get_symbol_name(object->definition);
        if (name && *name) return name;
    }
    return file;
}

const char *field_value_text(CPR_FIELD *field) {
    return field->value ? char_or_text_of(field->value.get()) : nullptr;
}

MediaDevice *field_device(CPR_FIELD *field) {
    return FindMediaDevice(field->mciDevice);
}

// FreezeOverlay and UnfreezeOverlay return 0 for success, so their result is turned round to match
// the 1 that the field commands return. `step` is the device method to call when the field shows
// no overlay.
int overlay_or_device(CPR_FIELD *field, bool overlay, bool freeze, bool (MediaDevice::*step)()) {
    if (overlay) return (freeze ? FreezeOverlay() : UnfreezeOverlay()) == 0 ? 1 : 0;
    MediaDevice *d = field_device(field);
    return d && (d->*step)() ? 1 : 0;
}

int open_field_file(CPR_FIELD *field, const std::string &file) {
    const char *shown = field_value_text(field);
    // Naming the file that the field already shows succeeds at once, without opening it again.
    if (field->mciDevice && shown && file == shown) return 1;
    if (!field->control) return 0;
    // Looked up before the old video is closed, so a missing file leaves the field as it was.
    std::string found = FindMediaFile(file);
    if (found.empty()) return 0;
    if (CurrentSoundDevice()) SoundClose();
    // The old name and value go together with the old device, so the field does not go on naming a
    // video that is no longer open.
    if (field->mciDevice) {
        Symbol *name = slot_value(field->object, "name");
        if (name && name != nil_symbol()) delete_slot_value(field->object, "name", name);
        field->value.reset();
        CloseMciDevice(field, field->mciDevice);
    }
    std::string error;
    MediaDeviceId id = 0;
    for (int attempt = 0; attempt < FIELD_OPEN_ATTEMPTS && !id; ++attempt)
        id = OpenMediaDevice(found, std::string(), &error);
    if (!id) {
        MessageBox(0, error.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    field->mciDevice = id;
    // The layout box gives the picture's size where the field has one, the control's own size
    // otherwise.
    int width = field->box ? field->box->width : field->control->width();
    int height = field->box ? field->box->height : field->control->height();
    FindMediaDevice(id)->SetDisplay(field->control, MediaRect{0, 0, width, height});
    return 1;
}

int close_field_device(CPR_FIELD *field) {
    // Must be read before closing, because IsOverlayDevice also checks the device itself.
    bool overlay = IsOverlayDevice(field->mciDevice);
    CloseMciDevice(field, field->mciDevice);
    if (overlay) videos().overlay = 0;
    // CloseMciDevice returns early when the device is already gone, so the number is cleared here
    // too.
    field->mciDevice = 0;
    return 1;
}

} // namespace

CAviData::CAviData(CPR_WIN *window, MediaDeviceId device, GpkObject *object,
                   const std::string &file)
    : file_(file), window_(window), object_(object), device_(device) {}

// Deleting an entry deletes all those behind it. To drop a single one, unlink it and clear its
// next pointer first, as RemoveVideoEntry does.
CAviData::~CAviData() {
    delete next_;
}

Symbol *bi_video_func(Symbol *procedure) {
    const char *name = char_or_text_of(procedure);
    if (!name) return NOSYM;
    videos().procedure = name;
    return YESSYM;
}

int RunVideoNotify(const char *event, const char *file) {
    return AskMediaProcedure(videos().procedure, file, event);
}

int PlayVideoInObject(CPR_WIN *window, QWidget *parent, const std::string &file,
                      GpkObject *object) {
    // An object holds one video at a time; a second play is turned down before the script is
    // asked.
    if (!object || FindVideoByObject(object)) return 0;
    if (!RunVideoNotify("play", file.c_str())) return 0;
    std::string found = FindMediaFile(file);
    std::string error;
    MediaDeviceId id =
        OpenMediaDevice(found.empty() ? file : found, alias_of(object, file), &error);
    if (!id) return 0;
    MediaDevice *d = FindMediaDevice(id);
    // The page origin moves the object's rectangle into view coordinates: an object at 100 with an
    // origin of -40 shows at 60.
    int dx = window ? window->pageOriginX : 0;
    int dy = window ? window->pageOriginY : 0;
    if (parent)
        d->SetDisplay(parent, MediaRect{object->dev_x + dx, object->dev_y + dy, object->dev_w,
                                        object->dev_h});
    CMeroRoot *root = RootWindow();
    // The end of playing comes back through HandleMediaCompletion, which stops the video by its
    // device number.
    NotifyOnEnd(id, root ? root->Handle() : 0);
    if (!d->Play(0)) {
        // Not listed yet, so the device is closed here.
        CloseMediaDevice(id);
        return 0;
    }
    AddVideoEntry(new CAviData(window, id, object, file));
    return 1;
}

// Closes the device, tells the script, then drops the entry. The answer to "stop" is not used,
// because the device is already closed by then. With neither an object nor a device number,
// nothing is stopped.
void StopVideo(MediaDeviceId device, GpkObject *object) {
    VideoState &v = videos();
    v.stopped = false;
    if (!v.current) return;
    CAviData *e = entry_of(device, object);
    if (!e || (!object && !device)) return;
    // Copied out first, since the procedure may stop this video itself and so delete the entry.
    MediaDeviceId id = e->GetDeviceId();
    std::string file = e->GetFileName();
    CPR_WIN *window = e->GetWindow();
    CloseMediaDevice(id);
    RunVideoNotify("stop", file.c_str());
    if (v.stopped) return; // the procedure stopped this video itself
    if (object && window) InvalidateObject(window, object);
    RemoveVideoEntry(id);
    v.stopped = true;
}

void PauseVideo(MediaDeviceId device, GpkObject *object) {
    if (!videos().current) return;
    CAviData *e = entry_of(device, object);
    if (!e || e->IsPaused()) return;
    if (!RunVideoNotify("pause", e->GetFileName().c_str())) return;
    // Looked up again, because the procedure may have stopped the video while it was asked.
    e = entry_of(device, object);
    MediaDevice *d = e ? FindMediaDevice(e->GetDeviceId()) : nullptr;
    if (d && d->Pause()) e->SetPaused(1);
}

void ContinueVideo(MediaDeviceId device, GpkObject *object) {
    CAviData *e = paused_entry(device, object);
    if (!e || !RunVideoNotify("continue", e->GetFileName().c_str())) return;
    // The second lookup also requires the entry to be still paused, so a video the procedure has
    // already resumed is left alone.
    e = paused_entry(device, object);
    MediaDevice *d = e ? FindMediaDevice(e->GetDeviceId()) : nullptr;
    if (!d || !d->Resume()) return;
    if (object && e->GetWindow()) InvalidateObject(e->GetWindow(), object);
    e->SetPaused(0);
}

void StepVideo(MediaDeviceId device, GpkObject *object, bool forward) {
    CAviData *e = paused_entry(device, object);
    if (!e) return;
    std::string file = e->GetFileName();
    if (!RunVideoNotify("step", file.c_str())) return;
    e = paused_entry(device, object);
    MediaDevice *d = e ? FindMediaDevice(e->GetDeviceId()) : nullptr;
    if (!d) return;
    // On the last frame a step forward does not move; it only reports "end". With 100 frames that
    // is position 99.
    if (forward && d->Position() >= d->Length() - 1) {
        RunVideoNotify("end", file.c_str());
        return;
    }
    d->Step(forward ? 1 : -1);
    // Leaves the device paused, in agreement with the entry's own flag, which is not touched here.
    d->Pause();
    report_video_edges(d, file);
}

// The script is not asked for leave, only told when the new position is at an edge.
void SeekVideo(MediaDeviceId device, GpkObject *object, std::int64_t frame) {
    CAviData *e = paused_entry(device, object);
    MediaDevice *d = e ? FindMediaDevice(e->GetDeviceId()) : nullptr;
    if (!d) return;
    d->Seek(frame);
    d->Pause();
    report_video_edges(d, e->GetFileName());
}

void SeekVideoToEnd(MediaDeviceId device, GpkObject *object, bool start) {
    CAviData *e = paused_entry(device, object);
    if (!e) return;
    std::string file = e->GetFileName();
    MediaDeviceId id = e->GetDeviceId();
    // Told before the move, and the answer is not used. The device is then found by its number, as
    // the procedure may have closed it.
    RunVideoNotify(start ? "start" : "end", file.c_str());
    MediaDevice *d = FindMediaDevice(id);
    if (!d) return;
    if (start)
        d->Seek(0);
    else
        d->SeekToEnd();
    d->Pause();
}

CAviData *FindVideoByObject(const GpkObject *object) {
    for (CAviData *e = videos().head.GetNext(); e; e = e->GetNext())
        if (e->GetObject() == object) return e;
    return nullptr;
}

CAviData *FindVideoByDevice(MediaDeviceId device) {
    for (CAviData *e = videos().head.GetNext(); e; e = e->GetNext())
        if (e->GetDeviceId() == device) return e;
    return nullptr;
}

// New entries go to the tail and the newest becomes current. The list owns the entry from here on.
void AddVideoEntry(CAviData *entry) {
    CAviData *last = &videos().head;
    while (last->GetNext())
        last = last->GetNext();
    last->SetNext(entry);
    videos().current = entry->GetDeviceId();
}

// Starting at the head entry lets the first video be unlinked like the others. If the current
// video goes, the oldest one left takes over: with A, B and C listed and C current, removing C
// makes A current, while removing B leaves C. Returns 0 when the device is not listed.
int RemoveVideoEntry(MediaDeviceId device) {
    VideoState &v = videos();
    for (CAviData *before = &v.head; before->GetNext(); before = before->GetNext()) {
        CAviData *e = before->GetNext();
        if (e->GetDeviceId() != device) continue;
        before->SetNext(e->GetNext());
        e->SetNext(nullptr);
        delete e;
        CAviData *first = v.head.GetNext();
        if (!first)
            v.current = 0;
        else if (device == v.current)
            v.current = first->GetDeviceId();
        return 1;
    }
    return 0;
}

MediaDeviceId CurrentVideoDevice() {
    return videos().current;
}

std::int64_t GetVideoLength(MediaDeviceId device) {
    MediaDevice *d = FindMediaDevice(device);
    return d ? d->Length() : 0;
}

std::int64_t GetVideoPosition(MediaDeviceId device) {
    MediaDevice *d = FindMediaDevice(device);
    return d ? d->Position() : 0;
}

// Runs one command of a video field and returns 1 for success. Trailing blanks are cut, and text
// that matches no command is opened as a file.
int ExecuteVideoCommand(CPR_FIELD *field, const std::string &text) {
    std::string c = text;
    while (!c.empty() && c.back() == ' ')
        c.pop_back();
    bool overlay = IsOverlayDevice(field->mciDevice) != 0;
    MediaDevice *d = field_device(field);
    if (c == "PLAY") return d && d->Play(1) ? 1 : 0;
    if (c == "CLOSE" || c == "CLOSE_WAIT") return close_field_device(field);
    // A camera overlay has no end to stop at, so STOP and PAUSE both freeze its picture and RESUME
    // lets it run again.
    if (c == "STOP") return overlay_or_device(field, overlay, true, &MediaDevice::Stop);
    if (c == "PAUSE") return overlay_or_device(field, overlay, true, &MediaDevice::Pause);
    if (c == "REPLAY" || c == "RESUME")
        return overlay_or_device(field, overlay, false, &MediaDevice::Resume);
    // The number is a position, not a distance as in the sound's JUMP: "JUMP 120" goes to 120
    // wherever the video stands.
    if (c.compare(0, 5, "JUMP ") == 0)
        return d && d->Seek(std::strtoll(c.c_str() + 5, nullptr, 10)) ? 1 : 0;
    if (c == "STEP") return d && d->Step(1) ? 1 : 0;
    // Accepted without any effect on the field or its device.
    if (c == "LOOP ON" || c == "LOOP OFF") return 1;
    // Works for the overlay only; for an ordinary video it returns 0.
    if (c.compare(0, 5, "SAVE ") == 0) return overlay && SaveOverlayFrame(c.substr(5)) == 0 ? 1 : 0;
    if (c == "overlay" || c == "OVERLAY") {
        if (!field->control) return 0;
        int width = field->box ? field->box->width : field->control->width();
        int height = field->box ? field->box->height : field->control->height();
        field->mciDevice = OpenOverlay(field->control, 0, 0, width, height);
        return field->mciDevice ? 1 : 0;
    }
    return open_field_file(field, c);
}

int VideoCommandOfField(CPR_FIELD *field, const char *command) {
    return ExecuteVideoCommand(field, command ? command : "");
}

int CloseMciDeviceWait(CPR_FIELD *field, MediaDeviceId device) {
    return CloseMciDevice(field, device);
}

// The number must match the remembered overlay and still belong to a camera device, so a stale
// number does not pass.
int IsOverlayDevice(MediaDeviceId device) {
    return device && device == videos().overlay && IsCameraDevice(device) ? 1 : 0;
}

MediaDeviceId GetOverlayDeviceId() {
    return FindMediaDeviceByAlias(OVERLAY_ALIAS);
}

QWidget *GetVideoWindow() {
    MediaDevice *d = FindMediaDevice(videos().overlay);
    return d ? d->Display() : nullptr;
}

// Returns 0 when moved and 1 when there is no overlay or it has no picture. Without a parent
// given, the picture stays in the widget it is in.
int MoveVideoWindow(QWidget *parent, int x, int y, int width, int height) {
    MediaDevice *d = FindMediaDevice(videos().overlay);
    if (!d || !d->Display()) return 1;
    d->SetDisplay(parent ? parent : d->Display()->parentWidget(), MediaRect{x, y, width, height});
    return 0;
}

MediaDeviceId OpenOverlay(QWidget *parent, int x, int y, int width, int height) {
    // The open sound is asked to close first, as it is before a field opens a video file.
    if (CurrentSoundDevice()) SoundClose();
    MediaDeviceId id = OpenCameraDevice(OVERLAY_ALIAS);
    if (!id) return 0;
    videos().overlay = id;
    FindMediaDevice(id)->SetDisplay(parent, MediaRect{x, y, width, height});
    return id;
}

int FreezeOverlay() {
    MediaDevice *d = FindMediaDevice(videos().overlay);
    if (!d) return 1;
    return d->Freeze(true) ? 0 : 1;
}

int UnfreezeOverlay() {
    MediaDevice *d = FindMediaDevice(videos().overlay);
    if (!d) return 1;
    return d->Freeze(false) ? 0 : 1;
}

// Like the freeze calls, returns 0 for success; an empty file name counts as a failure.
int SaveOverlayFrame(const std::string &file) {
    MediaDevice *d = FindMediaDevice(videos().overlay);
    if (!d || file.empty()) return 1;
    return d->SaveFrame(file) ? 0 : 1;
}

// Closes every video and the overlay without asking or telling the script, and forgets the
// procedure.
void ResetVideoState() {
    VideoState &v = videos();
    for (CAviData *e = v.head.GetNext(); e; e = e->GetNext())
        CloseMediaDevice(e->GetDeviceId());
    // Deleting the first entry frees the whole chain. The head's pointer must then be cleared, or
    // the head's own destructor would delete the same entries again at exit.
    delete v.head.GetNext();
    v.head.SetNext(nullptr);
    if (v.overlay) CloseMediaDevice(v.overlay);
    v.current = 0;
    v.overlay = 0;
    v.procedure.clear();
    v.stopped = false;
}
