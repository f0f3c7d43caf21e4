// The client of the program's update service as the update built-in sees it: whether an
// update is wanted, preparing it, asking the user, starting the updater, configuring the
// service and showing an error. Product keys name the program; owners are window handles.
// One client is installed for the process: on this system the package manager updates the
// program, so the installed client offers nothing and never downloads or starts anything.
#pragma once

#include <cstdint>
#include <string>

class UpdateClient {
public:
    virtual ~UpdateClient() = default;
    // 1: an update is available and may run; 2: the user is to be asked first; else nothing.
    virtual int IsSwapwellNeeded(const std::string &product_key, std::int32_t *error,
                                 std::uint32_t owner) = 0;
    // Mode 0 after IsSwapwellNeeded answered 1 (1: ready), mode 2 manual (non-zero: ready).
    virtual int Swapwell(const std::string &product_key, std::uint32_t owner, std::int32_t *error,
                         int mode) = 0;
    // 1 when the user agreed.
    virtual int SwapwellMessage(const std::string &product_key, std::uint32_t owner) = 0;
    // Non-zero when the updater was started.
    virtual int SwapwellLauncher(const std::string &product_key) = 0;
    // Non-zero when the configuration failed.
    virtual int SwapwellConfiguration(const std::string &product_key, std::uint32_t owner) = 0;
    virtual void SwapwellErrorMessage(std::uint32_t owner, std::int32_t code) = 0;
};

UpdateClient &InstalledUpdateClient();
// Null puts the package-managed client back.
void InstallUpdateClient(UpdateClient *client);
