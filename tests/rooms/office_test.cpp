#include <algorithm>
#include <charconv>
#include <vector>

#include "core/story.h"
#include "support/game_test.h"

namespace vael {
namespace {

class DoctorsOffice : public GameTest {
protected:
    // The digits on the screen now, left to right.
    std::vector<int> digits_shown() {
        struct Digit {
            double x;
            int value;
        };
        std::vector<Digit> found;
        constexpr std::string_view digit_file = "spr_codedigit.";
        for (const drawn::Command& command : game().world().picture) {
            const auto* picture = std::get_if<drawn::Picture>(&command);
            if (!picture || !picture->frame) continue;
            const std::string& file = picture->frame->file;
            const std::size_t at = file.find(digit_file);
            if (at == std::string::npos) continue;
            int value = -1;
            std::from_chars(file.data() + at + digit_file.size(), file.data() + file.size(), value);
            found.push_back({picture->at.x, value});
        }
        std::ranges::sort(found, {}, &Digit::x);
        std::vector<int> values;
        for (const Digit& digit : found) values.push_back(digit.value);
        return values;
    }
};

// The keypad takes the constant, so every picture of the note has to show it, in its order and in every
// language, sane or not.
TEST_F(DoctorsOffice, EveryPictureOfTheNoteShowsTheAlarmCodeInItsOrder) {
    const std::vector<int> code(alarm_code.begin(), alarm_code.end());
    const struct {
        const char* how;
        const char* story;
        const char* script;
    } pictures[]{
        {"on the board", "officedoor=2", "click obj_billboard\nuntil exists obj_boardcode\nwait 20"},
        {"in her hand", "officedoor=2",
         "click obj_billboard\nuntil exists obj_boardcode\nwait 20\nclick obj_boardcode\nwait 20"},
        {"out of the purse", "officedoor=2 hascodenote=2 invslot0=16", "examine codenote\nwait 20"},
        {"out of the purse, insane", "officedoor=2 hascodenote=2 invslot0=16 insanemode=1",
         "examine codenote\nwait 20"},
    };
    for (const auto& [how, story, script] : pictures) {
        for (const char* language : {"ENG", "GER", "ESP", "RUS"}) {
            SCOPED_TRACE(testing::Message() << how << ' ' << language);
            enter("Office", story, language);
            play("wait 30");
            play(script);
            EXPECT_EQ(digits_shown(), code);
        }
    }
}

// The office's other world is the dead girl on the couch and the one who listens: it has no insects.
TEST_F(DoctorsOffice, TheInsaneOfficeHasItsFiguresAndNoInsects) {
    enter("Office", "officedoor=2 haspills=1 insanemode=1");
    wait(10);
    EXPECT_TRUE(type_named("obj_deadvael").exists());
    EXPECT_TRUE(type_named("obj_officeumbra").exists());
    for (const char* insect : {"obj_flies", "obj_mosquito", "obj_cockroach"}) {
        EXPECT_FALSE(type_named(insect).exists()) << insect;
    }
}

// Phil's voice pulls her out of the red world, but the bottle in her hand still thinks she is in it: the
// first press on it after he has gone only sets it right, and the second is the pill.
TEST_F(DoctorsOffice, AfterPhilHasPulledHerOutTheFirstPressOnTheBottleDoesNothing) {
    enter("Office", "officedoor=2 cellarkey=2 hascodenote=2 invslot0=31 invslot1=16 haspills=1");
    play("wait 30\nclick obj_pillbottle\nuntil global.insanemode == 1\nwait 20\nclick obj_officedoor");
    play("until exists obj_phil_enter\nexpect global.insanemode == 0");
    play("until exists obj_vaeldialogdeer\ncontinue\ncontinue\nuntil exists obj_vaeldialogdeer\ncontinue");
    play(
        "until global.officedoor == 5\nwait 40\nclick obj_pillbottle\nwait 90\nexpect global.insanemode == "
        "0");
    play("click obj_pillbottle\nuntil global.insanemode == 1");
}

}  // namespace
}  // namespace vael
