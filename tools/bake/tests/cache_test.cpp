/*
 * Drives the cache with a bake that copies one file and counts how often it runs. Several
 * checkouts share a cache folder but have their own source and data, so the count tells a reused
 * result from a fresh one. The `meanwhile` hook runs inside the bake, where a test can fail it,
 * edit the source or slow it down.
 */
#include "cache/cache.h"

#include <atomic>
#include <thread>

#include "scratch.h"

namespace vael::bake {
namespace {

class Cache : public ScratchTest {
protected:
    // Bakes a checkout's source into a copy of it, and returns what arrives in its data.
    std::string build(const std::string& checkout, const std::string& source, const std::string& tool = "1") {
        const fs::path root = folder / checkout;
        write_file(root / "source", source);
        bake_cached(folder / "cache", {tool, {root / "source"}}, root / "data", [&](const fs::path& out) {
            ++bakes;
            write_file(out / "deep/result", source);
            meanwhile();
        });
        return read_file(root / "data/deep/result");
    }

    // Atomic because builds may run on several threads.
    std::atomic<int> bakes = 0;
    std::function<void()> meanwhile = [] {};
};

TEST_F(Cache, BakesAgainOnlyForNewContentOrANewTool) {
    EXPECT_EQ(build("a", "old"), "old");
    // A different path with the same content is served from the cache.
    EXPECT_EQ(build("b", "old"), "old");
    EXPECT_EQ(bakes, 1);
    EXPECT_EQ(build("a", "new"), "new");
    // Going back to earlier content finds its result still there, so the count stays at 2.
    EXPECT_EQ(build("a", "old"), "old");
    EXPECT_EQ(bakes, 2);
    build("a", "old", "2");
    EXPECT_EQ(bakes, 3);
}

TEST_F(Cache, KeepsNothingOfABakeThatFailedOrWhoseSourceChanged) {
    meanwhile = [] { throw std::runtime_error("mistake"); };
    EXPECT_THROW(build("a", "text"), std::runtime_error);
    meanwhile = [&] { write_file(folder / "a/source", "edited"); };
    EXPECT_THROW(build("a", "text"), std::runtime_error);
    meanwhile = [] {};
    EXPECT_EQ(build("a", "text"), "text");
    // A third bake shows that neither failure left a result behind to be reused.
    EXPECT_EQ(bakes, 3);
}

TEST_F(Cache, BuildsAtTheSameTimeShareOneBake) {
    // The pause keeps the first bake running while the other builds arrive.
    meanwhile = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
    std::vector<std::jthread> builds;
    for (const char* checkout : {"a", "b", "c", "d"}) {
        builds.emplace_back([this, checkout] { EXPECT_EQ(build(checkout, "text"), "text"); });
    }
    // Destroying the threads joins them, so the count is final when it is read.
    builds.clear();
    EXPECT_EQ(bakes, 1);
}

}  // namespace
}  // namespace vael::bake
