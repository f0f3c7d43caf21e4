/*
 * Interprets the action bytecode of SWF movies against a timeline (Program) and its display list.
 * run_actions starts an Interpreter for each block; it decodes one record at a time, works on the
 * timeline's value stack and gathers step flags that tell the caller what to do next. Frame jumps
 * are only noted during a run and carried out by finish. Paths to other timelines and sprites go
 * through resolve, which also serves the variable functions and the property actions. A depth
 * count, a time limit and size bounds keep looping or recursive scripts finite.
 */
#include "actions.h"

#include "log.h"
#include "movie.h"
#include "sound.h"
#include "sprite.h"
#include "text.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace swf {

namespace {

using Clock = std::chrono::steady_clock;

// Limits how deep run_actions may re-enter itself, as when a jump executes a frame that has
// actions of its own.
constexpr int kMaxActionDepth = 16;
// Limits set-target blocks inside one another, since each takes a recursive call of run.
constexpr int kMaxTargetNesting = 64;
// Bounds on what a looping action list can pile up before its time runs out.
constexpr size_t kMaxStackValues = 65536;
// Applied to each pushed value, because a loop that appends a string to itself doubles it on each
// pass.
constexpr size_t kMaxStringBytes = size_t(1) << 20;

// A bounded cursor over one action block.
struct Cursor {
    const uint8_t *data;
    size_t size;
};

// One decoded action. body points into the block and is not a copy; it stays null for codes below
// 0x80, which carry no data. next is the offset of the following record.
struct ActionRecord {
    uint8_t code = 0;
    const uint8_t *body = nullptr;
    size_t length = 0;
    size_t next = 0;
};

// False when the record at pos runs past the block.
bool record_at(const Cursor &c, size_t pos, ActionRecord &r) {
    // Reaching the end of the block reads as code 0, so a block without an explicit end action
    // finishes in the same way as one that has it.
    if (pos >= c.size) {
        r = ActionRecord{};
        r.next = c.size;
        return true;
    }
    r.code = c.data[pos];
    if (r.code < 0x80) {
        r.next = pos + 1;
        return true;
    }
    // Codes from 0x80 up have a 16-bit little-endian length. The bytes 81 02 00 05 00 at offset 0
    // give length 2, a body of 05 00 and next = 5.
    if (c.size - pos < 3) return false;
    r.length = size_t(c.data[pos + 1] | c.data[pos + 2] << 8);
    // Compares with the bytes that are left instead of adding the length to pos, so the test
    // cannot overflow.
    if (c.size - pos - 3 < r.length) return false;
    r.body = c.data + pos + 3;
    r.next = pos + 3 + r.length;
    return true;
}

// A NUL-terminated string inside the record, or null.
const char *record_string(const ActionRecord &r, size_t &at) {
    // Moves at past the NUL, so calling again with the same at reads the string that follows; the
    // get-URL action takes its two strings this way.
    if (at >= r.length) return nullptr;
    const void *nul = std::memchr(r.body + at, 0, r.length - at);
    if (!nul) return nullptr;
    const char *s = reinterpret_cast<const char *>(r.body + at);
    at = size_t(static_cast<const uint8_t *>(nul) - r.body) + 1;
    return s;
}

// Little-endian; gives 0 when the record is too short to hold both bytes.
uint16_t record_u16(const ActionRecord &r, size_t at) {
    return at + 2 <= r.length ? uint16_t(r.body[at] | r.body[at + 1] << 8) : 0;
}

bool all_digits(const std::string &s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// Runs one block for one timeline. The value stack belongs to the Program, so it outlasts the
// interpreter, while skip_ starts at zero for each one. The start time is passed in, so nested
// interpreters draw on the same time allowance.
class Interpreter {
public:
    Interpreter(Program &p, Clock::time_point start)
        : p_(p), start_(start), limit_(std::chrono::milliseconds(p.movie->action_limit_ms)) {}
    // Runs from pos to the end of the block or an empty set target.
    int run(const Cursor &c, size_t pos, int nesting);

private:
    bool pop(SwfValue &v);
    void push(SwfValue v) {
        // A full stack drops the new value silently, and an over-long string is cut to the limit.
        if (p_.stack.size() >= kMaxStackValues) return;
        if (v.text.size() > kMaxStringBytes) v.text.resize(kMaxStringBytes);
        p_.stack.push_back(std::move(v));
    }
    bool timed_out() const { return Clock::now() - start_ >= limit_; }
    int jump_to_frame(int frame);
    int frame_of(const SwfValue &v) const;
    void get_url(const char *url, const char *target);
    size_t matching_end(const Cursor &c, size_t pos) const;
    int set_target(const Cursor &c, size_t next, const char *name, int nesting, size_t &resume);
    int finish(int flags);

    Program &p_;
    Clock::time_point start_;
    Clock::duration limit_;
    int skip_ = 0;
};

// An empty stack leaves v untouched and returns false, so callers must not use the value then; run
// ends when that happens.
bool Interpreter::pop(SwfValue &v) {
    if (p_.stack.empty()) {
        log_out("Stack underflow\n");
        return false;
    }
    v = std::move(p_.stack.back());
    p_.stack.pop_back();
    return true;
}

// Moves the timeline at once but leaves the actions of the new frame for finish, after the current
// list has ended. A second jump in the same list overwrites jumped_to, so only the last target has
// its actions executed from there.
int Interpreter::jump_to_frame(int frame) {
    stop(p_);
    go_to_frame(p_, frame);
    p_.jumped_to = frame;
    return kStepPlay | kStepJump;
}

// A string that is not purely digits is a label: "12" means frame 12, while "intro" and "-1" are
// looked up. Callers take a negative result as no such frame.
int Interpreter::frame_of(const SwfValue &v) const {
    if (v.is_string() && !all_digits(v.text)) return find_label(p_, v.text);
    return value_integer(v);
}

void Interpreter::get_url(const char *url, const char *target) {
    FlashMovie &movie = *p_.movie;
    // Only "_level" followed by at least one more character loads into a level: "_level2" goes to
    // level 2. Any other target is passed to the host's callback, if one is set.
    if (std::strlen(target) < 7 || std::strncmp(target, "_level", 6) != 0) {
        if (movie.open_url) movie.open_url(url, target, movie.open_url_user);
        return;
    }
    load_movie_level(movie, url, std::atoi(target + 6));
}

// Finds where the timeline that issued a set target goes on. A named set target inside opens a
// deeper pair and an empty one closes it: after "b", "", "" the depth goes 0, 1, 0 and the second
// empty name ends the search. Without a match it gives the end of the block.
size_t Interpreter::matching_end(const Cursor &c, size_t pos) const {
    int depth = 0;
    ActionRecord r;
    while (pos < c.size && record_at(c, pos, r) && r.code != 0) {
        if (r.code == 0x8B) {
            size_t at = 0;
            const char *name = record_string(r, at);
            if (name && *name)
                ++depth;
            else if (depth-- == 0)
                return r.next;
        }
        pos = r.next;
    }
    return c.size;
}

int Interpreter::set_target(const Cursor &c, size_t next, const char *name, int nesting,
                            size_t &resume) {
    // Worked out before the target is looked up, so the enclosed records are passed over even when
    // the target does not exist.
    resume = matching_end(c, next);
    Program *target = nesting < kMaxTargetNesting ? find_timeline(p_, name) : nullptr;
    if (!target) return 0;
    // The enclosed records run in a separate interpreter on the target's own stack and variables;
    // it stops at the empty set target.
    Interpreter nested(*target, start_);
    return nested.run(c, next, nesting + 1);
}

// Carries out the jump noted by jump_to_frame and removes kStepJump, since the jump is then dealt
// with.
int Interpreter::finish(int flags) {
    if (flags & kStepJump) {
        flags &= ~kStepJump;
        if (p_.jumped_to >= 0) {
            int frame = p_.jumped_to;
            // Cleared before the frame executes, because its actions may come back into the
            // interpreter and must not find this jump still pending.
            p_.jumped_to = -1;
            execute_frame(p_, frame, kExecActions);
        }
    }
    return flags;
}

int Interpreter::run(const Cursor &c, size_t pos, int nesting) {
    int flags = 0;
    FlashMovie &movie = *p_.movie;
    SwfValue a, b, d;
    for (;;) {
        ActionRecord r;
        if (!record_at(c, pos, r))
            return finish(flags); // a record that runs past its block ends the run
        // The time is checked before each record, so a list that branches backwards for ever still
        // ends.
        if (r.code == 0 || timed_out()) return finish(flags);
        pos = r.next;
        // skip_ counts records, not bytes. Skipped records are still decoded, since their length
        // is needed to find the next one.
        if (skip_ > 0) {
            --skip_;
            continue;
        }
        size_t at = 0;
        switch (r.code) {
        case 0x04:
            p_.next = p_.current + 1;
            p_.playing = true;
            flags |= kStepPlay;
            break;
        case 0x05:
            // While nested_buttons is set, the frame jumps in this switch are ignored.
            if (p_.nested_buttons) break;
            // On frame 0 the previous frame is frame 0 again.
            p_.next = p_.current > 0 ? p_.current - 1 : 0;
            flags |= jump_to_frame(p_.next);
            break;
        case 0x06:
            if (!p_.playing) advance(p_);
            p_.playing = true;
            flags |= kStepPlay;
            break;
        case 0x07:
            stop(p_);
            break;
        case 0x08:
            break;
        case 0x09:
            if (movie.mixer) movie.mixer->stop_sounds();
            break;
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x0E:
        case 0x0F:
        case 0x10:
        case 0x11: {
            // The right operand is on top of the stack: after pushing 7 and then 2, code 0x0B
            // computes 7 - 2 = 5. The same order holds for the other binary actions.
            if (!pop(a) || !pop(b)) return flags;
            float x = value_number(b), y = value_number(a);
            // Dividing by zero pushes an error text instead of an infinity, and the run continues.
            if (r.code == 0x0D && y == 0) {
                push(SwfValue{SwfValue::String, 0, 0, "#ERROR#"});
                break;
            }
            float v = r.code == 0x0A   ? x + y
                      : r.code == 0x0B ? x - y
                      : r.code == 0x0C ? x * y
                      : r.code == 0x0D ? x / y
                      : r.code == 0x0E ? float(x == y)
                      : r.code == 0x0F ? float(x < y)
                      : r.code == 0x10 ? float(x != 0 && y != 0)
                                       : float(!(x == 0 && y == 0));
            push(SwfValue::of_number(v));
            break;
        }
        case 0x12:
            if (!pop(a)) return flags;
            push(SwfValue::of_integer(value_number(a) == 0 ? 1 : 0));
            break;
        case 0x13:
            if (!pop(a) || !pop(b)) return flags;
            push(SwfValue::of_integer(value_string(a) == value_string(b) ? 1 : 0));
            break;
        case 0x14:
            if (!pop(a)) return flags;
            push(SwfValue::of_integer(int32_t(value_string(a).size())));
            break;
        case 0x15: {
            // Pops the count, the start index and then the string. The index counts from 0:
            // "hello" with index 1 and count 3 gives "ell".
            if (!pop(a) || !pop(b) || !pop(d)) return flags;
            int32_t count = value_integer(a), index = value_integer(b);
            std::string s = value_string(d);
            if (index < 0) index = 0;
            // substr throws when the start lies past the end, so that case yields an empty string
            // here; a count that is too large is simply cut.
            if (size_t(index) < s.size() && count > 0)
                push(SwfValue::of_string(s.substr(size_t(index), size_t(count))));
            else
                push(SwfValue{SwfValue::String, 0, 0, ""});
            break;
        }
        case 0x17:
            if (!pop(a)) return flags;
            break;
        case 0x18:
            if (!pop(a)) return flags;
            push(SwfValue::of_integer(value_integer(a)));
            break;
        case 0x1C: {
            if (!pop(a)) return flags;
            Variable *v = get_variable(p_, value_string(a));
            // An unknown variable reads as integer 0, so the stack keeps the depth the script
            // expects.
            push(v ? v->value : SwfValue::of_integer(0));
            break;
        }
        case 0x1D:
            if (!pop(a) || !pop(b)) return flags;
            set_variable(p_, value_string(b), a);
            break;
        case 0x20: {
            if (!pop(a)) return flags;
            std::string name = value_string(a);
            // An empty name ends this run. In a nested interpreter that returns control to the
            // timeline that set the target.
            if (name.empty()) return finish(flags);
            size_t resume;
            flags |= set_target(c, pos, name.c_str(), nesting, resume);
            pos = resume;
            break;
        }
        case 0x21:
            if (!pop(a) || !pop(b)) return flags;
            push(SwfValue::of_string(value_string(b) + value_string(a)));
            break;
        case 0x22: {
            if (!pop(a) || !pop(b)) return flags;
            DisplayEntry *e = find_entry(p_, value_string(b).c_str());
            push(e ? get_property(*e, value_integer(a)) : SwfValue::of_integer(0));
            break;
        }
        case 0x23: {
            // The value is on top, then the property index, then the path of the sprite.
            if (!pop(a) || !pop(b) || !pop(d)) return flags;
            if (DisplayEntry *e = find_entry(p_, value_string(d).c_str()))
                flags |= set_property(*e, value_integer(b), a);
            break;
        }
        case 0x24: {
            SwfValue source;
            // Pops the depth, the new name and the source path, in that order.
            if (!pop(a) || !pop(b) || !pop(source)) return flags;
            DisplayEntry *e = find_entry(p_, value_string(source).c_str());
            if (e && e->character && e->character->kind() == CharKind::Sprite) {
                auto *sprite = static_cast<Sprite *>(e->character);
                std::string name = value_string(b);
                // Local copies of the source's matrix and colour transform are passed on, so the
                // duplicate starts where the original stands.
                Matrix m = e->matrix;
                Cxform cx = e->cxform;
                bool fresh = false;
                DisplayEntry *n = place_object(p_.display, sprite->definition, value_integer(a), &m,
                                               &cx, name, 0, -1, &fresh);
                // Only a newly made entry is set up. The name is what resolve compares when a
                // later path looks for the duplicate, and the parent is what "../" climbs to.
                if (n && fresh && n->character) {
                    if (Program *np = sprite_program(*n)) {
                        np->name = name;
                        np->parent = &p_;
                    }
                    n->character->reset(p_);
                }
            }
            flags |= kStepRedraw;
            break;
        }
        case 0x25: {
            if (!pop(a)) return flags;
            if (DisplayEntry *e = find_entry(p_, value_string(a).c_str()))
                remove_entry(*e->owner, e);
            flags |= kStepRedraw;
            break;
        }
        case 0x26:
            if (!pop(a)) return flags;
            if (a.kind == SwfValue::Number)
                log_out("Trace: %f\n", double(a.number));
            else if (a.kind == SwfValue::Integer)
                log_out("Trace: %ld\n", long(a.integer));
            else
                log_out("Trace: '%s'\n", a.text.c_str());
            break;
        case 0x27:
        case 0x28:
        case 0x29:
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x33:
        case 0x35:
        case 0x36:
        case 0x37:
        case 0x9E:
            // These codes are logged and the run goes on with the next record, whereas an unknown
            // code ends it.
            log_out("Unimplemented action code (%02x)\n", r.code);
            break;
        case 0x34:
            push(SwfValue::of_integer(
                movie.clock ? int32_t(movie.clock(movie.clock_user) - movie.start_time) : 0));
            break;
        case 0x81: {
            int frame = record_u16(r, 0);
            // A frame that has not been loaded yet is not jumped to; the action then does nothing.
            if (!p_.nested_buttons && frame < p_.frames_loaded) flags |= jump_to_frame(frame);
            break;
        }
        case 0x83: {
            const char *url = record_string(r, at);
            const char *target = url ? record_string(r, at) : nullptr;
            if (!target) return finish(flags);
            get_url(url, target);
            break;
        }
        case 0x8A:
            if (r.length < 3) return finish(flags);
            // If the frame is not loaded yet, the third body byte tells how many of the following
            // records to pass over. With 10 frames loaded, frame 12 and a byte of 3 skip the next
            // three.
            if (record_u16(r, 0) >= p_.frames_loaded) skip_ = r.body[2];
            break;
        case 0x8B: {
            const char *name = record_string(r, at);
            if (!name) return finish(flags);
            if (!*name) return finish(flags);
            size_t resume;
            flags |= set_target(c, pos, name, nesting, resume);
            pos = resume;
            break;
        }
        case 0x8C: {
            const char *label = record_string(r, at);
            if (!label) return finish(flags);
            if (p_.nested_buttons) break;
            int frame = find_label(p_, label);
            // An unknown label moves nothing and only asks for a redraw.
            flags |= frame < 0 ? int(kStepRedraw) : jump_to_frame(frame);
            break;
        }
        case 0x8D: {
            if (r.length < 1 || !pop(a)) return finish(flags);
            int frame = frame_of(a);
            // The same wait as 0x8A with the frame taken from the stack; an unknown label is
            // treated like a frame that is not loaded.
            if (frame < 0 || frame >= p_.frames_loaded) skip_ = r.body[0];
            break;
        }
        case 0x96:
            if (r.length < 1) return finish(flags);
            if (r.body[0] == 0) {
                at = 1;
                const char *s = record_string(r, at);
                if (!s) return finish(flags); // a string without its NUL inside the record
                push(SwfValue{SwfValue::String, 0, 0, s});
            } else if (r.body[0] == 1) {
                if (r.length < 5) return finish(flags);
                float v;
                // The number is a little-endian IEEE float: the bytes 00 00 80 3F give 1.0.
                // Copying the bits avoids an unaligned read and an aliasing cast.
                uint32_t bits = uint32_t(r.body[1]) | uint32_t(r.body[2]) << 8 |
                                uint32_t(r.body[3]) << 16 | uint32_t(r.body[4]) << 24;
                std::memcpy(&v, &bits, sizeof v);
                push(SwfValue::of_number(v));
            } else {
                push(SwfValue::of_integer(0));
            }
            break;
        case 0x99:
        case 0x9D: {
            if (r.length < 2) return finish(flags);
            if (r.code == 0x9D) {
                if (!pop(a)) return flags;
                // The conditional form falls through to the next record when the popped value is
                // zero.
                if (value_integer(a) == 0) break;
            }
            // pos already points behind this record, and the signed offset counts from there: at
            // pos 20, FB FF means -5 and leads to 15. A target equal to the block size is allowed
            // and ends the run as an end action would.
            int64_t target = int64_t(pos) + int16_t(record_u16(r, 0));
            if (target < 0 || uint64_t(target) > c.size)
                return finish(flags); // jumps stay inside their block
            pos = size_t(target);
            break;
        }
        case 0x9A: {
            if (!pop(a) || !pop(b)) return flags;
            std::string target = value_string(a), url = value_string(b);
            get_url(url.c_str(), target.c_str());
            break;
        }
        case 0x9F: {
            if (r.length < 1 || !pop(a)) return finish(flags);
            int frame = frame_of(a);
            if (!p_.nested_buttons && frame >= 0 && frame < p_.frames_loaded) {
                flags |= jump_to_frame(frame);
                // Set after the jump, since jump_to_frame stops the timeline first; a non-zero
                // byte lets it play on from the new frame.
                p_.playing = r.body[0] != 0;
            }
            break;
        }
        default:
            log_out("Unknown action code\n");
            return 0;
        }
    }
}

// The leading decimal number of a text, as the conversions read it.
double leading_number(const std::string &s, bool integer) {
    // Takes an optional sign, digits and, unless integer is set, a fraction; the rest is ignored.
    // "12.5abc" gives 12.5 or 12, "1e5" gives 1 and "abc" gives 0.
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (!integer && i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i;
    }
    std::string prefix = s.substr(0, i);
    return prefix.empty() ? 0 : std::strtod(prefix.c_str(), nullptr);
}

// Resolves a target path to a timeline, or (want_entry) to the sprite entry it ends in.
Program *resolve(Program &p, const char *path, DisplayEntry **entry) {
    if (!path) return nullptr;
    const bool want_entry = entry != nullptr;
    Program *cur = &p;
    const char *s = path;
    // An empty path, or one that starts with the colon before a variable name, means the current
    // timeline, but only when a timeline is wanted.
    if (!want_entry && (*s == 0 || *s == ':')) return cur;
    // A leading slash climbs one timeline, or stays put where there is no parent.
    if (*s == '/') {
        if (cur->parent) cur = cur->parent;
        ++s;
    }
    for (;;) {
        // Each "../" climbs one timeline, and climbing past the top fails. "../box/lid" goes to
        // the parent, finds box in its display list and then lid in that of box.
        while (std::strncmp(s, "../", 3) == 0) {
            cur = cur->parent;
            if (!cur) return nullptr;
            s += 3;
        }
        const char *slash = std::strchr(s, '/');
        // The last segment ends at a colon, so a variable name behind it is not taken for part of
        // the sprite's name.
        size_t len = slash ? size_t(slash - s) : std::strcspn(s, ":");
        if (len == 0 && !want_entry) return cur;
        DisplayEntry *found = nullptr;
        for (auto &e : cur->display.entries) {
            Program *sp = sprite_program(*e);
            // The lengths are compared first because s runs on past the segment. Case is ignored,
            // and the first match in display order wins.
            if (sp && sp->name.size() == len && strncasecmp(sp->name.c_str(), s, len) == 0) {
                found = e.get();
                break;
            }
        }
        if (!found) return nullptr;
        Program *next = sprite_program(*found);
        // A trailing slash adds nothing: "box/" resolves like "box".
        if (slash && slash[1]) {
            cur = next;
            s = slash + 1;
            continue;
        }
        if (entry) *entry = found;
        return next;
    }
}

void touch(DisplayEntry &e, bool old_box) {
    if (!e.owner) return;
    if (old_box) add_dirty(*e.owner, e);
}

} // namespace

// The blocks share one start time, so the limit covers the whole list and not each block. Null
// blocks are passed over, and the flags of all runs are combined.
int run_actions(Program &p, const std::vector<const ActionBlock *> &blocks) {
    FlashMovie &movie = *p.movie;
    if (movie.action_depth >= kMaxActionDepth) return 0;
    ++movie.action_depth;
    Clock::time_point start = Clock::now();
    int flags = 0;
    for (const ActionBlock *block : blocks) {
        if (!block) continue;
        Interpreter run(p, start);
        flags |= run.run(Cursor{block->data(), block->size()}, 0, 0);
    }
    --movie.action_depth;
    return flags;
}

float value_number(const SwfValue &v) {
    switch (v.kind) {
    case SwfValue::Number:
        return v.number;
    case SwfValue::Integer:
        return float(v.integer);
    default: {
        double d = leading_number(v.text, false);
        // Converting a double beyond the range of float is undefined in C++, so such texts become
        // an infinity of the same sign explicitly.
        return std::fabs(d) > FLT_MAX ? float(d > 0 ? INFINITY : -INFINITY) : float(d);
    }
    }
}

int32_t value_integer(const SwfValue &v) {
    switch (v.kind) {
    case SwfValue::Number:
        // Truncates towards zero, so 2.9 gives 2 and -2.9 gives -2, and saturates before narrowing
        // to 32 bits.
        return saturate32(std::trunc(double(v.number)));
    case SwfValue::Integer:
        return v.integer;
    default:
        return saturate32(leading_number(v.text, true));
    }
}

std::string value_string(const SwfValue &v) {
    char buf[80];
    switch (v.kind) {
    case SwfValue::Number:
        // Numbers print with six decimals, so a Number of 2 becomes "2.000000" while an Integer of
        // 2 becomes "2". The largest float has 39 digits before the point and fits the buffer.
        std::snprintf(buf, sizeof buf, "%f", double(v.number));
        return buf;
    case SwfValue::Integer:
        std::snprintf(buf, sizeof buf, "%ld", long(v.integer));
        return buf;
    default:
        return v.text;
    }
}

// Splits the path at its first colon: "box:count" looks for count in the timeline box. Without a
// colon the current timeline is searched. Names are compared with case, unlike sprite names, and
// the pointer returned refers to the stored variable.
Variable *get_variable(Program &p, const std::string &path) {
    Program *where = &p;
    std::string name = path;
    if (size_t colon = path.find(':'); colon != std::string::npos) {
        where = find_timeline(p, path.substr(0, colon).c_str());
        name = path.substr(colon + 1);
        if (!where) return nullptr;
    }
    for (Variable &v : where->variables)
        if (v.name == name) return &v;
    return nullptr;
}

void set_variable(Program &p, const std::string &path, const SwfValue &value) {
    // An existing variable is changed in place, which keeps its shown_by_field mark, and text
    // fields that show it are refreshed.
    if (Variable *v = get_variable(p, path)) {
        v->value = value;
        if (v->shown_by_field) refresh_text_fields(*p.movie, *v);
        return;
    }
    // Reached when the variable or its timeline was not found, so the path is split again to tell
    // the two apart; without a timeline nothing is stored.
    Program *where = &p;
    std::string name = path;
    if (size_t colon = path.find(':'); colon != std::string::npos) {
        where = find_timeline(p, path.substr(0, colon).c_str());
        name = path.substr(colon + 1);
        if (!where) return;
    }
    where->variables.push_front(Variable{name, value, false});
}

void dump_variables(const Program &p) {
    log_out("Variables for prog %p (%s):\n", static_cast<const void *>(&p), p.name.c_str());
    for (const Variable &v : p.variables) {
        log_out("'%s' = ", v.name.c_str());
        if (v.value.kind == SwfValue::Number)
            log_out("%f\n", double(v.value.number));
        else if (v.value.kind == SwfValue::Integer)
            log_out("%ld\n", long(v.value.integer));
        else
            log_out("'%s'\n", v.value.text.c_str());
    }
}

Program *find_timeline(Program &p, const char *path) {
    Program *t = resolve(p, path, nullptr);
    if (!t && path) log_out("No such program: %s\n", path);
    return t;
}

DisplayEntry *find_entry(Program &p, const char *path) {
    DisplayEntry *e = nullptr;
    // Passing an entry pointer makes resolve look for a sprite, so a path that names only a
    // timeline, such as "../", does not yield that timeline here.
    resolve(p, path, &e);
    if (!e && path) log_out("No such MC: %s\n", path);
    return e;
}

SwfValue get_property(DisplayEntry &e, int index) {
    Program *sp = sprite_program(e);
    // The box is only used for the width and height below; an entry without a character has an
    // empty one and reports 0.
    Box b = e.character ? e.character->bounds(&e) : Box{};
    switch (index) {
    case 0:
        // Positions are held in twips and reported in whole pixels: 300 gives 15. Scales and alpha
        // are factors reported as percent, so 0.5 gives 50.
        return SwfValue::of_integer(e.matrix.tx / 20);
    case 1:
        return SwfValue::of_integer(e.matrix.ty / 20);
    case 2:
        return SwfValue::of_number(e.matrix.a * 100);
    case 3:
        return SwfValue::of_number(e.matrix.d * 100);
    case 4:
        return SwfValue::of_integer(sp ? sp->current : 0);
    case 5:
        return SwfValue::of_integer(sp ? sp->frame_count : 0);
    case 6:
        return SwfValue::of_number(e.cxform.aa * 100);
    case 7:
        return SwfValue::of_integer(e.visible ? 1 : 0);
    case 8:
        return SwfValue::of_integer(b.empty() ? 0 : saturate32((int64_t(b.xmax) - b.xmin) / 20));
    case 9:
        return SwfValue::of_integer(b.empty() ? 0 : saturate32((int64_t(b.ymax) - b.ymin) / 20));
    case 12:
        return SwfValue::of_integer(sp ? sp->frames_loaded : 0);
    case 13:
        return SwfValue{SwfValue::String, 0, 0, sp ? sp->name : std::string()};
    default:
        return SwfValue::of_integer(0);
    }
}

int set_property(DisplayEntry &e, int index, const SwfValue &value) {
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Marked before and after the change, so that both the area the entry leaves and the one
        // it moves to are redrawn.
        touch(e, true);
        if (index == 0)
            e.matrix.tx = saturate32(double(value_integer(value)) * 20);
        else if (index == 1)
            e.matrix.ty = saturate32(double(value_integer(value)) * 20);
        else if (index == 2)
            e.matrix.a = value_number(value) / 100;
        else
            e.matrix.d = value_number(value) / 100;
        touch(e, true);
        return kStepRedraw;
    case 6:
        e.cxform.aa = value_number(value) / 100;
        touch(e, true);
        return kStepRedraw;
    case 7:
        e.visible = value_integer(value) != 0;
        touch(e, true);
        return kStepRedraw;
    case 8:
    case 9:
        // Width and height are accepted, but the entry keeps its size and only a redraw is
        // requested.
        return kStepRedraw;
    case 10: {
        // Sets the rotation in degrees, keeping the entry's scales.
        double angle = double(value_number(value)) * 3.14159265358979 / 180.0;
        // The scales are taken from the lengths of the matrix's two axes, so an earlier rotation
        // does not alter them. With both at 2, an angle of 90 degrees gives a = 0, c = 2, b = -2
        // and d = 0, from which the next call reads 2 again.
        double sx = std::hypot(double(e.matrix.a), double(e.matrix.c));
        double sy = std::hypot(double(e.matrix.b), double(e.matrix.d));
        touch(e, true);
        e.matrix.a = float(std::cos(angle) * sx);
        e.matrix.c = float(std::sin(angle) * sx);
        e.matrix.b = float(-std::sin(angle) * sy);
        e.matrix.d = float(std::cos(angle) * sy);
        touch(e, true);
        return kStepRedraw;
    }
    default:
        return 0;
    }
}

} // namespace swf
