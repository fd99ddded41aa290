// Annie's round. Once she has left the kitchen she is somewhere else each time Vael comes by: now and then
// she crosses a room, and is gone before anyone can speak to her. Each crossing enrols itself for its stop,
// and the room of that stop shows it as it starts.

#include <vector>

#include "core/room_controller.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/engine.h"
#include "player/heroine.h"
#include "player/tracker.h"

namespace vael {
namespace {

using namespace beat;

constexpr double pace = 2;          // pixels a frame
constexpr double stride = 0.8;      // images a frame
constexpr double fades_from = 0.8;  // of the way
constexpr double fading = 0.1;      // alpha a frame

struct Crossing {
    int stop;                // the value of `global.annie` that brings her
    std::vector<Point> way;  // from where she appears, in straight lines
    double scale = 1;
};

void walk_by(Figure& girl) {
    if (is_sane())
        footsteps("snd_anniestep"_sound, girl.on_path() && girl.path_position < 1,
                  {1, 0.97, 0.9, 0.95, 0.89});
    if (girl.path_position > fades_from) {
        if (girl.alpha <= 0) return girl.remove();
        girl.alpha -= fading;
    }
    if (is_insane()) girl.alpha = 0;
    if (is_sane() && girl.path_position <= fades_from) girl.alpha = 1;

    // In front of Vael when nearer, behind her when further off.
    const double her_line = heroine_spot().y - 5;
    if (girl.y > her_line) girl.depth = -3;
    if (girl.y < her_line) girl.depth = -1;
}

PoseRecord crossing(const Crossing& walk) {
    const Path way{walk.way};
    return {
        .at = way.start(),
        .scale = walk.scale,
        .mirrored = way.end().x < way.start().x,
        .beats = {act([](Figure& girl) { girl.frame_speed = stride; }),
                  beat::walk([way] { return Path{way}; }, pace)},
        .each_frame = walk_by,
    };
}

class Sighting : public Person {
public:
    Sighting(std::string_view name, const Crossing& walk)
        : Person(name, crossing(walk), {.sprite = "spr_annie_walk"_sprite, .depth = -1}) {
        enrol_sighting(walk.stop, *this);
    }
};

// clang-format off
const Sighting obj_annie5{"obj_annie5", {5, {{336, 352}, {784, 352}}, 0.95}};                  // middle corridor
const Sighting obj_annie6{"obj_annie6", {6, {{256, 368}, {768, 368}}, 0.95}};                  // guard room
const Sighting obj_annie7{"obj_annie7", {7, {{240, 376}, {624, 376}, {736, 336}}, 0.95}};      // entrance hall
const Sighting obj_annie8{"obj_annie8", {8, {{288, 368}, {720, 352}}, 0.95}};                  // Vael's corridor
const Sighting obj_annie9{"obj_annie9", {9, {{496, 368}, {-48, 384}}}};                        // Phil's room
const Sighting obj_annie10{"obj_annie10", {10, {{288, 360}, {896, 384}}}};                     // Vael's room
const Sighting obj_annie11{"obj_annie11", {11, {{328, 376}, {496, 344}, {544, 256}}, 0.95}};   // Phil's room
const Sighting obj_annie12{"obj_annie12", {12, {{560, 352}, {128, 352}}, 0.95}};               // Vael's corridor
const Sighting obj_annie13{"obj_annie13", {13, {{528, 368}, {112, 368}}, 0.95}};               // entrance hall
const Sighting obj_annie14{"obj_annie14", {14, {{576, 368}, {112, 368}}, 0.95}};               // guard room
const Sighting obj_annie15{"obj_annie15", {15, {{416, 296}, {595, 296}}, 0.78}};               // middle corridor
const Sighting obj_annie16{"obj_annie16", {16, {{497, 344}, {288, 328}, {240, 256}}}};         // lounge
const Sighting obj_annie17{"obj_annie17", {17, {{496, 296}, {256, 288}}, 0.75}};               // middle corridor
const Sighting obj_annie18{"obj_annie18", {18, {{496, 312}, {-16, 312}}}};                     // kitchen
const Sighting obj_annie19{"obj_annie19", {19, {{240, 336}, {560, 368}, {960, 368}}}};         // television room
// clang-format on

}  // namespace
}  // namespace vael
