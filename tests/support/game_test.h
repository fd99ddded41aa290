#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "playtest/playthrough.h"

namespace vael {

// A test that plays the real game from a save file of its own.
class GameTest : public testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    // Starts the program from this save file.
    void boot(std::string_view save_file_text = "", std::uint64_t seed = 1);

    // Starts in `room` as Continue would, well into the story and with the wake-up over. `story` adds or
    // replaces keys of the section "save": `enter("Vaelroom", "hashook=1 prevroom=13")`.
    void enter(std::string_view room, std::string_view story = "",
               std::optional<std::string_view> language = {});
    // The language of a room entered without one.
    std::string_view spoken_language = "ENG";

    Playthrough& game() { return *game_; }
    // The display that the next start shows on, if not none.
    Display* display = nullptr;
    void play(std::string_view script) { game_->run(script); }
    void wait(int frames) { game_->wait(frames); }
    // The save file as it is on disk.
    std::string saved() const;

private:
    void start(std::string_view room, std::string_view save_file_text, std::uint64_t seed);

    std::filesystem::path folder_;
    std::optional<Playthrough> game_;
};

std::string read_file(const std::filesystem::path& file);
// The stage of a room as its drawing tears it out of the black, in the room's own pixels, if it has one.
std::optional<Rect> drawn_stage(std::string_view room);
// The same, for a room that must have one.
Rect stage_of(std::string_view room);
std::filesystem::path scripts_folder();
// Of the scripts in it, without their endings.
std::vector<std::string> script_names();
std::string text_of(const std::string& script);
std::string first_save_of(const std::string& script);

}  // namespace vael
