// The duct behind the doctor's office. Vael crawls it in three pushes: a rat drops in after the first, she
// stops again after the second, and the third ends in a fall through its floor to the storage closet below.

#include "core/ambience.h"
#include "core/effect.h"
#include "core/fades.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/shakes.h"
#include "core/story.h"
#include "engine/random.h"
#include "hud/hud.h"
#include "player/heroine.h"
#include "rooms/game_room.h"
#include "rooms/wake_cue.h"
#include "text/message_line.h"

namespace vael {
namespace {

constexpr double scenery_speed = 2;  // pixels a frame, to the right, while she crawls
constexpr double crawl_pace = 0.4;   // images a frame of her crawl
constexpr double duct_size = 0.9;    // her scale, which every later form keeps

// The opening in the duct's roof, which she passes; the rat comes down through it.
class Opening : public Instance {
public:
    // Out of sight behind her at first: she reaches it as her first push ends.
    void created() override { x = -144; }
    void step() override;
};
const Object<Opening> obj_ventup{"obj_ventup"};

// The duct's riveted walls, drawn twice side by side so that they scroll without an end.
class DuctWall : public Instance {
public:
    void step() override;
    void draw() override {
        const double width = sprite.width();
        const double offset = std::fmod(x, width);
        for (double left = offset - width; left < 854; left += width) draw_sprite(sprite, 0, {left, y});
    }
};
const Object<DuctWall> obj_ventwall{"obj_ventwall", {.depth = 40}};

// Her forms in the duct. None of them walks or takes a click.

// Still, with a blink now and then.
void blink_now_and_then(Heroine& vael, int) {
    if (vael.next_image(0, 2)) return;
    if (vael.frame != 0) {
        vael.frame = 0;
        return vael.set_timer(0, 2);
    }
    vael.set_timer(0, choose({60, 80}));
}

// One pass at `frames_an_image`, then it holds.
FormScript plays_and_holds(int frames_an_image) {
    return {.created =
                [frames_an_image](Heroine& vael) {
                    vael.frame = 0;
                    vael.frame_speed = 0;
                    vael.set_timer(0, frames_an_image);
                },
            .timer = [frames_an_image](Heroine& vael, int) { vael.next_image(0, frames_an_image); }};
}

const HeroineForm obj_vaelvent_blink{"obj_vaelvent_blink",
                                     {.created =
                                          [](Heroine& vael) {
                                              vael.set_scale(duct_size);
                                              vael.frame = 0;
                                              vael.frame_speed = 0;
                                              vael.set_timer(0, 2);
                                          },
                                      .timer = blink_now_and_then},
                                     {.sprite = "spr_vaelvent_blink"_sprite}};

// Her knees and palms on the sheet metal, each at its own pitch.
const HeroineForm obj_vaelvent_walk{"obj_vaelvent_walk",
                                    {.created =
                                         [](Heroine& vael) {
                                             vael.frame = 0;
                                             vael.frame_speed = 0;
                                         },
                                     .step =
                                         [](Heroine& vael) {
                                             const Sound knees = "snd_metalvaelwalk"_sound;
                                             if (vael.frame_speed > 0 && !knees.playing())
                                                 play_effect(knees, 0.89, 1);
                                         }},
                                    {.sprite = "spr_vaelvent_walk"_sprite}};

const HeroineForm obj_vaelvent_skramd{
    "obj_vaelvent_skramd", plays_and_holds(2), {.sprite = "spr_vaelvent_skramd"_sprite}};

// Her shadow on the dust, thrown ahead of her by the lamp behind; she never moves, so neither does it.
const Object<> obj_ventshadow{"obj_ventshadow"};

// The floor of the duct gives under her, and she takes her shadow with her.
class Fall {
public:
    static FormScript script() {
        return {.created =
                    [](Heroine& vael) {
                        vael.frame = 0;
                        vael.frame_speed = 0;
                        vael.set_timer(image, 3);
                        obj_ventshadow.remove_all();
                        play_effect("snd_ch1_halvekup"_sound);
                    },
                .timer =
                    [](Heroine& vael, int number) {
                        if (number == thud) return play_effect("snd_ch1_vaelfaint"_sound);
                        if (!vael.next_image(image, 3)) vael.set_timer(thud, 3);
                    }};
    }

private:
    enum Timer { image, thud };
};

const HeroineForm obj_vaelvent_falls{
    "obj_vaelvent_falls", Fall::script(), {.sprite = "spr_vaelvent_falls"_sprite}};

// Whichever of her duct forms is there becomes `form`.
void become(const HeroineForm& form) {
    for (const HeroineForm* other :
         {&obj_vaelvent_blink, &obj_vaelvent_walk, &obj_vaelvent_skramd, &obj_vaelvent_falls}) {
        if (other != &form) other->change_all_into(form);
    }
}

// The rat: it drops in, turns to look at her, and runs off past her.

class RatFall : public Instance {
public:
    void created() override {
        frame = 0;
        frame_speed = 0;
        set_timer(image, 2);
    }

    void on_timer(int number) override;

private:
    enum Timer { image, startle, turn };
};

class RatTurn : public Instance {
public:
    void created() override;
    void on_timer(int number) override;

private:
    bool turned_ = false;
};

class RatRun : public Instance {
public:
    void created() override {
        frame_speed = 0;
        set_timer(0, 2);
    }

    void on_timer(int) override {
        frame_speed = 1.2;
        speed_x = 6;
    }

    void step() override {
        if (x > 900) return remove();
        const Sound claws = "snd_ventratwalk"_sound;
        if (!claws.playing()) play_effect(claws, 0.89, 1);
    }
};

const Object<RatFall> obj_vent_ratfall{"obj_vent_ratfall",
                                       {.sprite = "spr_vent_ratfall"_sprite, .depth = -3}};
const Object<RatTurn> obj_vent_ratturn{"obj_vent_ratturn",
                                       {.sprite = "spr_vent_ratturn"_sprite, .depth = -3}};
const Object<RatRun> obj_vent_ratwalk{"obj_vent_ratwalk", {.sprite = "spr_vent_ratwalk"_sprite, .depth = -3}};

// She lands on the boards of the closet in the dark, and the fall is over.
class VentRoom : public RoomController {
public:
    enum Timer {
        leg_one_over = 1,
        leg_two_over,
        drop_below,
        black,
        leg_two_ready,
        leg_three_ready,
        falls,
        first_thought,
        settle,
        leg_one_ready = 10,
    };

    static constexpr Point cue_place{536, 228};  // over her head, where she stops in the duct

    int clicked = 0;  // the leg that the next press starts
    bool move = false;

    VentRoom() : RoomController({.load = Load::never, .first_save = 0}) {}

    // The heroine's forms say nothing of the press; they only follow `move`.
    void press_anywhere() override {
        const int leg = std::exchange(clicked, 0);
        if (leg == 0) return;
        move = true;
        if (leg == 1) {
            set_timer(leg_one_over, 230);
            show_closeup_thought(37);
        } else if (leg == 2) {
            become(obj_vaelvent_walk);
            set_timer(leg_two_over, 230);
        } else {
            set_timer(black, 160);
            set_timer(drop_below, 230);
            set_timer(falls, 140);
        }
    }

private:
    void set_up() override {
        "m_asylum"_sound.stop();
        "m_kult"_sound.stop();
        global.insanemode = world_mode::sane;
        set_timer(leg_one_ready, 90);
        set_timer(first_thought, 60);
        set_timer(settle, 1);
        start_music("m_phil"_sound, 0);
        // The drone of the other world is the duct's own sound, sane as the world stays.
        start_insane_ambience();
    }

    void on_room_timer(int number) override {
        switch (number) {
        case settle:
            global.insanemode = world_mode::sane;
            global.stoppedmoving = 1;
            break;
        case first_thought: show_closeup_thought(36); break;
        case leg_one_ready: clicked = 1; break;
        case leg_one_over:
            clicked = 0;
            move = false;
            obj_vent_ratfall.create(obj_ventup.first()->position() + Point{104, 295});
            break;
        case leg_two_ready: clicked = 2; break;
        case leg_two_over:
            clicked = 0;
            move = false;
            show_closeup_thought(39);
            set_timer(leg_three_ready, 30);
            break;
        case leg_three_ready: clicked = 3; break;
        case falls:
            show_closeup_thought(40);
            obj_vaelvent_walk.change_all_into(obj_vaelvent_falls);
            break;
        case black: obj_longfadein.ensure(); break;
        case drop_below:
            move = false;
            go_to(rooms::stadrum);
            break;
        }
    }

    void play_scenes() override {
        global.insanemode = world_mode::sane;
        // A scene: the HUD keeps out of the way, and nothing in the room takes a press.
        global.hideall = 1;
        // Nothing else says that a click anywhere sends her on.
        if (clicked != 0) {
            obj_wakecue.ensure(cue_place);
        } else {
            obj_wakecue.remove_all();
        }
        if (move) {
            obj_vaelvent_blink.change_all_into(obj_vaelvent_walk);
            obj_vaelvent_walk.set(&Instance::frame_speed, crawl_pace);
        } else {
            obj_vaelvent_walk.change_all_into(obj_vaelvent_blink);
        }
        // Her duct forms are not tracked; the rest of the game still learns where she is.
        if (const Instance* vael = heroine.first()) {
            player_parent.set(&Tracker::xx, vael->x);
            player_parent.set(&Tracker::yy, vael->y);
        }
        if (obj_vibrate.exists()) stop_tremor();
        request_removal(obj_vibrate);
        remove_tremor_bars();
    }

    void leave() override {
        "snd_vent"_sound.stop();
        stop_insane_sounds();
        "m_phil"_sound.stop();
    }
};

const Object<VentRoom> obj_ventkontrol{"obj_ventkontrol"};
const GameRoom ventroom{"ventroom", obj_ventkontrol};

bool scenery_moves() { return obj_ventkontrol.get(&VentRoom::move, false); }

void Opening::step() { speed_x = scenery_moves() ? scenery_speed : 0; }
void DuctWall::step() { speed_x = scenery_moves() ? scenery_speed : 0; }

void RatFall::on_timer(int number) {
    switch (number) {
    case image:
        if (frame == 4) play_effect("snd_ratfall"_sound);
        if (!on_last_frame()) {
            frame += 1;
            return set_timer(image, 2);
        }
        return set_timer(startle, 2);
    case startle: become(obj_vaelvent_skramd); return set_timer(turn, 30);
    case turn:
        obj_vent_ratturn.create(position());
        remove();
        return;
    }
}

void RatTurn::created() {
    frame = 0;
    frame_speed = 0;
    show_closeup_thought(38);
    obj_ventkontrol.first()->set_timer(VentRoom::leg_two_ready, 30);
    set_timer(0, 4);
}

void RatTurn::on_timer(int) {
    if (!on_last_frame()) {
        frame += 1;
        return set_timer(0, 4);
    }
    // It looks at her a moment longer before it runs.
    if (!std::exchange(turned_, true)) return set_timer(0, 4);
    obj_vent_ratwalk.create(position());
    remove();
}

}  // namespace
}  // namespace vael
