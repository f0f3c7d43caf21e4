// What the tests of the thumbnail view and its document set up: a registry and a thumbnail
// cache folder of their own, a folder for the files, the system image lists and the default
// file types.
#pragma once

#include "platform/base/registry.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

class BrowserViewTest : public ::testing::Test {
public:
    // The settings object told that the browser's start folder was shown, once per process:
    // refreshes run only from then on.
    static void ShowInitialFolder();

protected:
    void SetUp() override;
    void TearDown() override;

    testing_support::TempFolder registry{"view-registry"}, cache{"view-cache"}, files{"view-files"};

private:
    std::string savedRegistry_ = platform_registry_folder();
};
