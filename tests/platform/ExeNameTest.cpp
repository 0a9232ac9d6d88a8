/*
 * Expects ExeName to give an absolute path to an existing file named platform_core_tests.
 */
#include "platform/ExeName.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ExeName, IsTheRunningTestBinary)
{
    const auto exe = ExeName();
    EXPECT_TRUE(exe.is_absolute()) << exe;
    EXPECT_EQ(exe.filename(), "platform_core_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(exe)) << exe;
}
