/*
 * Runs Robert as a chain of poses, each a Person that plays its beats and then turns into the
 * next, so the current pose is also his state. Left alone he goes round from watching to laying
 * his paper on the screen and tearing it off again, and global.rowert decides at the branches
 * whether the round goes on, brings a line or stops. Talks and the insane world break in from
 * outside by changing a whole group of poses at once. The lounge calls furnish, which keeps his
 * head and the sheet in step with the saved story, and closing the television calls
 * try_the_channel.
 */
#include "rooms/common/robert.h"

#include "conversations/robert.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/random.h"
#include "hud/hotspot.h"
#include "text/message_line.h"

namespace vael {
namespace {

using namespace beat;

constexpr Point on_his_stool{492, 304};
constexpr Point beside_robert{424, 320};
constexpr int robert_id = 12;
constexpr int robert_label = 86;
constexpr int sheet_lands = 15;  // the image of laying it on at which the sheet is on the screen
constexpr int sheet_leaves = 3;  // of tearing it off
constexpr int lips_shut = 9;

bool he_is(int state) { return global.rowert == state; }

Traits wearing(const Type& parent, Sprite sprite) { return {.parent = &parent, .sprite = sprite}; }

// The pose's group decides which calls can move him: a change aimed at one group passes over a
// figure in another. A new pose put under the wrong parent would miss its interruptions, or be cut
// short by them.
const Object<Figure> robert_parent{"robert_parent", {.abstract = true}};
// His round with the paper, which anyone may interrupt.
const Object<Figure> at_his_paper{"robert_at_paper", {.parent = &robert_parent, .abstract = true}};
// Turned to Vael, until a talk ends.
const Object<Figure> listening{"robert_listening", {.parent = &robert_parent, .abstract = true}};
// What the insane world does to his head.
const Object<Figure> coming_apart{"robert_coming_apart", {.parent = &robert_parent, .abstract = true}};

// The poses name one another in a circle, so they have to be declared before the first is defined.
extern const Person obj_robert_tvblink, obj_robert_turntopaper, obj_robert_putpapertv, obj_robert_nowork,
    obj_robert_throw, obj_robert_itworks, obj_robert_talk, obj_robert_explode, obj_robert_bleed;

// The sheets

const Object<> obj_papertv{"obj_papertv", {.sprite = "spr_papertv"_sprite, .depth = 8}};

class ThrownSheet : public Figure {
public:
    void created() override {
        Figure::created();
        play_effect("snd_throwpaper"_sound);
    }
};
const Family<ThrownSheet> obj_robertpaper{"obj_robertpaper",
                                          {.at = Point{532, 188}, .beats = {forward(2), vanish()}},
                                          {.sprite = "spr_robertpaper"_sprite, .depth = 4}};

void lay_sheet(Figure&) { obj_papertv.create({582, 200}); }
void throw_sheet(Figure&) { obj_robertpaper.create(); }
// Takes every sheet, since a talk that breaks in after one has landed leaves it on the screen, and
// the next round lays another at the same spot.
void tear_sheets_off(Figure&) { obj_papertv.remove_all(); }

// His round

void then_by_the_story(Figure& him) {
    // Has to be asked first, because right_channel is also "not solved" and would end in
    // obj_robert_nowork. When solved neither line applies, and the hold() after this beat keeps
    // him where he is with the sheet left up.
    if (he_is(robert_state::right_channel)) return him.change_into(obj_robert_itworks);
    if (!he_is(robert_state::solved)) him.change_into(obj_robert_nowork);
}

// A wrong channel: he says so, and the scene is hers again once she has heard him.
void disappointed(Figure&) {
    // In an ordinary round the state is not wrong_channel, so he makes the gesture without a word.
    // Going back to wants_channel below means one failed try brings one line, and the next channel
    // can be tried.
    if (!he_is(robert_state::wrong_channel)) return;
    global.rowert = robert_state::wants_channel;
    const int line = choose({5, 6, robert_opening::another_channel});
    obj_tv_boy(line, {250, 100}).say();
    face(Facing::left);
}

void delighted(Figure&) {
    global.hideall = 1;
    global.movable = 0;
    global.clicked = 0;
    obj_tv_boy(robert_opening::it_works, {220, 100}).say();
    face(Facing::left);
}

// Keeps a reference to the next pose and uses it when the beat runs, so the pose may be defined
// further down, but it must outlive the beat.
Beat unless_it_works(const Type& next) {
    return act([&next](Figure& him) {
        if (!he_is(robert_state::solved)) him.change_into(next);
    });
}

// Its condition never comes true, so the beats stop here and he keeps the pose until something
// else changes him.
Beat hold() {
    return until([](Figure&) { return false; });
}

void save_the_burst(Figure&) {
    global.head = robert_head::burst;
    scrSave();
}

// clang-format off
const Person obj_robert_tvblink{"obj_robert_tvblink",
    {.at = on_his_stool, .beats = {forward(1), show(0), rest({80, 110}), unless_it_works(obj_robert_turntopaper), hold()}},
    wearing(at_his_paper, "spr_robert_tvblink"_sprite)};

const Person obj_robert_turntopaper{"obj_robert_turntopaper",
    {.at = on_his_stool, .beats = {forward(2), act([](Figure& him) {
        // Asked again here, as the story may have been solved since he began to turn.
        him.change_into(he_is(robert_state::solved) ? obj_robert_tvblink : obj_robert_putpapertv);
    })}},
    wearing(at_his_paper, "spr_robert_turntopaper"_sprite)};

const Person obj_robert_putpapertv{"obj_robert_putpapertv",
    {.at = on_his_stool, .beats = {forward(2), rest(30), act(then_by_the_story), hold()},
     .on_reaching = {{sheet_lands, lay_sheet}}},
    wearing(at_his_paper, "spr_robert_putpapertv"_sprite)};

const Person obj_robert_nowork{"obj_robert_nowork",
    {.at = on_his_stool, .beats = {act(disappointed), forward(2), rest(30), become(obj_robert_throw)}},
    wearing(at_his_paper, "spr_robert_nowork"_sprite)};

const Person obj_robert_throw{"obj_robert_throw",
    {.at = on_his_stool, .beats = {act(tear_sheets_off), forward(2), become(obj_robert_tvblink)},
     .on_reaching = {{sheet_leaves, throw_sheet}}},
    wearing(at_his_paper, "spr_robert_throw"_sprite)};

const Person obj_robert_turnvael{"obj_robert_turnvael",
    {.at = on_his_stool, .beats = {forward(2), become(obj_robert_talk)}},
    wearing(listening, "spr_robert_turnvael"_sprite)};

const Person obj_robert_talk{"obj_robert_talk",
    {.at = on_his_stool, .beats = {lips(obj_tv_boy, lips_shut)}},
    wearing(listening, "spr_robert_talk"_sprite)};

// He bounces on his stool and cannot stop talking.
const Person obj_robert_itworks{"obj_robert_itworks",
    {.at = on_his_stool, .beats = {act(delighted), lips(obj_tv_boy, lips_shut)}},
    wearing(listening, "spr_robert_itworks"_sprite)};

const Person obj_robert_shake{"obj_robert_shake",
    {.at = on_his_stool, .beats = {forward(2), show(0), again_until(5, 5), become(obj_robert_explode)}},
    wearing(coming_apart, "spr_robert_shake"_sprite)};

// The burst is saved after the last image. If the world turns sane before that, the head still
// counts as shaking, and furnish makes it whole again.
const Person obj_robert_explode{"obj_robert_explode",
    {.at = on_his_stool, .beats = {act(sound("snd_headexplode"_sound)), forward(2), act(save_the_burst),
                                   become(obj_robert_bleed)}},
    wearing(coming_apart, "spr_robert_explode"_sprite)};

const Person obj_robert_bleed{"obj_robert_bleed",
    {.at = on_his_stool, .beats = {cycle(0.5)}},
    wearing(coming_apart, "spr_robert_bleed"_sprite)};
// clang-format on

// Clicks on him

void talk_to_him(HotspotInstance&) {
    end_nowork_line();
    global.clicked = 0;
    global.movable = 0;
    global.hideall = 1;
    robert::turn_to_vael();
    if (he_is(robert_state::not_asked)) return obj_tv_vael(robert_opening::greeting, {340, 50}).say();
    if (he_is(robert_state::wants_channel))
        return obj_tv_boy(robert_opening::another_channel, {260, 100}).say();
    obj_tv_boy(robert_opening::go_away, {340, 70}).say();
}

// He takes clicks in the sane world, and in the insane one only once there is nothing left of his head.
bool he_can_be_clicked() { return is_sane() || obj_robert_bleed.exists(); }

// clang-format off
const Hotspot obj_rowertclick{"obj_rowertclick", {
    .id = robert_id, .label = robert_label, .stand = beside_robert, .facing = Facing::right,
    .guard = he_can_be_clicked,
    .sane   = {{.pose = Pose::unsure, .then = talk_to_him}},
    .insane = {{313, Pose::sad}, {314, Pose::sad}, {338, Pose::sad}},
    // What the insane world leaves of him is offered nothing but a shrug.
    .refusals = Refusals::person, .refuses_when = is_sane,
}};
// clang-format on

}  // namespace

// Does nothing to him while he is already listening or coming apart, so a second call does not
// start the turn again.
void robert::turn_to_vael() { at_his_paper.change_all_into(obj_robert_turnvael); }

void robert::back_to_the_television() { listening.change_all_into(obj_robert_tvblink); }

// Both poses belong to the listening group, so back_to_the_television still finds him afterwards.
void robert::talk_on() { obj_robert_itworks.change_all_into(obj_robert_talk); }

void robert::try_the_channel() {
    if (!is_sane() || !(he_is(robert_state::wants_channel) || he_is(robert_state::wrong_channel))) return;
    at_his_paper.change_all_into(obj_robert_turntopaper);
    global.hideall = 1;
    global.movable = 0;
    // The verdict is set now but read when the paper is up. With the set left on snow,
    // then_by_the_story leads to obj_robert_itworks; with another channel it leads to
    // obj_robert_nowork, where disappointed puts wants_channel back.
    global.rowert =
        global.channel == television::snow ? robert_state::right_channel : robert_state::wrong_channel;
    scrSave();
}

// Can run every frame because each change takes him out of the group it looks for, or is held back
// by global.head.
void robert::furnish(bool insane) {
    if (insane && global.head == robert_head::whole) {
        global.head = robert_head::shaking;
        at_his_paper.change_all_into(obj_robert_shake);
    }
    if (!insane) {
        coming_apart.change_all_into(obj_robert_tvblink);
        // A shake that was cut short is forgotten and starts afresh next time, while a burst stays
        // on record.
        if (global.head == robert_head::shaking) global.head = robert_head::whole;
    }
    // On later visits to the insane world he goes straight to bleeding, with no second shake or
    // explosion. During the explosion itself he is not in the paper group, so this leaves him
    // alone.
    if (insane && global.head == robert_head::burst && !obj_robert_bleed.exists())
        at_his_paper.change_all_into(obj_robert_bleed);
    // Puts the sheet back whenever the story is solved and none is there, at the same spot that
    // lay_sheet uses; the two must stay alike.
    if (he_is(robert_state::solved) && !obj_papertv.exists()) obj_papertv.create({582, 200});
}

}  // namespace vael
