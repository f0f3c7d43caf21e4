#include "program/web_html_binding.h"

#include "platform/base/program_folder.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

// The module's provider, loaded once; null when the module cannot be loaded, which is said
// once on the error stream and leaves every host without an engine.
const HtmlEngineProvider *module_provider() {
    static const HtmlEngineProvider *provider = []() -> const HtmlEngineProvider * {
        const std::string path = program_folder() + "/libzarnWebHtml.so";
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        using Entry = const HtmlEngineProvider *(*)();
        auto entry =
            module ? reinterpret_cast<Entry>(dlsym(module, "tessary_web_html_provider")) : nullptr;
        if (!entry) {
            std::fprintf(stderr, "tessary: the HTML engine could not be loaded: %s\n", dlerror());
            return nullptr;
        }
        return entry();
    }();
    return provider;
}

bool loaded_available() {
    const HtmlEngineProvider *p = module_provider();
    return p && p->available();
}

HtmlEngine *loaded_create(QWidget *parent) {
    const HtmlEngineProvider *p = module_provider();
    return p ? p->create(parent) : nullptr;
}

const HtmlEngineProvider loaded_provider = {loaded_available, loaded_create};

} // namespace

const HtmlEngineProvider *LoadedWebHtmlEngineProvider() {
    return &loaded_provider;
}
