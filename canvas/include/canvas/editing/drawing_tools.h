// The drawing tools: lines, boxes, circles and fields dragged out in one stroke, arcs in two
// (chord, then bulge), polygons and curves click by click, text where the press is, and image
// objects from a chosen file. Each new object is selected unless the window paints.
#pragma once

#include <string>

struct CPR_WIN;
struct GpkObject;

// The image name stored for a chosen file: relative to the reference folder when the file lies
// inside it (whole path components compared), else the path as chosen.
std::string StoredImageName(const std::string &path, const char *reference_folder);

// Opens the in-place editor over a text object with its text, in its font at the zoom.
void EditTextObjectInPlace(CPR_WIN *window, GpkObject *object);

void RegisterDrawingTools();
