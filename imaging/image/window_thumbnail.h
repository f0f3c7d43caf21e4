// A script window's page drawn into a picture, as the "thumbnail" image verb shows it.
#pragma once

struct CPR_WIN;
class CPV2_Image;

// The page with its background and objects at the size asked (0 for the page's own), as a
// new picture; null when the window has no page to draw or no picture could be made.
CPV2_Image *RenderWindowThumbnail(CPR_WIN *window, int width, int depth);
