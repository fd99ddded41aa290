/*
 * These tests watch the message line a frame at a time. Most start a room through the fixture, ask
 * for a row of a text table directly or by playing clicks, wait a counted number of frames and
 * compare the text on the screen with that row. The tables are read in the language of the running
 * game, so expected texts are looked up only after the room is entered. The last two tests do the
 * same for the second line, which follows global.message2.
 */
#include "text/message_line.h"

#include "engine/text.h"
#include "support/hud_test.h"
#include "text/message_tables.h"
#include "text/second_line.h"
#include "text/table.h"

namespace vael {
namespace {

namespace tables = message_tables;
using MessageLineTest = HudTest;

TEST_F(MessageLineTest, TypesACharacterAFrameFromItsSecondFrameAndGoesAfter120) {
    carry({}, "", "ENG");
    show_thought(1);
    for (int frame = 1; frame < 120; ++frame) {
        wait(1);
        // Frame 1 expects no letter, frame 2 the first; once typing is over the prefix is the
        // whole text.
        ASSERT_EQ(shown(), text_prefix(tables::thoughts[1], frame - 1)) << "frame " << frame;
    }
    wait(1);
    EXPECT_EQ(shown(), "");
}

// A long text takes longer to type than a short one stays, so the countdown waits for its last letter.
TEST_F(MessageLineTest, TheLongestThoughtOfEachLanguageStaysWholeForThreeSecondsOrMore) {
    for (const std::string_view language : {"ENG", "GER", "ESP", "RUS"}) {
        carry({}, "", language);
        std::string longest_row;
        for (const std::string& row : tables::thoughts.rows()) {
            // The first row is taken as it is, and of equally long rows the earlier one stays.
            if (longest_row.empty() ||
                text_length(tables::thoughts[row]) > text_length(tables::thoughts[longest_row]))
                longest_row = row;
        }
        const std::string whole{tables::thoughts[longest_row]};

        show_thought(std::stoi(longest_row));
        int frames_typing = 0;
        // The limit of 400 ends the loop if the text never comes whole, and the expectations below
        // then fail.
        for (; shown() != whole && frames_typing < 400; ++frames_typing) wait(1);
        int frames_whole = 0;
        for (; shown() == whole && frames_whole < 400; ++frames_whole) wait(1);
        // The extra frame is the blank first one. A text of 31 characters is whole in frame 32 and
        // then stays for text_hold - 32 frames, or for read_after_typing if that is more.
        EXPECT_EQ(frames_typing, text_length(whole) + 1) << language;
        EXPECT_EQ(frames_whole, std::max(read_after_typing, text_hold - frames_typing)) << language;
        EXPECT_EQ(shown(), "") << language;
    }
}

TEST_F(MessageLineTest, OfTwoKindsTheHigherShowsWhicheverCameFirst) {
    // The highest kind stands first, so the lower of two addresses in this array is the one that
    // must show.
    const std::pair<void (*)(), const TextTable&> by_rank[]{
        {[] { show_thought(1); }, tables::thoughts},
        {[] { show_closeup_thought(1); }, tables::closeups},
        {[] { show_insane_line(1); }, tables::redrum},
        {[] { show_description(1); }, tables::examine},
    };
    carry({});
    for (const auto& first : by_rank) {
        for (const auto& second : by_rank) {
            first.first();
            wait(10);
            second.first();
            // The first text is now 110 frames old, still short of the 120 after which a short one
            // goes, so age does not decide the winner.
            wait(100);
            EXPECT_EQ(shown(), std::min(&first, &second)->second[1]);
            // The line must be empty before the next pair, or a text left over could outrank both.
            game().until([this] { return shown().empty(); }, "an empty line", 200);
        }
    }
}

TEST_F(MessageLineTest, AConversationClearsTheLine) {
    carry({});
    show_thought(1);
    wait(10);
    global.dialog = dialog_state::open;
    // One frame of conversation is enough, and the thought must not come back afterwards, though
    // its own time would not be up for about a hundred frames.
    wait(1);
    global.dialog = dialog_state::closed;
    wait(10);
    EXPECT_EQ(shown(), "");
}

TEST_F(MessageLineTest, NoWorkLinesReplaceAThoughtAndTakeTurnsFromAnyStoredCounter) {
    // A stored 3 gives the next row, 4, while 15, 900 and -7 all give row 1.
    for (const auto& [stored, row] : {std::pair{3, 4}, {15, 1}, {900, 1}, {-7, 1}}) {
        carry({});
        // This is set after the room is entered, since that starts a new game from its save file.
        global.nowork = stored;
        show_thought(1);
        show_nowork_line();
        wait(100);
        EXPECT_EQ(shown(), tables::nowork[row]) << stored;
    }
}

TEST_F(MessageLineTest, ANoWorkLineTypesFromItsStartWhereverThePointerHasGone) {
    carry({item_rope}, "nowork=3");
    play("use rope obj_vaelsclown\nhover 427 460");
    game().until([] { return obj_text.first()->textdraw; }, "the refusal", 150);
    wait(1);
    // One frame after the refusal starts to be drawn, hardly anything may be typed; a line that
    // carried on from the prompt's letters would show more.
    EXPECT_LE(text_length(shown()), 2) << shown();
}

TEST_F(MessageLineTest, AnInsaneLineTypesFromTheStartOfItsCentredPlace) {
    carry({});
    show_insane_line(1);
    wait(3);
    // The place comes from the width of the whole row, not of the letters typed so far, so the
    // text does not shift as it grows: a row 200 wide starts at 327.
    EXPECT_EQ(obj_text.first()->x, 427 - text_width(tables::redrum[1]) / 2);
    game().until([this] { return shown().empty(); }, "an empty line", 200);
    // With the text gone, the line is back at the place where the other kinds start.
    EXPECT_EQ(obj_text.first()->x, 164);
}

TEST_F(MessageLineTest, PromptsNameBothThingsAndStayUntilAnswered) {
    carry({item_rope, item_hook});
    open_purse();
    // The rope is in slot 0 and the hook in slot 1. The pointer then rests on slot 2, which was
    // given no item, and the prompt still names the hook 200 frames later.
    play("click oSlot0\nclick obj_combine\nhover oSlot1\nwait 5\nhover oSlot2\nwait 200");
    EXPECT_EQ(shown(), "Kombiniere den rosa Gürtel mit dem goldenen Haken");

    play("click obj_use\nwait 2");
    EXPECT_EQ(shown(), "Benutze den rosa Gürtel mit …");
    play("hover obj_vaelsclown\nwait 200");
    EXPECT_EQ(shown(), "Benutze den rosa Gürtel mit dem Bild eines Clowns");
    // An insane line does not displace a prompt, but a thought does, and it also ends the use of
    // the item.
    show_insane_line(1);
    wait(50);
    EXPECT_EQ(shown(), "Benutze den rosa Gürtel mit dem Bild eines Clowns");
    show_thought(1);
    play("wait 1\nexpect global.use == 0");
}

// The forest's line: the thought of the second chapter's table in her language, typed a letter a frame and
// gone when its time is up.
TEST_F(MessageLineTest, TheSecondLineTypesTheForestsThoughtInEachLanguage) {
    const TextTable second_thoughts{"thoughts2"};
    for (const std::string_view language : {"ENG", "GER", "ESP", "RUS"}) {
        SCOPED_TRACE(language);
        enter("forestentry", "", language);
        // The room brings up this thought by itself; the test only waits for its number.
        for (int frame = 0; frame < 200 && global.message2 != 134; ++frame) wait(1);
        ASSERT_EQ(global.message2, 134);
        const std::string whole{second_thoughts[134]};
        ASSERT_FALSE(whole.empty());
        for (int letters = 1; letters <= 3; ++letters) {
            wait(1);
            EXPECT_EQ(shown(), text_prefix(whole, letters));
        }
        // Three frames were already spent on the first letters.
        int frames = 3;
        for (; !shown().empty() && frames < 400; ++frames) wait(1);
        EXPECT_GE(frames, text_length(whole)) << "it went before its last letter";
        EXPECT_EQ(global.message2, 0);
    }
}

// Its table runs from row 1 to row 418; a number past either end leaves the line with the text it had.
TEST_F(MessageLineTest, TheSecondLineShowsTheFirstAndLastRowsAndKeepsItsTextForOthers) {
    const TextTable second_thoughts{"thoughts2"};
    for (const std::string_view language : {"ENG", "GER", "ESP", "RUS"}) {
        SCOPED_TRACE(language);
        enter("forestentry", "", language);
        game().until([] { return global.message2 == 134; }, "the first thought", 200);
        // The room's own thought has to end first, so that it cannot mix with the rows asked for
        // here.
        game().until([] { return global.message2 == 0; }, "its end", 400);
        for (const int row : {1, 418}) {
            const std::string whole{second_thoughts[row]};
            show_second_thought(row);
            wait(text_length(whole) + 2);
            EXPECT_EQ(shown(), whole) << row;
        }
        const std::string last{second_thoughts[418]};
        EXPECT_EQ(second_thoughts.find(419), std::nullopt);
        show_second_thought(419);
        wait(6);
        // Six frames on, the line may still be typing row 418 again, so any beginning of it will
        // do, but not a blank.
        EXPECT_TRUE(!shown().empty() && last.starts_with(shown())) << shown();
        EXPECT_EQ(second_thoughts.find(0), std::nullopt);
        // 0 is also the number the line has when idle, and it empties the line within two frames.
        show_second_thought(0);
        wait(2);
        EXPECT_EQ(shown(), "");
    }
}

}  // namespace
}  // namespace vael
