/*
 * Drives the log twice, once into a file and once without one, and compares the whole output, so a
 * changed byte, a missing newline or a prefix on an info line fails a test.
 */
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TEST(Log, KeepsMessagesVerbatimWithLevelPrefixes) {
    const auto file = std::filesystem::temp_directory_path() / "jigsaw-log-test.txt";
    engine::Log::Init(file.string());
    engine::Log::Info("<color=#FF0000>网络错误</color> 50%");
    engine::Log::Warning("low");
    engine::Log::Error("bad");
    engine::Log::Flush();
    // Init without a path turns the log away from the file before it is read back and removed.
    engine::Log::Init();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "<color=#FF0000>网络错误</color> 50%\nwarning: low\nerror: bad\n");
    std::filesystem::remove(file);
}

// Without a file the log goes to the system's log, which off a phone is standard error.
TEST(Log, WithoutAFileWritesToStandardError) {
    engine::Log::Init();
    testing::internal::CaptureStderr();
    engine::Log::Info("<color=#FF0000>网络错误</color>");
    engine::Log::Error("bad");
    engine::Log::Flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<color=#FF0000>网络错误</color>\nerror: bad\n");
}
