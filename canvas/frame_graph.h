// Frame graphs: a frame written to a canvas window of subtype 25 is drawn as its label with its
// slots branching to the right, each frame-valued slot leading to that frame's label. The
// window's mode chooses how a frame reached twice shows (1 tree: again as a leaf; 2 network:
// once, with a line to its label; 3: nothing but the final move marker), and the declutter
// level leaves out branches that lead nowhere. The drawing is made of text, line and move
// objects. One graph is drawn at a time (the visit table is the program's).
#pragma once

struct CPR_WIN;
struct Symbol;
struct SlotPacket;

struct GraphExtent {
    int below = 0;
    int above = 0;
};

// The rows a subtree takes below and above its label's row (1 is given as 0). The outer call
// passes a packet of the written frame (null stands for it), the output position and depth 0.
GraphExtent DrawFrameGraph(CPR_WIN *window, SlotPacket *packet, Symbol *frame, int x, int y,
                           int depth);

// At most this many frames are told apart in one drawing.
constexpr int FRAME_VISIT_LIMIT = 1000;
