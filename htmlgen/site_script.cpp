// The functions are written for the browsers of their time and for today's: recursive timers
// pass numbers through the timer text and expressions through closures, so nothing needs
// quoting twice.
#include "htmlgen/site_script.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/save_state.h"

#include <string_view>

namespace {

constexpr std::string_view BROWSER_TESTS = "IE=(navigator.appName.indexOf('Microsoft')>=0);\n"
                                           "NS=(navigator.appName.indexOf('Netscape')>=0);\n"
                                           "SF=(navigator.appName.indexOf('Safari')>=0);\n"
                                           "FF=(navigator.userAgent.indexOf('Firefox')>=0);\n"
                                           "OP=(navigator.userAgent.indexOf('Opera')>=0);\n"
                                           "GK=(navigator.userAgent.indexOf('Gecko')>=0);\n"
                                           "V4=(parseInt(navigator.appVersion)>=4);\n"
                                           "V5=navigator.appVersion.indexOf('MSIE ');\n"
                                           "if(V5<0) V5=-5;\n"
                                           "V5=(parseInt(navigator.appVersion.charAt(V5+5))>=5);\n"
                                           "MAC=(navigator.userAgent.indexOf('Mac')>=0);\n";

// "@" stands for the unit suffix of assigned positions.
constexpr std::string_view DO_CYCLE =
    "\nfunction DoCycle(obj,tpt,deg,loop,delay)\n{\n"
    "\tvar p=IDP[tpt];\n"
    "\tif(deg>p.e)\n\t{\tif(loop==0) loop=2;\n\t\tdeg=p.e-6.2831854;\n\t}\n"
    "\tIDP[obj].left=(p.x+p.a*Math.cos(deg))@;\n"
    "\tIDP[obj].top=(p.y+p.b*Math.sin(deg))@;\n"
    "\tif(loop==2) return;\n"
    "\tdeg+=p.s;\n"
    "\twindow.setTimeout('DoCycle('+obj+','+tpt+','+deg+','+loop+','+delay+')',delay);\n"
    "}\n";

constexpr std::string_view DO_ROUTE =
    "\nfunction DoRoute( obj,tpt,pos,ids,loop,delay)\n{\n"
    "\tvar p=IDP[tpt], n=p.x.length, t=0;\n"
    "\tif(pos+2>n)\n\t{\tif(!loop)\n\t\t{\tIDP[obj].left=p.x[n-1]@;\n"
    "\t\t\tIDP[obj].top=p.y[n-1]@;\n"
    "\t\t\tif(p.x[n-1]==IDP.bw||p.y[n-1]==IDP.bd)\n"
    "\t\t\t{\tIDP[obj].visibility='hidden';\n"
    "\t\t\t\tIDP[obj].left=0@;\n\t\t\t\tIDP[obj].top=0@;\n\t\t\t}\n"
    "\t\t\treturn;\n\t\t}\n\t\tpos=0;\n\t}\n"
    "\tvar dx=p.x[pos+1]-p.x[pos], dy=p.y[pos+1]-p.y[pos];\n"
    "\tvar dd=Math.abs((Math.abs(dx)>Math.abs(dy))?dx:dy);\n"
    "\tif(dd==0) pos++;\n"
    "\telse if(ids>=dd)\n\t{\tids-=dd;\n\t\tpos++;\n\t}\n"
    "\telse\n\t{\tif(dd-ids<p.s/2)\n"
    "\t\t{\tIDP[obj].left=p.x[pos+1]@;\n\t\t\tIDP[obj].top=p.y[pos+1]@;\n\t\t\tids=dd;\n\t\t}\n"
    "\t\telse\n"
    "\t\t{\tIDP[obj].left=Math.floor(0.5+p.x[pos]+ids*dx/dd)@;\n"
    "\t\t\tIDP[obj].top=Math.floor(0.5+p.y[pos]+ids*dy/dd)@;\n\t\t}\n"
    "\t\tids+=p.s;\n\t\tt=delay;\n\t}\n"
    "\twindow.setTimeout('DoRoute('+obj+','+tpt+','+pos+','+ids+','+loop+','+delay+')',t);\n"
    "}\n";

constexpr std::string_view ON_TS_SHOW =
    "\nfunction OnTsShow(lst,msg)\n{\n"
    "\tvar ids=String(lst).split(',');\n"
    "\tfor(var i=0; i<ids.length; i++)\n\t{\tvar id='e'+ids[i];\n"
    "\t\tif(V5) { var o=document.getElementById(id); if(o) o.style.visibility=msg; }\n"
    "\t\telse if(IE) { if(document.all[id]) document.all[id].style.visibility=msg; }\n"
    "\t\telse if(document.layers && document.layers[id]) document.layers[id].visibility=msg;\n"
    "\t}\n}\n";

constexpr std::string_view ON_TS_OVER_START =
    "\nfunction OnTsOver(snd,txc,txv,img,imv,ref,flag)\n{\n"
    "\tif(!window.isOvr || !V4 || !IDP.my || typeof(IDP.my.location.href)!='string') return;\n"
    "\tvar here=IDP.my.location.href;\n"
    "\tvar at=(ref && here.indexOf(ref)>=0);\n"
    "\tif(img && imv)\n\t{\tvar v;\n\t\tif(flag)\n"
    "\t\t{\tif(typeof(imv.pos)!='number') imv.pos=at?imv.length:0;\n"
    "\t\t\timv.pos++;\n\t\t\tif(imv.pos>=imv.length) imv.pos=1;\n"
    "\t\t\tif(imv.pos>=imv.length) imv.pos=0;\n"
    "\t\t\tv=imv[imv.pos];\n";
constexpr std::string_view ON_TS_OVER_SHOW_GROUP =
    "\t\t\tif(imv.grp) OnTsShow(imv.grp,'visible');\n";
constexpr std::string_view ON_TS_OVER_IMAGE_OUT = "\t\t}\n\t\telse\n\t\t{\tv=imv[0];\n";
constexpr std::string_view ON_TS_OVER_HIDE_GROUP =
    "\t\t\tif(imv.grp) OnTsShow(imv.grp,'hidden');\n";
constexpr std::string_view ON_TS_OVER_TEXT =
    "\t\t}\n\t\tif(v) eval(img+'=(v.src?v.src:v)');\n\t}\n"
    "\tif(txc)\n\t{\tif(flag) eval(txc+'=(at || !ref)?document.vlinkColor:document.linkColor');\n"
    "\t\telse eval(txc+'=txv');\n\t}\n";
constexpr std::string_view ON_TS_OVER_SOUND =
    "\tif(snd && !MAC)\n\t{\tvar s=eval('document.Snd'+snd);\n"
    "\t\ttry { if(s) { s.Stop(); if(flag) { s.CurrentPosition=0; s.Play(); } } } catch(e) {}\n"
    "\t}\n";

constexpr std::string_view DO_BLINK =
    "\nfunction DoBlink(obj,val,sunk,rise,hold,fall,loop)\n{\n"
    "\teval(obj+'=\\''+(val?'visible':'hidden')+'\\'');\n"
    "\tvar t=(val?fall:rise), w=(sunk?loop:hold);\n"
    "\tif(t<0 || w<0) return;\n"
    "\twindow.setTimeout(function(){ DoBlink(obj,val?0:1,sunk,rise,hold,fall,loop); },t+w);\n"
    "}\n";

constexpr std::string_view DO_ALPHA =
    "\nfunction DoAlpha(obj,val,max,step,sunk,rise,hold,fall,loop)\n{\n"
    "\tval+=step;\n\tvar t=(step>0)?rise:fall;\n"
    "\tif(val>=max) { val=max; step=-step; t=sunk?loop:hold; }\n"
    "\telse if(val<=0) { val=0; step=-step; t=sunk?hold:loop; }\n"
    "\teval(obj+'='+val);\n"
    "\tif(t<0 || step==0) return;\n"
    "\twindow.setTimeout(function(){ DoAlpha(obj,val,max,step,sunk,rise,hold,fall,loop); },t);\n"
    "}\n";

constexpr std::string_view DO_TRANS =
    "\nfunction DoTrans(obj,hold,fall,loop)\n{\n"
    "\tif(hold<0 || fall<0 || loop<0) return;\n"
    "\tvar o=eval(obj);\n\tif(!o) return;\n"
    "\to.style.visibility='hidden';\n"
    "\tif(o.filters && o.filters[0])\n"
    "\t{\ttry { o.filters[0].apply(); o.style.visibility='visible'; o.filters[0].play(); }"
    " catch(e) { o.style.visibility='visible'; }\n\t}\n"
    "\telse o.style.visibility='visible';\n"
    "\twindow.setTimeout(function(){ o.style.visibility='hidden'; },hold);\n"
    "\twindow.setTimeout(function(){ DoTrans(obj,hold,fall,loop); },hold+loop);\n"
    "}\n";

void append_with_unit(std::string &out, std::string_view text, std::string_view unit) {
    for (char c : text) {
        if (c == '@')
            out += unit;
        else
            out += c;
    }
}

} // namespace

std::string WriteSiteScriptText(std::uint16_t flags, std::uint8_t build_mode, std::uint8_t unit) {
    std::string out;
    if (flags == 0) return out;
    std::string_view suffix;
    const BuildMode *mode = FindBuildMode(build_mode);
    if (mode && mode->css_styles) suffix = unit == UNIT_PX ? "+'px'" : "+'pt'";
    out += BROWSER_TESTS;
    if (flags & SCRIPT_USES_IDP) out += "\n\nIDP={}; IDP[0]=0;\n";
    if (flags & SCRIPT_ROLLOVER) out += "isOvr=0;\n";
    if (flags & SCRIPT_CYCLE) append_with_unit(out, DO_CYCLE, suffix);
    if (flags & SCRIPT_ROUTE) append_with_unit(out, DO_ROUTE, suffix);
    if (flags & (SCRIPT_ROLLOVER | SCRIPT_ROLLOVER_GROUPS)) {
        bool groups = flags & SCRIPT_ROLLOVER_GROUPS;
        if (groups) out += ON_TS_SHOW;
        out += ON_TS_OVER_START;
        if (groups) out += ON_TS_OVER_SHOW_GROUP;
        out += ON_TS_OVER_IMAGE_OUT;
        if (groups) out += ON_TS_OVER_HIDE_GROUP;
        out += ON_TS_OVER_TEXT;
        if (flags & SCRIPT_ROLLOVER_SOUNDS) out += ON_TS_OVER_SOUND;
        out += "}\n";
    }
    if (flags & SCRIPT_BLINK) out += DO_BLINK;
    if (flags & SCRIPT_ALPHA) out += DO_ALPHA;
    if (flags & SCRIPT_TRANSITIONS) out += DO_TRANS;
    return out;
}

std::string_view browser_test_lines() {
    return BROWSER_TESTS;
}

std::string WriteSiteScript(DhtmlPageContext &, std::uint16_t script_flags) {
    const HtmlSaveState &s = save_state();
    return WriteSiteScriptText(script_flags, s.build_mode, s.unit);
}
