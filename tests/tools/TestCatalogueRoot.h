#pragma once
// A throw-away catalogue folder for tests that run a CatalogueServer: created empty
// under the temporary folder, filled by the test, removed with the object.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <unistd.h>

class TestCatalogueRoot {
public:
    TestCatalogueRoot() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("jigsaw-catalogue-") + std::to_string(getpid()) + "-" +
                           test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        base_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_ / "root");
    }
    ~TestCatalogueRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    TestCatalogueRoot(const TestCatalogueRoot&) = delete;
    TestCatalogueRoot& operator=(const TestCatalogueRoot&) = delete;

    // The folder to serve; its parent belongs to the test too (for files that must stay
    // out of reach).
    std::filesystem::path path() const { return base_ / "root"; }
    std::filesystem::path outside() const { return base_; }

    void Write(const std::filesystem::path& file, std::string_view contents) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << contents;
    }
    void WriteInRoot(const std::string& relative, std::string_view contents) const {
        Write(path() / relative, contents);
    }

private:
    std::filesystem::path base_;
};
