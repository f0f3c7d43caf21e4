/*
 * Hands out the process's update client: the one last installed, or a built-in one that answers 0
 * to everything.
 */
#include "platform/update/update_client.h"

namespace {

// Updates come from the package manager: nothing is ever needed, ready or started here.
class PackageManagedUpdates : public UpdateClient {
public:
    int IsSwapwellNeeded(const std::string &, std::int32_t *, std::uint32_t) override { return 0; }
    int Swapwell(const std::string &, std::uint32_t, std::int32_t *, int) override { return 0; }
    int SwapwellMessage(const std::string &, std::uint32_t) override { return 0; }
    int SwapwellLauncher(const std::string &) override { return 0; }
    int SwapwellConfiguration(const std::string &, std::uint32_t) override { return 0; }
    void SwapwellErrorMessage(std::uint32_t, std::int32_t) override {}
};

UpdateClient *installed_update_client = nullptr;

} // namespace

UpdateClient &InstalledUpdateClient() {
    // Built on the first call, so it is ready even for callers running during static
    // initialisation.
    static PackageManagedUpdates package_manager;
    return installed_update_client ? *installed_update_client : package_manager;
}

// Only the pointer is kept, so the caller must keep the client alive while it is installed.
void InstallUpdateClient(UpdateClient *client) {
    installed_update_client = client;
}
