// What printing asks of the image layer: an image's rendering dropped so that it is rebuilt at
// the next draw, the page background rebuilt at a multiple of its size, the process-wide
// switch that makes images render for printing, and a drop shadow's text redrawn. The image
// layer installs the entries; an entry nobody installed reports and does nothing, and pages
// then print without their pictures.
#pragma once

struct CPR_WIN;
struct GpkObject;
class CPV2_Image;

struct PrintImagingHooks {
    void (*discardRendering)(CPV2_Image *) = nullptr;
    void (*renderBackground)(CPR_WIN *, int factor_x, int factor_y) = nullptr;
    void (*discardBackground)(CPR_WIN *) = nullptr;
    void (*setImagePrintMode)(int flag) = nullptr;
    void (*redrawObjectText)(CPR_WIN *, GpkObject *) = nullptr;
};
PrintImagingHooks &PrintImaging();
void CompletePrintImagingHooks(PrintImagingHooks &hooks);
