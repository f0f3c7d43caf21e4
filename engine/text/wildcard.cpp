// The comparison keeps a window on the pattern (pl..pr) and on the text (tl..tr) and walks
// inwards, forwards from the left and backwards from the right, closing each side at a star.
// When a later part mismatches it restarts on a text narrowed by one character. Indexes are
// full-size, so texts longer than 32767 bytes compare like short ones.
#include "wildcard.h"

#include "japan.h"
#include "strtst.h"

#include <cstring>

namespace {

struct Side {
    const char *s;
    long n;
    // Reading 0 outside the string lets the escape tests look at i - 1 and i + 1 without bounds
    // checks of their own.
    char at(long i) const { return i >= 0 && i < n ? s[i] : 0; }
};

struct Matcher {
    Side p, t;
    bool multibyte;
    // While the windows shrink during a walk, s and e keep the text limits across restarts. rem
    // starts at the pattern's length and drops as stars and escapes are passed; it decides whether
    // narrowing the text is still worthwhile.
    long pi = 0, ti = 0, pl = 0, pr = 0, tl = 0, tr = 0, rem = 0, s = 0, e = 0;
    int d = 1;
    bool came_back = false, went_forth = false;

    bool escaped(long i) const { return p.at(i - 1) == '%'; }
    bool is_escape(long i) const {
        return p.at(i) == '%' && (p.at(i + 1) == '*' || p.at(i + 1) == '?');
    }
    bool unescaped_star(long i) const { return p.at(i) == '*' && !escaped(i); }
    bool unescaped_query(long i) const { return p.at(i) == '?' && !escaped(i); }

    long step(const Side &side, long i, int dir) const {
        if (!multibyte || i < 0 || i >= side.n) return i + dir;
        if (dir > 0) return i + euc_char_bytes(side.s + i);
        // Going backwards, i - 1 is the last byte of the previous character: from i = 4 with a
        // two-byte character in 2 and 3, the step leads to 2. Outside the string the index moves
        // by one, so it can still leave the window.
        if (i == 0) return -1;
        return i - euc_char_length_at_end(side.s, side.s + i - 1);
    }
    void move_p(int dir) { pi = step(p, pi, dir); }
    void move_t(int dir) { ti = step(t, ti, dir); }

    bool chars_equal(long a, long b) const {
        if (!multibyte || a < 0 || a >= p.n || b < 0 || b >= t.n) return p.at(a) == t.at(b);
        return euc_char_equal(p.s + a, t.s + b);
    }

    int difference() const {
        long len = multibyte && pi >= 0 && pi < p.n ? euc_char_bytes(p.s + pi) : 1;
        for (long k = 0; k < len; ++k) {
            auto a = static_cast<signed char>(p.at(pi + k)),
                 b = static_cast<signed char>(t.at(ti + k));
            if (a != b) return a - b;
        }
        return 0;
    }

    // Copies the limits from s and e, so both must be set before the first call.
    void restart() {
        tl = s, tr = e, ti = s, pi = 0, pl = 0, pr = p.n - 1, d = 1, rem = p.n;
        came_back = went_forth = false;
    }

    void skip_star_run() {
        if (p.at(pi) != '*' || (d > 0 && escaped(pi))) return;
        while (p.at(pi + d) == '*' && pi >= pl && pi <= pr) {
            move_p(d);
            --rem;
            // Walking backwards, a star with "%" before it is literal; the step back to the right
            // leaves it out of the run.
            if (d < 0 && escaped(pi)) {
                move_p(1);
                --rem;
                break;
            }
        }
    }

    // An answer for the ends of the windows, or -2 to go on.
    int window_answer() const {
        // The pattern's window is tested before the text's. For "ab" against "abc" the pattern
        // ends at pi = 2 while ti = 2 is still within tr = 2, which gives -1. Once a right part
        // has been closed, using up the pattern is a match.
        if (pi < pl) return 0;
        if (pi > pr) return pr != p.n - 1 ? 0 : (ti > tr ? 0 : -1);
        if (ti < tl || ti > tr) {
            // Only a wildcard star matches the empty rest; "%*" wants a literal star.
            if ((pi == pl || pi == pr) && unescaped_star(pi)) return 0;
            return pi >= pl && pi <= pr ? 1 : 0;
        }
        if (tr < tl) return 1;
        return -2;
    }

    void close_left_part(long pass_start) {
        // What lies left of the star has matched. In "a*c" against "abc" the walk jumps to both
        // right ends, matches "c", and then finds pi below pl, which is a match.
        pl = pi + 1, tl = ti;
        pi = pr, ti = tr, d = -1, came_back = true;
        // Until a right part is closed, the pattern's tail must sit at the very end of the text;
        // only later parts may slide left to find their character.
        if (pr == p.n - 1) return;
        while (ti > pass_start && p.at(pi) != '*' && (p.at(pi) == '?' || !chars_equal(pi, ti))) {
            if (p.at(pi) == '?') move_p(-1);
            move_t(-1);
        }
    }

    void close_right_part(long pass_start) {
        // The part right of this star has matched, so the walk goes forwards again. pass_start,
        // the text position reached at the star, bounds the search for the next part's first
        // character.
        pr = pi - 1, tr = ti;
        pi = pl, ti = tl, d = 1, went_forth = true;
        while (ti < pass_start) {
            if (unescaped_query(pi))
                move_p(1);
            else if (unescaped_star(pi))
                break;
            else if (is_escape(pi))
                --rem, move_p(1);
            else if (chars_equal(pi, ti))
                break;
            else
                move_t(1);
        }
    }

    int run() {
        for (;;) {
            long pass_start = ti;
            skip_star_run();
            if (int answer = window_answer(); answer != -2) return answer;
            if (is_escape(pi)) move_p(d), --rem;
            if (unescaped_star(pi)) {
                --rem;
                if (d > 0) {
                    // A star that ends the pattern window takes whatever text is left.
                    if (pi == pr) return 0;
                    close_left_part(pass_start);
                } else {
                    close_right_part(pass_start);
                }
                continue;
            }
            if (unescaped_query(pi) || chars_equal(pi, ti)) {
                move_p(d);
                move_t(d);
                if (is_escape(pi)) --rem, move_p(1);
                continue;
            }
            bool narrowing_fails = d > 0 ? tr - ti < rem : ti <= rem;
            // Only after turning at a star on both sides can a mismatch lie in a movable middle
            // part; before that the part is tied to an end of the text and the mismatch is final.
            if (!went_forth || !came_back || narrowing_fails) return difference();
            if (d > 0)
                ++s;
            else
                --e;
            restart();
        }
    }
};

} // namespace

int wildcard_compare(const char *pattern, const char *text) {
    // A null pattern matches only a null text, and a null text is matched only by null or by
    // exactly "*".
    if (!pattern) return text ? -1 : 0;
    if (!text) return std::strcmp(pattern, "*") == 0 ? 0 : 1;
    if (std::strcmp(pattern, "*") == 0) return 0;
    if (!*pattern) return *text ? -1 : 0;
    if (!*text && *pattern != '*') return 1;
    Matcher m;
    m.p = {pattern, static_cast<long>(std::strlen(pattern))};
    m.t = {text, static_cast<long>(std::strlen(text))};
    m.multibyte = is_multibyte_system();
    // The limit is inclusive, so an empty text gives -1, and the window starts out empty.
    m.e = m.t.n - 1;
    m.restart();
    return m.run();
}
