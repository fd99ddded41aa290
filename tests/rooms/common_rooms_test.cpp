#include <set>
#include "conversations/blond_boy.h"
#include "conversations/robert.h"

#include "core/story.h"
#include "player/heroine.h"
#include "support/conversation_test.h"

namespace vael {
namespace {

bool exists(std::string_view type) { return type_named(type).exists(); }

class Lounge : public ConversationTest {
protected:
    void talk_to_robert(std::string_view story) {
        enter("lounge", story);
        play("wait 10\nclick obj_rowertclick\nuntil global.hideall == 1");
    }

    // Shows the close-up, turns it to `channel` from the saved 1, and waits for the picture.
    void turn_to(int channel) {
        play("click obj_tv\nuntil exists obj_bigtv\nwait 20");
        for (int press = 1; press < channel; ++press) play("click 660 380\nwait 15");
        play("wait 5");
    }
};

// She talks to him from a step away: the hand that she holds out while she talks stays clear of him.
TEST_F(Lounge, SheTalksToRobertWithoutTouchingHim) {
    talk_to_robert("");
    const auto paints = [](const Instance& who, Point at) {
        const Point own = at - who.position();
        return who.sprite.mask_covers(who.frame, {own.x / who.scale_x, own.y / who.scale_y});
    };
    int looked = 0;
    for (int frame = 0; frame < 60; frame += 4, wait(4)) {
        const Instance* vael = heroine.first();
        const Instance* robert = type_named("obj_robert_talk").first();
        if (!vael || !robert) continue;
        ++looked;
        int touching = 0;
        for (double y = vael->y - 170; y < vael->y + 5; y += 1) {
            for (double x = vael->x - 60; x < robert->x + 60; x += 1) {
                if (paints(*vael, {x, y}) && paints(*robert, {x, y})) ++touching;
            }
        }
        EXPECT_EQ(touching, 0) << vael->type().name() << " in frame " << vael->frame;
    }
    EXPECT_GT(looked, 5);
}

// Every way through the first meeting leaves the room to her, and only his line 5 starts the puzzle.
TEST_F(Lounge, TheFirstTalkEndsFreeAndOnlyItsRequestStartsThePuzzle) {
    int requests = 0;
    const auto check = [&](const std::string& answers) {
        SCOPED_TRACE(answers);
        play("wait 5");
        EXPECT_TRUE(screen_free());
        EXPECT_TRUE(exists("obj_robert_tvblink") || exists("obj_robert_turntopaper"));
        if (global.rowert == robert_state::wants_channel) ++requests;
    };
    EXPECT_EQ(walk_every_branch([&] { talk_to_robert(""); }, nobody_speaks, check), 5);
    EXPECT_EQ(requests, 2);
}

// Both answers to his delight, and both sets after it, solve the puzzle, whether or not she went for his
// paper before.
TEST_F(Lounge, EveryEndingAfterHisDelightLeavesThePaperToHer) {
    for (const char* story : {"rowert=3 rowerttalk=0", "rowert=3 rowerttalk=1"}) {
        SCOPED_TRACE(story);
        const auto start = [&] {
            enter("lounge", story);
            play("until exists obj_robert_itworks\nuntil global.hideall == 1");
        };
        const auto check = [&](const std::string& answers) {
            SCOPED_TRACE(answers);
            EXPECT_TRUE(screen_free());
            EXPECT_EQ(global.rowert, robert_state::solved);
            EXPECT_NE(saved().find("rowert=2"), std::string::npos);
        };
        EXPECT_EQ(walk_every_branch(start, nobody_speaks, check), 3);
    }
}

// Whichever of his three lines a wrong channel gives, and however fast it is dismissed, it frees the room
// and asks again. Line 6 once locked the lounge.
TEST_F(Lounge, AWrongChannelAlwaysEndsInAnotherRequest) {
    std::set<int> heard;
    enter("lounge", "rowert=1 channel=3");
    for (int attempt = 0; attempt < 10; ++attempt) {
        SCOPED_TRACE(attempt);
        turn_to(1);
        play("click obj_tvclose\nuntil exists obj_tv_boy");
        heard.insert(obj_tv_boy.first()->number());
        talk_until(nobody_speaks);
        play("until exists obj_robert_tvblink\nwait 40");
        EXPECT_TRUE(screen_free());
        EXPECT_EQ(global.rowert, robert_state::wants_channel);
    }
    EXPECT_EQ(heard, (std::set<int>{5, 6, 7}));
}

// Quick players continue before he has finished turning round to them.
TEST_F(Lounge, ATalkDismissedWhileHeTurnsStillSendsHimBackToHisSet) {
    for (const char* story : {"rowert=1", "rowert=2"}) {
        SCOPED_TRACE(story);
        talk_to_robert(story);
        ASSERT_TRUE(exists("obj_robert_turnvael"));
        play("continue");
        EXPECT_TRUE(screen_free());
        EXPECT_FALSE(exists("obj_robert_turnvael"));
        EXPECT_FALSE(exists("obj_robert_talk"));
    }
}

TEST_F(Lounge, EachChannelHasItsPictureAndTheInsaneWorldOnlySnow) {
    const char* const programmes[]{"obj_badtv", "obj_cupcaketv", "obj_badtv",   "obj_newstv",
                                   "obj_badtv", "obj_badtv",     "obj_naturtv", "obj_tvbrus"};
    enter("lounge", "haspills=1");
    turn_to(1);
    for (int channel = 1; channel <= 8; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(global.channel, channel);
        EXPECT_TRUE(exists(programmes[channel - 1]));
        EXPECT_EQ(exists("obj_tvbrus"), channel == 8);  // the one that stands apart
        play("click 660 380\nwait 15");
    }
    EXPECT_EQ(global.channel, 1);  // eight presses bring it round

    play("click obj_tvclose\nwait 40\nclick obj_pillbottle\nuntil global.insanemode == 1\nwait 20");
    turn_to(1);
    for (int channel = 1; channel <= 8; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_TRUE(exists("obj_tvbrus"));
        EXPECT_FALSE(exists("obj_badtv") || exists("obj_cupcaketv") || exists("obj_newstv") ||
                     exists("obj_naturtv"));
        play("click 660 380\nwait 15");
    }
}

// Her reflection is due 30 to 90 frames after the set opens in the insane world; shut before that, it
// must never come.
TEST_F(Lounge, HerReflectionNeverOutlivesTheSet) {
    enter("lounge", "haspills=1");
    play("wait 10\nclick obj_pillbottle\nuntil global.insanemode == 1\nwait 20");
    turn_to(1);
    play("click obj_tvclose\nwait 120");
    EXPECT_FALSE(exists("obj_vaelontv"));
    EXPECT_TRUE(screen_free());
}

// A boy is refused things as people are; what is left of him in the insane world only gets "that won't work".
TEST_F(Lounge, HisBleedingBodyGetsTheNoWorkLineForAnItem) {
    enter("lounge", "haspills=1 head=2 invslot0=10 hashook=3");
    play("wait 10\nclick obj_pillbottle\nuntil global.insanemode == 1");
    play("until exists obj_robert_bleed\nwait 20");
    const double shrugs = global.nowork;
    play("use hook obj_rowertclick\nwait 120");
    EXPECT_EQ(global.nowork, shrugs + 1);
    EXPECT_NE(global.message, 419);
    EXPECT_NE(global.message, 420);
}

class Blond : public ConversationTest {
protected:
    void reach_for_cane(std::string_view story = "") {
        enter("Tvroom", story);
        play("wait 10\nclick obj_walkingstick\nuntil global.hideall == 1");
    }
};

// Every way through his refusal ends with him back at his noodles; four of the twelve end in his price.
TEST_F(Blond, EveryTalkAboutTheCaneEndsWithHimEatingAgain) {
    int requests = 0;
    const auto check = [&](const std::string& answers) {
        SCOPED_TRACE(answers);
        play("wait 30");
        EXPECT_TRUE(screen_free());
        EXPECT_TRUE(exists("obj_blond_eat"));
        if (global.candraw == drawing_trade::asked_for) ++requests;
    };
    EXPECT_EQ(walk_every_branch([&] { reach_for_cane(); }, nobody_speaks, check), 12);
    EXPECT_EQ(requests, 4);
}

TEST_F(Blond, WhileHeWaitsForHisCastleTheCaneIsForbiddenAndHeOnlyAsks) {
    const auto start = [&] {
        enter("Tvroom", "candraw=5");
        play("wait 10\nclick obj_blondyclick\nuntil global.hideall == 1");
    };
    const auto check = [&](const std::string&) {
        play("wait 30");
        EXPECT_TRUE(screen_free());
        EXPECT_TRUE(exists("obj_blond_eat"));
        EXPECT_EQ(global.candraw, drawing_trade::asked_for);
    };
    EXPECT_EQ(walk_every_branch(start, nobody_speaks, check), 2);
    play("click obj_walkingstick\nwait 60");
    EXPECT_FALSE(exists("obj_kitchen_blond"));
}

// The cane is his to give from the moment he sees the drawing, even if she quits before his answer.
TEST_F(Blond, QuittingAsHeLooksAtTheDrawingKeepsTheCaneAllowed) {
    enter("Tvroom", "candraw=5 invslot0=11");
    play(R"(wait 10
            use drawing obj_blondyclick
            until exists obj_paintingclose
            click 427 240
            wait 5
            expect exists obj_paintingclose
            crash
            resume
            until room Tvroom
            wait 20
            click obj_walkingstick
            until holds cane)");
    EXPECT_EQ(global.candraw, drawing_trade::gone);
}

}  // namespace
}  // namespace vael
