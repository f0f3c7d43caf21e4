/*
 * Gathers the script pieces queued in the page settings into one load function, OnTsLoad, and
 * writes it to a file of its own. On the way it searches the pieces for function names and markers
 * and sets the matching script_flags. load_script is both input and output: it comes in as
 * statements and leaves as what WriteSiteTextFile returns, so a second call for the same page
 * would work on that result.
 */
#include "htmlgen/motion_script.h"

#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/site_script.h"

#include <cstdio>
#include <string>

namespace {

constexpr double MOTION_PIXELS_PER_POINT = 1.3333334;

// The script tries the window, then the document element, then the body, and takes the first that
// knows a size; IDP.bw and IDP.bd stay 0 when none does.
void append_window_probe(std::string &out, bool unit_probe) {
    out += "\tIDP.bw=0; IDP.bd=0;\n"
           "\tif(self.innerHeight)\n"
           "\t{\tIDP.bw=self.innerWidth;\n"
           "\t\tIDP.bd=self.innerHeight;\n\t}\n"
           "\telse if(document.documentElement && document.documentElement.clientHeight)\n"
           "\t{\tIDP.bw=document.documentElement.clientWidth;\n"
           "\t\tIDP.bd=document.documentElement.clientHeight;\n\t}\n"
           "\telse if(document.body)\n"
           "\t{\tIDP.bw=document.body.clientWidth;\n"
           "\t\tIDP.bd=document.body.clientHeight;\n"
           "\t}\n";
    if (!unit_probe) return;
    char factor[16];
    // Two decimals put 1.33 into the script, so 1330 pixels become 1000 units.
    std::snprintf(factor, sizeof factor, "%.2f", MOTION_PIXELS_PER_POINT);
    out += std::string("\tIDP.bw=IDP.bw / ") + factor + ";\n";
    out += std::string("\tIDP.bd=IDP.bd / ") + factor + ";\n";
}

bool holds(const std::string &text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

} // namespace

bool page_needs_load_script() {
    const HtmlPageSettings &p = page_settings();
    return holds(p.pending_body, MEDIA_PLAYER_CLASS) || holds(p.load_script, ROLLOVER_MARKER) ||
           !p.load_script.empty() || !p.extra_script1.empty();
}

void WriteMotionScript(bool needed, bool unit_probe) {
    HtmlPageSettings &p = page_settings();
    if (!needed) {
        p.load_script.clear();
        return;
    }
    p.script_flags |= SCRIPT_PAGE_LIBRARY;
    // A reference, not a copy: load_script must stay unchanged until the text has been put
    // together.
    const std::string &load = p.load_script;
    const bool rollover = holds(load, ROLLOVER_MARKER);
    // Only these two functions bring in the window size. The probe joins scene_script, which comes
    // first in OnTsLoad, so the sizes are set before the load statements run.
    if (holds(load, "DoCycle") || holds(load, "DoRoute"))
        append_window_probe(p.scene_script, unit_probe);
    if (rollover)
        p.scene_script +=
            "\tIDP.my=(window.parent.frames.length && parent.MyFrm)?parent.MyFrm:window;\n";
    static const struct {
        std::string_view word;
        std::uint16_t flag;
    } uses[] = {{"DoCycle", SCRIPT_CYCLE},
                {"DoRoute", SCRIPT_ROUTE},
                {"DoBlink", SCRIPT_BLINK},
                {"DoAlpha", SCRIPT_ALPHA},
                {"DoTrans", SCRIPT_TRANSITIONS}};
    // A plain text search, so one page can set several of these flags.
    for (const auto &use : uses)
        if (holds(load, use.word)) p.script_flags |= use.flag;
    if (rollover) p.script_flags |= SCRIPT_ROLLOVER;
    if (holds(p.scene_script, GROUP_MARKER)) p.script_flags |= SCRIPT_ROLLOVER_GROUPS;
    if (holds(p.pending_body, MEDIA_PLAYER_CLASS)) p.script_flags |= SCRIPT_ROLLOVER_SOUNDS;
    std::string text;
    // The element declarations come first: the load script's statements use them.
    if (!load.empty() || rollover)
        text = "\nfunction OnTsLoad()\n{\n" + p.scene_script + p.script_declarations +
               p.extra_script1 + load + "}\n";
    // This piece stands outside OnTsLoad and can make up the file alone when nothing is queued for
    // loading.
    text += p.extra_script2;
    if (text.empty()) {
        p.load_script.clear();
        return;
    }
    // Has to come last, as it replaces the text that `load` refers to.
    p.load_script = WriteSiteTextFile("Motion Script", text, "_a.js");
}
