#include "platform/html/web_sandbox.h"

#include <cstdlib>

namespace {

constexpr const char *SANDBOX_SETTING = "QTWEBENGINE_DISABLE_SANDBOX";

} // namespace

const char *TurnOffWebSandboxForRoot(bool superuser) {
    // A setting of the user's own, either way, stands.
    if (!superuser || std::getenv(SANDBOX_SETTING)) return nullptr;
    setenv(SANDBOX_SETTING, "1", 1);
    return "tessary: running as root: the HTML editor runs without its sandbox";
}
