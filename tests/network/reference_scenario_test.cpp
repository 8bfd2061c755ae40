#include <gtest/gtest.h>

#include "scenario.h"

TEST(ReferenceScenario, TheLocalServicesScenarioReadsWithItsAdsAndPicture) {
    std::string error;
    const std::optional<Scenario> scenario =
        Scenario::fromFile(WIG_SOURCE_DIR "/tools/ad_server/scenarios/local.json", error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_TRUE(scenario->loginReply.contains("HOUSEAD"));
    EXPECT_TRUE(scenario->loginReply.contains("DIALOGAD"));
    EXPECT_EQ(scenario->pictures.count("/ads/puzzle-hd.png"), 1u);
    for (Endpoint endpoint : ALL_ENDPOINTS) EXPECT_EQ(scenario->fault(endpoint), Fault::None);
}

TEST(ReferenceScenario, ABadScenarioIsRefusedWithItsReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "a scenario is one JSON object"},
        {R"({"time": {"fault": "sleepy"}})", "time: unknown fault sleepy"},
        {R"({"pictures": {"files": {"/a.png": {"color": "red"}}}})", "picture /a.png wants a colour as #rrggbb"},
        {R"({"pictures": {"files": {"a.png": {}}}})", "picture a.png needs a path from '/' and an object"},
        {R"({"slowSeconds": "long"})", "a member has the wrong type"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Scenario::fromText(text, error)) << text;
        EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
    }
}
