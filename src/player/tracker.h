#pragma once

#include <bitset>

#include "engine/type.h"

// How the rest of the game sees the heroine and asks things of her.

namespace vael {

// What she can be asked to do. Of several requests in one frame, the first in this order wins.
enum class Pose {
    none,
    talknormal,  // Talks.
    headright,   // Fidgets.
    magskratt,   // A belly laugh.
    doorside,    // Tries a door beside her.
    doorback,    // Tries a door in the back wall.
    panicwake,
    panicmad,
    getup,
    startled,
    shun,
    wonder,
    unsure,
    stand,
    pickup,
    pills,
    hello,
    blink,   // Idles.
    normal,  // Starts the room's scripted walk.
    sad,
    angry,
    scared,
    roid,  // Kicks the floor.
    daze,  // Swallows the doctor's pill.
    cry,
    bow,
    smile,
    gugga,  // Bends for a close look.
    evil,   // A sly look.
    bowstay,
    faint,
    jump,
    panic,
    count
};

// As headings. `keep` leaves her as she stands.
enum class Facing { keep = -1, right = 0, left = 180 };

// Performed in the tracker's next step with the inventory closed, or dropped if she is in an untracked form.
void request_pose(Pose pose);
void cancel_pose(Pose pose);
bool pose_requested(Pose pose);

// Writes `player_parent.direction`, which turns her current form too.
void face(Facing facing);
Facing facing();

// `player_parent.xv` and `.yv`: her position in whole pixels, as of the end of the last frame.
Point heroine_spot();
// The depth of something that moves over her floor at that row: in front of her where it is nearer than her
// feet and behind her where it is further off, the nearer of two in front, and always among the room's
// things, under the grain, the HUD and the speech that lie over the room.
int depth_on_her_floor(double y);
// She stands still on exactly that pixel.
bool heroine_stands_at(Point spot);
// The gap between her current form's box and the instance's; infinite when she is not in the room.
double distance_to_heroine(const Instance& instance);

// Knows which form the heroine has and where she stands, and turns requests into changes of form.
class Tracker : public Instance {
public:
    const Type* vael = nullptr;  // Her last tracked form.
    double xx = 0;               // Her last tracked position.
    double yy = 0;
    int xv = 0;
    int yv = 0;
    bool vaelmad = false;  // Would close close-ups and refuse the pills; only later chapters raise it.
    std::bitset<static_cast<std::size_t>(Pose::count)> requests;

    void created() override;
    void step() override;
    void end_step() override;

private:
    void track();
    void dispatch();
};

extern const Object<Tracker> player_parent;

// What the heroine knows of the HUD's pill bottle, whose behaviour derives from this and whose type is a
// child of `pills_parent`. Her forms activate it while she owns it.
class Pills : public Instance {
public:
    enum class State { ready, pressed, insane, swallowing };
    State click = State::ready;
};

extern const Object<Pills> pills_parent;

}  // namespace vael
