// What Vael dreams after her first pill: Gorrow threatens her, and Thimble wakes her.

#include "cutscenes/film.h"

namespace vael {
namespace {

using enum FrameChain::Kind;

// The scale gains 0.001 a frame, so the face has grown by about 0.155 when its shot cuts at 155.
constexpr Creep looming{0.001};

// clang-format off
const Picture objCut_Gorrow_VaelTiny{"objCut_Gorrow_VaelTiny", {.at = {427, 320}, .scale = 0.5, .fade_in = 0.01}};
const Picture objCut_Gorrow_Full{"objCut_Gorrow_Full",
    {.at = {405, 208}, .fade_in = 0.01, .zoom = looming}, {.depth = 20}};
const Picture objCut_Gorrow_Face{"objCut_Gorrow_Face", {.zoom = looming}};
const Picture objCut_Gorrow_Vael{"objCut_Gorrow_Vael", {.at = {427, 315}}};
// At 0.5 a frame the 425 pixels to (80, -80) would take some 850 frames. The fade begins at 250
// and needs 100 frames at 0.01, so the hand is out of sight by 350, before the tear comes at 370.
const Picture objCut_Gorrow_hand{"objCut_Gorrow_hand",
    {.at = {400, 200}, .fade_out = 0.01, .glide = {{80, -80}, 0.5}}};
const Picture objCut_Gorrow_Tear{"objCut_Gorrow_Tear", {.at = {570, 295}, .chain = {one_pass_and_fade, 5}}};
const Picture objCut_Gorrow_Cat{"objCut_Gorrow_Cat",
    {.at = {458, 264}, .fade_in = 0.01, .fade_out = 0.05, .chain = {looped, 3, 0, 90}}};

// Moments on the same frame run in the order listed, and `animate` reaches only instances that
// exist, so `show` has to stand before it at 370 and 410. The last fade, at 1010, comes before the
// usual lead of 1080 - 60 = 1020, so the next room is made ready from 1010.
std::vector<Shot> shots() {
    return {
        {{&objCut_Gorrow_VaelTiny},
         {{90, show(objCut_Gorrow_Full)}, {90, say(33, 120)},
          {240, fade_out(objCut_Gorrow_VaelTiny)}, {240, fade_out(objCut_Gorrow_Full)}},
         270},
        {{&objCut_Gorrow_Face}, {{5, say(34, 120)}, {125, fade_out(objCut_Gorrow_Face)}}, 155},
        {{&objCut_Gorrow_Vael, &objCut_Gorrow_hand},
         {{10, say(35, 90)}, {130, say(36, 90)}, {250, say(37, 90)}, {250, fade_out(objCut_Gorrow_hand)},
          {370, show(objCut_Gorrow_Tear)}, {370, animate(objCut_Gorrow_Tear, 5)},
          {410, show(objCut_Gorrow_Cat)}, {410, animate(objCut_Gorrow_Cat, 3)},
          {440, say(38, 90)}, {560, say(39, 90)}, {680, say(40, 120)}, {830, say(51, 90)},
          {950, fade_out(objCut_Gorrow_Cat)}, {1010, fade_out(objCut_Gorrow_Vael)}},
         1080},
    };
}
// clang-format on

const Film gorrow{"Gorrow",
                  {.shots = shots,
                   .music = "mcut_firstgorrow"_sound,
                   .music_delay = 90,
                   .on_start = [] { "m_asylum"_sound.fade_to(0, 2000); },
                   .on_end = [] { "m_asylum"_sound.stop(); },
                   .next_room = "Vaelroom"}};

}  // namespace
}  // namespace vael
