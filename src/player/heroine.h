#pragma once

#include <functional>
#include <initializer_list>

#include "engine/sound.h"
#include "engine/type.h"
#include "player/tracker.h"

namespace vael {

class Heroine;

// What she does in one form. `press`, `hold` and `release` are the left button anywhere on the screen.
struct FormScript {
    using Handler = std::function<void(Heroine&)>;
    Handler created;
    Handler begin_step;
    std::function<void(Heroine&, int)> timer;
    Handler press;
    Handler hold;
    Handler release;
    Handler step;
};

// Vael: one instance that changes in place from form to form. Her art faces left.
class Heroine : public Member<FormScript> {
public:
    static constexpr int standing_depth = -2;
    static Traits traits();

    Point goal;                     // of an exact walk, which a hotspot writes
    bool waypoint = false;          // an exact walk has been planned in this life of the walking form
    double thething = 0;            // the pending hotspot id, kept from a press until its release
    int stage = 0;                  // how far the running form has got; 0 when it begins
    Pose own_request = Pose::none;  // the opening office's forms are untracked, and take their requests here

    // Stops her feet and her picture, on its first image.
    void halt();
    // Shows the next image and arms `timer` again, or answers false on the last one.
    bool next_image(int timer, int frames_an_image);
    // Takes her size from her depth in the room, and mirrors her by her heading rounded to `sector` degrees.
    void turn_and_scale(int sector);

    void created() override;
    void begin_step() override { run(record().begin_step); }
    void on_timer(int number) override;
    void press_anywhere() override { run(record().press); }
    void hold_anywhere() override { run(record().hold); }
    void release_anywhere() override { run(record().release); }
    void step() override { run(record().step); }

private:
    void run(const FormScript::Handler& handler) {
        if (handler) handler(*this);
    }
};

using HeroineForm = Family<Heroine>;

// The parent of all her forms: `heroine.first()` is she, whatever she is doing.
extern const Object<Heroine> heroine;

// Ends her walk where she is; she idles from her next step on.
void stop_walking();
// Holds her current form on its first image.
void freeze_heroine();
// The pending click has been answered: not even the release of its button brings it back.
void forget_click();

// A press may take her out of a pose.
bool free_to_walk();
// Keeps the HUD's pill bottle active exactly while she owns it.
void mind_pill_bottle();
// Call every step: puts a thing on the floor in front of her or behind her, by which of them stands nearer.
void sort_with_heroine(Instance& thing);
// Call every step: one footfall after another, each at a pitch of its own, for as long as `walking` holds.
void footsteps(Sound footfall, bool walking,
               std::initializer_list<double> pitches = {1.0, 0.85, 0.9, 0.95, 0.89});

}  // namespace vael
