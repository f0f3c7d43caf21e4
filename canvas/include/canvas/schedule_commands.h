// "image_schedule" and "avi_schedule": the schedule that steps a canvas window's animated
// pictures, and the video clips shown in image objects.
#pragma once

struct CPR_WIN;
struct GpkObject;

// Non-zero when the text was an "image_schedule" command that succeeded.
int ScheduleImageCommand(CPR_WIN *window, const char *text);
// 1 when the text was an "avi_schedule" command with a known verb.
int ScheduleAviCommand(CPR_WIN *window, const char *text);
// The picture shows the frame and the window's schedule gets the one-shot event that steps it
// after the frame's delay; its plays come from the picture's loop count. 0 without schedule.
int ScheduleOneShotEvent(CPR_WIN *window, GpkObject *object, int frame);

class CPV2_Image;
class QWidget;

// What the schedules ask of the imaging library and of the video built-ins.
struct ScheduleMediaHooks {
    // The picture has frames to step through.
    bool (*isAnimated)(CPV2_Image *) = nullptr;
    int (*frameCount)(CPV2_Image *) = nullptr;
    void (*setFrame)(CPV2_Image *, int frame) = nullptr;
    // The current frame's delay in hundredths of a second.
    int (*frameDelay)(CPV2_Image *) = nullptr;
    // 0 for endless.
    int (*loopCount)(CPV2_Image *) = nullptr;
    void (*playVideoInObject)(CPR_WIN *, QWidget *view, const char *file, GpkObject *) = nullptr;
    void (*stopVideo)(GpkObject *) = nullptr;
    void (*pauseVideo)(GpkObject *) = nullptr;
    void (*continueVideo)(GpkObject *) = nullptr;
};
ScheduleMediaHooks &MediaHooks();
void CompleteScheduleMediaHooks(ScheduleMediaHooks &hooks);
