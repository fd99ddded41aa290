// What must hold for every conversation in the game.

#include "dialogue/conversation.h"

#include <utf8cpp/utf8.h>

#include <algorithm>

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

bool is_han(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

// Chinese characters that any line may have, as the short words of the other scripts: they tell no line from
// another.
bool is_function_character(char32_t c) {
    constexpr std::u32string_view function_characters = U"的了我你您是不吗呢吧就也都在有这那个";
    return function_characters.find(c) != function_characters.npos;
}

// A button's text, cut into what must be found again in the line that it leads to: the words of alphabetic
// scripts (case and ё folded) of at least `shortest` letters, and each Chinese character; a function
// character counts only where a word of one letter does.
std::vector<std::u32string> telling_words(std::string_view text, std::size_t shortest = 4) {
    const auto lower = [](char32_t c) -> char32_t {
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
        if (c >= 0x410 && c <= 0x42F) return c + 0x20;
        if (c == 0x401 || c == 0x451) return 0x435;
        return c;
    };
    const auto is_letter = [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) ||
               (c >= 0x430 && c <= 0x44F);
    };
    std::vector<std::u32string> words{{}};
    for (char32_t c : utf8::utf8to32(text)) {
        c = lower(c);
        if (is_han(c) && (shortest == 1 || !is_function_character(c))) {
            words.push_back({c});
            words.emplace_back();
        } else if (is_letter(c)) {
            words.back().push_back(c);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    std::erase_if(words, [&](const std::u32string& word) {
        return word.empty() || (!is_han(word[0]) && word.size() < shortest);
    });
    return words;
}

// How much of the button comes back in the line: a word counts when the line has one that shares all but
// the last two of its letters (an ending may change, not a stem), a Chinese character when the line has it.
// A button of short words only is told by those, each found as it stands.
double share_found(std::string_view button, std::string_view line) {
    auto wanted = telling_words(button);
    if (wanted.empty()) wanted = telling_words(button, 1);
    const auto there = telling_words(line, 1);
    const auto found = [&](const std::u32string& word) {
        const std::size_t needed = word.size() < 6 ? word.size() : std::max<std::size_t>(4, word.size() - 2);
        return std::ranges::any_of(there, [&](const std::u32string& other) {
            if (word.size() < 4 && !is_han(word[0])) return other == word;
            return other.ends_with(word) ||
                   std::mismatch(word.begin(), word.end(), other.begin(), other.end()).first - word.begin() >=
                       static_cast<std::ptrdiff_t>(needed);
        });
    };
    if (wanted.empty()) return 1;
    return static_cast<double>(std::ranges::count_if(wanted, found)) / static_cast<double>(wanted.size());
}

bool says_the_gist(std::string_view button, std::string_view line) {
    return share_found(button, line) >= 0.5;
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
    // The rooms tear their pictures at about these edges; a bubble past them hangs over the black. Paper
    // that comes near the top one lies on its scorch, or over its tear.
    constexpr double stage_left = 60, stage_right = 794, stage_top = 20, scorch = 8;
    EXPECT_GE(paper.left, stage_left) << text;
    EXPECT_LE(paper.right(), stage_right) << text;
    EXPECT_GE(bubble.drawn_paper().top, stage_top + scorch) << text;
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

TEST(ButtonGist, FindsTheButtonsWordsInItsLineButNotAnotherNumberOrThought) {
    const struct {
        std::string_view button, line;
        bool gist;
    } cases[]{
        {"Er antwortet nie.", "Der Doktor beantwortet nie etwas.", true},
        {"Sie schulden mir Pudding.", "Dann schulden Sie mir drei Puddings.", true},
        {"Das war der Vorhang.", "Das waren die Vorhänge in meinem Zimmer.", false},
        {"Не мешаю.", "Я постараюсь его не стереть. Спокойной ночи.", false},
        {"请给我红药丸。", "能把红药丸给我吗？我上次还没看完呢。", true},
        {"没人派我来！", "谁也派不动我！我要去找我的猫。", false},
        {"那我走了。", "那我就不打扰您用膳了。", false},
        {"那我不打扰了。", "那我就不打扰您用膳了。", true},
        {"是你吗？", "是你吗？我还以为是猫呢。", true},
        {"No, no.", "No. Ni hablar.", true},
        {"Да!", "Нет, не буду.", false},
    };
    for (const auto& [button, line, gist] : cases) EXPECT_EQ(says_the_gist(button, line), gist) << button;
}

// A button shortens its line: it is the line's start, or says its gist in the line's own words, so that
// half of its telling words come back. A button that promises what the line does not say fails.
TEST_F(EveryConversation, EveryButtonSaysTheGistOfItsLine) {
    for (const Conversation* conversation : Conversation::all()) {
        for (const Choice& choice : conversation->choices()) {
            const TextTable buttons = conversation->choice_texts(choice.side);
            const TextTable lines = choice.answer.speaker->record().texts;
            for (const Language language : languages) {
                const auto button = buttons.find(choice.set, language).value_or("");
                const auto line = lines.find(choice.answer.number, language).value_or("");
                EXPECT_TRUE(says_the_gist(button, line))
                    << share_found(button, line) << ' ' << buttons.name() << ' ' << choice.set << " leads to "
                    << lines.name() << ' ' << choice.answer.number << " in " << language_key(language) << ": "
                    << button << " / " << line;
            }
        }
    }
}

}  // namespace
}  // namespace vael
