#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/sound.h"
#include "engine/sprite.h"

// All that the game asks of the machine. As they stand these classes are a machine with no window, no
// sound and no browser; src/platform/ overrides them with the real thing.

namespace vael {

class Display {
public:
    virtual ~Display() = default;
    virtual void set_size(int /*width*/, int /*height*/) {}
    virtual void set_vsync(bool /*on*/) {}
    virtual void set_fullscreen(bool on) { fullscreen_ = on; }
    virtual bool fullscreen() const { return fullscreen_; }
    // Frees the loaded pictures as the room ends, once the frame just drawn has been shown, but for what was
    // said to be soon shown since the next room's exit was taken; each is loaded again when it is next drawn.
    virtual void release_pictures() {}
    // A picture that is soon to be shown: a display may decode it ahead. Nothing else depends on it.
    virtual void expect(const SpriteFrame& /*frame*/) {}
    // What was said to be soon shown, and not said again since the last picture was shown, will not be: a
    // display may let go of what it made ready for it.
    virtual void forget_expected() {}
    // What is said to be soon shown from now until the room changes is for the next room: a display may keep
    // it as it lets go of the pictures of this one.
    virtual void expect_next_room() {}
    // Shows a message until the player dismisses it. The game runs on meanwhile.
    virtual void show_message(const std::string& /*text*/) {}

private:
    bool fullscreen_ = false;
};

class Speakers {
public:
    struct Voice {
        bool looped = false;
        double gain = 1;
        double pitch = 1;
        std::optional<SoundPlace> place;
    };

    virtual ~Speakers() = default;
    virtual void play(Sound /*sound*/, const Voice& /*voice*/) {}
    virtual void stop(Sound /*sound*/) {}
    virtual void tune(Sound /*sound*/, double /*gain*/, double /*pitch*/) {}
    virtual void advance_frame() {}
};

// The game's one font, `font1`, measured in game pixels.
class Font {
public:
    virtual ~Font() = default;
    virtual double width(std::string_view /*text*/) { return 0; }
    virtual double height() { return 0; }
    virtual bool has_glyph(char32_t /*code_point*/) { return false; }
};

class System {
public:
    enum class Kind { windows, android, ios, other };

    virtual ~System() = default;
    virtual Kind kind() const { return Kind::other; }
    bool is_phone() const { return kind() == Kind::android || kind() == Kind::ios; }
    virtual void keep_awake() {}
    virtual void open_link(const std::string& /*url*/) {}
};

// No build is tied to an achievements service yet, so this is what every machine answers.
class Achievements {
public:
    virtual ~Achievements() = default;
    virtual bool running() const { return false; }
    virtual bool unlocked(std::string_view /*name*/) const { return false; }
    virtual void unlock(std::string_view /*name*/) {}
};

struct Platform {
    Display& display;
    Speakers& speakers;
    Font& font;
    System& system;
    Achievements& achievements;
};

const Platform& platform();

}  // namespace vael
