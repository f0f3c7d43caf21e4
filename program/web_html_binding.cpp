#include "program/web_html_binding.h"

#include "platform/base/program_module.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QtGui/private/qopenglcontext_p.h>

namespace {

// The web engine draws through the toolkit's shared GL context, which the toolkit makes at
// start only when asked before the application exists; making it there loads the whole GL
// stack, most of the program's start. It is made here instead, before the engine loads.
void make_shared_gl_context() {
    if (QOpenGLContext::globalShareContext()) return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

// The module's provider; null when the module cannot be loaded, which leaves every host
// without an engine.
const HtmlEngineProvider *module_provider() {
    static const void *provider = [] {
        make_shared_gl_context();
        return ProgramModuleFacility("libzarnWebHtml.so", "tessary_web_html_provider");
    }();
    return static_cast<const HtmlEngineProvider *>(provider);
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
