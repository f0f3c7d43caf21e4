// The movie model: frames of display commands (filled by the reader), timelines that execute
// them into depth-ordered display lists, and the values and variables of the action
// interpreter that live on each timeline.
#pragma once

#include "character.h"
#include "geometry.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace swf {

struct FlashMovie;
class GraphicDevice;

using ActionBlock = std::vector<uint8_t>;

enum ControlKind : uint8_t {
    kControlPlace = 0,
    kControlPlace2 = 1,
    kControlRemove = 2,
    kControlRemove2 = 3,
    kControlAction = 4,
    kControlStartSound = 5,
    kControlStopSounds = 6,
    kControlBackground = 7,
};

enum ControlFlags : uint32_t {
    kControlMove = 0x01,
    kControlChar = 0x02,
    kControlMatrix = 0x04,
    kControlCxform = 0x08,
    kControlRatio = 0x10,
    kControlName = 0x20,
    kControlClip = 0x40,
};

struct Control {
    ControlKind kind = kControlPlace;
    Character *character = nullptr;
    uint16_t depth = 0;
    uint32_t flags = 0;
    Matrix matrix;
    Cxform cxform;
    uint16_t ratio = 0;
    uint16_t clip_depth = 0;
    std::string name;
    Color color;
    ActionBlock actions;
};

struct Frame {
    std::string label;
    std::vector<Control> controls;
};

struct SwfValue {
    enum Kind { Number = 0, String = 1, OwnedString = 2, Integer = 3 };
    Kind kind = Integer;
    float number = 0;
    int32_t integer = 0;
    std::string text;

    static SwfValue of_number(float v) { return SwfValue{Number, v, 0, {}}; }
    static SwfValue of_integer(int32_t v) { return SwfValue{Integer, 0, v, {}}; }
    static SwfValue of_string(std::string s) { return SwfValue{OwnedString, 0, 0, std::move(s)}; }
    bool is_string() const { return kind == String || kind == OwnedString; }
};

struct Variable {
    std::string name;
    SwfValue value;
    bool shown_by_field = false;
};

struct DisplayList;

struct DisplayEntry {
    Character *character = nullptr;
    std::unique_ptr<Character> owned; // a sprite instance made for this entry
    int depth = 0;
    Matrix matrix;
    Cxform cxform;
    int clip_depth = 0;
    int ratio = -1;
    bool visible = true;
    int placed_frame = -1;
    bool kept = false;
    int button_state = 1, acted_state = 1;
    int region_id = 0;
    Character *look = nullptr;
    Matrix look_matrix, last_matrix;
    DisplayList *owner = nullptr;
};

struct DisplayList {
    explicit DisplayList(FlashMovie *m) : movie(m) {}
    ~DisplayList();
    DisplayList(const DisplayList &) = delete;
    DisplayList &operator=(const DisplayList &) = delete;

    std::vector<std::unique_ptr<DisplayEntry>> entries; // ascending depth
    FlashMovie *movie;
    Program *owner = nullptr;
    Box dirty;
    bool in_sprite = false;
    Color background;
    bool background_set = false;
};

// A timeline: the root movie's or a sprite's.
struct Program {
    Program(FlashMovie *movie, int frame_count);
    // A sprite instance's timeline plays the frames of its definition.
    Program(FlashMovie *movie, const Program &definition);

    Frame &loading_frame();
    const Frame *frame(int n) const;
    int frame_total() const { return frame_count; }

    DisplayList display;
    std::vector<Frame> own_frames;
    const std::vector<Frame> *frames; // own_frames, or the definition's
    int frames_loaded = 0, current = 0, loading = 0, frame_count = 0, next = 0;
    bool waiting = false, playing = true;
    uint32_t loop_control = 0;
    FlashMovie *movie;
    bool changed = false;
    Program *parent = nullptr;
    std::string name;
    int nesting = 0; // how many sprite timelines enclose this one
    std::vector<SwfValue> stack;
    std::deque<Variable> variables; // newest first; references stay valid as it grows
    bool nested_buttons = false;
    int jumped_to = -1; // frame of the last jump an action made
    Frame scratch;      // commands beyond the announced frames land here and are dropped
};

// Result flags of timeline and action steps.
enum StepFlags { kStepPlay = 1, kStepJump = 2, kStepRedraw = 4 };

// Modes of execute_frame.
enum ExecMode { kExecDisplay = 1, kExecActions = 2, kExecBoth = 3 };

void close_frame(Program &p);
void rewind(Program &p);
void stop(Program &p);
void play(Program &p);
void step(Program &p);
void advance(Program &p);
void set_current_frame(Program &p, int n);
int execute_frame(Program &p, int frame, int mode);
void go_to_frame(Program &p, int frame);
int tick(Program &p, bool nested_buttons);
int find_label(const Program &p, const std::string &label);
int update_sprites(DisplayList &dl);

// Returns the entry placed or moved, or null; fresh tells whether it got a new character.
DisplayEntry *place_object(DisplayList &dl, Character *ch, int depth, const Matrix *m,
                           const Cxform *cx, const std::string &name, int clip_depth, int ratio,
                           bool *fresh = nullptr);
void remove_object(DisplayList &dl, Character *ch, int depth);
void remove_entry(DisplayList &dl, DisplayEntry *entry);
void remove_after_frame(DisplayList &dl, int frame);
void mark_kept(DisplayList &dl, bool kept);
void add_dirty(DisplayList &dl, const DisplayEntry &entry);
Box entry_box(const DisplayEntry &entry);
Box display_box(const DisplayList &dl);
bool draw_display_list(DisplayList &dl, GraphicDevice &dev, const Matrix *parent,
                       const Cxform *parent_cx, bool clip);

} // namespace swf
