// Named bitmaps for bitmap objects, pattern fills and window commands: a bitmap of a shipped
// resource pack ("module::name"), of the program's own pack (a name ending in ".___"), or of
// an XBM file. Every bitmap loaded is kept in one process-wide cache under the name exactly
// as given and shared by all callers, who never free it.
#pragma once

#include <memory>
#include <string_view>

class Bitmap;
class QByteArray;
struct CPR_WIN;

// The bitmap and its size, or null when it does not load.
Bitmap *LoadBitmapOrXbm(const char *name, int *width, int *height);
Bitmap *FindCachedBitmap(const char *name, int *width, int *height);
void AddCachedBitmap(const char *name, std::shared_ptr<Bitmap> bitmap, int width, int height);
// Empties the cache (at exit, and in tests).
void ClearBitmapCache();

// The bitmap of a shipped pack, kept as a picture or as a packed bitmap; null when absent.
std::shared_ptr<Bitmap> BitmapOfPackResource(std::string_view module, std::string_view name);
// The bitmap of a packed bitmap's bytes; null when they do not hold one.
std::shared_ptr<Bitmap> BitmapOfPackedBitmap(const QByteArray &bytes);

// Draws the bitmap stretched into the rectangle of the window's drawing context; the 0 pixels
// of a monochrome bitmap take the background colour of the window's current drawing style,
// its 1 pixels the context's background colour.
void StretchBitmapToWindow(CPR_WIN *window, Bitmap *bitmap, int x, int y, int width, int height);

// Installs the loader and the stretcher into the canvas's and the object painter's hooks.
void InstallBitmapLoading();
