#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/sound.h"
#include "engine/type.h"

// A person is one instance that changes in place between poses. Each pose is a type whose record lists what
// it does, beat by beat; after its last beat it holds still.
//
//     using namespace beat;
//     const Object<Figure> doctor{"doctor", {.abstract = true}};   // stands for all of his poses
//     const Person obj_doc_blink{"obj_doc_blink",
//                                {.scale = 0.95, .beats = {forward(2), show(4), rest({60, 90}), show(0),
//                                again()}},
//                                {.parent = &doctor, .sprite = "spr_doc_blink"_sprite}};
//     ...
//     doctor.change_all_into(obj_doc_talk);                        // into the same pose: it starts afresh
//
// For values that last across poses, derive from `Figure` and make every pose a `Family` of that class:
// `oldnurse_parent.set(&OldNurse::awayvael, true)` then reaches her whatever she is doing. A person who takes
// clicks has a hotspot beside the figure.

namespace vael {

class Figure;
class Speaker;

using FigureAction = std::function<void(Figure&)>;

// Called as the beat begins (`call` 0) and again after each of its answers: the frames to wait, or 0 when it
// is over and the next beat is to begin at once.
using Beat = std::function<int(Figure&, int call)>;

struct PoseRecord {
    struct ImageCue {
        int image;
        FigureAction action;
    };

    std::optional<Point> at;  // Else where the last pose stood.
    double scale = 1;
    bool mirrored = false;
    std::vector<Beat> beats;
    std::vector<ImageCue> on_reaching;  // When `forward` steps on to that image: leaving 5 is reaching 6.
    FigureAction each_frame;            // Depth, fading, footsteps, the world's mode.
    const Type* opens = nullptr;        // A close-up that its beats open: made ready while it plays.
};

// Every pose starts on image 0, still, opaque and off any path.
class Figure : public Member<PoseRecord> {
public:
    void created() override;
    void on_timer(int timer) override;
    void step() override;

    void back_to_first_beat() { next_beat_ = 0; }
    std::optional<int> rounds_left;  // Once `again_until` has chosen.

    // The beats use this timer; the others are free for a class that derives from this one.
    static constexpr int beat_timer = 10;

private:
    void play();

    const Beat* beat_ = nullptr;  // The one under way.
    std::size_t next_beat_ = 0;
    int call_ = 0;
    int poses_taken_ = 0;
};

using Person = Family<Figure>;

namespace beat {

// An image every `pace` frames up to the last one, or to `image`, which is shown for `pace` frames too.
Beat forward(int pace, std::optional<int> image = {});
Beat backward(int pace, int image = 0);
Beat show(int image);
// Leaves the images running round at that many a frame; 0 stops them.
Beat cycle(double images_a_frame);

Beat rest(int frames);
// One of these lengths, chosen each time.
Beat rest(std::initializer_list<int> frames);
Beat rest_between(int shortest, int longest);
// Asks once a frame.
Beat until(std::function<bool(Figure&)> done);

// Follows the path's shape from where the figure stands, and is over at its end:
// `walk([] { return "oldnursepath"_path; }, 4)`.
Beat walk(std::function<Path()> path, double pixels_a_frame);
// For good: the lips move while one of the speaker's lines is being typed, and else rest on that image.
Beat lips(const Speaker& speaker, int resting_image);

Beat act(FigureAction action);
// For `act` and `on_reaching`.
FigureAction sound(Sound effect);
Beat become(const Type& pose);
Beat vanish();
// Back to the first beat, with the image as it is.
Beat again();
// The same, until the beats so far have been played a number of times chosen between these.
Beat again_until(int fewest_rounds, int most_rounds);

}  // namespace beat

}  // namespace vael
