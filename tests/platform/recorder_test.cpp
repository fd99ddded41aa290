#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/room.h"
#include "platform/machine.h"
#include "playtest/playthrough.h"

namespace vael {
namespace {

// The samples of a WAV file of floats, both channels one after the other.
std::vector<float> samples_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>{in}, {}};
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at + 4, sizeof length);
        if (bytes.compare(at, 4, "data") == 0) {
            std::vector<float> samples(std::min<std::size_t>(length, bytes.size() - at - 8) / sizeof(float));
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * sizeof(float));
            return samples;
        }
        at += 8 + length + length % 2;
    }
    return {};
}

double decibels(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) sum += static_cast<double>(sample) * sample;
    return 10 * std::log10(sum / static_cast<double>(samples.size()) + 1e-30);
}

// The recording is the measure of every level in the game, so it must keep time with the frames, whatever
// they cost, and hold what played.
TEST(Recorder, HoldsAThirtiethOfASecondOfTheMixForEveryFrame) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vael_recorder_test.wav";
    int frames = 0;
    {
        const auto recorder = open_recorder(file.string());
        Playthrough game{{.first_room = "mainmenu", .speakers = recorder.get()}};
        game.observer = [&frames] { ++frames; };
        game.run("until room mainmenu\nwait 120\nexpect playing music_mainmenu");
    }
    const std::vector<float> samples = samples_of(file);
    std::filesystem::remove(file);

    constexpr std::size_t a_frame = 2 * 44100 / frames_per_second;
    ASSERT_EQ(samples.size(), a_frame * static_cast<std::size_t>(frames));
    // The menu's music as it begins, at the player's music volume: quiet, but far above silence, and clear of
    // clipping.
    const double music = decibels(std::span{samples}.last(60 * a_frame));
    EXPECT_GT(music, -50);
    EXPECT_LT(music, -20);
}

}  // namespace
}  // namespace vael
