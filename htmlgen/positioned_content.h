// The content of a DHTML page: every element record as an absolutely placed division, the
// hidden form fields, and on sites with scenes the scene preview panel with its list. On the
// footer page of a site whose footer stands in a frame, the content first moves to the frame's
// edge.
#pragma once

#include <string>

class DhtmlPageContext;

std::string WritePositionedContent(DhtmlPageContext &context);
// The frame side of the footer page's content (16 left, 32 right, 64 top, 128 bottom) when the
// side is to be chosen (footer bits exactly 8), and the shift that brings it to the frame's
// near edge; records and content bounds move by minus the shift.
void ShiftFooterFrameContent(DhtmlPageContext &context, int &shift_x, int &shift_y);
