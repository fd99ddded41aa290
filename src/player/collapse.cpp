// Not reactions but states of her body: lying in a faint, getting up, panic.

#include "core/rooms.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "core/tints.h"
#include "core/upper_layers.h"
#include "engine/engine.h"
#include "player/forms.h"

namespace vael {
namespace {

// Lying. Each press brings one of three thoughts, and the press after them gets her up.

enum LyingTimer { stir, thought_done };

// The count is a limit on `stage`, not an array size: each scene needs this many texts in a row
// from its `first_thought`.
constexpr int thoughts_while_lying = 3;
constexpr int ready_to_get_up = thoughts_while_lying;  // as `Heroine::stage`, which counts the thoughts

// A row is live while `global.lastroom` is its room and its story variable is exactly 2. The
// variable is held as a pointer to a member of `Global`, so one routine can read and finish either
// scene.
struct ComingTo {
    int room;
    double Global::*story;  // 2 while she lies there, 3 afterwards
    int first_thought;
    int frames_a_thought;
    bool murmurs;
};

// The first row shows texts 60, 61 and 62, the second 42, 43 and 44.
constexpr ComingTo scenes[]{
    {rooms::Vaelroom, &Global::sawgrace, 60, 2, true},
    {rooms::stadrum, &Global::celldoor, 42, 1, false},
};

const ComingTo* running_scene() {
    for (const ComingTo& scene : scenes) {
        if (global.lastroom == scene.room && global.*scene.story == 2) return &scene;
    }
    return nullptr;
}

// The request is cancelled once she is down, so the same one can't bring the faint on again after
// she gets up.
void lie_down(Heroine& vael) {
    vael.halt();
    global.stoppedmoving = 1;
    cancel_pose(Pose::faint);
}

// A press only shows the thought for the current `stage`; the `thought_done` timer is what counts
// it. In the first scene a press at stage 0 shows text 60, and two frames later `lie_on` makes the
// stage 1, so the next press shows 61.
void come_to(Heroine& vael) {
    // This is tested ahead of the scene, because by now the story variable is 3 and
    // `running_scene` no longer finds a row.
    if (vael.stage == ready_to_get_up) {
        global.hideall = 0;
        return vael.change_into(obj_vael_getup);
    }
    if (const ComingTo* scene = running_scene()) {
        if (scene->murmurs) vael.sprite = "spr_vael_mongita"_sprite;
        // Only the first thought starts the stirring. From there `lie_on` re-arms it image by
        // image, then puts her back on image 0 and lets it rest.
        if (vael.stage == 0) vael.set_timer(stir, 1);
        vael.set_timer(thought_done, scene->frames_a_thought);
        global.hidetext = scene->first_thought + vael.stage;
        global.messagetime = 120;
        global.stringpos = 0;
    }
    // After the fall there need be no thoughts to count: this press makes her ready, and the next
    // one gets her up.
    const bool fell_from_vent = global.lastroom == rooms::stadrum && global.venty == 1;
    if (fell_from_vent) vael.stage = ready_to_get_up;
}

void lie_on(Heroine& vael, int timer) {
    if (timer == stir) {
        if (!vael.next_image(stir, 1)) vael.frame = 0;
        return;
    }
    const ComingTo* scene = running_scene();
    // Counting past the limit would leave her lying for good, since `come_to` tests `stage` for
    // equality.
    if (!scene || vael.stage == ready_to_get_up) return;
    if (++vael.stage < ready_to_get_up) return;
    // Written before the save, so that the save is made with the scene already over.
    global.*scene->story = 3;
    scrSave();
}

// Panic. One pass of it turns the world sane; after that, holding the button wakes her.

enum PanicTimer { shudder, restore_world };

constexpr int first_pass_over = 1;  // as `Heroine::stage`

void begin_panic(Heroine& vael) {
    global.hideinv = 1;
    global.stoppedmoving = 1;
    global.movable = 0;
    vael.halt();
    vael.set_timer(shudder, 2);
    cancel_pose(Pose::panic);
}

void return_to_sanity() {
    remove_hotspot_markers();
    global.clicked = 0;
    global.insanemode = world_mode::sane;
    pills_parent.set(&Pills::click, Pills::State::ready);
    flash();
    request_removal(obj_redeffect);
    if (obj_vibrate.exists()) stop_tremor();
}

// The first pass runs from image 0 to the last, and later ones from `loop_image` to the last, so
// the opening images are seen once. Both timers arrive here, and `restore_world` has to be dealt
// with before the picture is touched.
void panic_on(Heroine& vael, int timer) {
    constexpr int loop_image = 7;
    if (timer == restore_world) return return_to_sanity();
    if (vael.next_image(shudder, 2)) return;
    // The exchange yields 0 only at the end of the first pass, so the world is restored once
    // however long the loop goes on.
    if (std::exchange(vael.stage, first_pass_over) == 0) vael.set_timer(restore_world, 1);
    vael.frame = loop_image;
    vael.set_timer(shudder, 2);
}

// Polled from `step`, so the wake request works whether a held button or other code has raised it.
void wake_if_asked(Heroine& vael) {
    if (pose_requested(Pose::panicwake)) vael.change_into(obj_vael_panicwake);
}

void begin_raving(Heroine& vael) {
    global.stoppedmoving = 1;
    vael.halt();
    vael.set_timer(0, 4);
}

// Images 1 to 5 in a ring, at an uneven beat.
void rave_on(Heroine& vael, int /*timer*/) {
    constexpr std::array beats{3, 2, 4, 2, 3};
    // The image on show picks the next one and its time: image 0 leads to image 1 for 3 frames, 1
    // to 2 for 2 frames, and 5 wraps round to 1 again. Image 0 appears only at the start.
    const std::size_t beat = static_cast<std::size_t>(vael.frame.floor()) % beats.size();
    vael.frame = static_cast<double>(beat + 1);
    vael.set_timer(0, beats[beat]);
}

// Builds a form that plays once, returns her to walking and then runs `afterwards`, which
// therefore finds her in `obj_player` already.
FormScript recovering(Pose request, FormScript::Handler afterwards) {
    FormScript script = play_once(2, [afterwards = std::move(afterwards)](Heroine& vael) {
        vael.change_into(obj_player);
        afterwards(vael);
    });
    // The handler from `play_once` is copied into `begin` before it is replaced, and has to be
    // called first to keep its own start. It is called unchecked, so it must not be empty.
    script.created = [request, begin = script.created](Heroine& vael) {
        begin(vael);
        cancel_pose(request);
    };
    return script;
}

}  // namespace

const HeroineForm obj_vael_faint{"obj_vael_faint",
                                 {.created = lie_down, .timer = lie_on, .press = come_to},
                                 {.sprite = "spr_vael_faint"_sprite}};

const HeroineForm obj_vael_getup{"obj_vael_getup",
                                 recovering(Pose::getup, [](Heroine&) { face(facing()); }),
                                 {.sprite = "spr_vael_getup"_sprite}};

const HeroineForm obj_vael_panic{"obj_vael_panic",
                                 {.created = begin_panic,
                                  .timer = panic_on,
                                  .hold =
                                      [](Heroine& vael) {
                                          // During the first pass a held button does nothing, so
                                          // she can't be woken this way before the pass is over.
                                          if (vael.stage == first_pass_over) request_pose(Pose::panicwake);
                                      },
                                  .step =
                                      [](Heroine& vael) {
                                          wake_if_asked(vael);
                                          global.stoppedmoving = 1;
                                      }},
                                 {.sprite = "spr_vael_panic"_sprite}};

const HeroineForm obj_vael_panicmad{"obj_vael_panicmad",
                                    {.created = begin_raving,
                                     .timer = rave_on,
                                     .hold =
                                         [](Heroine&) {
                                             // Unlike the plain panic, raving has no first pass to
                                             // wait for: the button asks for the waking at once.
                                             cancel_pose(Pose::panic);
                                             request_pose(Pose::panicwake);
                                         },
                                     .step =
                                         [](Heroine& vael) {
                                             wake_if_asked(vael);
                                             cancel_pose(Pose::panic);
                                         }},
                                    {.sprite = "spr_vael_panicmad"_sprite}};

const HeroineForm obj_vael_panicwake{
    "obj_vael_panicwake",
    recovering(Pose::panicwake, [](Heroine&) { player_parent.set(&Tracker::vaelmad, false); }),
    {.sprite = "spr_vael_panicwake"_sprite}};

}  // namespace vael
