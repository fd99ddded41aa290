#pragma once

// The blood and the writings of the insane world. A room places them in its drawing: as a point, to get the
// stock picture, or with a picture of its own. Those that no code needs to name are only in dressing.cpp.

#include <vector>

#include "core/effect.h"

namespace vael {

// The parent of all that the game controller brings out in the insane world and puts away in the sane one.
extern const Object<> insane_overlay;
// The parent of those among them that fade in anew each time.
extern const Object<> seeping_overlay;

// The other world is at hand while it is coming (a pill takes hold, a scene turns the world) and while a
// press would turn it at once (the pill bottle says so in each frame that it would take one that ends the
// other world, the views' bottle either way): what the room shows in the world to come, and has put away in
// this one, is then made ready, so that the first frame of the turn finds it decoded. Said for this frame and
// the next.
void offer_other_world();
bool other_world_at_hand();
// As a room begins: nothing of the room before is at hand.
void forget_other_world();

struct Marks {
    double fade_in = 0;  // Alpha a frame; 0 shows it at once.
    bool words = false;  // It has a frame for each language.
    bool gone_when_sane = false;
};

class Stain : public Member<Marks, Effect> {
public:
    static Traits traits();
    void created() override;
    void step() override;
};

// Fades an instance in while the world is insane, and wipes it out when that is sane.
class InsaneFade {
public:
    // At one of three paces, so that two writings seldom appear together.
    InsaneFade();
    explicit InsaneFade(double pace) : pace_(pace) {}

    void step(Real& alpha);

private:
    double pace_;
    bool showing_ = false;
};

class RoomBlood : public Instance {
public:
    void created() override;
};

// An animation that plays, pauses and plays again.
struct Drip {
    int first_wait;
    std::vector<int> pauses;
    bool pauses_on_last_frame = false;
    Sprite puddle;  // Shows from the end of the first play.
};

class Dripping : public Member<Drip, Effect> {
public:
    static Traits traits();
    void created() override;
    void on_timer(int number) override;
    void draw() override;

private:
    enum Timer { next_frame, again };
    bool has_dripped_ = false;
};

class ShyWriting;

extern const Object<RoomBlood> obj_blood;  // Runs down over the whole room.

// These are for their room's controller to switch.
extern const Object<ShyWriting> obj_tohappiness;
extern const Family<Dripping> obj_deadfoxblod;
extern const Family<Dripping> obj_pileoblod;
extern const Family<Stain> obj_hanginalvor;  // Hanging entrails.
extern const Family<Stain> obj_liesinbox;
extern const Family<Stain> obj_nohomegirl;

}  // namespace vael
