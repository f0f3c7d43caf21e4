#include "builtins/system/system_info_builtins.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "builtins/mail/mail_builtins.h"
#include "builtins/stubs/fixed_answer_builtins.h"
#include "engine/kelgen.h"
#include "fields/attach_table.h"
#include "fields/field_control_query.h"
#include "image/imaging_environment.h"
#include "platform/base/windows_folder.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QSysInfo>
#include <QWidget>

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

int style_metric(QStyle::PixelMetric metric) {
    QStyle *style = QApplication::style();
    return style ? style->pixelMetric(metric) : 0;
}

QRect available_screen() {
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize virtual_screen() {
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}

// The height of a frame's menu bar with one item, as the frames show theirs.
int menu_bar_height() {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return GetSystemMetrics(SM_CYMENU);
    QMenuBar bar;
    bar.addAction(QStringLiteral("File"));
    return bar.sizeHint().height();
}

// Any network interface besides the loopback one.
int network_present() {
    DIR *dir = ::opendir("/sys/class/net");
    if (!dir) return 0;
    int present = 0;
    while (dirent *e = ::readdir(dir))
        if (e->d_name[0] != '.' && std::strcmp(e->d_name, "lo") != 0) present = 1;
    ::closedir(dir);
    return present;
}

struct MetricName {
    const char *name;
    int (*value)();
};

// Every metric, in the order of the system information record.
const MetricName metric_names[] = {
    {"SM_CXBORDER", [] { return GetSystemMetrics(SM_CXBORDER); }},
    {"SM_CYBORDER", [] { return GetSystemMetrics(SM_CYBORDER); }},
    {"SM_CXCURSOR", [] { return GetSystemMetrics(SM_CXCURSOR); }},
    {"SM_CYCURSOR", [] { return GetSystemMetrics(SM_CYCURSOR); }},
    {"SM_CXDLGFRAME", [] { return GetSystemMetrics(SM_CXDLGFRAME); }},
    {"SM_CYDLGFRAME", [] { return GetSystemMetrics(SM_CYDLGFRAME); }},
    {"SM_CXDOUBLECLK", [] { return GetSystemMetrics(SM_CXDOUBLECLK); }},
    {"SM_CYDOUBLECLK", [] { return GetSystemMetrics(SM_CYDOUBLECLK); }},
    {"SM_CXFRAME", [] { return GetSystemMetrics(SM_CXFRAME); }},
    {"SM_CYFRAME", [] { return GetSystemMetrics(SM_CYFRAME); }},
    {"SM_CXFULLSCREEN", [] { return available_screen().width(); }},
    {"SM_CYFULLSCREEN",
     [] { return available_screen().height() - GetSystemMetrics(SM_CYCAPTION); }},
    {"SM_CXHSCROLL", [] { return GetSystemMetrics(SM_CXHSCROLL); }},
    {"SM_CYHSCROLL", [] { return GetSystemMetrics(SM_CYHSCROLL); }},
    {"SM_CXHTHUMB", [] { return GetSystemMetrics(SM_CXHTHUMB); }},
    {"SM_CXICON", [] { return style_metric(QStyle::PM_LargeIconSize); }},
    {"SM_CYICON", [] { return style_metric(QStyle::PM_LargeIconSize); }},
    {"SM_CXICONSPACING", [] { return style_metric(QStyle::PM_IconViewIconSize) * 2; }},
    {"SM_CYICONSPACING", [] { return style_metric(QStyle::PM_IconViewIconSize) * 2; }},
    {"SM_CXMIN", [] { return GetSystemMetrics(SM_CXMIN); }},
    {"SM_CYMIN", [] { return GetSystemMetrics(SM_CYMIN); }},
    {"SM_CXMINTRACK", [] { return GetSystemMetrics(SM_CXMIN); }},
    {"SM_CYMINTRACK", [] { return GetSystemMetrics(SM_CYMIN); }},
    {"SM_CXSCREEN", [] { return GetSystemMetrics(SM_CXSCREEN); }},
    {"SM_CYSCREEN", [] { return GetSystemMetrics(SM_CYSCREEN); }},
    {"SM_CXSIZE", [] { return GetSystemMetrics(SM_CXSIZE); }},
    {"SM_CYSIZE", [] { return GetSystemMetrics(SM_CYSIZE); }},
    {"SM_CXVSCROLL", [] { return GetSystemMetrics(SM_CXVSCROLL); }},
    {"SM_CYVSCROLL", [] { return GetSystemMetrics(SM_CYVSCROLL); }},
    {"SM_CYCAPTION", [] { return GetSystemMetrics(SM_CYCAPTION); }},
    {"SM_CYKANJIWINDOW", [] { return 0; }},
    {"SM_CYMENU", menu_bar_height},
    {"SM_CYVTHUMB", [] { return GetSystemMetrics(SM_CYVTHUMB); }},
    {"SM_DBCSENABLED", [] { return 0; }},
    {"SM_DEBUG", [] { return 0; }},
    {"SM_MENUDROPALIGNMENT",
     [] { return QGuiApplication::layoutDirection() == Qt::RightToLeft ? 1 : 0; }},
    {"SM_PENWINDOWS", [] { return 0; }},
    {"SM_SHOWSOUNDS", [] { return 0; }},
    {"SM_SWAPBUTTON", [] { return 0; }},
    {"SM_ARRANGE", [] { return 0; }},
    {"SM_CLEANBOOT", [] { return 0; }},
    {"SM_CMETRICS", [] { return 76; }},
    {"SM_CXDRAG", [] { return QApplication::startDragDistance(); }},
    {"SM_CYDRAG", [] { return QApplication::startDragDistance(); }},
    {"SM_CXEDGE", [] { return GetSystemMetrics(SM_CXEDGE); }},
    {"SM_CYEDGE", [] { return GetSystemMetrics(SM_CYEDGE); }},
    {"SM_CXFIXEDFRAME", [] { return GetSystemMetrics(SM_CXDLGFRAME); }},
    {"SM_CYFIXEDFRAME", [] { return GetSystemMetrics(SM_CYDLGFRAME); }},
    {"SM_CXMAXIMIZED", [] { return available_screen().width(); }},
    {"SM_CYMAXIMIZED", [] { return available_screen().height(); }},
    {"SM_CXMAXTRACK", [] { return virtual_screen().width(); }},
    {"SM_CYMAXTRACK", [] { return virtual_screen().height(); }},
    {"SM_CXMENUCHECK", [] { return style_metric(QStyle::PM_IndicatorWidth); }},
    {"SM_CYMENUCHECK", [] { return style_metric(QStyle::PM_IndicatorHeight); }},
    {"SM_CXMENUSIZE", menu_bar_height},
    {"SM_CYMENUSIZE", menu_bar_height},
    {"SM_CXMINIMIZED", [] { return style_metric(QStyle::PM_TitleBarHeight) * 8; }},
    {"SM_CYMINIMIZED", [] { return style_metric(QStyle::PM_TitleBarHeight); }},
    {"SM_CXMINSPACING", [] { return style_metric(QStyle::PM_TitleBarHeight) * 8; }},
    {"SM_CYMINSPACING", [] { return style_metric(QStyle::PM_TitleBarHeight); }},
    {"SM_CXSIZEFRAME", [] { return GetSystemMetrics(SM_CXFRAME); }},
    {"SM_CYSIZEFRAME", [] { return GetSystemMetrics(SM_CYFRAME); }},
    {"SM_CXSMICON", [] { return style_metric(QStyle::PM_SmallIconSize); }},
    {"SM_CXSMSIZE", [] { return GetSystemMetrics(SM_CYSMCAPTION); }},
    {"SM_CYSMSIZE", [] { return GetSystemMetrics(SM_CYSMCAPTION); }},
    {"SM_CYSMCAPTION", [] { return GetSystemMetrics(SM_CYSMCAPTION); }},
    {"SM_MIDEASTENABLED", [] { return 0; }},
    {"SM_NETWORK", network_present},
    {"SM_SECURE", [] { return 0; }},
    {"SM_SLOWMACHINE", [] { return 0; }},
};

// The metrics a name is looked for in, in the order the first found decides.
const char *const searched_metrics[] = {
    "SM_CXBORDER",    "SM_CYBORDER",     "SM_CXDLGFRAME",   "SM_CYDLGFRAME",  "SM_CXFRAME",
    "SM_CYFRAME",     "SM_CXFULLSCREEN", "SM_CYFULLSCREEN", "SM_CXHSCROLL",   "SM_CYHSCROLL",
    "SM_CXVSCROLL",   "SM_CYVSCROLL",    "SM_CXSCREEN",     "SM_CYSCREEN",    "SM_CXSIZE",
    "SM_CYSIZE",      "SM_CYCAPTION",    "SM_CYMENU",       "SM_CXMAXIMIZED", "SM_CYMAXIMIZED",
    "SM_CXMINIMIZED", "SM_CYMINIMIZED",  "SM_CXMAXTRACK",   "SM_CYMAXTRACK",  "SM_CXMENUCHECK",
    "SM_CYMENUCHECK", "SM_CXMENUSIZE",   "SM_CYMENUSIZE",   "SM_CXSMSIZE",    "SM_CYSMSIZE",
    "SM_CYSMCAPTION", "SM_CYICONSPACING"};

bool computer_name(std::string &text) {
    text = QSysInfo::machineHostName().toStdString();
    return !text.empty();
}

bool user_name(std::string &text) {
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) {
        text = pw->pw_name;
        return true;
    }
    const char *user = std::getenv("USER");
    text = user ? user : "";
    return !text.empty();
}

bool windows_folder(std::string &text) {
    text = platform_windows_folder();
    return !text.empty();
}

struct TextEntry {
    const char *name;
    bool (*read)(std::string &);
};
// No folder of this system plays the part of the system folder, so that entry is never had.
const TextEntry text_entries[] = {{"COMPUTER_NAME", computer_name},
                                  {"WINDOWS_DIRECTORY", windows_folder},
                                  {"USER_NAME", user_name}};

int number_of_colours() {
    UpdateDisplayColorDepth();
    const int bits = DisplayEnv().bitsPerPixel * DisplayEnv().planes;
    return bits >= 31 ? 0x7FFFFFFF : 1 << bits;
}

Symbol *mail_installed() {
    return logical_answer(CanSendMail());
}

Symbol *text_entry_answer(const TextEntry &entry) {
    std::string text;
    if (!entry.read(text)) return nullptr;
    return make_char(convert_input_text(text.c_str()));
}

// The answer of one name of any kind, or null when the name is none or its call fails.
Symbol *entry_answer(const std::string &name) {
    if (name == "SM_NETWORK") return logical_answer(network_present() & 1);
    if (std::optional<int> metric = SystemMetricByName(name)) return make_int(*metric);
    for (const TextEntry &entry : text_entries)
        if (name == entry.name) return text_entry_answer(entry);
    if (name == "MAIL_INSTALLED") return mail_installed();
    if (name == "OPERATING_SYSTEM") return bi_os_version();
    if (name == "NUM_COLORS") return make_int(number_of_colours());
    return nullptr;
}

void add_entry(Symbol *record, const char *name, Symbol *value) {
    def_slot(record, name, value, YESSYM, MUSYM);
}

} // namespace

std::optional<int> SystemMetricByName(const std::string &name) {
    for (const MetricName &m : metric_names)
        if (name == m.name) return m.value();
    return std::nullopt;
}

Symbol *bi_w_system_info() {
    Symbol *record = make_char("yes");
    for (const MetricName &m : metric_names)
        add_entry(record, m.name, make_constant(TYPE_INT, m.value(), 0, nullptr));
    for (const TextEntry &entry : text_entries) {
        std::string text;
        if (entry.read(text))
            add_entry(record, entry.name,
                      make_constant(TYPE_CHAR, 0, 0, convert_input_text(text.c_str())));
    }
    add_entry(record, "NUM_COLORS", make_constant(TYPE_INT, number_of_colours(), 0, nullptr));
    add_entry(record, "OPERATING_SYSTEM",
              make_constant(TYPE_CHAR, 0, 0, OperatingSystemName(OsVersionClass)));
    add_entry(record, "MAIL_INSTALLED", mail_installed());
    return record;
}

Symbol *bi_w_system_metrics(Symbol *name) {
    const char *text = text_argument(name);
    if (!text) return MUSYM;
    const std::string asked = text;
    // The exact name first, so that a name holding a shorter one is answered too.
    if (Symbol *answer = entry_answer(asked)) return answer;
    for (const char *metric : searched_metrics)
        if (asked.find(metric) != std::string::npos) return make_int(*SystemMetricByName(metric));
    for (const TextEntry &entry : text_entries)
        if (asked.find(entry.name) != std::string::npos)
            if (Symbol *answer = text_entry_answer(entry)) return answer;
    for (const char *further : {"MAIL_INSTALLED", "SM_NETWORK", "OPERATING_SYSTEM", "NUM_COLORS"})
        if (asked.find(further) != std::string::npos) return entry_answer(further);
    return MUSYM;
}

Symbol *bi_w_get_index(Symbol *text, Symbol *object) {
    const char *wanted = text_argument(text);
    if (!wanted) return MUSYM;
    AttachEntry *entry = FindAttachment(AttachKeyOf(object));
    CPR_FIELD *field = entry && entry->bindings ? entry->bindings->field : nullptr;
    if (!field || !field->control) return MUSYM;
    const QString prefix = QString::fromUtf8(KelOUT(wanted));
    QStringList items;
    if (field->type == FIELD_LIST) {
        if (auto *list = qobject_cast<QListWidget *>(field->control))
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
    } else if (field->type == FIELD_COMBO_BOX) {
        if (FieldControlQuery *combo = ControlQueryOf(field))
            for (int i = 0; std::optional<QString> item = combo->ComboItemText(i); ++i)
                items << *item;
    } else {
        return MUSYM;
    }
    for (int i = 0; i < items.size(); ++i)
        if (items[i].startsWith(prefix, Qt::CaseInsensitive)) return make_int(i + 1);
    return MUSYM;
}

Symbol *bi_w_sethelp(Symbol *file) {
    const char *text = text_argument(file);
    if (!text) return MUSYM;
    if (!*text) return NOSYM;
    if (CMerowndApp *app = CMerowndApp::instance()) app->help_path = KelOUT(text);
    return YESSYM;
}

Symbol *bi_SetDirectory(Symbol *folder) {
    const char *text = text_argument(folder);
    if (!text) return MUSYM;
    if (!*text) return NOSYM;
    char previous[1024];
    if (!::getcwd(previous, sizeof previous)) previous[0] = '\0';
    if (::chdir(KelOUT(text)) != 0) return NOSYM;
    return make_char(convert_input_text(previous));
}

Symbol *bi_w_setfocus(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    if (w->view) w->view->setFocus();
    return YESSYM;
}
