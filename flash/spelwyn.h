/* The snapshot library: opens a SWF movie and renders any of its frames into a caller's
 * pixel buffer of 16, 24 or 32 bits per pixel. */
#ifndef SPELWYN_H
#define SPELWYN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SKIV_EXPORT __attribute__((visibility("default")))

/* Last-error codes. */
enum {
    SKIV_ERR_OPEN = 0,      /* the file cannot be opened for reading */
    SKIV_ERR_NOT_MOVIE = 2, /* not a movie that could be read */
    SKIV_ERR_NONE = 3,
    SKIV_ERR_DEPTH = 4, /* no graphic device for the requested depth */
    SKIV_ERR_SIZE = 5,  /* width or height below 1, a line pitch too short for the width,
                           or an empty movie frame */
    SKIV_ERR_NULL = 7,  /* a required pointer is null */
    SKIV_ERR_MEMORY = 8 /* out of memory creating the handle or the movie */
};

typedef struct SnapshotHandle SnapshotHandle;

/* Width, height, frame rate, SWF version, 0, frame count. */
typedef struct SkivFlashInfo {
    int32_t width, height, rate, version, reserved, frame_count;
} SkivFlashInfo;

SKIV_EXPORT SnapshotHandle *SkivFlashOpen(const char *path);
SKIV_EXPORT int32_t SkivFlashClose(SnapshotHandle *handle);
SKIV_EXPORT int32_t SkivFlashGetInfo(SnapshotHandle *handle, SkivFlashInfo *info);
SKIV_EXPORT int32_t SkivFlashSnapshot(SnapshotHandle *handle, int32_t frame, void *pixels,
                                      int32_t width, int32_t height, int32_t bytes_per_pixel,
                                      int32_t bytes_per_line);
SKIV_EXPORT int32_t SkivFlashLastError(void);

#ifdef __cplusplus
}
#endif

#endif
