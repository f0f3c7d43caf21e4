// Scripts written inside a page's script blocks never hold "</": in HTML it ends the script.
#include "htmlgen/dhtml_page.h"

#include "htmlgen/canonical_url.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/image_element.h"
#include "htmlgen/motion_script.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_head.h"
#include "htmlgen/page_objects.h"
#include "htmlgen/popup_layers.h"
#include "htmlgen/positioned_content.h"
#include "htmlgen/save_state.h"
#include "htmlgen/scene_variants.h"
#include "htmlgen/site_files.h"
#include "htmlgen/table_page.h"
#include "htmlgen/text_helpers.h"
#include "htmlgen/xhtml_page.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

#include <map>
#include <string>

namespace {

constexpr int DHTML_FOOTER_CENTRED = 4;
constexpr int DHTML_FOOTER_PAGE_IMAGES = 2;
constexpr unsigned DHTML_SOUND_COPY = 32;

// The footer page is numbered one past the last counted page: with page_count 5 it is page 6, and
// it counts only while a footer frame bit is set.
bool dhtml_footer_page() {
    const HtmlSaveState &s = save_state();
    return s.current_page == s.page_count + 1 && (s.footer_mode & FOOTER_FRAME_MASK);
}

// A text for a single-quoted script string.
std::string sound_script_string(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n')
            out += "\\n";
        else if (c == '\'' || c == '\\')
            (out += '\\') += c;
        else if (c == '/' && i > 0 && text[i - 1] == '<')
            out += "\\/";
        else
            out += c;
    }
    return out;
}

std::string scene_one_sound(DhtmlPageContext &context) {
    const HtmlPageSettings &p = page_settings();
    // A sound registered for scene 1 wins over the page's audio. The page audio is copied into the
    // site only when the map has no entry, so the entry stored below spares a second copy on a
    // later call.
    auto found = context.scene_sounds.find(1);
    std::string name;
    if (found != context.scene_sounds.end())
        name = found->second;
    else if (p.page_audio && *p.page_audio != "unknown")
        name = CopyFileToSite(*p.page_audio, DHTML_SOUND_COPY);
    if (name.empty()) return {};
    context.scene_sounds[1] = name;
    CanonicalizeUrl(name, p.base_flags & BASE_DATA);
    return name;
}

// The player of each scene's sound, chosen by TsScene; scene 1's plays when no other does.
std::string scene_sound_script(DhtmlPageContext &context, bool loop) {
    const HtmlSaveState &s = save_state();
    const std::string first = scene_one_sound(context);
    // A placeholder byte takes the place of the address in the player markup, which is expected to
    // hold it twice; cutting there gives pre, mid and pst, so the markup is written once however
    // many scenes have sounds.
    static const std::string marker = "\x01";
    const std::string player = MediaPlayerMarkup(marker, loop);
    const std::size_t a = player.find(marker), b = player.find(marker, a + 1);
    std::string out = "\t<script type=\"text/javascript\"><!--\n\t{\tvar d=document;\n";
    out += "\t\tvar pre='" + sound_script_string(player.substr(0, a)) + "';\n";
    out += "\t\tvar mid='" + sound_script_string(player.substr(a + 1, b - a - 1)) + "';\n";
    out += "\t\tvar pst='" + sound_script_string(player.substr(b + 1)) + "';\n";
    bool written = false;
    // Counting down leaves scene 1 for last, where it needs no condition and serves as the final
    // else. With sound b for scene 3 and a for scene 1, the script tests 3==TsScene for b and
    // otherwise writes a.
    for (int k = s.scene_count; k >= 1; --k) {
        auto found = context.scene_sounds.find(k);
        std::string url = k == 1 ? first : found != context.scene_sounds.end() ? found->second : "";
        // Scene 1's address already came canonical from scene_one_sound, so only the others are
        // converted here, before being compared with it.
        if (k > 1 && !url.empty()) CanonicalizeUrl(url, page_settings().base_flags & BASE_DATA);
        // A scene without its own sound, or with the same one as scene 1, falls through to the
        // last branch.
        if (k > 1 && (url.empty() || url == first)) continue;
        if (k == 1 && url.empty()) break;
        out += "\t\t";
        if (written) out += "else ";
        if (k > 1) out += "if (" + std::to_string(k) + "==TsScene) ";
        out += "d.writeln(pre+'" + url + "'+mid+'" + url + "'+pst);\n";
        written = true;
    }
    out += "\t}\n\t//--></script>\n";
    if (!first.empty())
        out += "\t<noscript>\n" + MediaPlayerMarkup(first, loop) + "\t</noscript>\n";
    return out;
}

void queue_page_sound(DhtmlPageContext &context) {
    HtmlPageSettings &p = page_settings();
    // Sound repeats unless the setting says no; a missing setting counts as repeat.
    const bool loop = p.audio_loop.value_or("") != "no";
    if (site_has_scenes() && context.scene_sound)
        p.pending_body += scene_sound_script(context, loop);
    else if (p.page_audio && *p.page_audio != "unknown")
        p.pending_body += WriteMediaPlayerObject(*p.page_audio, loop);
}

} // namespace

int WritePositionedElements(DhtmlPageContext &context) {
    return WritePageObjects(context, ContainerMembers::Apart);
}

std::string WritePositionedBody(DhtmlPageContext &context) {
    const HtmlPageSettings &p = page_settings();
    std::string body = "\n\n", image;
    // Author text that holds a body tag of its own replaces the generated tag, since a page can
    // have only one.
    if (p.java_events && text_holds_word(*p.java_events, "<body"))
        WriteAttributeText(body, *p.java_events, "", " ");
    else
        WritePageBodyTag(context, body, image, true);
    queue_page_sound(context);
    // Queued after the sound in pending_body, which WriteDhtmlPage appends directly behind this
    // body tag.
    if (p.java_basics) WriteAttributeText(page_settings().pending_body, *p.java_basics, " ", " ");
    return body;
}

std::string WriteSceneScript() {
    const HtmlSaveState &s = save_state();
    std::string out = "\n\t\tTsScene=0;\n\t\t";
    // The author's code runs after the default of 0 and before the query string is read, so a
    // number in the address has the last word: ?3 selects scene 3, and a query that is no number
    // changes nothing.
    WriteAttributeText(out, s.scene_code, "", "\t\t");
    out += "\n\n\t\tif (window.location.search != '')\n"
           "\t\t{\tvar "
           "nr=parseInt(window.location.search.substr(1,window.location.search.length-1));\n"
           "\t\t\tif (!isNaN(nr)) TsScene=nr;\n\t\t}";
    if (!s.scene_list) return out;
    // tsSceneSelect cuts an existing query before adding its own, so a page at ?2 goes to ?5
    // rather than ?2?5. tsSceneMonitor toggles the list between top 0 and -32767, out of view.
    // tsSceneLoad takes the last form, or the last layer's first form, and subtracts 1 because
    // list entries count from 0 and scenes from 1.
    out += "\n\n"
           "\t\tfunction tsSceneSelect(idx)\n"
           "\t\t{\tvar loc=window.location;\n"
           "\t\t\tloc.href=((loc.search=='') ? loc.href : "
           "loc.href.substring(0,loc.href.indexOf('?')))+'?'+idx\n"
           "\t\t}\n"
           "\t\tfunction tsSceneMonitor()\n"
           "\t\t{\tvar obj=(V5)?document.getElementById('SceIdx').style:(IE)?obj=SceIdx.style:"
           "document.SceIdx;\n"
           "\t\t\tobj.top = (parseInt(obj.top) < 0) ? 0 : -32767;\n"
           "\t\t}\n"
           "\t\tfunction tsSceneLoad()\n"
           "\t\t{\tvar fms;\n"
           "\t\t\tfms=(window.document.layers) ? window.document.layers : window.document.forms;\n"
           "\t\t\tfms=(window.document.layers) ? fms[fms.length-1].document.forms[0] : "
           "fms[fms.length-1];\n"
           "\t\t\tfms.sceneLst.selectedIndex=(TsScene-1);\n"
           "\t\t\ttsSceneMonitor();\n\t\t}";
    return out;
}

int WriteDhtmlPage(PageContext &given) {
    auto *dhtml = dynamic_cast<DhtmlPageContext *>(&given);
    if (!dhtml) return HTML_RESULT_NO_TEXT;
    DhtmlPageContext &context = *dhtml;
    HtmlSaveState &s = save_state();
    HtmlPageSettings &p = page_settings();
    if (!context.page_text) context.page_text.emplace();
    std::string &page = *context.page_text;
    page.clear();
    RegisterPageBackground(context, s.scene_view);
    std::string content;
    if (context.window && context.window->gpkList && context.window->gpkList->first) {
        if (int result = WritePositionedElements(context)) return result;
        if (int result = RenderSceneVariants(context)) return result;
        content = WritePositionedContent(context);
    }
    // A page without content gets navigation instead, except the footer page, which stays empty.
    if (content.empty() && !dhtml_footer_page()) content = WritePageNavigation(context);
    bool needed = page_needs_load_script();

    page = std::string("<!DOCTYPE HTML PUBLIC \"") + HTML401_PUBLIC_ID + "\">\n";
    page += WriteGeneratorComment();
    page += "<html lang=\"en\">\n";
    if (site_has_scenes() && (context.scene_content || context.scene_sound))
        p.scene_head_script = WriteSceneScript();
    std::string body = WritePositionedBody(context);
    needed = needed || !p.extra_script2.empty();
    if (!p.pending_body.empty()) {
        p.script_flags |= 1;
        body += p.pending_body;
    }
    body += content;
    // Fields of their own carry their own forms: only the author's form is closed here.
    if (!context.container && (p.form_flags & FORM_FLAG_PAGE_FORM)) {
        p.script_flags |= 1;
        body += "</form>\n";
    }
    WriteMotionScript(needed, false);
    if (s.footer_mode & DHTML_FOOTER_CENTRED) body += "</div>\n";
    body += "</body>\n";
    // The head comes first in the page but is written after the body, because the steps above
    // still set script flags in the shared page settings.
    page += WritePageHead(context);
    page += body + "</html>\n";
    // The settings outlive this page, so queued text left here would turn up in the next one's
    // body.
    p.pending_body.clear();
    if (s.footer_mode == DHTML_FOOTER_PAGE_IMAGES) SavePageThumbnail();
    return 0;
}
