// The entry called where no application object exists: the wizard cannot be made.
#include "pubwiz/pubgate.h"

#include <gtest/gtest.h>

TEST(PublishWithoutApplication, StartsNothing) {
    EXPECT_EQ(PubWizPublishSite1(1, "/tmp", nullptr, "", 0), PUBWIZ_NOT_STARTED);
}
