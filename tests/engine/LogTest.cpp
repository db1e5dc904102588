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
    engine::Log::Init();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "<color=#FF0000>网络错误</color> 50%\nwarning: low\nerror: bad\n");
    std::filesystem::remove(file);
}
