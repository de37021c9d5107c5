#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testenv {

std::filesystem::path ScratchDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = name;
    if (info) leaf = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
    // Copies of one suite run side by side (a long random run in shards) each name their own.
    const char* own = std::getenv("TESSALINE_SCRATCH");
    auto dir = (own && *own ? std::filesystem::path(own) : BinaryDir() / "scratch") / leaf;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testenv
