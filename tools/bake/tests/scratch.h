#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "cache/files.h"

namespace vael::bake {

// A test with an empty folder of its own.
class ScratchTest : public testing::Test {
protected:
    ScratchTest() { fs::create_directories(folder); }
    ~ScratchTest() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / ("vael-bake-test-" + std::to_string(getpid()));
};

}  // namespace vael::bake
