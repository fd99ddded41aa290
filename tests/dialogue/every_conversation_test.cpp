// What must hold for every conversation in the game.

#include "dialogue/conversation.h"
#include "engine/text.h"
#include "support/game_test.h"

namespace vael {
namespace {

class EveryConversation : public GameTest {
protected:
    EveryConversation() { boot(); }
};

std::string name_of(const Cue& cue) {
    return std::string{cue.speaker->name()} + " " + std::to_string(cue.number);
}

// Every line, at each of the places where the script has it said.
std::vector<Cue> cues_of(const Conversation& conversation) {
    std::vector<Cue> cues;
    for (const Line& line : conversation.lines()) {
        cues.push_back(line.cue);
        if (line.follower) cues.push_back(*line.follower);
        if (line.sequel) cues.push_back(*line.sequel);
    }
    for (const Choice& choice : conversation.choices()) cues.push_back(choice.answer);
    return cues;
}

void expect_to_fit(const Conversation& conversation, const Cue& cue, Language language) {
    SCOPED_TRACE(name_of(cue) + " in " + std::string{language_key(language)});
    const Manner& manner = cue.speaker->record();
    const std::string_view text = manner.texts.find(cue.number, language).value_or("");
    EXPECT_NE(text, "");

    const Bubble bubble = lay_out_bubble(manner, text, conversation.place_of(cue), {});
    const Rect paper = bubble.box();
    EXPECT_LE(bubble.start().x + 10 + manner.text_offset.x + text_width(text), paper.right() - 8);
    EXPECT_TRUE(screen.contains(paper.corner()))
        << "the bubble starts at " << paper.left << ", " << paper.top;
    EXPECT_TRUE(screen.contains(bubble.marker_place() + Point{12, 12}));
}

TEST_F(EveryConversation, LeadsOnlyToLinesAndChoicesThatItHas) {
    ASSERT_FALSE(Conversation::all().empty());
    for (const Conversation* conversation : Conversation::all()) {
        for (const Cue& cue : cues_of(*conversation)) EXPECT_NO_THROW(conversation->line(cue));
        for (const Line& line : conversation->lines()) {
            SCOPED_TRACE(name_of(line.cue));
            EXPECT_EQ(&conversation->line(line.cue), &line) << "it is in the script twice";
            if (!line.set_a) continue;
            EXPECT_TRUE(conversation->choice(Side::a, line.set_a));
            EXPECT_TRUE(conversation->choice(Side::b, line.set_b));
        }
    }
}

TEST_F(EveryConversation, LinesFitTheirBubblesAndTheScreenInEveryLanguage) {
    for (const Conversation* conversation : Conversation::all()) {
        for (const Cue& cue : cues_of(*conversation)) {
            for (const Language language : languages) expect_to_fit(*conversation, cue, language);
        }
    }
}

TEST_F(EveryConversation, ChoicesFitTheirButtonsInEveryLanguage) {
    for (const Conversation* conversation : Conversation::all()) {
        for (const Choice& choice : conversation->choices()) {
            for (const Language language : languages) {
                const auto text =
                    conversation->choice_texts(choice.side).find(choice.set, language).value_or("");
                EXPECT_NE(text, "") << "the choice of " << name_of(choice.answer);
                EXPECT_LE(text_width(text), choice_text_room) << text;
            }
        }
    }
}

}  // namespace
}  // namespace vael
