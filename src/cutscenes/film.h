#pragma once

// A film is a room that plays a list of shots, with a subtitle line, a skip button and music of its own.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cutscenes/picture.h"
#include "engine/room.h"
#include "engine/sound.h"

namespace vael {

using Action = std::function<void()>;

// A moment that brings a picture on, turns it to a frame or sets it going names it, so that the picture can
// be decoded before it shows.
struct Cue {
    const Picture* picture;
    int frame;
    Action action;
};

// A moment that fades a picture out says so: once the last shot's last picture fades, what comes after the
// film is made ready.
struct Fade {
    Action action;
};

// What happens so many frames into a shot. A shot lists them in the order of time.
struct Moment {
    Moment(int frame, Action action) : frame(frame), action(std::move(action)) {}
    Moment(int frame, Cue cue)
        : frame(frame), action(std::move(cue.action)), cue(cue.picture), cue_frame(cue.frame) {}
    Moment(int frame, Fade fade) : frame(frame), action(std::move(fade.action)), fades(true) {}

    int frame;
    Action action;
    const Picture* cue = nullptr;
    int cue_frame = 0;
    bool fades = false;
};

struct Shot {
    std::vector<const Picture*> pictures;  // There from its first frame, back to front.
    std::vector<Moment> moments;
    int length;
    bool skipped_with_last = false;  // One press of the skip button passes over both.
};

// The things that a moment may do.
Action say(int row, int frames);
Cue show(const Picture& picture);
Cue animate(const Picture& picture, int delay = 0);
Fade fade_out(const Picture& picture);
Cue set_frame(const Picture& picture, int frame);
Action play(Sound sound);
Action loop(Sound sound);
Action stop(Sound sound);

struct Reel {
    std::vector<Shot> (*shots)();  // Asked when the film starts, as a length may depend on a sprite.
    Sound music;
    int music_delay;
    bool music_silences_the_rest = true;
    void (*on_start)() = [] {};
    void (*on_end)() = [] {};
    std::string_view next_room;
};

// The subtitle line, which also runs the reel.
class Projector : public Member<Reel> {
public:
    static Traits traits();

    void created() override;
    void on_timer(int number) override;
    void step() override;
    void draw() override;
    void room_end() override;

    void cue(int row, int frames);
    // On to the next shot that is not skipped with this one. Before the first shot, or once the pictures of
    // the shot have gone, it does nothing.
    void skip();

private:
    enum Timer { first_shot, start_music, next_moment };
    // How long before the end of the last shot the next room is made ready, if no picture fades before.
    static constexpr int next_room_lead = 60;
    // How long before a cut, or a moment that brings a picture, its pictures are said again.
    static constexpr int said_again = 30;

    static bool on_screen(const Shot& shot);
    // The shot that a press of the skip button cuts to from this one; past the last, the film's end.
    std::size_t after_skip(std::size_t shot) const;
    // How far into its last shot the film makes the next room ready.
    int next_room_from() const;
    void cut_to(std::size_t shot);
    void expect_pictures(std::size_t shot) const;
    bool brings_more() const;
    static void expect_picture(const Picture& picture, int frame);
    void run_moments();
    void draw_subtitle() const;

    std::vector<Shot> shots_;
    std::size_t shot_ = 0;
    std::size_t moment_ = 0;
    int shot_frame_ = 0;         // Where in the shot the `next_moment` timer runs out.
    int shot_frames_ = 0;        // How far into the shot it is.
    Real aa_ = -1;               // The line's alpha. It starts below 0, which delays a row by four frames.
    std::size_t skip_said_ = 0;  // The shot past the next that a press cuts to, once it has been said.
};

class SkipButton : public Instance {
public:
    static Traits traits();
    void created() override;
    void press() override;
};

// The room `Cut_<name>`, with its `objCutText_<name>` and `objCutSkip_<name>`.
class Film {
public:
    Film(std::string_view name, const Reel& reel);

private:
    std::string room_name_, line_name_, button_name_;
    Family<Projector> line_;
    Object<SkipButton> button_;
    Room room_;
};

}  // namespace vael
