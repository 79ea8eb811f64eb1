// What `kelvarium check` says about scene references that saving records by constant ID: a
// player start or a start camera without one would be dropped from every save with a warning.

#include <gtest/gtest.h>

#include "support/BrokenDemo.h"

namespace Kelv::test {
namespace {

TEST(SavedReferencesCheck, StartsAndStartCamerasWithoutAConstantIDAreReported) {
    const DemoMistake rows[] = {
        {"scenes/Study.scene.json", R"({"type": "ConstantID", "constantID": 500})",
         R"({"type": "ConstantID", "constantID": 0})",
         "(PlayerStart): expected a ConstantID other than 0 on 'Start'"},
        {"scenes/Study.scene.json", R"({"type": "ConstantID", "constantID": 501})",
         R"({"type": "CameraScale"})",
         "(GameCamera2D): expected a ConstantID other than 0 on 'RoomCamera'"},
        {"scenes/Hall.scene.json", ",\n        {\"type\": \"ConstantID\", \"constantID\": 510}", "",
         "(PlayerStart): expected a ConstantID other than 0 on 'Start'"},
    };
    ExpectEachReported(rows);
}

TEST(SavedReferencesCheck, TheDemoGivesEveryStartAndStartCameraAConstantID) {
    BrokenDemo demo;
    EXPECT_EQ(demo.Problems(), "");
}

}  // namespace
}  // namespace Kelv::test
