/*
 * Moves two arrows at the screen's sides and turns a press on one into a change of room. Each
 * record holds a table of exits, where the arrow rests and where it hides, so one class serves
 * both sides. The step slides x between those two places as the shared dialog, focus and scene
 * state asks, and separately eases shown_, which only draw uses.
 */
#include "hud/exit_arrows.h"

#include <algorithm>

#include "core/fades.h"
#include "core/layers.h"
#include "core/return_menu.h"
#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"
#include "engine/world.h"
#include "hud/hud_piece.h"

namespace vael {
namespace {

constexpr double arrow_y = 208;
constexpr double leaving_speed = 8;
constexpr int deaf_frames = 10;
constexpr double given_way = 0.35;  // of its strength, while something passes under it
constexpr double giving_way = 0.1;  // a frame

}  // namespace

// clang-format off
const ExitArrow obj_eye_left{"obj_eye_left", {
    .rest_x = 20, .hidden_x = -70, .return_speed = 8,
    .exits = {
        {rooms::Deerroom,     rooms::Vaelroom},
        {rooms::Vaelroom,     rooms::Puzzlebox},
        {rooms::Kitchen,      rooms::Tvroom},
        {rooms::trapporna,    rooms::stadrum},
        {rooms::window1,      rooms::Vaelroom},
        {rooms::window2,      rooms::Puzzlebox},
        {rooms::window3,      rooms::Puzzlebox},
        {rooms::window4,      rooms::vaelcorridor},
        {rooms::window5,      rooms::Tvroom},
        {rooms::towerdefense, rooms::mazebye},
        {rooms::oprom2,       rooms::operations},
        {rooms::oprom3,       rooms::operations},
        {rooms::optwin,       rooms::operations},
        {rooms::Toilet,       rooms::vaelcorridor},
    },
}, {.sprite = "spr_eye_left"_sprite, .depth = layer::hud}};

const ExitArrow obj_eye_right{"obj_eye_right", {
    .rest_x = 760, .hidden_x = 900, .return_speed = 12,
    .exits = {
        {rooms::Puzzlebox, rooms::Vaelroom},
        {rooms::Vaelroom,  rooms::Deerroom},
        {rooms::Tvroom,    rooms::Kitchen},
    },
}, {.sprite = "spr_eye_right"_sprite, .depth = layer::hud}};
// clang-format on

std::optional<int> ArrowRecord::target_from(double room) const {
    // The first row whose from equals the room wins; a room without a row gives nullopt, and
    // hud_cast then leaves the arrow out.
    const auto exit = std::ranges::find(exits, room, &Exit::from);
    return exit == exits.end() ? std::nullopt : std::optional{exit->to};
}

void ArrowInstance::created() {
    move_to({record().rest_x, arrow_y});
    set_scale(0.8);
    set_timer(0, deaf_frames);
}

void ArrowInstance::press() {
    if (obj_returnmenu.exists() || !click_ || alpha != 1) return;
    if (const auto target = record().target_from(global.lastroom)) leave_for(*target);
}

void ArrowInstance::step() {
    const ArrowRecord& arrow = record();
    // The left arrow hides at -70 from a rest of 20, which gives -1; the right one gives 1.
    // Distances multiplied by this are positive while there is still way to go, on either side.
    const double outward = arrow.hidden_x < arrow.rest_x ? -1 : 1;
    if ((hud_sent_away() || inventory_open()) && (arrow.hidden_x - x) * outward > 0) {
        x += leaving_speed * outward;
    } else if (hud_may_return() && (x - arrow.rest_x) * outward > 0) {
        // From full hiding the steps land exactly on rest_x: the right arrow leaves 760 in 18
        // steps of 8, stops at 904, and is back after 12 steps of 12. A changed speed or place can
        // make it stop short of that alignment.
        x -= arrow.return_speed * outward;
    }
    const double wanted = passed_under() ? given_way : 1;
    // The min and max stop it at the wanted value: going down from 1 it passes 0.4 and then stays
    // at 0.35, after seven frames.
    shown_ = shown_ < wanted ? std::min(wanted, shown_ + giving_way) : std::max(wanted, shown_ - giving_way);
}

// Whatever moves over the room's floor in front of its things, a ghost or a passer-by, and is seen.
bool ArrowInstance::passed_under() const {
    const Rect mine = box();
    return std::ranges::any_of(world().instances(), [&](const std::unique_ptr<Instance>& other) {
        // Only speed or a path counts as moving; a thing whose x is merely assigned, as the arrows
        // do it, does not.
        const bool moves =
            other->speed != 0 || other->speed_x != 0 || other->speed_y != 0 || other->on_path();
        return moves && other.get() != this && other->active() && other->visible && other->alpha > 0 &&
               other->sprite.baked() && other->depth > layer::blood &&
               other->depth < Instance::default_depth && other->box().overlaps(mine);
    });
}

void ArrowInstance::draw() {
    // The fade is multiplied in here and kept out of alpha, because press demands an alpha of
    // exactly 1.
    draw_sprite(sprite, frame, position(), {scale_x, scale_y, angle, colour, alpha * shown_});
}

}  // namespace vael
