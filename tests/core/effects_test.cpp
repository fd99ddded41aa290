/*
 * Checks how long the effects laid over a room last and what they leave behind, by counting frames
 * in a bare room that passes for one of the game's. Each test enters the room through stand_in_for
 * before it touches the game's state, then sets globals or creates instances and lets frames pass.
 * An observer checks what has to hold throughout a stretch rather than at its end. Many expected
 * values are exact frame counts, so a change to an effect's timing has to be matched here.
 */
#include "core/ambience.h"
#include "core/bare_room.h"
#include "core/critters.h"
#include "core/dressing.h"
#include "core/fog.h"
#include "core/lamps.h"
#include "core/shakes.h"
#include "core/tints.h"

#include <set>
#include <string_view>

namespace vael {
namespace {

using Effects = BareRoom;

TEST_F(Effects, WritingsSeepInAnewWithEachSpellAndHoldWhileTheWorldSwitches) {
    stand_in_for(rooms::Vaelroom, "insanemode=1");
    global.language = Language::esp;
    const Instance& writing = type_named("obj_in_momdad").create();
    const Instance& drip = type_named("obj_dropblod").create();
    EXPECT_EQ(writing.frame, 3);
    // The second round proves that the fade starts over: a writing that kept its alpha of 1 from
    // the first spell would not take ten frames again.
    for (int spell = 0; spell < 2; ++spell) {
        global.insanemode = world_mode::insane;
        EXPECT_EQ(frames_until([&] { return writing.alpha == 1; }), 10);
        EXPECT_TRUE(drip.active());
        global.insanemode = world_mode::switching;
        wait(3);
        EXPECT_TRUE(writing.active());
        global.insanemode = world_mode::sane;
        wait(1);
        EXPECT_FALSE(insane_overlay.exists());
    }
}

TEST_F(Effects, TheDenialOnTheWallAnswersOnlyInTheOpenInsaneWorld) {
    stand_in_for(rooms::Toilet);
    type_named("obj_itwasnotme").create({400, 150});
    // The helper does not clear global.message, so the one click that is answered comes last
    // below. Earlier, its 25 could linger into the cases that expect 0.
    const auto click_in = [this](int mode, int focus) {
        global.insanemode = mode;
        global.focus = focus;
        game().click({400, 150});
        return global.message;
    };
    EXPECT_EQ(click_in(world_mode::sane, focus_state::none), 0);
    EXPECT_EQ(click_in(world_mode::switching, focus_state::none), 0);
    EXPECT_EQ(click_in(world_mode::insane, focus_state::open), 0);
    EXPECT_EQ(click_in(world_mode::insane, focus_state::none), 25);
}

TEST_F(Effects, TheDimmerSwallowsClicksUntilItHasFreedTheScreen) {
    for (const auto& [room, frames] : {std::pair{rooms::Vaelroom, 14}, {rooms::Redoffice, 20}}) {
        stand_in_for(room);
        global.focus = focus_state::open;
        wait(40);
        global.focus = focus_state::closing;
        // A click is planted while the dimmer closes. The checks below run on the very frame that
        // frees the screen, so by then the click must be gone, the focus released and the dimmer
        // removed.
        global.clicked = 5;
        EXPECT_EQ(frames_until([] { return global.movable == 1; }), frames);
        EXPECT_EQ(global.clicked, 0);
        EXPECT_EQ(global.focus, focus_state::none);
        EXPECT_FALSE(obj_darkfade.exists());
    }
}

TEST_F(Effects, AFlashJoltsForEightFramesAndLeavesNothing) {
    stand_in_for(rooms::Vaelroom);
    const std::size_t before = world().instances().size();
    flash();
    flash_with_tremor();
    EXPECT_FALSE(obj_vibrate.exists());
    // The view is at rest until the jolt has had a frame to move it. Without this wait the count
    // below could end before it began.
    wait(1);
    EXPECT_EQ(frames_until([] { return view() == Point{}; }), 8);
    EXPECT_EQ(frames_until_gone(obj_bloodfx), 2);
    // Comparing the number of instances also catches helpers that the test does not know by name.
    EXPECT_EQ(world().instances().size(), before);
}

TEST_F(Effects, TheTremorComesAndGoesAndEndsUnseen) {
    stand_in_for(rooms::Vaelroom);
    obj_vibrate.create();
    // The tremor begins with 120 quiet frames and then shakes for 60.
    EXPECT_EQ(frames_until([] { return view() != Point{}; }), 120);
    EXPECT_EQ(frames_until([] { return view() == Point{}; }), 60);
    stop_tremor();
    game().observer = [] { EXPECT_EQ(view(), Point{}); };
    wait(1);
    play("expect absent obj_blackvibrateleft");
    // The observer is still set during this count, so the view is checked at rest for the whole
    // end of the tremor: the one frame waited above and these 119, 120 in all.
    EXPECT_EQ(frames_until_gone(obj_vibrate), 119);
}

TEST_F(Effects, AnInsaneRoomStartsWithATremorButForTwo) {
    // Toilet stands for the rooms that do tremble, and the other two are the exceptions. The black
    // border must come and go with the tremor.
    for (const int room : {rooms::Toilet, rooms::reception, rooms::Redoffice}) {
        stand_in_for(room, "insanemode=1");
        EXPECT_EQ(obj_vibrate.exists(), room == rooms::Toilet);
        EXPECT_EQ(type_named("obj_blackvibrateup").exists(), room == rooms::Toilet);
    }
}

TEST_F(Effects, AnApparitionsTremorLeavesTheViewAtRest) {
    stand_in_for(rooms::Deerroom);
    // Starting in the shaking phase puts the removal below in the middle of a shake, when the view
    // is off its resting place and has to be brought back.
    obj_twinbrate.create().shake = Tremor::Phase::shaking;
    wait(50);
    EXPECT_NE(view(), Point{});
    request_removal(obj_twinbrate);
    wait(1);
    EXPECT_EQ(view(), Point{});
    play("expect absent obj_blackvibrateright");
}

TEST_F(Effects, TheFiftiethMosquitoStaysWhereItLands) {
    stand_in_for(rooms::Tvroom, "insanemode=1");
    game().observer = [] { keep_critters(is_insane(), {.cockroach = true}); };
    frames_until([] { return obj_gameplay.first()->moscount == 50; });
    const auto last = type_named("obj_mosquito").first()->id();
    // The request for critters goes on for these 300 frames, so an unchanged id shows that the
    // fiftieth mosquito is not replaced, and the single cockroach that repeated requests do not
    // pile up.
    wait(300);
    EXPECT_EQ(type_named("obj_mosquito").first()->id(), last);
    EXPECT_EQ(obj_cockroach.all().size(), 1U);
    global.insanemode = world_mode::sane;
    wait(1);
    EXPECT_FALSE(obj_mosquito.exists() || obj_cockroach.exists());
    EXPECT_EQ(obj_gameplay.first()->moscount, 0);
}

// Whichever room they are in, whatever way they run or fly, the insects never cross the black round the
// stage.
TEST_F(Effects, InsectsKeepToTheStageOfEveryRoomThatLetsThemIn) {
    // Narrowed below to the area that all the listed rooms share, so that one run in a single room
    // can answer for every one of them.
    Rect stage{0, 0, screen.width, screen.height};
    for (const std::string room : {"stadrum", "Deerroom", "Vaelroom", "natiroom", "Puzzlebox", "Tvroom",
                                   "guardroom", "operations", "reception"}) {
        const Rect its = stage_of(room);
        // The new left and top are needed before the width and height, which are measured from
        // them. A stage from 0 to 640 that meets one from 40 to 540 becomes left 40, width 500.
        const double left = std::max(stage.left, its.left), top = std::max(stage.top, its.top);
        stage = {left, top, std::min(stage.right(), its.right()) - left,
                 std::min(stage.bottom(), its.bottom()) - top};
    }
    stand_in_for(rooms::Tvroom, "insanemode=1");
    std::set<std::string> seen, outside;
    game().observer = [&] {
        keep_critters(is_insane(), {.mosquitoes = 3, .cockroach = true, .flies = true});
        for (const Type* insect :
             {static_cast<const Type*>(&obj_cockroach), static_cast<const Type*>(&obj_mosquito),
              static_cast<const Type*>(&obj_flies)}) {
            for (const Instance* one : insect->all()) {
                // An insect that cannot be seen may be anywhere, so its place does not count.
                if (!one->visible || one->alpha <= 0) continue;
                seen.insert(std::string{insect->name()});
                const Rect box = one->box();
                if (box.left < stage.left || box.right() > stage.right() || box.top < stage.top ||
                    box.bottom() > stage.bottom())
                    outside.insert(std::string{insect->name()} + " at " +
                                   std::to_string(std::lround(one->x)) + ", " +
                                   std::to_string(std::lround(one->y)));
            }
        }
    };
    wait(3000);
    for (const std::string& insect : outside) ADD_FAILURE() << insect;
    // Without this, a kind of insect that never showed itself would pass unnoticed.
    EXPECT_EQ(seen.size(), 3U);
}

TEST_F(Effects, FogLiftsMoreSlowlyThanItsTint) {
    stand_in_for(rooms::Deerroom);
    fill_with_fog();
    wait(120);
    lift_fog();
    EXPECT_EQ(frames_until_gone(obj_icecube), 23);
    // Both times run from lift_fog, and 23 of the 99 frames have already passed in the count
    // above.
    EXPECT_EQ(frames_until_gone(obj_dim4), 99 - 23);
}

TEST_F(Effects, ALampFlickersForASecondAndItsPoolWithIt) {
    stand_in_for(rooms::Deerroom);
    const Instance& lamp = obj_lampinglight.create();
    const Instance& pool = type_named("obj_lampfloorlight").create();
    game().observer = [&] { EXPECT_EQ(pool.alpha, lamp.alpha); };
    EXPECT_GT(frames_until([&] { return lamp.alpha < 1; }), 150);
    EXPECT_TRUE("snd_ch1_el_1"_sound.playing() || "snd_ch1_el_2"_sound.playing());
    // Counted from the first dimmed frame; from the last frame at full light it is 30.
    EXPECT_EQ(frames_until([&] { return lamp.alpha == 1; }), 29);
}

using Ambience = BareRoom;

TEST_F(Ambience, EachRoomPlaysItsOwnTrackOnceSheHasWoken) {
    struct Case {
        int room;
        const char* story;
        std::string_view track;
        bool hum = true;
    };
    for (const auto& [room, story, track, hum] : {Case{rooms::Kitchen, "", "m_asylum"},
                                                  {rooms::Kitchen, "superbeat=0", ""},
                                                  {rooms::Office, "", "m_kult"},
                                                  {rooms::Office, "officedoor=5", "m_phil"},
                                                  {rooms::stadrum, "", "m_tombs"},
                                                  {rooms::window2, "", "", false}}) {
        SCOPED_TRACE(testing::Message{} << room << ' ' << story);
        stand_in_for(room, story);
        // All four tracks are checked each time, so an empty name means that none of them plays,
        // and a track left running from the case before fails.
        for (const std::string_view name : {"m_asylum", "m_kult", "m_tombs", "m_phil"}) {
            EXPECT_EQ(Sound::named(name).playing(), name == track) << name;
        }
        EXPECT_EQ("snd_vent"_sound.playing(), hum);
    }
}

TEST_F(Ambience, AfterASpellTheHumReturnsAtOnceAndTheMusicInTheNextRoom) {
    stand_in_for(rooms::Vaelroom);
    wait(20);
    EXPECT_DOUBLE_EQ("m_asylum"_sound.gain(), 0.3);

    global.insanemode = world_mode::insane;
    start_insane_ambience();
    play("wait 61\nexpect playing snd_bgredrum1\nexpect stopped snd_vent");
    global.insanemode = world_mode::sane;
    play("wait 30\nexpect stopped snd_bgredrum1\nexpect playing snd_vent");
    // The hum is back by now, but the music must stay silent until a room begins.
    EXPECT_EQ("m_asylum"_sound.gain(), 0);

    // Entering the same bare room anew is enough to count as the next room.
    change_room(bare_);
    wait(25);
    EXPECT_DOUBLE_EQ("m_asylum"_sound.gain(), 0.3);
}

}  // namespace
}  // namespace vael
