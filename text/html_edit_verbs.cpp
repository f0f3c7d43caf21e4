// The HTML element's edit verbs: most become document commands of the edit view; the others
// change the document tree through the host's glue, grouped in one undo unit per verb.
#include "text/html_edit_commands.h"
#include "text/html_element.h"

#include "app/windows/color_text.h"
#include "platform/gui/ansi_text.h"
#include "text/html_host/drop_data.h"
#include "text/html_host/html_view.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

// Turns one text verb into one edit of the document being edited in place and answers 1 for done,
// 0 for refused or unknown. SendEditMessage tries the keywords in order; a match either runs a
// command id through the view or calls a named glue operation of the engine. VerbUndoUnit brackets
// the attribute, class, clean-up and table changes. Style rules go through SetStyleRule, which
// also works outside editing and ends in CommitEdit, so that what is shown follows the change.
constexpr int TARGET_NOT_FOUND = -5;
constexpr int NOTIFY_CONTENT = 10;

// The argument after `keyword` (which ends in a blank), or null when the verb is another.
const char *argument_of(const char *verb, const char *keyword) {
    // The keyword's blank is part of the match: "justify left" gives "left", while "justify" alone
    // gives null. The result points into the verb's own text and lives no longer than it; a verb
    // that ends right after the blank gives an empty text, not null.
    const std::size_t n = std::strlen(keyword);
    return std::strncmp(verb, keyword, n) == 0 ? verb + n : nullptr;
}

QVariant text_variant(const char *text) {
    return QVariant(ansi_to_qstring(text));
}

// A colour text as "#rrggbb" when it names a colour, else unchanged.
QVariant color_variant(const char *text) {
    ColorRef color = 0;
    if (ParseColorSpec(text, &color)) return QVariant(QString::fromLatin1(ColorToHexText(color)));
    return text_variant(text);
}

// The command id of a word of a keyed family; 0 for another word.
int word_command(const char *word, const char *const words[], const int ids[], int count) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(word, words[i]) == 0) return ids[i];
    return 0;
}

// An undo unit opened only when none is open, closed only by whoever opened it.
class VerbUndoUnit {
public:
    // opened_ is true only when no unit was open and the view agreed to begin one. A verb sent
    // inside a larger unit therefore joins it, and the destructor leaves that unit to its owner.
    VerbUndoUnit(HtmlView *view, const char *label)
        : view_(view), opened_(!view->IsUndoUnitOpen() && view->undoUnitBegin(label)) {}
    ~VerbUndoUnit() {
        if (opened_ && view_) view_->undoUnitCease();
    }
    VerbUndoUnit(const VerbUndoUnit &) = delete;
    VerbUndoUnit &operator=(const VerbUndoUnit &) = delete;

private:
    // A guarded pointer, since the view can go while the glue operation runs; the destructor then
    // finds null and skips the closing.
    QPointer<HtmlView> view_;
    bool opened_;
};

// A glue operation's answer as a verb's: 1 done, 0 refused or not found.
int glue_answer(const QVariant &answer) {
    // Negative answers count as refusals too: TARGET_NOT_FOUND, -5, gives 0.
    return answer.isValid() && answer.toInt() > 0 ? 1 : 0;
}

} // namespace

int CI_Html::SendEditMessage(const char *verb) {
    // The rest of the method uses the view and the engine without further tests, so it relies on
    // this line.
    if (!verb || !editMode || !editView || !editView->GetDocument() || !editView->engine())
        return 0;
    HtmlView *view = editView;
    HtmlEngine *engine = view->engine();
    const auto command = [&](int id, const QVariant *in = nullptr, int prompt = 0) {
        return view->EditCommand(HTML_EDIT_LEVEL, id, in, nullptr, prompt) >= 0 ? 1 : 0;
    };
    const auto glue = [&](const char *name, const QVariantList &arguments) {
        return engine->glue(QString::fromLatin1(name), arguments);
    };
    // Words and ids are paired by position: "right", at index 2, gives IDM_JUSTIFYRIGHT. A new
    // word needs its id at the same index and a higher count in the word_command call.
    static const char *const justify_words[] = {"left", "center", "right", "justify"};
    static const int justify_ids[] = {IDM_JUSTIFYLEFT, IDM_JUSTIFYCENTER, IDM_JUSTIFYRIGHT,
                                      IDM_JUSTIFYFULL};
    static const char *const style_words[] = {"bold", "italic", "underline"};
    static const int style_ids[] = {IDM_BOLD, IDM_ITALIC, IDM_UNDERLINE};

    if (const char *a = argument_of(verb, "forecolor ")) {
        const QVariant in = color_variant(a);
        return command(IDM_FORECOLOR, &in);
    }
    if (const char *a = argument_of(verb, "backcolor ")) {
        const QVariant in = color_variant(a);
        return command(IDM_BACKCOLOR, &in);
    }
    // Compared whole, so that "fontsize 3" does not stop here. No value is passed; the command
    // runs with prompt set to 1 instead.
    if (std::strcmp(verb, "font") == 0) return command(IDM_FONT, nullptr, 1);
    if (const char *a = argument_of(verb, "image ")) {
        const QVariant in = text_variant(a);
        return command(IDM_IMAGE, &in);
    }
    if (const char *a = argument_of(verb, "hyperlink ")) {
        // "none" is reserved for removing the link. Other targets get a prefix: "hyperlink page2"
        // sends "about:page2".
        if (std::strcmp(a, "none") == 0) return command(IDM_UNLINK);
        const QVariant in = text_variant((std::string("about:") + a).c_str());
        return command(IDM_HYPERLINK, &in);
    }
    if (const char *a = argument_of(verb, "fontsize ")) {
        const QVariant in = text_variant(a);
        return command(IDM_FONTSIZE, &in);
    }
    if (const char *a = argument_of(verb, "justify ")) {
        const int id = word_command(a, justify_words, justify_ids, 4);
        return id ? command(id) : 0;
    }
    if (const char *a = argument_of(verb, "format ")) {
        const QVariant in = text_variant(a);
        return command(IDM_BLOCKFMT, &in);
    }
    if (const char *a = argument_of(verb, "fontStyle ")) {
        const int id = word_command(a, style_words, style_ids, 3);
        return id ? command(id) : 0;
    }
    if (const char *a = argument_of(verb, "attr ")) {
        // "attr a:title Home" gives on_anchor true, the name "title" and the value "Home". Without
        // a blank the value is null, but a blank with nothing after it gives an empty text, so the
        // glue can tell the two apart.
        const bool on_anchor = std::strncmp(a, "a:", 2) == 0;
        const std::string_view rest(on_anchor ? a + 2 : a);
        const std::size_t blank = rest.find(' ');
        const QString name = ansi_to_qstring(rest.substr(0, blank));
        const QVariant value = blank == std::string_view::npos
                                   ? QVariant::fromValue(nullptr)
                                   : QVariant(ansi_to_qstring(rest.substr(blank + 1)));
        QVariant answer;
        {
            // The inner braces close the unit before the owner is notified, so that what the owner
            // does in reply falls outside the unit opened here.
            VerbUndoUnit unit(view, UNDO_LABEL_ATTRIBUTE);
            answer = glue("attr", {on_anchor, name, value});
        }
        if (!answer.isValid() || answer.toInt() == TARGET_NOT_FOUND) return 0;
        // The member is tested again because the glue call may have ended the view. A valid answer
        // of 0 still notifies, although the verb returns 0.
        if (editView) editView->NotifyOwner(NOTIFY_CONTENT);
        return glue_answer(answer);
    }
    if (const char *a = argument_of(verb, "css ")) {
        // "class" must be the whole word: "css classes" fails on a[5] and ends in the 0 below. No
        // name, or the name "unknown", sends null.
        if (std::strncmp(a, "class", 5) == 0 && (a[5] == 0 || a[5] == ' ')) {
            const char *name = a[5] == ' ' ? a + 6 : nullptr;
            if (name && std::strcmp(name, "unknown") == 0) name = nullptr;
            VerbUndoUnit unit(view, UNDO_LABEL_CLASS_NAME);
            return glue_answer(glue("cssClass", {name ? QVariant(ansi_to_qstring(name))
                                                      : QVariant::fromValue(nullptr)}));
        }
        if (std::strncmp(a, "clear", 5) == 0 && (a[5] == 0 || a[5] == ' ')) {
            // Only the presence of an argument is passed on, not its text; a lone blank counts as
            // none.
            const bool has_argument = a[5] == ' ' && a[6] != 0;
            QVariant answer;
            {
                VerbUndoUnit unit(view, UNDO_LABEL_CLEANUP);
                answer = glue("cssClear", {has_argument});
            }
            if (editView) editView->NotifyOwner(NOTIFY_CONTENT);
            return glue_answer(answer);
        }
        if (const char *rule = argument_of(a, "rule ")) {
            const std::string_view text(rule);
            const std::size_t blank = text.find(' ');
            // The selector ends at the first blank, so it cannot hold one itself: "rule p
            // color:red" gives "p" and "color:red". Missing, empty or "unknown" declarations reach
            // SetStyleRule as null.
            const std::string selector(text.substr(0, blank));
            std::string declarations = blank == std::string_view::npos
                                           ? std::string()
                                           : std::string(text.substr(blank + 1));
            if (declarations == "unknown") declarations.clear();
            return SetStyleRule(selector.c_str(),
                                declarations.empty() ? nullptr : declarations.c_str());
        }
        return 0;
    }
    if (std::strcmp(verb, "rule") == 0) return command(IDM_HORIZONTALLINE);
    if (const char *a = argument_of(verb, "select ")) {
        return std::strcmp(a, "all") == 0 ? command(IDM_SELECTALL) : 0;
    }
    if (const char *a = argument_of(verb, "paste ")) {
        // The fragment goes in through the engine; the user's clipboard stays as it was.
        std::string fragment;
        if (!ParseCfHtmlFragment(a, &fragment)) return 0;
        return glue_answer(glue("insertCode", {ansi_to_qstring(fragment)}));
    }
    if (const char *a = argument_of(verb, "insertCode ")) {
        return glue_answer(glue("insertCode", {ansi_to_qstring(a)}));
    }
    if (const char *a = argument_of(verb, "table ")) {
        const std::string_view text(a);
        const std::size_t blank = text.find(' ');
        const QString subverb = ansi_to_qstring(text.substr(0, blank));
        const QString argument =
            blank == std::string_view::npos ? QString() : ansi_to_qstring(text.substr(blank + 1));
        QString value = argument;
        // These two colours are always rewritten as hex text, unlike in color_variant, which keeps
        // a text it cannot parse.
        if (subverb == QLatin1String("borderColor") || subverb == QLatin1String("bgc"))
            value = QString::fromLatin1(
                ColorToHexText(ColorFromText(qstring_to_ansi(argument).c_str())));
        VerbUndoUnit unit(view, UNDO_LABEL_MODIFY_TABLE);
        return glue_answer(glue("table", {subverb, value}));
    }
    if (std::strcmp(verb, "indent") == 0) return command(IDM_INDENT);
    if (std::strcmp(verb, "outdent") == 0) return command(IDM_OUTDENT);
    if (std::strcmp(verb, "list numbers") == 0) return command(IDM_ORDERLIST);
    if (std::strcmp(verb, "list bullets") == 0) return command(IDM_UNORDERLIST);
    if (std::strcmp(verb, "paragraph") == 0) return glue_answer(glue("paragraph", {}));
    return 0;
}

int CI_Html::SetStyleRule(const char *selector, const char *declarations) {
    if (!editView || !editView->engine()) return 0;
    // A pending sheet is written first, so that it cannot overwrite the new rule.
    WriteStyleSheet();
    const QVariant done = editView->engine()->glue(
        QStringLiteral("rule"),
        {ansi_to_qstring(selector ? selector : ""),
         declarations ? QVariant(ansi_to_qstring(declarations)) : QVariant::fromValue(nullptr)});
    // The glue's answer is already in a local, so no member is read after CommitEdit, whose redraw
    // may delete the element.
    CommitEdit(1);
    return done.toBool() ? 1 : 0;
}
