// What waits where the hedges end, and the cat who brought her through: the film between the maze and
// the forest.

#include "cutscenes/film.h"

namespace vael {
namespace {

using enum FrameChain::Kind;

// Shared by the background and the four pictures laid over it, so that they stay in register. None
// is taken away as the next comes: from 290 all five are there, until the cut removes them
// together.
constexpr Point the_hedges_end{427, 222};
// Over the 180 frames of its shot the scale gains 0.036.
constexpr Creep closing_in{0.0002};

// clang-format off
const Picture objCut_Maze_1{"objCut_Maze_1", {.at = the_hedges_end, .fade_in = 0.01}, {.depth = 20}};
const Picture objCut_Maze_Kam1{"objCut_Maze_Kam1", {.at = the_hedges_end}};
const Picture objCut_Maze_Kam2{"objCut_Maze_Kam2", {.at = the_hedges_end}};
const Picture objCut_Maze_Kam3{"objCut_Maze_Kam3", {.at = the_hedges_end}};
const Picture objCut_Maze_Kam4{"objCut_Maze_Kam4", {.at = the_hedges_end}};
const Picture objCut_Maze_2{"objCut_Maze_2", {.at = {427, 200}}, {.depth = 20}};
// Crosses towards x = -60, but the shot ends first: shown at 150, it has 210 frames at 3 pixels
// before the cut at 360, which bring it from 770 to about 140.
const Picture objCut_Maze_Cat{"objCut_Maze_Cat", {.at = {770, 288}, .fade_in = 0.05, .glide = {{-60, 288}, 3}}};
const Picture objCut_Maze_3{"objCut_Maze_3", {.fade_in = 0.01, .chain = {looped, 8}}};
const Picture objCut_Maze_4{"objCut_Maze_4", {.zoom = closing_in}};
// It is the only picture that its shot begins with, so the skip button works just as long as it
// exists; the two at the sides, brought on by moments, do not count. It has no chain, and changes
// frame only where a moment sets one.
const Picture objCut_Maze_5{"objCut_Maze_5", {.fade_out = 0.05, .gone_when_faded = true}, {.depth = 20}};
const Picture objCut_Maze_KamLeft{"objCut_Maze_KamLeft",
    {.at = {272, 223}, .fade_out = 0.05, .gone_when_faded = true}};
const Picture objCut_Maze_KamRight{"objCut_Maze_KamRight",
    {.at = {576, 244}, .fade_out = 0.05, .gone_when_faded = true}};
// Fades over 50 frames at 0.02, from 240 to 290, so it is out before the rest begin to fade at
// 300.
const Picture objCut_Maze_6{"objCut_Maze_6", {.at = {412, 202}, .fade_out = 0.02}, {.depth = 5}};

std::vector<Shot> shots() {
    // No shot is marked to be skipped with the one before, so a press moves on by one, and from
    // the last it leads to the next room. The fades at 300 take 20 frames at 0.05, which leaves 70
    // dark frames before 390. The next room is made ready from 300, as that comes before 390 - 60
    // = 330.
    return {
        {{&objCut_Maze_1},
         {{30, say(41, 120)}, {150, show(objCut_Maze_Kam1)}, {210, show(objCut_Maze_Kam2)}, {210, say(42, 120)},
          {260, show(objCut_Maze_Kam3)}, {290, show(objCut_Maze_Kam4)}},
         370},
        {{&objCut_Maze_2},
         {{30, say(43, 90)}, {150, show(objCut_Maze_Cat)}, {210, say(44, 120)}, {300, set_frame(objCut_Maze_2, 1)}},
         360},
        {{&objCut_Maze_3}, {{0, animate(objCut_Maze_3, 8)}, {30, say(45, 120)}}, 180},
        {{&objCut_Maze_4}, {{30, say(46, 120)}}, 180},
        // The way out, as the last of them watch her go; a light, and the forest.
        {{&objCut_Maze_5},
         {{30, set_frame(objCut_Maze_5, 1)}, {60, set_frame(objCut_Maze_5, 2)}, {90, set_frame(objCut_Maze_5, 3)},
          {90, show(objCut_Maze_KamLeft)}, {110, show(objCut_Maze_KamRight)}, {150, set_frame(objCut_Maze_5, 4)},
          {210, set_frame(objCut_Maze_5, 5)}, {210, show(objCut_Maze_6)}, {240, fade_out(objCut_Maze_6)},
          {300, fade_out(objCut_Maze_5)}, {300, fade_out(objCut_Maze_KamLeft)}, {300, fade_out(objCut_Maze_KamRight)}},
         390},
    };
}
// clang-format on

const Film maze_end{"Maze",
                    {.shots = shots,
                     .music = "mcut_mazeend"_sound,
                     .music_delay = 30,
                     .on_start =
                         [] {
                             "m_maze"_sound.fade_to(0, 1000);
                             "snd_ch1_cattoy"_sound.fade_to(0, 1000);
                         },
                     .on_end = [] { "m_maze"_sound.stop(); },
                     .next_room = "forestentry"}};

}  // namespace
}  // namespace vael
