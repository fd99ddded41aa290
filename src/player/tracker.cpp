/*
 * Keeps track of the heroine through her changes of form and carries out what is asked of her.
 * Requests are bits in the one Tracker, raised and cancelled through free functions. While
 * `global.hideinv` is 1, its step reads the pill bottle, then looks up her form and position, then
 * works through the raised bits in the order of the table. Its end step fixes her position in
 * whole pixels, and the questions about where she stands are answered from that.
 */
#include "player/tracker.h"

#include <algorithm>
#include <limits>

#include "core/story.h"
#include "player/forms.h"

namespace vael {
namespace {

// Should two exist at once, the later one here is taken for her. The pick-up, the swallow and the talk are
// left out on purpose: requests made during them are dropped, so they play to their end.
constexpr std::array tracked_forms{
    &obj_vaelforcewalk,   &obj_player,         &obj_vael_blink,    &obj_vael_scared,    &obj_vael_sad,
    &obj_vael_hello,      &obj_vael_doorback,  &obj_vael_doorside, &obj_vael_magskratt, &obj_vael_headright,
    &obj_vael_angry_stay, &obj_vael_kick,      &obj_vael_bows,     &obj_vael_cry,       &obj_vael_smile,
    &obj_vael_evil,       &obj_vael_gugga,     &obj_vael_bowstay,  &obj_vael_faint,     &obj_vael_jump,
    &obj_vael_panic,      &obj_vael_panicwake, &obj_vael_panicmad, &obj_vael_getup,     &obj_vael_startled,
    &obj_vael_shun,       &obj_vael_wonder,    &obj_vael_unsure,   &obj_vael_stand,
};

struct Dispatch {
    Pose request;
    const HeroineForm* form;
};

// The order is the priority and follows that of Pose. If she is obj_player when cry and jump are
// both raised, cry comes first and changes her; jump then finds no obj_player and is only cleared.
constexpr Dispatch dispatch_table[]{
    {Pose::talknormal, &obj_vael_talknormal},
    {Pose::headright, &obj_vael_headright},
    {Pose::magskratt, &obj_vael_magskratt},
    {Pose::doorside, &obj_vael_doorside},
    {Pose::doorback, &obj_vael_doorback},
    {Pose::panicwake, &obj_vael_panicwake},
    {Pose::panicmad, &obj_vael_panicmad},
    {Pose::getup, &obj_vael_getup},
    {Pose::startled, &obj_vael_startled},
    {Pose::shun, &obj_vael_shun},
    {Pose::wonder, &obj_vael_wonder},
    {Pose::unsure, &obj_vael_unsure},
    {Pose::stand, &obj_vael_stand},
    {Pose::pickup, &obj_vael_pickup},
    {Pose::pills, &obj_vael_takepills},
    {Pose::hello, &obj_vael_hello},
    {Pose::blink, &obj_vael_blink},
    {Pose::normal, &obj_vaelforcewalk},
    {Pose::sad, &obj_vael_sad},
    {Pose::angry, &obj_vael_angry_stay},
    {Pose::scared, &obj_vael_scared},
    {Pose::roid, &obj_vael_kick},
    {Pose::daze, &obj_intro_pills},
    {Pose::cry, &obj_vael_cry},
    {Pose::bow, &obj_vael_bows},
    {Pose::smile, &obj_vael_smile},
    {Pose::gugga, &obj_vael_gugga},
    {Pose::evil, &obj_vael_evil},
    {Pose::bowstay, &obj_vael_bowstay},
    {Pose::faint, &obj_vael_faint},
    {Pose::jump, &obj_vael_jump},
    {Pose::panic, &obj_vael_panic},
};
// The one added stands for Pose::none, which has no row. Only the number of rows is checked, so a
// request listed twice would hide a missing one.
static_assert(std::size(dispatch_table) + 1 == static_cast<std::size_t>(Pose::count));

// Pose::none is refused because no row would ever clear its bit, and dispatch() would then run in
// every step. Without a tracker the request is lost.
void set_request(Pose pose, bool raised) {
    Tracker* tracker = player_parent.first();
    if (tracker && pose != Pose::none) tracker->requests[static_cast<std::size_t>(pose)] = raised;
}

// Runs before dispatch(), so a swallow that the bottle reports is acted on in the same step.
void follow_pill_bottle() {
    const Pills::State bottle = pills_parent.get(&Pills::click);
    if (bottle == Pills::State::swallowing && is_sane()) request_pose(Pose::pills);
    if (bottle == Pills::State::insane && is_insane()) cancel_pose(Pose::pills);
}

}  // namespace

const Object<Tracker> player_parent{"player_parent"};
const Object<Pills> pills_parent{"pills_parent", {.abstract = true}};

// dispatch() follows this pointer, so it must name a form even before track() has found her.
void Tracker::created() { vael = &obj_vael_stand; }

void Tracker::step() {
    // Requests raised meanwhile are kept and carried out once the value is 1 again.
    if (global.hideinv != 1) return;
    follow_pill_bottle();
    track();
    if (requests.any()) dispatch();
}

void Tracker::end_step() {
    // Rounds down, so 100.7 becomes 100 and -0.5 becomes -1.
    xv = Real{xx}.floor();
    yv = Real{yy}.floor();
}

// If she has none of these forms, the last form and position stay as they were.
void Tracker::track() {
    for (const Type* form : tracked_forms) {
        const Instance* found = form->first();
        if (!found) continue;
        vael = form;
        xx = found->x;
        yy = found->y;
    }
}

// Once a request has changed her she is no longer a `vael`, so the later ones of this frame reach nobody.
void Tracker::dispatch() {
    for (const auto [request, form] : dispatch_table) {
        if (!pose_requested(request)) continue;
        // Acts on instances of the form last tracked. When she is in an untracked one there are
        // none, yet the request is cancelled below all the same, which is how it gets dropped.
        vael->change_all_into(*form);
        cancel_pose(request);
    }
}

void request_pose(Pose pose) { set_request(pose, true); }
void cancel_pose(Pose pose) { set_request(pose, false); }

bool pose_requested(Pose pose) {
    return player_parent.get(&Tracker::requests)[static_cast<std::size_t>(pose)];
}

void face(Facing facing) {
    // `keep` is -1 and must not be written as a heading.
    if (facing == Facing::keep) return;
    player_parent.set(&Tracker::direction, static_cast<int>(facing));
    heroine.set(&Heroine::direction, static_cast<int>(facing));
}

Facing facing() { return player_parent.get(&Tracker::direction) == 0 ? Facing::right : Facing::left; }

Point heroine_spot() {
    const Tracker* tracker = player_parent.first();
    return tracker ? Point{1.0 * tracker->xv, 1.0 * tracker->yv} : Point{};
}

int depth_on_her_floor(double y) {
    // In rows of ten pixels: behind her as far back as the room's things at 10 and in front of her as far as
    // the flies at -9.
    constexpr double rows_behind = 6, rows_in_front = 5;
    // Something 25 pixels nearer than her feet is 2.5 rows in front and gets her standing depth
    // less 3; from 50 pixels on it stays at less 6. At 25 pixels behind it gets 3 more, and from
    // 60 on 7 more. On her own row it counts as behind, with 1 more.
    const double rows = (y - heroine_spot().y) / 10;
    if (rows > 0) return Heroine::standing_depth - 1 - static_cast<int>(std::min(rows, rows_in_front));
    return Heroine::standing_depth + 1 + static_cast<int>(std::min(-rows, rows_behind));
}

// The exact comparison works because her spot is in whole pixels; a spot with a fraction would not
// match.
bool heroine_stands_at(Point spot) { return global.stoppedmoving == 1 && heroine_spot() == spot; }

double distance_to_heroine(const Instance& instance) {
    const Heroine* vael = heroine.first();
    return vael ? instance.distance_to(*vael) : std::numeric_limits<double>::infinity();
}

}  // namespace vael
