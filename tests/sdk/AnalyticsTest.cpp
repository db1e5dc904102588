/*
 * Checks what the analytics agent and the analytics client write to their JSON record files. A
 * test passes a path inside its own folder to the object under test, then reads the file back
 * through Record and compares the parsed JSON. A malformed key must make the agent's Build throw
 * and leave no file, and the key must show up neither in the record nor in the exception's
 * message.
 */
#include "engine/core/File.h"
#include "sdk/analytics/AnalyticsAgent.h"
#include "sdk/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unistd.h>

namespace {

class AnalyticsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folders apart when several test processes run at
        // once.
        folder_ = std::filesystem::temp_directory_path() /
                  ("jigsaw-analytics-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    nlohmann::json Record(const char* name) const {
        // Without text the result is a null value, which equals none of the expected values, so
        // the comparison fails.
        const auto text = engine::File::ReadText(folder_ / name);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    std::filesystem::path folder_;
};

TEST_F(AnalyticsTest, TheAgentRecordsItsOptionsAndLocationButNeverTheKey) {
    const std::string key = "ABCDEFGHIJ0123456789";
    auto agent = sdk::AnalyticsAgent::Builder()
                     .WithCaptureUncaughtExceptions(true)
                     .WithLogEnabled(true)
                     .WithLogLevel(sdk::AgentLogLevel::Verbose)
                     .WithMessaging(true)
                     .Build(key, folder_ / "agent.json");
    agent->SetReportLocation(true);
    const auto record = Record("agent.json");
    // The whole object is compared, so an additional field would fail the test as well.
    EXPECT_EQ(record, nlohmann::json::parse(R"({"started":true,"crash_reporting":true,"log_enabled":true,
        "log_level":"verbose","messaging":true,"report_location":true})"));
    EXPECT_EQ(engine::File::ReadText(folder_ / "agent.json")->find(key), std::string::npos);
}

TEST_F(AnalyticsTest, TheAgentRefusesAKeyThatIsNotTwentyUpperCaseLettersAndDigits) {
    // In order: empty, lower case, 19 characters, 21 characters, and 20 characters with a hyphen
    // among them.
    for (const char* bad : {"", "abcdefghij0123456789", "ABCDEFGHIJ012345678", "ABCDEFGHIJ0123456789X",
                            "ABCDEFGHIJ-123456789"}) {
        std::string message;
        try {
            sdk::AnalyticsAgent::Builder().Build(bad, folder_ / "agent.json");
        } catch (const std::invalid_argument& error) {
            message = error.what();
        }
        EXPECT_FALSE(message.empty()) << "accepted " << bad;
        // The empty key is skipped because find("") succeeds in every string.
        EXPECT_TRUE(!*bad || message.find(bad) == std::string::npos) << "the key leaks into the message";
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "agent.json"));
}

TEST_F(AnalyticsTest, TheCompanionRecordsWhetherCollectionIsOn) {
    sdk::AnalyticsClient client(folder_ / "companion.json");
    client.SetAnalyticsCollectionEnabled(true);
    EXPECT_EQ(Record("companion.json")["collection_enabled"], true);
    client.SetAnalyticsCollectionEnabled(false);
    EXPECT_EQ(Record("companion.json")["collection_enabled"], false);
}

} // namespace
