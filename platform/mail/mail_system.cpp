/*
 * Holds the process's one mail system: an installed pointer, not owned here, or else a composer
 * built on first use.
 */
#include "platform/mail/mail_system.h"

#include "platform/mail/xdg_mail_system.h"

namespace {
MailSystem *installed_mail_system = nullptr;
} // namespace

MailSystem &InstalledMailSystem() {
    static XdgMailSystem desktop_composer;
    return installed_mail_system ? *installed_mail_system : desktop_composer;
}

void InstallMailSystem(MailSystem *system) {
    installed_mail_system = system;
}
