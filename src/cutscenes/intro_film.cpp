// The film that opens the chapter: under the doctor's watch, Vael tells how she came to Aldric House.

#include "core/global.h"
#include "cutscenes/film.h"

namespace vael {
namespace {

using enum FrameChain::Kind;

// Small enough to be felt rather than seen: over the 380 frames of the lifted kitten's shot the
// scale gains only 0.076.
constexpr Creep slowly_closer{0.0002};
// Shared by the background, Grace and the family, so that they slide as one and keep their places
// against each other. In the 300 frames of their shot they move 60 pixels.
constexpr Creep seeing_them_off{0.2};
constexpr Traits behind{.depth = 20};
// The greater depth lies further back. The window at 30 therefore stays behind Gorrow at 20, and
// the eyes at 20 show in front of Vael at 30, whatever order the moments bring them on in.
constexpr Traits far_behind{.depth = 30};

// clang-format off
// The watch, and her eyes closing.
const Picture objCut_Intro_1{"objCut_Intro_1", {.fade_in = 0.01, .chain = {one_pass, 3}}};

// Her birthday, and what was in the basket.
const Picture objCut_Intro_2BG{"objCut_Intro_2BG", {.at = {434, 286}, .fade_in = 0.05}, behind};
const Picture objCut_Intro_2Vaelhead{"objCut_Intro_2Vaelhead",
    {.at = {426, 194}, .fade_in = 0.05, .chain = {looped, 3, 2, 60}}, {.depth = 5}};
const Picture objCut_Intro_2Mom{"objCut_Intro_2Mom", {.at = {552, 172}, .fade_in = 0.05}};
// Brought on at 120 but not set going until 285, so he holds his first frame in between. Once
// going, a step every 3 frames takes him through a single pass.
const Picture objCut_Intro_2Dad{"objCut_Intro_2Dad", {.at = {221, 250}, .fade_in = 0.05, .chain = {one_pass, 3}}};
const Picture objCut_Intro_3{"objCut_Intro_3", {.zoom = slowly_closer, .chain = {one_pass, 3}}};
// The drift stops at x = 422: 150 pixels at 0.8 a frame take about 188 frames. That is also the x
// of the heart, which appears at 250, so moving either end, or slowing the drift much, would part
// the two.
const Picture objCut_Intro_3LiftCat{"objCut_Intro_3LiftCat",
    {.at = {272, 240}, .zoom = slowly_closer, .drift = {0.8, 422}}};
const Picture objCut_Intro_3Heart{"objCut_Intro_3Heart", {.at = {422, 112}, .fade_in = 0.05, .rises = true}};

// Her parents go out for the evening.
const Picture objCut_Intro_4BG{"objCut_Intro_4BG",
    {.at = {215, 160}, .zoom = slowly_closer, .drift = seeing_them_off}};
const Picture objCut_Intro_4Grace{"objCut_Intro_4Grace", {.at = {205, 200}, .drift = seeing_them_off}};
const Picture objCut_Intro_4Familj{"objCut_Intro_4Familj",
    {.at = {480, 264}, .drift = seeing_them_off, .chain = {.kind = back_and_forth, .every = 3, .cycles = 4}}};
const Picture objCut_Intro_5BG{"objCut_Intro_5BG", {.at = {428, 240}}};
// It has no stopping place and simply drives until the cut: 210 frames at 2 carry it from x = 158
// to about 578.
const Picture objCut_Intro_5Car{"objCut_Intro_5Car", {.at = {158, 204}, .drift = {2}}};
const Picture objCut_Intro_6Grace{"objCut_Intro_6Grace", {.at = {428, 240}}};
const Picture objCut_Intro_6Vael{"objCut_Intro_6Vael",
    {.at = {536, 230}, .chain = {.kind = back_and_forth, .every = 2, .cycles = 5}}};
const Picture objCut_Intro_6Cat{"objCut_Intro_6Cat", {.at = {636, 294}, .chain = {back_and_forth, 3}}};

// The visitor at her window.
const Picture objCut_Intro_7Vael{"objCut_Intro_7Vael",
    {.at = {428, 262}, .drift = {0.8, 552}, .chain = {looped, 2, 0, 60}}};
// Travels the same 124 pixels at the same 0.8 a frame as Vael does (296 to 420, 428 to 552), so
// the two stop together after 155 frames. Change both drifts or neither.
const Picture objCut_Intro_7Cat{"objCut_Intro_7Cat",
    {.at = {296, 288}, .drift = {0.8, 420}, .chain = {looped, 3}}};
// About 83 pixels at 1 a frame: shown at 210, it comes to rest near 293, well before Gorrow
// appears in front of it at 350.
const Picture objCut_Intro_7Win{"objCut_Intro_7Win",
    {.at = {370, 210}, .fade_in = 0.05, .glide = {{300, 166}, 1}}, far_behind};
const Picture objCut_Intro_7Gorrow{"objCut_Intro_7Gorrow", {.at = {328, 134}}, behind};
const Picture objCut_Intro_7WinBig{"objCut_Intro_7WinBig", {.at = {428, 200}, .zoom = {0.0005, 1.2}}};
const Picture objCut_Intro_7GorrowBig{"objCut_Intro_7GorrowBig", {.at = {452, 168}, .zoom = slowly_closer}};
// Shrinks as fast as the large window grows. Over the shot's 280 frames one loses 0.14 of scale
// and the other gains it, so the cut comes before either reaches its limit.
const Picture objCut_Intro_7Mini{"objCut_Intro_7Mini", {.at = {536, 346}, .zoom = {-0.0005, 0.8}}};

// The way to her parents' door.
const Picture objCut_Intro_8Vael{"objCut_Intro_8Vael", {.zoom = {0.0002, 1.3}, .chain = {one_pass, 10}}};
const Picture objCut_Intro_9BG{"objCut_Intro_9BG", {.at = {428, 240}, .zoom = {0.0001, 1.3}}};
const Picture objCut_Intro_9Lajt{"objCut_Intro_9Lajt", {.zoom = {0.0001, 1.3}}};
// The door is an overlay of this picture and not a picture of its own, so no shot lists it.
// `expect_picture` has it decoded along with the picture.
const Picture objCut_Intro_10Vael{"objCut_Intro_10Vael",
    {.at = {428, 240}, .zoom = {0.0002, 1.3}, .chain = {one_pass, 10}, .overlay = "spr_Cut_Intro_10Door"_sprite}};
// 42 pixels at 0.5 a frame take 84 frames, and the eyes are shown at 85, once she stands still.
// Their place is fixed, so a slower drift would leave them beside her face.
const Picture objCut_Intro_11Vael{"objCut_Intro_11Vael", {.at = {422, 282}, .drift = {0.5, 464}}, far_behind};
const Picture objCut_Intro_11Eyes{"objCut_Intro_11Eyes", {.at = {458, 244}, .chain = {one_pass_and_go, 3}}, behind};
const Picture objCut_Intro_11Door{"objCut_Intro_11Door", {.at = {428, 240}}};

// What she saw.
const Picture objCut_Intro_12Kniv{"objCut_Intro_12Kniv", {}};
const Picture objCut_Intro_13Vael{"objCut_Intro_13Vael", {.zoom = slowly_closer}};
const Picture objCut_Intro_14Hand{"objCut_Intro_14Hand", {}};
const Picture objCut_Intro_13Vael2{"objCut_Intro_13Vael2", {.at = {428, 240}}};
const Picture objCut_Intro_13Tear1{"objCut_Intro_13Tear1", {}};
const Picture objCut_Intro_15Mom{"objCut_Intro_15Mom", {}};
const Picture objCut_Intro_13Vael3{"objCut_Intro_13Vael3", {.at = {428, 240}}};
const Picture objCut_Intro_13Tear2{"objCut_Intro_13Tear2", {}};
const Picture objCut_Intro_16Dad{"objCut_Intro_16Dad", {}};
// At 0.02 a frame the fade takes 50 frames: begun at 90 it ends at 140, which leaves 40 dark
// frames before the cut at 180.
const Picture objCut_Intro_16Family{"objCut_Intro_16Family", {.fade_out = 0.02}};

// She runs into the woods, and is found.
const Picture objCut_Intro_17Hus{"objCut_Intro_17Hus", {.zoom = slowly_closer}};
const Picture objCut_Intro_18BG{"objCut_Intro_18BG", {.zoom = {-0.0002}}};
const Picture sprCut_Intro_19Main{"sprCut_Intro_19Main", {.at = {428, 240}}};
// The step of 50 frames is counted again in `cat_has_gone`, which has to change with it.
const Picture objCut_Intro_19Cat{"objCut_Intro_19Cat", {.at = {418, 237}, .chain = {one_pass, 50}}, {.depth = -1}};
const Picture objCut_Intro_19Man{"objCut_Intro_19Man", {.at = {418, 237}}};
const Picture objCut_Intro_19Woman{"objCut_Intro_19Woman", {.at = {480, 249}}};
// Begins to fade at 90 and is out by 140, so the rows from 141 on are read over darkness. That
// fade is also the last in the film, so the next room is made ready from frame 90 and not from 591
// - 60 = 531.
const Picture objCut_Intro_20Abductor{"objCut_Intro_20Abductor",
    {.fade_out = 0.02, .zoom = slowly_closer, .bobs = true}};
// clang-format on

void start_ward_music() {
    "m_asylum"_sound.set_gain(global.musicvol);
    "m_asylum"_sound.loop();
}

// Passed to a moment as a plain action and not as a `Fade`, so it has no say in when the next room
// is made ready. The loop itself is ended by `stop_all_sounds` as the film ends.
void fade_ward_music() { "m_asylum"_sound.fade_to(0, 6000); }

// clang-format off
std::vector<Shot> shots() {
    // The frame at which the pass of `objCut_Intro_3` is over: set going at 30, it takes 3 frames
    // a step. If its last frame were 20, this would be 90, with the rows at 90 and 210 and the cut
    // at 330. Both numbers repeat the picture's chain and its `animate` moment, and must follow
    // them.
    const int kitten_is_out = 30 + 3 * sprite_of(objCut_Intro_3).last_frame();
    // The cat is set going at 90 with a delay of 50, hence 140, and then takes 50 frames a step.
    // With a last frame of 2 this gives 240: the man comes at 260, the woman at 290, she turns at
    // 340 and the shot ends at 380.
    const int cat_has_gone = 140 + 50 * sprite_of(objCut_Intro_19Cat).last_frame();
    // Marks a shot that goes with the one before it. A press during the knife, for example, passes
    // over the seven marked shots that follow and lands on the house; a press there passes over
    // one and lands on the woods' main picture.
    constexpr bool same_skip = true;

    // A press drops the moments that have not yet run, so sounds that must change are handled at
    // frame 0 of shots that are not marked `same_skip`: the knife stops Gorrow's loop and starts
    // the next, and the house stops that one and starts the ward music. Moved into a marked shot,
    // a stop could be passed over and its loop would play on. A shot without moments just waits
    // out its length.
    return {
        {{&objCut_Intro_1},
         {{30, say(1, 90)}, {150, say(2, 120)}, {200, animate(objCut_Intro_1)}, {270, fade_out(objCut_Intro_1)}},
         280},

        {{&objCut_Intro_2BG, &objCut_Intro_2Vaelhead},
         {{30, say(3, 90)}, {60, show(objCut_Intro_2Mom)}, {120, show(objCut_Intro_2Dad)},
          {150, say(4, 90)}, {153, animate(objCut_Intro_2Vaelhead)},
          {270, say(5, 150)}, {285, animate(objCut_Intro_2Dad)}},
         450},
        {{&objCut_Intro_3},
         {{30, animate(objCut_Intro_3)}, {kitten_is_out, say(6, 90)}, {kitten_is_out + 120, say(7, 90)}},
         kitten_is_out + 240},
        {{&objCut_Intro_3LiftCat},
         {{30, say(8, 70)}, {130, say(9, 70)}, {230, say(10, 120)}, {250, show(objCut_Intro_3Heart)}},
         380, same_skip},

        {{&objCut_Intro_4BG, &objCut_Intro_4Grace, &objCut_Intro_4Familj},
         {{30, say(11, 120)}, {30, animate(objCut_Intro_4Familj, 3)}, {180, say(12, 90)}},
         300},
        {{&objCut_Intro_5BG, &objCut_Intro_5Car}, {{30, say(13, 150)}}, 210},
        {{&objCut_Intro_6Grace, &objCut_Intro_6Vael, &objCut_Intro_6Cat},
         {{3, animate(objCut_Intro_6Cat)}, {30, say(14, 120)}, {180, say(15, 120)}, {182, animate(objCut_Intro_6Vael)}},
         330},

        {{&objCut_Intro_7Vael, &objCut_Intro_7Cat},
         {{2, animate(objCut_Intro_7Vael)}, {3, animate(objCut_Intro_7Cat)}, {60, say(16, 120)},
          {210, say(17, 120)}, {210, show(objCut_Intro_7Win)},
          {350, show(objCut_Intro_7Gorrow)}, {350, loop("snd_gorrowBg"_sound)}, {350, play("snd_gorrowBang"_sound)}},
         410},
        {{&objCut_Intro_7GorrowBig, &objCut_Intro_7WinBig, &objCut_Intro_7Mini},
         {{10, say(18, 120)}, {160, say(19, 90)}},
         280, same_skip},

        {{&objCut_Intro_8Vael},
         {{0, play("snd_whis4"_sound)}, {30, say(20, 120)}, {180, say(21, 90)}, {190, animate(objCut_Intro_8Vael)}},
         300},
        {{&objCut_Intro_9BG, &objCut_Intro_9Lajt},
         {{0, play("snd_redsw1"_sound)}, {30, say(22, 120)}, {180, say(23, 120)}},
         330},
        {{&objCut_Intro_10Vael},
         {{0, play("snd_redsw2"_sound)}, {30, say(24, 120)}, {100, animate(objCut_Intro_10Vael)}},
         180},
        {{&objCut_Intro_11Vael, &objCut_Intro_11Door},
         {{30, say(25, 90)}, {85, show(objCut_Intro_11Eyes)}, {85, animate(objCut_Intro_11Eyes, 3)}},
         150},

        {{&objCut_Intro_12Kniv}, {{0, stop("snd_gorrowBg"_sound)}, {0, loop("snd_bgredrum1"_sound)}}, 50},
        {{&objCut_Intro_13Vael}, {{10, say(26, 60)}}, 100, same_skip},
        {{&objCut_Intro_14Hand}, {}, 50, same_skip},
        {{&objCut_Intro_13Vael2, &objCut_Intro_13Tear1}, {{10, say(27, 60)}}, 100, same_skip},
        {{&objCut_Intro_15Mom}, {}, 30, same_skip},
        {{&objCut_Intro_13Vael3, &objCut_Intro_13Tear2}, {{10, say(28, 60)}}, 100, same_skip},
        {{&objCut_Intro_16Dad}, {}, 30, same_skip},
        {{&objCut_Intro_16Family}, {{90, fade_out(objCut_Intro_16Family)}}, 180, same_skip},

        {{&objCut_Intro_17Hus}, {{0, start_ward_music}, {0, stop("snd_bgredrum1"_sound)}}, 90},
        {{&objCut_Intro_18BG}, {}, 90, same_skip},
        {{&sprCut_Intro_19Main, &objCut_Intro_19Cat},
         {{90, animate(objCut_Intro_19Cat, 50)}, {cat_has_gone + 20, show(objCut_Intro_19Man)},
          {cat_has_gone + 50, show(objCut_Intro_19Woman)}, {cat_has_gone + 100, set_frame(objCut_Intro_19Woman, 1)}},
         cat_has_gone + 140},
        {{&objCut_Intro_20Abductor},
         {{90, fade_out(objCut_Intro_20Abductor)}, {141, say(29, 90)}, {141, fade_ward_music},
          {261, say(30, 120)}, {411, say(31, 60)}, {501, say(32, 60)}},
         591},
    };
}
// clang-format on

const Film intro{"Intro",
                 {.shots = shots,
                  .music = "mcut_intro"_sound,
                  .music_delay = 60,
                  .music_silences_the_rest = false,
                  .on_start = stop_all_sounds,
                  .on_end = stop_all_sounds,
                  .next_room = "roomch1"}};

}  // namespace
}  // namespace vael
