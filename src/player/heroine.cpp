/*
 * Runs her current form by handing each event to the script in `record()`, where an empty handler
 * means that the form ignores the event. The other functions act on her from outside, through
 * `obj_player`, the tracker or the parent `heroine`, so callers needn't hold her instance.
 */
#include "player/heroine.h"

#include "core/gameplay.h"
#include "core/story.h"
#include "engine/random.h"
#include "player/forms.h"

namespace vael {

const Object<Heroine> heroine{"heroine", {.abstract = true}};

Traits Heroine::traits() { return {.parent = &heroine, .depth = standing_depth}; }

void Heroine::created() {
    // Reset before the handler runs, so a form may set its own starting stage.
    stage = 0;
    run(record().created);
}

void Heroine::on_timer(int number) {
    if (record().timer) record().timer(*this, number);
}

void Heroine::halt() {
    end_path();
    path_speed = 0;
    frame = 0;
    frame_speed = 0;
}

bool Heroine::next_image(int timer, int frames_an_image) {
    if (on_last_frame()) return false;
    frame += 1;
    set_timer(timer, frames_an_image);
    return true;
}

// With a sector of 45, a heading of 100 rounds to 90 and counts as right, while 120 rounds to 135
// and counts as left. Facing right takes the negative scale, since the art faces left.
void Heroine::turn_and_scale(int sector) {
    const double size = obj_gameplay.get(&Gameplay::value, 1);
    const double rounded = std::floor(direction / sector + 0.5) * sector;
    const bool faces_left = rounded > 90 && rounded <= 270;
    scale_x = faces_left ? size : -size;
    scale_y = size;
}

void stop_walking() {
    obj_player.each([](Heroine& vael) {
        vael.halt();
        vael.path_position = 0;
    });
}

void freeze_heroine() {
    const Type* form = player_parent.get(&Tracker::vael);
    if (!form) return;
    for (Instance* vael : form->all()) {
        vael->frame = 0;
        vael->frame_speed = 0;
    }
}

void forget_click() {
    global.clicked = 0;
    heroine.set(&Heroine::thething, 0);
}

bool free_to_walk() { return screen_free() && global.movable == 1; }

void mind_pill_bottle() {
    if (global.haspills == 1) pills_parent.activate();
    if (global.haspills == 0) pills_parent.deactivate();
}

void sort_with_heroine(Instance& thing) {
    // The smaller depth is drawn in front; at equal heights the thing goes behind her.
    thing.depth = Heroine::standing_depth + (thing.y > heroine_spot().y ? -1 : 1);
}

void footsteps(Sound footfall, bool walking, std::initializer_list<double> pitches) {
    if (global.sound_on != 1) return;
    if (!walking) return footfall.stop();
    if (footfall.playing()) return;
    footfall.set_pitch(choose(pitches));
    footfall.play();
}

}  // namespace vael
