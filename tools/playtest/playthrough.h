#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/world.h"
#include "platform/machine.h"

namespace vael {

// The game did not do what a script asked or expected.
class PlayError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// An achievements service that runs and keeps what it is told, so that a script can see what was unlocked.
// Unlike the game, it outlives a crash.
class KeptAchievements : public Achievements {
public:
    bool running() const override { return true; }
    bool unlocked(std::string_view name) const override { return unlocked_.contains(name); }
    void unlock(std::string_view name) override { unlocked_.emplace(name); }

private:
    std::set<std::string, std::less<>> unlocked_;
};

// The whole game without a window or a clock, driven as a player drives it: by input alone.
class Playthrough {
public:
    static constexpr int patience = 9000;

    struct Options {
        std::filesystem::path saves;  // The folder of the save file; without one, nothing is kept.
        std::uint64_t seed = 1;
        std::string first_room = "ini_room";
        int shot_height = 480;
        Display* display = nullptr;  // Real ones, for a benchmark.
        Speakers* speakers = nullptr;
    };

    explicit Playthrough(Options options);

    // Runs the lines of a script (docs/playtest.md) and throws a PlayError that names the one that failed.
    void run(std::string_view script);

    void wait(int frames);
    // Runs frames until `condition` holds, and fails when that takes more than `limit`.
    void until(const std::function<bool()>& condition, std::string_view what, int limit = patience);

    void point_at(Point on_screen) { world_->input.move_pointer(on_screen); }
    // Three frames: the pointer arrives, the button goes down, the button comes up.
    void click(Point on_screen, Button button = Button::left);
    void click(const Instance& target, Button button = Button::left);
    void click(const Type& target, Button button = Button::left);
    void tap(Button button);

    // Drops everything but the save file, with no room end, and starts the program again.
    void crash();
    void shoot(const std::string& png_file);
    // The save file as it stands on disk, or nothing without a folder.
    std::string saved() const;

    World& world() { return *world_; }
    Dice& dice() { return dice_; }
    // Called after every frame.
    std::function<void()> observer;

private:
    void start(std::string_view room);

    Options options_;
    Dice dice_;
    Display display_;
    Speakers speakers_;
    System system_;
    KeptAchievements achievements_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<World> world_;
};

// Throws a PlayError for a name that no type has.
const Type& type_named(std::string_view name);

// A pixel of the screen that `target` takes clicks on, shared with as few other things as can be.
std::optional<Point> click_point(const Instance& target);

}  // namespace vael
