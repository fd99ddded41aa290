#include <gmock/gmock.h>

#include <map>

#include "core/story.h"
#include "engine/engine.h"
#include "engine/world.h"
#include "player/heroine.h"
#include "support/foresight.h"
#include "support/game_test.h"
#include "text/message_line.h"

namespace vael {
namespace {

class Yard : public GameTest {
protected:
    // Out of the front door, as the hall leads there.
    void arrive(bool sound = true) {
        enter("outyellow", "prevroom=9 larm=3 firstplay=4 haspills=1");
        if (!sound) global.sound_on = 0;
        wait(20);
    }

    std::int64_t now() { return game().world().frame(); }
    const Instance* one(std::string_view type) { return type_named(type).first(); }
    bool exists(std::string_view type) { return type_named(type).exists(); }

    // From the guard's coming to her getting up; the frame at which she is hers again.
    std::int64_t play_to_the_end() {
        play("until exists obj_outquit\nwait 50\nclick 700 400");
        game().until([] { return global.hideall == 0; }, "her getting up", 3000);
        return now();
    }
};

TEST_F(Yard, WalkingDownTheDrivePastTheLineBringsTheGuardAtOnce) {
    arrive();
    EXPECT_EQ(global.insanemode, world_mode::switching);
    EXPECT_EQ(one("obj_hudpurse")->alpha, 0);
    play("click 200 330\nuntil exists obj_outguard_walk");
    const Instance* her = heroine.first();
    ASSERT_NE(her, nullptr);
    EXPECT_LT(her->x, 334);
    EXPECT_GT(her->x, 320) << "she stops where she crosses, not where she was going";
    EXPECT_EQ(global.hideall, 1);
    play("wait 3\nexpect exists obj_vael_shun");
    EXPECT_EQ(player_parent.get(&Tracker::direction), 0) << "she faces the guard";
    // A press while he comes leads nowhere.
    play("click 100 400\nwait 10");
    EXPECT_LT(std::abs(heroine.first()->x - her->x), 1);
}

// The eye used to send her after a marker that nothing read, so it led nowhere.
TEST_F(Yard, BeforeTheSceneTheEyeSendsHerDownTheDriveToTheGate) {
    arrive();
    play("click obj_outeye\nuntil exists obj_outguard_walk");
    EXPECT_LT(heroine.first()->x, 334);
    // Had the drive not crossed the line, she would have arrived and met him there, scared.
    game().until([&] { return exists("obj_guard_angrytalk"); }, "the guard's threat");
    EXPECT_TRUE(exists("obj_guard_speak"));
}

TEST_F(Yard, HisThreatWaitsFortyFiveFramesThenAnyPressClosesItAndHisHeadComesOff) {
    arrive();
    play("click obj_outeye\nuntil exists obj_outquit");
    const std::int64_t marker_born = now();
    play("wait 40\nclick 700 400\nwait 2\nexpect exists obj_guard_speak\nexpect exists obj_outquit");
    game().until([&] { return now() >= marker_born + 46; }, "the marker's readiness");
    play("click 600 440");
    const std::int64_t pressed = now();
    play("wait 2\nexpect absent obj_guard_speak\nexpect absent obj_outquit\nexpect global.dialog == 0");
    game().until([&] { return exists("obj_guard_headoff"); }, "the head-off");
    EXPECT_NEAR(static_cast<double>(now() - pressed), 31, 2);
    play("wait 4\nexpect exists obj_vael_startled\nexpect exists obj_icecube");
}

// The eye leads on once the guard's head is off, and hid too little of itself to be out of reach.
TEST_F(Yard, DuringTheSceneTheEyeIsWhollyOffTheScreenAndDeaf) {
    arrive();
    play("click obj_outeye\nuntil exists obj_outquit\nwait 50\nclick 700 400");
    game().until([&] { return exists("obj_y_outgorrow"); }, "the apparition");
    const Instance* eye = one("obj_outeye");
    ASSERT_NE(eye, nullptr);
    EXPECT_LT(eye->box().right(), 0);
    play("click 40 220\nclick 20 208\nwait 5\nexpect room outyellow");
    EXPECT_EQ(global.hideall, 1);
}

TEST_F(Yard, GorrowEndsBeforeSheIsUpAndSheIsSeenAgain) {
    arrive();
    play("click obj_outeye\nuntil exists obj_outquit\nwait 50\nclick 700 400");
    game().until([&] { return exists("obj_y_outgorrow"); }, "the apparition", 600);
    const int pictures = one("obj_y_outgorrow")->sprite.frame_count();
    EXPECT_GE(pictures, 34);
    EXPECT_LE(pictures, 55);
    EXPECT_EQ(heroine.first()->alpha, 0);
    play("until exists obj_y_vaelgetup\nexpect global.redrumtext == 35\nuntil exists spr_y_cattoy");
    game().until([&] { return !exists("obj_y_outgorrow"); }, "Gorrow's going", 600);
    EXPECT_TRUE(exists("obj_y_vaelgetup")) << "she is still down when he goes";
    EXPECT_EQ(heroine.first()->alpha, 1);
    EXPECT_FALSE(exists("obj_y_outbgloop"));
    EXPECT_TRUE("snd_super_alarm"_sound.playing());
    game().until([] { return global.hideall == 0; }, "her getting up", 900);
    EXPECT_EQ(global.message, 143);
    EXPECT_EQ(heroine.first()->alpha, 1);
    EXPECT_TRUE("m_outside"_sound.playing());
    EXPECT_EQ(global.insanemode, world_mode::switching);
    play("wait 30\nclick 300 420\nuntil player_parent.xv < 320");
}

// Each of his pictures and hers in his night is a large one, and each is said a few frames before it shows,
// so that it is decoded ahead and only once: hers were left to guesses that gave way to his, and were decoded
// three times over, the last time as they showed.
TEST_F(Yard, EachPictureOfTheVisionIsExpectedBeforeItShows) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    arrive(false);
    play("click obj_outeye\nuntil exists obj_outquit\nwait 50\nclick 700 400\nuntil exists obj_y_outgorrow");
    std::map<const SpriteFrame*, long> first_shown;
    game().observer = [&] {
        ++foresight.now;
        for (const drawn::Command& command : world().picture) {
            const auto* picture = std::get_if<drawn::Picture>(&command);
            if (picture && (picture->frame->file.find("spr_y_outvaelzet") != std::string::npos ||
                            picture->frame->file.find("spr_y_outgorrow") != std::string::npos))
                first_shown.try_emplace(picture->frame, foresight.now);
        }
    };
    game().until([&] { return !exists("obj_y_outgorrow"); }, "Gorrow's going", 1200);
    game().observer = nullptr;
    const auto& hers = type_named("obj_y_outvaelzet").traits().sprite.data().frames;
    EXPECT_EQ(std::ranges::count_if(first_shown,
                                    [&](const auto& shown) {
                                        return shown.first >= hers.data() &&
                                               shown.first < hers.data() + hers.size();
                                    }),
              static_cast<long>(hers.size()))
        << "she goes through every picture";
    for (const auto& [frame, shown] : first_shown) {
        if (shown <= 1) continue;
        const auto expected = foresight.expected.find(frame);
        EXPECT_TRUE(expected != foresight.expected.end() && expected->second <= shown - 2) << frame->file;
    }
}

// Her picture fills his night, as his does; the voice's line used to run across her face where she lay.
TEST_F(Yard, GorrowsSecondLineRunsBelowHerWhereSheLies) {
    arrive();
    play("click obj_outeye\nuntil exists obj_outquit\nwait 50\nclick 700 400\nuntil global.redrumtext == 35");
    const Instance* her = one("obj_y_outvaelzet");
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(her->position(), (Point{0, 0}));
    EXPECT_EQ(her->frame, her->sprite.last_frame()) << "she is down";
    const Rect lying = her->sprite.data().frames.at(static_cast<std::size_t>(her->sprite.last_frame())).rect;
    EXPECT_LE(lying.bottom(), MessageLine::rest.y);
    EXPECT_GT(lying.bottom(), MessageLine::rest.y - 40) << "on the ground of the picture, not in the air";
}

TEST_F(Yard, AfterTheSceneTheEyeLeadsToTheTowerYardAtOnce) {
    arrive();
    play("click obj_outeye");
    play_to_the_end();
    play("wait 20\nclick obj_outeye\nwait 2\nexpect room towerdefense");
    EXPECT_THAT(saved(), testing::HasSubstr("firstplay=5"));
    EXPECT_THAT(saved(), testing::HasSubstr("prevroom=33"));
}

TEST_F(Yard, WithSoundOffTheScenePlaysInTheSameFramesSilently) {
    std::int64_t lengths[2]{};
    for (const bool sound : {true, false}) {
        arrive(sound);
        play("click obj_outeye\nuntil exists obj_outguard_walk");
        const std::int64_t begun = now();
        lengths[sound ? 0 : 1] = play_to_the_end() - begun;
        if (!sound) {
            EXPECT_FALSE(exists("ch1_redrum"));
            EXPECT_FALSE("snd_gorrowBg"_sound.playing());
            EXPECT_TRUE("m_outside"_sound.playing());
        }
    }
    EXPECT_EQ(lengths[0], lengths[1]);
}

TEST_F(Yard, CrowsFlyFromHerWalkingAndNeverComeBack) {
    arrive();
    wait(20);
    const int crows = static_cast<int>(type_named("obj_outcrowcrow").all().size());
    EXPECT_EQ(crows, 3) << "all have landed by now";
    // The nearest to the door is on her way down the drive.
    play("click 500 330\nuntil exists obj_outcrowfly\nwait 40");
    const Instance* flown = one("obj_outcrowfly");
    ASSERT_NE(flown, nullptr);
    EXPECT_LT(flown->y, 318 - 100) << "away over the wall";
    play("wait 200");
    EXPECT_EQ(type_named("obj_outcrowcrow").all().size() + type_named("obj_outcrowfly").all().size(), 3u);
    EXPECT_EQ(type_named("obj_outcrowfly").all().size(), 1u);
}

// In the tower yard the ghosts drift behind the HUD, and the way out gives way to one that passes under it,
// and still leads on.
TEST_F(Yard, TheTowerYardsArrowGivesWayToAGhostThatDriftsBehindIt) {
    enter("towerdefense", "prevroom=33 larm=3 firstplay=4 haspills=1");
    const Instance& arrow = *type_named("obj_eye_left").first();
    const std::vector<const Type*> ghosts{&type_named("obj_tdghost1"), &type_named("obj_tdghost2"),
                                          &type_named("obj_tdghost3")};
    const auto ghost_under = [&] {
        return std::ranges::any_of(ghosts, [&](const Type* ghost) {
            return std::ranges::any_of(ghost->all(), [&](const Instance* one) {
                return one->alpha > 0 && one->box().overlaps(arrow.box());
            });
        });
    };
    game().until(ghost_under, "a ghost under the arrow");
    wait(8);
    ASSERT_TRUE(ghost_under());

    const auto is_ghost = [&](const SpriteFrame* frame) {
        return std::ranges::any_of(ghosts, [&](const Type* ghost) {
            const auto& frames = ghost->traits().sprite.data().frames;
            return frame >= frames.data() && frame < frames.data() + frames.size();
        });
    };
    std::optional<std::size_t> arrow_at, last_ghost_at;
    double arrow_alpha = 1;
    const DrawList& picture = game().world().picture;
    for (std::size_t k = 0; k < picture.size(); ++k) {
        const auto* laid = std::get_if<drawn::Picture>(&picture[k]);
        if (!laid) continue;
        if (laid->frame == &arrow.sprite.data().frames.at(0)) {
            arrow_at = k;
            arrow_alpha = laid->look.alpha;
        }
        if (is_ghost(laid->frame)) last_ghost_at = k;
    }
    ASSERT_TRUE(arrow_at && last_ghost_at);
    EXPECT_GT(*arrow_at, *last_ghost_at);
    EXPECT_LT(arrow_alpha, 0.5);
    play("click obj_eye_left\nuntil room mazebye");
}

// A tower yard's ghost is before her or behind her as she stands, not as she stood when it came; while she
// speaks, one that drifts before her thins to a veil, and it shows itself again once she is done.
TEST_F(Yard, TheTowerYardsGhostsNeverHideHerWhileSheSpeaks) {
    enter("towerdefense", "prevroom=33 larm=3 firstplay=4 haspills=1");
    play("click obj_td\nuntil global.message == 179");
    const Instance& her = *heroine.first();
    const auto pin = [&](std::string_view type, double below_her) {
        Instance& ghost = *type_named(type).all().at(0);
        ghost.move_to({her.x, her.y + below_her});
        ghost.speed_x = 0;
        ghost.alpha = 1;
        return &ghost;
    };
    const Instance* behind = pin("obj_tdghost1", -4);
    const Instance* before = pin("obj_tdghost2", 14);
    type_named("obj_tdghost3").all().at(0)->x = 800;
    wait(20);
    ASSERT_GT(global.message, 0);
    EXPECT_GT(behind->depth, her.depth);
    EXPECT_GE(behind->alpha, 0.5);
    EXPECT_LT(before->depth, her.depth);
    EXPECT_LE(before->alpha, 0.3 + 1e-6);

    game().until([] { return global.message == 0; }, "her thought to end");
    wait(60);
    EXPECT_GT(before->alpha, 0.5);
}

}  // namespace
}  // namespace vael
