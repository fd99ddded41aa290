#include "rooms/ward/nurse_desk.h"

#include <initializer_list>
#include <numeric>

#include "core/layers.h"
#include "core/music.h"
#include "core/tints.h"
#include "engine/engine.h"
#include "rooms/closeup.h"
#include "rooms/ward/lock_box.h"
#include "text/message_line.h"

namespace vael {
namespace {

constexpr double fade_in = 0.2;

// The parent of all that lies on the desk and in its drawer.
const Object<> nursetable_parent{"nursetable_parent", {.abstract = true}};
const CloseButton obj_close1{"obj_close1", {693, 133}};

void lay_out_desk();
void expect_desk();

class Desk : public CloseUp {
public:
    // What lies on it, which opens with it.
    static void expect_new() { expect_desk(); }

    void created() override {
        CloseUp::created();
        move_to(sprite.home());
        alpha = 0;
        global.examineswitch = 0;
        offer(obj_close1);
        lay_out_desk();
    }

    void step() override {
        CloseUp::step();
        rise(alpha, fade_in);
    }

    void close() override {
        nursetable_parent.remove_all();
        CloseUp::close();
    }
};

const Object<Desk> obj_bigtable{"obj_bigtable", {.sprite = "spr_bigtable"_sprite}};

// What can be read

// Opens over the desk, with a dimmer and a close button of its own, and gives the desk back.
class DeskPage : public OpenDocument {
public:
    void created() override {
        OpenDocument::created();
        move_to(sprite.home());
        alpha = 1;
        obj_close1.remove_all();
        obj_darkfade2.create();
    }

    void close() override {
        remove();
        close_page_dimmers();
        obj_bigtable.each([](Desk& desk) { desk.offer(obj_close1); });
    }
};

// Her note, with as many moths, keys, candles and spoons in its margins as the lock box wants.
class Note : public DeskPage {
public:
    void draw() override {
        DeskPage::draw();
        std::size_t drawn = 0;
        for (std::size_t kind = 0; kind < lock_box_combination.size(); ++kind) {
            for (int count = 0; count < lock_box_combination[kind]; ++count) {
                const Spot& spot = margins[drawn++];
                draw_sprite("spr_doodle"_sprite, static_cast<double>(kind), position() + spot.at,
                            {.angle = spot.tilt});
            }
        }
    }

private:
    struct Spot {
        Point at;  // From the middle of the page.
        double tilt;
    };

    // Filled in this order, which scatters each kind round the page.
    // clang-format off
    static constexpr std::array<Spot, 16> margins{{
        {{-122, -172}, 14}, {{124, -58}, -20}, {{-124, 58}, -8},  {{44, 166}, 24},
        {{122, 112}, 10},   {{-120, -62}, 32}, {{125, -168}, -24}, {{-42, 168}, 80},
        {{123, 52}, -6},    {{-124, -116}, 5}, {{-121, 116}, -28}, {{126, -114}, 20},
        {{121, 170}, -62},  {{-125, -2}, 16},  {{124, -4}, 8},     {{-120, 172}, -10},
    }};
    // clang-format on
    static_assert(std::accumulate(lock_box_combination.begin(), lock_box_combination.end(), 0) <=
                  static_cast<int>(margins.size()));
};

const CloseButton obj_closenursestuff2{"obj_closenursestuff2", {588, 25}};
const Family<Note> obj_nurseletterbig{"obj_nurseletterbig",
                                      {.paper = "spr_nurseletterbig"_sprite,
                                       .page = "r",
                                       .thoughts = {27, 28, 29},
                                       .button = &obj_closenursestuff2}};

const CloseButton obj_closenursestuff{"obj_closenursestuff", {717, 75}};
const Family<DeskPage> obj_nursebook{"obj_nursebook",
                                     {.paper = "spr_nursebook"_sprite,
                                      .page = "mb",
                                      .thoughts = {24, 25, 26},
                                      .button = &obj_closenursestuff}};

// What can be touched

// Stands where it was drawn and fades in with the desk.
class DeskThing : public Instance {
public:
    static Traits traits() { return {.parent = &nursetable_parent, .depth = layer::close_up - 2}; }

    void created() override {
        move_to(sprite.home());
        alpha = obj_bigtable.get(&Instance::alpha);
    }

    void step() override {
        rise(alpha, fade_in);
        if (in_reach()) label_close_up(*this);
    }

protected:
    // No page and no pick-up picture lies over it.
    virtual bool in_reach() const {
        return !obj_darkfade2.exists() && !viewer_parent.exists() && !pickup_picture_parent.exists();
    }
};

struct Touch {
    const Type* shows = nullptr;
    int thought = 0;
    bool taken = false;
};

class DeskPiece : public Member<Touch, DeskThing> {
public:
    // What it shows is made ready while the pointer is on it.
    void step() override {
        DeskThing::step();
        if (record().shows && in_reach() && under_pointer()) record().shows->expect_new();
    }

    void press() override {
        if (!in_reach()) return;
        if (record().shows) record().shows->create();
        if (record().thought != 0) show_closeup_thought(record().thought);
        if (record().taken) remove();
    }
};
using Piece = Family<DeskPiece>;

const PickupPicture obj_bigaid{
    "obj_bigaid", {&Global::pickaid, "snd_pickbandaid"_sound}, {.sprite = "spr_bigaid"_sprite}};
const PickupPicture obj_bigboxpuzzle{
    "obj_bigboxpuzzle", {&Global::pickupbox, "snd_pickupstuff"_sound}, {.sprite = "spr_bigboxpuzzle"_sprite}};

const Piece obj_coffeetable{"obj_coffeetable", {.thought = 30}, {.sprite = "spr_coffeetable"_sprite}};
const Piece obj_booktable{"obj_booktable", {.shows = &obj_nursebook}, {.sprite = "spr_booktable"_sprite}};
const Piece obj_papertable{
    "obj_papertable", {.shows = &obj_nurseletterbig}, {.sprite = "spr_papertable"_sprite}};
const Piece obj_bandaidtable{"obj_bandaidtable",
                             {.shows = &obj_bigaid, .thought = 58, .taken = true},
                             {.sprite = "spr_bandaidtable"_sprite}};
const Piece obj_pillboxtable{"obj_pillboxtable",
                             {.shows = &obj_bigboxpuzzle, .thought = 59, .taken = true},
                             {.sprite = "spr_pillboxtable"_sprite}};

// Under a napkin. She looks, wonders, and tucks it in again.
class Gun : public DeskThing {
public:
    void press() override {
        if (!in_reach()) return;
        const bool tucks_it_in = thoughts_.think(*this, {74, 75, last_thought}) == last_thought;
        const int napkin = tucks_it_in ? covered : uncovered;
        if (frame != napkin) play_effect("snd_findweapon"_sound);
        frame = napkin;
    }

    void on_timer(int) override { thoughts_.move_on(); }

private:
    static constexpr int covered = 0;
    static constexpr int uncovered = 1;
    static constexpr int last_thought = 76;

    ThoughtCycle thoughts_;
};

const Object<Gun> obj_hidden_gun{"obj_hidden_gun", {.sprite = "spr_hidden_gun"_sprite}};

class Drawer : public DeskThing {
public:
    // What it holds is made ready while the pointer is on it.
    void step() override {
        DeskThing::step();
        if (!in_reach() || !under_pointer()) return;
        expect_sprite(sprite, pulled_out);
        if (global.tkaffe < 1) obj_hidden_gun.expect_new();
        if (global.pickupbox == pickup_flag::untouched) obj_pillboxtable.expect_new();
    }

    void press() override {
        if (!in_reach()) return;
        play_effect("snd_lockeddrawer"_sound);
        frame = pulled_out;
        // By the time the guard wants his coffee, someone has come for the gun.
        if (global.tkaffe < 1) obj_hidden_gun.create();
        if (global.pickupbox == pickup_flag::untouched) obj_pillboxtable.create();
    }

private:
    static constexpr int pulled_out = 1;

    bool in_reach() const override { return frame != pulled_out && !viewer_parent.exists(); }
};

const Object<Drawer> obj_tableopener{"obj_tableopener",
                                     {.sprite = "spr_tableopener"_sprite, .depth = layer::close_up - 1}};

void lay_out_desk() {
    obj_coffeetable.create();
    obj_booktable.create();
    obj_papertable.create();
    obj_tableopener.create();
    if (global.pickaid == pickup_flag::untouched) obj_bandaidtable.create();
}

void expect_desk() {
    for (const Type* thing : std::initializer_list<const Type*>{&obj_coffeetable, &obj_booktable,
                                                                &obj_papertable, &obj_tableopener})
        thing->expect_new();
    if (global.pickaid == pickup_flag::untouched) obj_bandaidtable.expect_new();
}

}  // namespace

const Type& nurse_desk = obj_bigtable;

}  // namespace vael
