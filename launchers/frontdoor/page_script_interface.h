// The page's script interface, `window.external` in page script: five methods by dispatch id,
// answered synchronously. The injected shim passes each call as one prompt message holding the
// id and the arguments, which the page hands to DispatchPageCall.
#pragma once

#include <QString>

#include <string>

enum PageScriptId {
    kExecuteId = 100,
    kSetLangId = 101,
    kGetLangId = 102,
    kShowId = 103,
    kQuitId = 104,
};

// What the interface calls; the main view implements it, tests fake it.
class PageScriptTarget {
public:
    virtual ~PageScriptTarget() = default;
    virtual bool Execute(const std::string &file, const std::string &parameters,
                         const std::string &folder, int show_command) = 0;
    virtual bool SetLangID(const std::string &code) = 0;
    virtual std::string GetLangID() const = 0;
    virtual bool Show(int show_command) = 0;
    virtual bool Quit(int unused) = 0;
};

// The prompt messages of the shim begin with this.
extern const QString kPageCallMarker;

// Decodes one call (a JSON array: id, then the arguments), makes it and answers the result as
// JSON; a call with wrong arguments does nothing and answers the empty text (no value).
QString DispatchPageCall(PageScriptTarget &target, const QString &call);

// The shim's script, letting only pages under `trusted_folder` see the interface.
QString PageShimScript(const QString &trusted_folder);
