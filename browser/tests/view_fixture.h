// What the tests of the thumbnail view and its document set up: a registry and a thumbnail
// cache folder of their own, a folder for the files, the system image lists and the default
// file types.
#pragma once

#include "platform/base/registry.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

class BrowserViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    testing_support::TempFolder registry{"view-registry"}, cache{"view-cache"}, files{"view-files"};

private:
    std::string savedRegistry_ = platform_registry_folder();
};
