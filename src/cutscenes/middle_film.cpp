// Between the tremor and waking in the storage closet: Thimble comes to Vael where she lies, and leaves her
// for the maze.

#include "cutscenes/film.h"

namespace vael {
namespace {

constexpr Creep nearing{0.0002};

// clang-format off
const Picture objCut_Mid_1{"objCut_Mid_1", {.at = {427, 240}, .fade_in = 0.01, .zoom = nearing}};
const Picture objCut_Mid_2{"objCut_Mid_2", {.zoom = nearing}};
const Picture objCut_Mid_3{"objCut_Mid_3", {.at = {459, 240}, .fade_out = 0.05, .drift = {-0.07}}};
const Picture objCut_Mid_4{"objCut_Mid_4", {.at = {427, 220}, .fade_in = 0.01, .fade_out = 0.05, .zoom = nearing}};
const Picture objCut_Mid_5BG{"objCut_Mid_5BG", {.at = {427, 240}, .fade_in = 0.01, .fade_out = 0.05}};
const Picture objCut_Mid_5Cat{"objCut_Mid_5Cat", {.at = {404, 243}, .fade_in = 0.01}, {.depth = -1}};

// A fade at 0.05 a frame takes 20 frames; the next shot comes when it has ended.
constexpr int fade = 20;

std::vector<Shot> shots() {
    return {
        {{&objCut_Mid_1}, {{60, say(47, 150)}}, 240},
        {{&objCut_Mid_2}, {{10, say(48, 120)}}, 160},
        {{&objCut_Mid_3}, {{30, say(49, 120)}, {180, fade_out(objCut_Mid_3)}}, 180 + fade},
        {{&objCut_Mid_4}, {{120, fade_out(objCut_Mid_4)}}, 120 + fade},
        {{&objCut_Mid_5BG, &objCut_Mid_5Cat},
         {{30, say(50, 120)}, {180, set_frame(objCut_Mid_5Cat, 1)}, {190, set_frame(objCut_Mid_5Cat, 2)},
          {200, [] { objCut_Mid_5Cat.remove_all(); }}, {200, fade_out(objCut_Mid_5BG)}},
         200 + fade + 60},
    };
}
// clang-format on

const Film middle{"Mid",
                  {.shots = shots, .music = "mcut_middy"_sound, .music_delay = 30, .next_room = "stadrum"}};

}  // namespace
}  // namespace vael
