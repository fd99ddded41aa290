// The storage closet under the office wing. Vael lands in it from the duct, and wakes in it again after the
// tremor on the stairs. A blanket hides a box of the house's medicine; in the insane world six skulls come
// down from the rack over the bed.

#include "core/critters.h"
#include "core/dressing.h"
#include "core/fades.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "core/tints.h"
#include "hud/hotspot.h"
#include "player/forms.h"
#include "rooms/closeup.h"
#include "rooms/game_room.h"
#include "rooms/wake_cue.h"
#include "text/message_line.h"

namespace vael {
namespace {

namespace box {  // global.stadbox
constexpr int covered = 0;
constexpr int sliding = 1;
constexpr int uncovered = 2;
constexpr int open = 3;
}  // namespace box

namespace arrival {  // global.venty
constexpr int through_the_vent = 1;
constexpr int after_the_film = 2;
}  // namespace arrival

namespace cellar_door {  // global.celldoor, whose other codes belong to the stairs
constexpr int opened = 2;
constexpr int woken_below = 3;
}  // namespace cellar_door

// Her two ways of lying on the closet's floor. A press that comes too early is simply lost.

// The seal over her head, `above` her place as she lies, while a click anywhere is wanted of the player.
void show_wake_cue(const Heroine& vael, Point above, bool wanted) {
    wanted ? obj_wakecue.ensure(vael.position() + above) : obj_wakecue.remove_all();
}

// She has fallen out of the duct: the first press brings one thought, the second lets her gather herself,
// and the next gets her up.
class FallenFromVent {
public:
    enum Timer { gathered, ready, settled };

    static FormScript script() {
        return {.created =
                    [](Heroine& vael) {
                        lie(vael, 0.79);
                        vael.stage = too_soon;
                        vael.set_timer(ready, 30);
                        global.venty = arrival::through_the_vent;
                        scrSave();
                    },
                .timer =
                    [](Heroine& vael, int number) {
                        if (number == ready) vael.stage = first_press;
                        if (number == settled && vael.stage == first_press) vael.stage = second_press;
                        if (number == gathered) vael.stage = getting_up;
                    },
                .press =
                    [](Heroine& vael) {
                        if (vael.stage == getting_up) {
                            global.hideall = 0;
                            show_wake_cue(vael, cue_above, false);
                            return vael.change_into(obj_vael_getup);
                        }
                        if (vael.stage == first_press) {
                            show_closeup_thought(81);
                            return vael.set_timer(settled, 4);
                        }
                        if (vael.stage == second_press) {
                            vael.stage = done;
                            vael.set_timer(gathered, 10);
                        }
                    },
                .step =
                    [](Heroine& vael) {
                        show_wake_cue(vael, cue_above,
                                      vael.stage == first_press || vael.stage == second_press ||
                                          vael.stage == getting_up);
                    }};
    }

    // The lying image of her faint, turned to face the room.
    static void lie(Heroine& vael, double size) {
        vael.halt();
        vael.sprite = "spr_vael_faint"_sprite;
        vael.frame = vael.sprite.last_frame();
        vael.scale_x = -size;
        vael.scale_y = size;
        global.stoppedmoving = 1;
    }

private:
    enum Stage { too_soon = -1, first_press, second_press, done = 3, getting_up };
    static constexpr Point cue_above{44, -78};
};

// After the film: three thoughts, one a press, and the fourth press gets her up.
class WakingAfterFilm {
public:
    enum Timer { next_thought = 3, stir };

    static FormScript script() {
        return {.created =
                    [](Heroine& vael) {
                        FallenFromVent::lie(vael, 0.77);
                        vael.frame = 18;
                        cancel_pose(Pose::faint);
                    },
                .timer =
                    [](Heroine& vael, int number) {
                        if (number == stir) {
                            if (!vael.on_last_frame()) vael.frame += 1;
                            return vael.set_timer(stir, 1);
                        }
                        if (vael.stage < 2) {
                            ++vael.stage;
                            return;
                        }
                        vael.stage = thoughts_done;
                        global.celldoor = cellar_door::woken_below;
                        scrSave();
                    },
                .press =
                    [](Heroine& vael) {
                        if (vael.stage == thoughts_done) {
                            vael.sprite = "spr_vael_getup"_sprite;
                            vael.frame = 0;
                            global.hideall = 0;
                            show_wake_cue(vael, cue_above, false);
                            return vael.change_into(obj_vael_getup);
                        }
                        if (vael.stage > 2) return;
                        if (vael.stage == 0) {
                            vael.sprite = "spr_vael_mongita"_sprite;
                            vael.set_timer(stir, 1);
                        }
                        show_closeup_thought(42 + vael.stage);
                        vael.set_timer(next_thought, 1);
                    },
                .step = [](Heroine& vael) { show_wake_cue(vael, cue_above, true); }};
    }

private:
    static constexpr int thoughts_done = 3;
    static constexpr Point cue_above{45, -68};
};

const HeroineForm obj_ventfaint{
    "obj_ventfaint", FallenFromVent::script(), {.sprite = "spr_vael_faint"_sprite}};
const HeroineForm obj_stadvael_faint{
    "obj_stadvael_faint", WakingAfterFilm::script(), {.sprite = "spr_vael_faint"_sprite}};

void lay_her_down(const HeroineForm& form) {
    obj_vael_blink.change_all_into(form);
    obj_player.change_all_into(form);
}

// After the film she comes in by the door, and lying there she would lie on the bed: she comes to on the open
// floor in front of it instead.
constexpr Point after_film_floor{370, 330};

// The blanket and the box under it

bool box_is(int state) { return global.stadbox == state; }

constexpr Point box_spot{544, 350};

// Slides off the box and crumples on the floor. It does it once in a game.
class Blanket : public HotspotInstance {
public:
    void created() override {
        HotspotInstance::created();
        // A game left during the slide would find the box sealed for good: the slide counts as done.
        if (box_is(box::sliding)) {
            global.stadbox = box::uncovered;
            scrSave();
        }
        if (global.stadbox < box::uncovered) return move_to({360, 335});
        move_to({390, 365});
        frame = sprite.last_frame();
    }

    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number != slide) return;
        if (!on_last_frame()) {
            frame += 1;
            x += 5;
            y += 5;
            return set_timer(slide, 2);
        }
        global.stadbox = box::uncovered;
        scrSave();
    }

    void pull() {
        play_effect("snd_ch1_halvekup"_sound);
        global.stadbox = box::sliding;
        set_timer(slide, 1);
    }

private:
    enum Timer { slide = first_own_timer };
};

class BoxCloseUp;
extern const Object<BoxCloseUp> obj_bigstadbox;

// clang-format off
const Family<Blanket> obj_tackebox{"obj_tackebox", {
    .id = 1, .label = 87, .label_when = [] { return global.stadbox < box::uncovered; },
    .stand = box_spot, .on_spot = OnSpot::walk_anyway, .facing = Facing::right, .eye_drop = 0,
    .guard = [] { return global.stadbox < box::uncovered; },
    .cycles = {{.when = [] { return box_is(box::covered); },
                .lines = {{0, Pose::pickup, [](HotspotInstance& blanket) {
                    static_cast<Blanket&>(blanket).pull(); }}}}},
}, {.depth = 6}};
// clang-format on

extern const Hotspot obj_lowboxop;

// Once it is open, it is the open box. Under the blanket it takes no press, but one still keeps her still
// while she stands in front of it.
class ClosedBox : public HotspotInstance {
public:
    void press() override {
        HotspotInstance::press();
        if (heroine_spot() == stand) global.movable = 0;
    }
    void step() override {
        HotspotInstance::step();
        // Uncovered, it opens at a press, and the open box shows what it holds at the next.
        if (global.stadbox == box::uncovered) obj_bigstadbox.expect_new();
        if (global.stadbox <= box::uncovered) return;
        obj_lowboxop.create({495, 314});
        remove();
    }
};

// clang-format off
const Family<ClosedBox> obj_lowboxclos{"obj_lowboxclos", {
    .id = 2, .label = 24, .stand = box_spot, .facing = Facing::right,
    .guard = [] { return global.stadbox >= box::uncovered; },
    .cycles = {{.when = [] { return box_is(box::uncovered); },
                .lines = {{375, Pose::pickup, [](HotspotInstance&) {
                    play_effect("snd_pickupstuff"_sound);
                    global.stadbox = box::open; }}}}},
}, {.depth = 8}};

const Hotspot obj_lowboxop{"obj_lowboxop", {
    .id = 3, .label = 24, .stand = box_spot, .facing = Facing::right,
    .gate = [] { return !obj_bigstadbox.exists(); },
    .lines = {{0, Pose::pickup, [](HotspotInstance&) { obj_bigstadbox.ensure(); }}},
    .opens = &obj_bigstadbox,
}, {.sprite = "spr_lowboxop"_sprite, .depth = 8}};
// clang-format on

// The rest of the closet

const Lines mop_lines{{112, Pose::gugga}, {113, Pose::unsure}, {114, Pose::evil}};

// clang-format off
const Hotspot obj_stadbed{"obj_stadbed", {
    .id = 4, .label = 21, .stand = {320, 330}, .facing = Facing::left, .eye = Point{220, 322},
    .lines = {{109, Pose::smile}, {110, Pose::unsure}, {111, Pose::gugga}},
}};
const Hotspot obj_stadsink{"obj_stadsink", {
    .id = 5, .label = 88, .stand = {640, 290}, .facing = Facing::right,
    .lines = {{248, Pose::pickup}},
}};
const Hotspot obj_stadhylla{"obj_stadhylla", {
    .id = 6, .label = 102, .stand = {592, 290}, .facing = Facing::left,
    .lines = {{71, Pose::angry}, {72, Pose::unsure}, {73, Pose::angry}},
}};
const Hotspot obj_stadmopgrond{"obj_stadmopgrond", {
    .id = 7, .label = 89, .stand = {432, 304}, .facing = Facing::right, .lines = mop_lines,
}};
const Hotspot obj_stadmopstand{"obj_stadmopstand", {
    .id = 8, .label = 89, .stand = {400, 290}, .facing = Facing::right, .lines = mop_lines,
}};
const Hotspot obj_escoba2{"obj_escoba2", {
    .id = 9, .label = 89, .stand = {352, 290}, .facing = Facing::right, .lines = mop_lines,
}};
const Hotspot obj_escoba1{"obj_escoba1", {
    .id = 10, .label = 89, .stand = {200, 289}, .facing = Facing::left, .eye = Point{150, 180},
    .lines = {{234, Pose::gugga}, {235, Pose::smile}, {236, Pose::wonder}},
}};
const Hotspot obj_stadvent{"obj_stadvent", {
    .id = 21, .label = 71, .stand = {340, 294}, .facing = Facing::left, .eye = Point{338, 118},
    .lines = {{68, Pose::jump}, {69, Pose::wonder}, {70, Pose::sad}},
}};
const Hotspot obj_staddoor{"obj_staddoor", {
    .id = 11, .label = 30, .stand = {256, 290}, .on_spot = OnSpot::walk_anyway,
    .exit = {.to = rooms::trapporna, .with_item = true, .walk_out = [](HotspotInstance&) {
        play_effect("snd_walkupstairs"_sound, 0.9, 1);
        leave_for(rooms::trapporna);
    }},
}};
// clang-format on

// The box, up close

class BoxCloseUp : public CloseUp {
public:
    void created() override {
        CloseUp::created();
        play_effect("snd_findweapon"_sound);
        move_to(room_centre());
        alpha = 0;
        offer(obj_stadclose);
    }

    void step() override {
        CloseUp::step();
        rise(alpha, 0.1);
    }

    void close() override;

    static const CloseButton obj_stadclose;
};

const CloseButton BoxCloseUp::obj_stadclose{"obj_stadclose", {656, 90}};
const Object<BoxCloseUp> obj_bigstadbox{"obj_bigstadbox", {.sprite = "spr_bigstadbox"_sprite}};

// The patients' leaflet, folded small, with its own close button that gives the box back.
class Leaflet : public OpenDocument {
public:
    void created() override {
        OpenDocument::created();
        play_effect("snd_openpaper2"_sound);
        alpha = 1;
        BoxCloseUp::obj_stadclose.remove_all();
        obj_darkfade2.create();
    }

    void close() override {
        remove();
        close_page_dimmers();
        obj_bigstadbox.each([](BoxCloseUp& box) { box.offer(BoxCloseUp::obj_stadclose); });
    }
};

const CloseButton obj_leafletclose{"obj_leafletclose", {550, 75}};
const Family<Leaflet> obj_bigleaflet{
    "obj_bigleaflet",
    {.paper = "spr_bigleaflet"_sprite, .page = "hn", .thoughts = {41, 66, 67}, .button = &obj_leafletclose}};

void BoxCloseUp::close() {
    obj_bigleaflet.remove_all();
    CloseUp::close();
}

// The places in the box that she can touch. They lie in the room, and the controller switches them on
// only while the box is open without the leaflet over it.
struct Contents {
    std::vector<int> thoughts;
    bool leaflet = false;
};

class BoxZone : public Member<Contents> {
public:
    void created() override {
        if (record().leaflet) set_timer(unlocked, 10);
    }

    void on_timer(int number) override {
        if (number == unlocked) ready_ = true;
        if (number == ThoughtCycle::timer) thoughts_.move_on();
    }

    void step() override {
        if (obj_bigleaflet.exists() || !obj_bigstadbox.exists()) return;
        label_close_up(*this);
        // The leaflet opens at once at a press.
        if (record().leaflet) obj_bigleaflet.expect_new();
    }

    void press() override {
        if (obj_bigleaflet.exists()) return;
        if (!record().leaflet) {
            thoughts_.think(*this, record().thoughts);
            return;
        }
        if (ready_) obj_bigleaflet.create({357, 330});
    }

private:
    enum Timer { unlocked = 1 };

    ThoughtCycle thoughts_;
    bool ready_ = false;
};

using Zone = Family<BoxZone>;

constexpr Traits zone{.depth = layer::close_up - 1};

// clang-format off
const Zone obj_stadklick1{"obj_stadklick1", {.thoughts = {15}}, zone};  // bottles with their labels scraped off
const Zone obj_stadklick2{"obj_stadklick2", {.leaflet = true}, zone};
const Zone obj_stadklick3{"obj_stadklick3", {.thoughts = {16}}, zone};  // a tin of yellow Lumarine
const Zone obj_stadklick4{"obj_stadklick4", {.thoughts = {17}}, zone};  // the nurses' gloves
const Zone obj_stadclick5{"obj_stadclick5", {.thoughts = {77}}, zone};  // an empty jar
const Zone obj_stadclick6{"obj_stadclick6", {.thoughts = {78, 79, 80}}, zone};  // loose yellow pills
const Zone obj_stadclick7{"obj_stadclick7", {.thoughts = {88, 89, 96}}, zone};  // pills grown furry
const Zone obj_stadclick8{"obj_stadclick8", {.thoughts = {97, 98, 99}}, zone};  // a full bottle, like hers
// clang-format on

const std::array<const Zone*, 8> zones{&obj_stadklick1, &obj_stadklick2, &obj_stadklick3, &obj_stadklick4,
                                       &obj_stadclick5, &obj_stadclick6, &obj_stadclick7, &obj_stadclick8};

// The insane world's skulls

// Comes down from the rack and lies where it lands. The first of them sounds for all six.
class Skull : public Instance {
public:
    void created() override {
        move_to(sprite.home());
        frame = 0;
        frame_speed = 0;
        set_timer(next_image, 2);
    }

    void on_timer(int) override {
        if (on_last_frame()) return;
        frame += 1;
        if (frame == 2 && is(first_skull()) && !"snd_fallingskulls"_sound.playing())
            play_effect("snd_fallingskulls"_sound);
        set_timer(next_image, 2);
    }

    static const Type& first_skull();

private:
    enum Timer { next_image };
};

const std::array<Object<Skull>, 6> skulls{{
    Object<Skull>{"obj_head1", {.sprite = "spr_head1"_sprite, .depth = 7}},
    Object<Skull>{"obj_head2", {.sprite = "spr_head2"_sprite, .depth = 7}},
    Object<Skull>{"obj_head3", {.sprite = "spr_head3"_sprite, .depth = 7}},
    Object<Skull>{"obj_head4", {.sprite = "spr_head4"_sprite, .depth = 7}},
    Object<Skull>{"obj_head5", {.sprite = "spr_head5"_sprite, .depth = 7}},
    Object<Skull>{"obj_head6", {.sprite = "spr_head6"_sprite, .depth = 7}},
}};

const Type& Skull::first_skull() { return skulls[0]; }

// The skulls can be looked at once the first of them has landed.
bool skulls_have_landed() {
    const Instance* first = skulls[0].first();
    return first && first->frame >= 5;
}

// clang-format off
const Hotspot obj_stadheads{"obj_stadheads", {
    .id = 20, .label = 108, .label_when = skulls_have_landed, .stand = {300, 300}, .facing = Facing::left,
    .eye = Point{248, 248}, .world = InWorld::insane, .guard = skulls_have_landed,
    .lines = {{213, Pose::unsure}, {214, Pose::shun}},
}};
// clang-format on

// The blood and the bottles' lies come with the insane world.
const Family<Stain> obj_stadblod{"obj_stadblod", {.fade_in = 0.03}};

class ClosetRoom : public RoomController {
public:
    int headroll = 0;  // how far the skulls have come down in this visit

private:
    enum Timer { skull_falls = 2, lie_down_from_vent, wake_after_film = 5 };

    static constexpr int all_down = 25;
    static constexpr int over = 26;

    void set_up() override {
        headroll = 0;
        if (global.venty == 0) {
            global.firstplay = story_stage::exploring;
            obj_longfade.create();
            set_timer(lie_down_from_vent, 2);
            global.hideall = 1;
        }
        if (global.celldoor == cellar_door::opened) {
            obj_longfade.create();
            set_timer(wake_after_film, 2);
            global.hideall = 1;
        }
    }

    void on_room_timer(int number) override {
        if (number == lie_down_from_vent) lay_her_down(obj_ventfaint);
        if (number == wake_after_film) {
            lay_her_down(obj_stadvael_faint);
            obj_stadvael_faint.each([](Heroine& vael) { vael.move_to(after_film_floor); });
            global.venty = arrival::after_the_film;
            scrSave();
        }
        if (number == skull_falls) drop_skull();
    }

    // Skulls come at 30, 40, 50, 60, 70 and 80 frames from the first insane frame; the run at 90 ends it.
    void drop_skull() {
        if (headroll > 1) ++headroll;
        if (headroll % 2 == 0 || headroll > 11) {
            if (headroll == all_down + 1) headroll = over;
            return;
        }
        const auto skull = static_cast<std::size_t>(headroll / 2);
        skulls[skull].create(position());
        headroll = skull + 1 == skulls.size() ? all_down : headroll + 1;
        set_timer(skull_falls, 10);
    }

    void play_scenes() override {
        if (global.celldoor == cellar_door::opened) global.hideall = 1;
        if (global.stadbox == box::covered && !obj_tackebox.exists()) obj_tackebox.create();
        const bool box_open = obj_bigstadbox.exists();
        if (box_open && !obj_bigleaflet.exists()) {
            for (const Zone* zone : zones) zone->activate();
        } else if (!box_open) {
            for (const Zone* zone : zones) zone->deactivate();
        }
    }

    void furnish(bool insane) override {
        for (const Object<Skull>& skull : skulls) insane ? skull.activate() : skull.deactivate();
        insane ? obj_stadblod.activate() : obj_stadblod.deactivate();
        insane ? obj_liesinbox.activate() : obj_liesinbox.deactivate();
        if (insane && headroll == 0) {
            headroll = 1;
            set_timer(skull_falls, 30);
        }
        keep_critters(insane, {.cockroach = true, .flies = true});
    }
};

const Object<ClosetRoom> obj_stadsave{"obj_stadsave"};
const GameRoom stadrum{"stadrum", obj_stadsave};

}  // namespace
}  // namespace vael
