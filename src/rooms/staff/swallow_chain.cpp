// The doctor's pill as `Pose::daze` plays it: she swallows, feels ill, sees the world turn and, if asked to,
// faints. The office's own scene takes another road, so nothing in this chapter starts it.

#include "core/dressing.h"
#include "core/shakes.h"
#include "core/story.h"
#include "engine/engine.h"
#include "player/forms.h"
#include "rooms/staff/intro_office.h"

namespace vael {
namespace {

// Holds or runs her picture for a time.
void show(Heroine& vael, double image, double images_a_frame, int frames) {
    // A speed of 0 holds the image; 0.5 over 16 frames runs through 8 images.
    vael.frame = image;
    vael.frame_speed = images_a_frame;
    // Each form moves on through timer 0, so showing a picture also sets when that form's timer
    // handler runs next.
    vael.set_timer(0, frames);
}

void face_left(Heroine& vael) { vael.direction = static_cast<int>(Facing::left); }

// Image 0 is held for 30 frames, then 22 frames at 0.5 run 11 images, and the second timer ends
// the scene. Stage has to be 0 on entry, or the run of images is skipped.
const HeroineForm obj_intro_vaelsvimmar{// the faint
                                        "obj_intro_vaelsvimmar",
                                        {.created = [](Heroine& vael) { show(vael, 0, 0, 30); },
                                         .timer =
                                             [](Heroine& vael, int /*timer*/) {
                                                 if (vael.stage++ == 0) return show(vael, 0, 0.5, 22);
                                                 flash();
                                                 global.insanemode = world_mode::sane;
                                                 // No new timer follows, so the picture stays where
                                                 // the run left it.
                                                 vael.frame_speed = 0;
                                                 obj_docpose.create();
                                                 obj_blood.remove_all();
                                             },
                                         .step = face_left},
                                        {.sprite = "spr_intro_vaelsvimmar"_sprite}};

// Six images pass in 12 frames, then image 5 is held until a request to faint arrives; nothing
// else in this form moves her on.
const HeroineForm obj_intro_vaelscared{"obj_intro_vaelscared",
                                       {.created = [](Heroine& vael) { show(vael, 0, 0.5, 12); },
                                        .timer = [](Heroine& vael, int /*timer*/) { show(vael, 5, 0, 0); },
                                        .step =
                                            [](Heroine& vael) {
                                                if (vael.own_request != Pose::faint) return;
                                                vael.change_into(obj_vaelfeelbad);
                                                // obj_vaelfeelbad clears the request when it is
                                                // created, so it is put back after the change; that
                                                // form's step then finds it and goes on to the
                                                // faint. Set before the change, it would be lost.
                                                vael.own_request = Pose::faint;
                                            }},
                                       {.sprite = "spr_intro_vaelscared"_sprite}};

// Each call plays one stage and sets the wait for the next: after the form's first 90 frames come
// 5, 90, 14 and 30, so the world turns at about frame 229.
void feel_worse(Heroine& vael, int /*timer*/) {
    switch (vael.stage++) {
    case 0: return show(vael, 0, 1, 5);
    case 1:
        if (!obj_intro_vaeldialog.exists()) obj_intro_vaeldialog(23, {450, 56}).counting_from(120).say();
        return show(vael, 3, 0, 90);
    case 2: return show(vael, 0, 0.2, 14);
    case 3: return show(vael, 3, 0, 30);
    // The fifth call sets no wait of its own: obj_intro_vaelscared starts its timer when it is
    // created.
    default:
        flash();
        obj_blood.create();
        global.insanemode = world_mode::insane;
        vael.change_into(obj_intro_vaelscared);
        intro_office::start_vision(30);
    }
}

}  // namespace

const HeroineForm obj_intro_pills{
    "obj_intro_pills",
    {.created =
         [](Heroine& vael) {
             vael.halt();
             show(vael, 0, 0.5, 16);
         },
     .timer = [](Heroine& vael, int /*timer*/) { vael.change_into(obj_vaelfeelbad); }},
    {.sprite = "spr_intro_pills"_sprite}};

const HeroineForm obj_vaelfeelbad{"obj_vaelfeelbad",
                                  {.created =
                                       [](Heroine& vael) {
                                           // A request left from before must not count, or step
                                           // would act on it and skip the sickness.
                                           vael.own_request = Pose::none;
                                           vael.halt();
                                           show(vael, 0, 0, 90);
                                       },
                                   .timer = feel_worse,
                                   .step =
                                       [](Heroine& vael) {
                                           face_left(vael);
                                           if (vael.own_request == Pose::faint)
                                               vael.change_into(obj_intro_vaelsvimmar);
                                       }},
                                  {.sprite = "spr_vaelfeelbad"_sprite}};

}  // namespace vael
