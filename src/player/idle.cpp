// What she does when left alone: blinks, and after a while looks round or tidies her hair.

#include "core/story.h"
#include "engine/engine.h"
#include "player/forms.h"

namespace vael {
namespace {

enum Timer { forward, backward, fidget };

// Two timers run side by side: `forward` drives the blinking, and `fidget` ends the form after
// 240, 340 or 440 frames.
void begin_idling(Heroine& vael) {
    vael.halt();
    vael.set_timer(forward, 3);
    vael.set_timer(fidget, choose({240, 340, 440}));
}

// The first run starts at image 0; after it she rests on image 6 for 90 or 120 frames, and each
// later blink plays from there to the last image.
void idle(Heroine& vael, int timer) {
    constexpr int resting_image = 6;
    if (timer == fidget) return vael.change_into(obj_vael_headright);
    if (vael.next_image(forward, 2)) return;
    vael.frame = resting_image;
    vael.set_timer(forward, choose({90, 120}));
}

void begin_fidgeting(Heroine& vael) {
    // The sprite picked here is also the record of which fidget is running: `fidget_on` reads it
    // back to choose between tidying her hair and turning her head.
    if (choose({false, true})) vael.sprite = "spr_vael_hairfix"_sprite;
    vael.halt();
    vael.set_timer(forward, 3);
    global.stoppedmoving = 1;
    cancel_pose(Pose::headright);
    cancel_pose(Pose::pills);
}

// Her head turns forward to the last image, stays there for 40 to 90 frames, then comes back image
// by image. On reaching image 0 it waits one more beat of 3 frames before she blinks again. Only
// one of the two timers is armed at a time.
void turn_head(Heroine& vael, int timer) {
    if (timer == forward) {
        if (!vael.next_image(forward, 3)) vael.set_timer(backward, choose({40, 60, 80, 90}));
    } else if (vael.frame > 0) {
        vael.frame -= 1;
        vael.set_timer(backward, 3);
    } else {
        vael.change_into(obj_vael_blink);
    }
}

// The hair is tidied in a single pass with no way back, so its last image leads straight to
// blinking.
void fidget_on(Heroine& vael, int timer) {
    if (vael.sprite != "spr_vael_hairfix"_sprite) return turn_head(vael, timer);
    if (!vael.next_image(forward, 4)) vael.change_into(obj_vael_blink);
}

}  // namespace

const HeroineForm obj_vael_blink{"obj_vael_blink",
                                 {.created = begin_idling,
                                  .begin_step = [](Heroine& vael) { vael.turn_and_scale(45); },
                                  .timer = idle,
                                  .press =
                                      [](Heroine& vael) {
                                          if (screen_free() || global.movable == 1)
                                              vael.change_into(obj_player);
                                      },
                                  .step =
                                      [](Heroine&) {
                                          if (global.haspills == 1) pills_parent.activate();
                                      }},
                                 {.sprite = "spr_vael_blink"_sprite}};

const HeroineForm obj_vael_headright{"obj_vael_headright",
                                     {.created = begin_fidgeting,
                                      .timer = fidget_on,
                                      .press =
                                          [](Heroine& vael) {
                                              // Both conditions of `free_to_walk` must hold, so a
                                              // press while she may not move leaves the fidget
                                              // running.
                                              if (free_to_walk()) vael.change_into(obj_player);
                                          },
                                      .step = [](Heroine&) { mind_pill_bottle(); }},
                                     {.sprite = "spr_vael_headright"_sprite}};

}  // namespace vael
