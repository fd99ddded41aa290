/*
 * Plays Nati's conversations in natiroom by scripted clicks and answers and checks the story, the
 * save and the things left in the room afterwards. The visit helper returns once global.hideall is
 * 1, so a branch walk or talk_until takes over inside the talk. The last test skips that helper
 * and runs a single script across a crash and a resume.
 */
#include "conversations/nati.h"

#include "core/story.h"
#include "support/conversation_test.h"
#include "support/foresight.h"

namespace vael {
namespace {

class Nati : public ConversationTest {
protected:
    void visit(std::string_view story, const std::string& thing) {
        enter("natiroom", story);
        play("wait 10\nclick " + thing + "\nuntil global.hideall == 1");
    }

    bool is_saved(std::string_view line) { return saved().find(line) != std::string::npos; }
};

// The test support continues at once, before Nati's last line has run its time.
TEST_F(Nati, TheFirstMeetingCountsOnlyIfSheHasTheLastWordHoweverQuicklyItIsRead) {
    int meetings = 0;
    const auto check = [&](const std::string& answers) {
        SCOPED_TRACE(answers);
        EXPECT_TRUE(screen_free());
        EXPECT_TRUE(type_named("obj_nati_smile").exists());
        if (is_saved("nati=1")) ++meetings;
    };
    // Of the 17 ways through, 10 must have written nati=1 to the save; the other seven end just as
    // freely but leave no meeting behind.
    EXPECT_EQ(walk_every_branch([&] { visit("", "obj_naticlick"); }, nobody_speaks, check), 17);
    EXPECT_EQ(meetings, 10);
}

TEST_F(Nati, TheCrayonTalkEndsOrLeadsToTheWrist) {
    const auto check = [&](const std::string& answers) {
        SCOPED_TRACE(answers);
        // Only answers that begin AAA reach the wrist; the other branches must already be free
        // here, with global.nati still 0.
        if (!answers.starts_with("AAA")) return play("expect global.hideall == 0\nexpect global.nati == 0");
        // The walk stops at nobody_speaks, before the close-up has opened, so the check plays the
        // rest itself and the B given here adds nothing to the five ways.
        play("until exists obj_bigwristhand\nwait 30\nclick 420 240\nanswer B\ncontinue");
        EXPECT_TRUE(screen_free());
        EXPECT_TRUE(is_saved("nati=2"));
    };
    EXPECT_EQ(walk_every_branch([&] { visit("", "obj_minicrays"); }, nobody_speaks, check), 5);
}

// Her wrist is decoded while she holds it out, not as it fills the screen.
TEST_F(Nati, HerWristIsExpectedWhileSheShowsIt) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    visit("", "obj_minicrays");
    game().observer = [] { ++foresight.now; };
    talk_until([] { return type_named("obj_bigwristhand").exists(); }, "AAA");
    const SpriteFrame& wrist = "spr_bigwristhand"_sprite.data().frames.front();
    const auto expected = foresight.expected.find(&wrist);
    ASSERT_NE(expected, foresight.expected.end());
    // Foresight's clock counts observer calls: if the close-up appears at 50, the wrist's entry
    // must read 40 or less.
    EXPECT_LE(expected->second, foresight.now - 10);
    game().observer = nullptr;
}

TEST_F(Nati, LaterVisitsOpenByHowFarHerStoryHasGone) {
    const struct {
        const char* story;
        const char* thing;
        int line;
    } visits[]{{"nati=1", "obj_naticlick", nati_opening::greeting},
               {"nati=2", "obj_naticlick", nati_opening::plea},
               {"nati=2", "obj_minicrays", nati_opening::plea},
               {"nati=3 crayonspicked=2", "obj_naticlick", nati_opening::greeting}};
    for (const auto& [story, thing, line] : visits) {
        SCOPED_TRACE(std::string{story} + " " + thing);
        visit(story, thing);
        ASSERT_TRUE(obj_nati_speak.exists());
        EXPECT_EQ(obj_nati_speak.first()->number(), line);
        talk_until(nobody_speaks);
        EXPECT_TRUE(screen_free());
    }
}

TEST_F(Nati, QuittingWhileTheCrayonIsInTheAirDoesNotLoseIt) {
    // The crash comes while obj_bigcrayon exists, so the resumed game must already have stage 3,
    // the crayon and the spent bandaid.
    enter("natiroom", "nati=2 创可贴=2 invslot0=28");
    play(R"(wait 10
            use bandaid obj_naticlick
            until exists obj_natiplaster
            wait 60
            click 420 240
            continue
            expect exists obj_bigcrayon
            crash
            resume
            until room natiroom
            wait 30
            expect global.nati == 3
            click obj_hudpurse
            until holds greencrayon
            until lacks bandaid)");
}

}  // namespace
}  // namespace vael
