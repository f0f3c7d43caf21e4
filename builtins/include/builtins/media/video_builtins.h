// Videos played in canvas image objects (a list of `CAviData` entries, the last started one
// current), the commands of video fields, and the camera overlay shown in a field. Each
// step is offered to the script procedure chosen with "video_func".
#pragma once

#include "platform/media/media_devices.h"

#include <string>

struct Symbol;
struct CPR_WIN;
struct CPR_FIELD;
struct GpkObject;
class QWidget;

class CAviData {
public:
    CAviData(CPR_WIN *window, MediaDeviceId device, GpkObject *object, const std::string &file);
    // Deletes the rest of the chain after it.
    virtual ~CAviData();
    CAviData(const CAviData &) = delete;
    CAviData &operator=(const CAviData &) = delete;

    CAviData *GetNext() const { return next_; }
    void SetNext(CAviData *next) { next_ = next; }
    int IsPaused() const { return paused_; }
    void SetPaused(int paused) { paused_ = paused; }
    const std::string &GetFileName() const { return file_; }
    CPR_WIN *GetWindow() const { return window_; }
    GpkObject *GetObject() const { return object_; }
    MediaDeviceId GetDeviceId() const { return device_; }

private:
    CAviData *next_ = nullptr;
    int paused_ = 0;
    std::string file_;
    CPR_WIN *window_;
    GpkObject *object_;
    MediaDeviceId device_;
};

Symbol *bi_video_func(Symbol *procedure);

int RunVideoNotify(const char *event, const char *file);
int PlayVideoInObject(CPR_WIN *window, QWidget *parent, const std::string &file, GpkObject *object);
void StopVideo(MediaDeviceId device, GpkObject *object);
void PauseVideo(MediaDeviceId device, GpkObject *object);
void ContinueVideo(MediaDeviceId device, GpkObject *object);
void StepVideo(MediaDeviceId device, GpkObject *object, bool forward);
void SeekVideo(MediaDeviceId device, GpkObject *object, std::int64_t frame);
void SeekVideoToEnd(MediaDeviceId device, GpkObject *object, bool start);

CAviData *FindVideoByObject(const GpkObject *object);
CAviData *FindVideoByDevice(MediaDeviceId device);
void AddVideoEntry(CAviData *entry);
int RemoveVideoEntry(MediaDeviceId device);
MediaDeviceId CurrentVideoDevice();
std::int64_t GetVideoLength(MediaDeviceId device);
std::int64_t GetVideoPosition(MediaDeviceId device);

int ExecuteVideoCommand(CPR_FIELD *field, const std::string &command);
// The same, as the field manager hands its movie fields' commands on.
int VideoCommandOfField(CPR_FIELD *field, const char *command);
int CloseMciDeviceWait(CPR_FIELD *field, MediaDeviceId device);

int IsOverlayDevice(MediaDeviceId device);
MediaDeviceId GetOverlayDeviceId();
QWidget *GetVideoWindow();
int MoveVideoWindow(QWidget *parent, int x, int y, int width, int height);
MediaDeviceId OpenOverlay(QWidget *parent, int x, int y, int width, int height);
// 0 when done, as the device layer answers; 1 without overlay.
int FreezeOverlay();
int UnfreezeOverlay();
int SaveOverlayFrame(const std::string &file);

// Ends every video, forgets the procedure and the overlay (between tests and at exit).
void ResetVideoState();
