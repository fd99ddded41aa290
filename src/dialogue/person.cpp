/*
 * Plays a figure's pose as a list of beats. Entering a pose resets the figure and calls `play`,
 * which runs beats until one asks for a wait; the beat timer then calls `play` again, and the same
 * beat resumes with the next call number. The beats built here read their progress from that
 * number and from the figure, not from state of their own.
 */
#include "dialogue/person.h"

#include <algorithm>

#include "core/music.h"
#include "dialogue/speaker.h"
#include "engine/random.h"

namespace vael {

void Figure::created() {
    const PoseRecord& pose = record();
    if (pose.at) move_to(*pose.at);
    scale_x = pose.mirrored ? -pose.scale : pose.scale;
    scale_y = pose.scale;
    frame = frame_speed = speed = 0;
    alpha = 1;
    end_path();

    // Tells a `play` still running further up the stack that its pose is over. The beat pointer
    // has to be cleared too, since it points into the former pose's list.
    ++poses_taken_;
    rounds_left.reset();
    beat_ = nullptr;
    next_beat_ = 0;
    play();
}

void Figure::on_timer(int timer) {
    if (timer == beat_timer) play();
}

void Figure::step() {
    if (record().each_frame) record().each_frame(*this);
    if (record().opens) record().opens->expect_new();
}

void Figure::play() {
    const int pose = poses_taken_;
    while (beat_ || next_beat_ < record().beats.size()) {
        if (!beat_) {
            beat_ = &record().beats[next_beat_++];
            call_ = 0;
        }
        const int frames = (*beat_)(*this, call_++);
        // The beat may have removed the figure, or changed its pose, in which case `created` has
        // already started the new beats. Going on would apply the old answer to them.
        if (poses_taken_ != pose || !active()) return;
        if (frames > 0) return set_timer(beat_timer, frames);
        beat_ = nullptr;
    }
}

namespace beat {

// Each image is made ready as the one before it shows: at a quick pace the painter's own guesses of what
// follows a picture would wait behind everything else.
Beat forward(int pace, std::optional<int> image) {
    return [=](Figure& figure, int call) {
        const int last = image.value_or(figure.sprite.last_frame());
        // A cue may have turned it into another pose.
        const auto expect_next = [&] {
            if (figure.sprite && figure.frame < std::min(last, figure.sprite.last_frame()))
                expect_sprite(figure.sprite, figure.frame + 1);
        };
        if (call == 0) {
            expect_next();
            return pace;
        }
        // From image 0 with pace 2 and last image 3, each of the four images shows for 2 frames,
        // and the fifth call ends the beat after 8.
        if (figure.frame >= last) return 0;
        // Kept aside because a cue that changes the pose sets the frame back to 0 while later cues
        // are still to be compared.
        const Real reached = figure.frame += 1;
        for (const auto& cue : figure.record().on_reaching) {
            if (reached == cue.image) cue.action(figure);
        }
        expect_next();
        return pace;
    };
}

Beat backward(int pace, int image) {
    return [=](Figure& figure, int call) {
        if (call == 0) return pace;
        if (figure.frame <= image) return 0;
        figure.frame -= 1;
        return pace;
    };
}

Beat show(int image) {
    return act([=](Figure& figure) { figure.frame = image; });
}

Beat cycle(double images_a_frame) {
    return act([=](Figure& figure) { figure.frame_speed = images_a_frame; });
}

Beat rest(int frames) {
    return [=](Figure&, int call) { return call == 0 ? frames : 0; };
}

Beat rest(std::initializer_list<int> frames) {
    return [lengths = std::vector(frames)](Figure&, int call) { return call == 0 ? choose(lengths) : 0; };
}

Beat rest_between(int shortest, int longest) {
    return [=](Figure&, int call) { return call == 0 ? random_int(shortest, longest) : 0; };
}

Beat until(std::function<bool(Figure&)> done) {
    return [done = std::move(done)](Figure& figure, int) { return done(figure) ? 0 : 1; };
}

Beat walk(std::function<Path()> path, double pixels_a_frame) {
    return [path = std::move(path), pixels_a_frame](Figure& figure, int call) {
        if (call == 0) figure.follow(path().from(figure.position()), pixels_a_frame);
        return figure.path_position < 1 ? 1 : 0;
    };
}

Beat lips(const Speaker& speaker, int resting_image) {
    // Never reports that it is done, so beats listed after it are not reached.
    return until([&speaker, resting_image](Figure& figure) {
        const SpokenLine* line = speaker.first();
        const bool talking = line && line->typing();
        figure.frame_speed = talking ? 0.5 : 0;
        if (!talking) figure.frame = resting_image;
        return false;
    });
}

Beat act(FigureAction action) {
    return [action = std::move(action)](Figure& figure, int) {
        action(figure);
        return 0;
    };
}

FigureAction sound(Sound effect) {
    return [effect](Figure&) { play_effect(effect); };
}

Beat become(const Type& pose) {
    return act([&pose](Figure& figure) { figure.change_into(pose); });
}

Beat vanish() { return act(&Figure::remove); }

Beat again() { return act(&Figure::back_to_first_beat); }

Beat again_until(int fewest_rounds, int most_rounds) {
    return act([=](Figure& figure) {
        // If 3 is chosen, the first two passes leave 2 and 1 and go back; the third leaves 0 and
        // goes on. `created` clears the count for the next pose.
        if (!figure.rounds_left) figure.rounds_left = random_int(fewest_rounds, most_rounds);
        if (--*figure.rounds_left > 0) figure.back_to_first_beat();
    });
}

}  // namespace beat

}  // namespace vael
