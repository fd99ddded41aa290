#include "engine/catalogue.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../support/deadline.h"

namespace vael {
namespace {

namespace fs = std::filesystem;

// None of these may stop the game before its window, nor fill its memory: each is named for what it is.
TEST(DataFile, IsReadOnlyIfItIsARegularFileWithinItsBound) {
    const fs::path folder = fs::temp_directory_path() / ("vael-data-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "rooms.toml";
    const std::pair<std::function<void()>, const char*> cases[]{
        {[&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {[&] { fs::create_symlink("/dev/zero", file); }, "is not a regular file"},
        {[&] {
             std::ofstream{file} << "[sprites]\n";
             fs::resize_file(file, 100'000'000);  // sparse, so the test costs no disk
         },
         "is larger than 1000 bytes"},
        {[] {}, "cannot be opened"},
    };
    for (const auto& [make, named] : cases) {
        SCOPED_TRACE(named);
        const Deadline deadline{std::chrono::seconds{30}, named};
        fs::remove(file);
        make();
        EXPECT_THAT([&] { read_data_file(file, 1000); },
                    testing::ThrowsMessage<DataError>(
                        testing::AllOf(testing::HasSubstr(file.string()), testing::HasSubstr(named))));
    }
    fs::remove(file);
    std::ofstream{file} << "[sprites]\r\n";
    EXPECT_EQ(read_data_file(file, 11), "[sprites]\r\n");
    fs::remove_all(folder);
}

// An index written on another system ends its lines with a carriage return, which is no part of the names.
TEST(DataFile, IndexMayEndItsLinesWithCarriageReturns) {
    const fs::path folder = fs::temp_directory_path() / ("vael-index-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream{folder / "index.txt"} << "rooms/gone.toml\r\n\r\n";
    EXPECT_THAT([&] { load_catalogue(folder.string()); },
                testing::ThrowsMessage<DataError>(
                    testing::StartsWith((folder / "rooms/gone.toml").string() + ": cannot be opened")));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vael
