// pubgate: the publishing wizard's entry. It runs the wizard modally over the owner for a site
// folder and frees what it made before it returns.
#pragma once

#include <cstdint>

// PubWizPublishSite1's results.
constexpr int PUBWIZ_NOT_STARTED = 0, PUBWIZ_FINISHED = 1, PUBWIZ_CANCELLED = 2;

extern "C" {

// owner: a window handle; site_folder: the folder, or a file "__activity.txt" (in any case)
// standing for the folder that holds it; instance, text and value are the caller's and are
// passed on. 0 when the owner is not a window or the wizard cannot be prepared (no
// application object, no folder); otherwise 1 for Finish, 2 for Cancel or a closed wizard.
int PubWizPublishSite1(std::uint32_t owner, const char *site_folder, void *instance,
                       const char *text, int value);
}
