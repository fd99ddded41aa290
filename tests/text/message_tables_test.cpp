#include "text/message_tables.h"

#include <toml++/toml.h>
#include <utf8cpp/utf8.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/text.h"
#include "support/game_test.h"
#include "text/message_line.h"
#include "text/table_files.h"

namespace vael {
namespace {

namespace tables = message_tables;

class TextTables : public GameTest {
protected:
    TextTables() { boot(); }

    const double line_width = screen.width - MessageLine::rest.x;
};

struct Shape {
    const char* name;
    int last_row;
    std::set<int> wordless;
    std::array<int, languages.size()> longest;  // In characters.
};

const std::set<int> no_items{22, 23, 24, 25, 26, 27};

const Shape shapes[]{
    {"thoughts", 431, {162, 317}, {31, 76, 76, 65}},
    {"closeups", 99, {82, 83}, {31, 75, 76, 67}},
    {"redrum", 38, {}, {28, 72, 70, 68}},
    {"examine", 34, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 34}, {22, 66, 67, 52}},
    {"nowork", 20, {}, {31, 77, 77, 77}},
    {"thoughts2", 418, {}, {31, 80, 75, 65}},
    {"labels", 119, {}, {77, 77, 77, 77}},
    {"item_names", 31, no_items, {77, 77, 77, 77}},
    {"panel", 31, no_items, {77, 77, 77, 77}},
};

TEST_F(TextTables, EveryRowIsWrittenInEveryLanguageAndFitsTheMessageLine) {
    for (const Shape& shape : shapes) {
        for (int row = 1; row <= shape.last_row; ++row) {
            for (const Language language : languages) {
                const std::string_view text = TextTable{shape.name}.find(row, language).value_or("");
                SCOPED_TRACE(testing::Message() << shape.name << ' ' << row << ' ' << language_key(language));
                EXPECT_EQ(text.find_first_not_of(' ') == text.npos, shape.wordless.contains(row));
                EXPECT_LE(text_length(text), shape.longest[static_cast<std::size_t>(language)]) << text;
                EXPECT_LE(text_width(text), line_width) << text;
            }
        }
    }
}

// Whatever its number, a row of a table that the message lines show fits them; the second chapter's line
// stands where the first one does.
TEST_F(TextTables, EveryRowThatTheMessageLinesShowFitsThem) {
    for (const Shape& shape : shapes) {
        const std::string_view name = shape.name;
        const TextTable table{name};
        for (const std::string& row : table.rows()) {
            for (const Language language : languages) {
                const std::string_view text = table.find(row, language).value_or("");
                EXPECT_LE(text_width(text), line_width)
                    << name << ' ' << row << ' ' << language_key(language);
            }
        }
    }
}

// A row that names someone in one language names them in all four, so a row that slipped to its neighbour's
// number in one language shows.
TEST_F(TextTables, TheSecondChaptersThoughtsNameTheSamePeopleInEveryLanguage) {
    const std::array<std::array<std::string_view, languages.size()>, 5> names{{
        {"顶针", "Fingerhut", "Dedal", "Напёрст"},
        {"戈罗", "Gorrow", "Gorrow", "Горроу"},
        {"格蕾丝", "Grace", "Grace", "Грейс"},
        {"哈维克", "Halvek", "Halvek", "Хальвек"},
        {"露玛林", "Lumarin", "Lumarina", "юмарин"},
    }};
    const TextTable table{"thoughts2"};
    for (const std::string& row : table.rows()) {
        for (const auto& name : names) {
            std::string naming;
            for (const Language language : languages) {
                const std::string_view text = table.find(row, language).value_or("");
                const bool named = text.find(name[static_cast<std::size_t>(language)]) != text.npos;
                naming += named ? language_key(language) : "-";
            }
            if (naming.find('-') != naming.npos) {
                EXPECT_EQ(naming, "----") << row << ' ' << name[1];
            }
        }
    }
}

// Calls `visit(where, language, text)` for every row of every table in every language, `where` naming the
// table and the row.
template <typename Visit>
void for_every_table_row(Visit visit) {
    std::set<std::string_view> names;
    for (const TableFile& file : table_files()) names.insert(file.table());
    for (const std::string_view name : names) {
        const TextTable table{name};
        for (const std::string& row : table.rows()) {
            for (const Language language : languages)
                visit(std::string{name} + ' ' + row, language,
                      std::string{table.find(row, language).value_or("")});
        }
    }
}

TEST_F(TextTables, TheFontHasEveryCharacterOfEveryTable) {
    for_every_table_row([](const std::string& where, Language, const std::string& text) {
        for (const char32_t character : utf8::utf8to32(text))
            EXPECT_TRUE(platform().font.has_glyph(character)) << where << ": " << text;
    });
}

// An ellipsis is one character in German, Spanish and Russian and two in Chinese, in every table alike.
TEST_F(TextTables, EveryTableWritesTheEllipsisOfItsLanguage) {
    for_every_table_row([](const std::string& where, Language language, const std::string& text) {
        SCOPED_TRACE(testing::Message() << where << ' ' << language_key(language));
        EXPECT_EQ(text.find("..."), text.npos) << text;
        if (language != Language::eng) {
            EXPECT_EQ(text.find("……"), text.npos) << text;
            return;
        }
        std::string lone = text;
        for (std::size_t at = 0; (at = lone.find("……", at)) != lone.npos;) lone.replace(at, 6, "~");
        EXPECT_EQ(lone.find("…"), lone.npos) << text;
    });
}

// A row of any text of the game: the tables' and the words that pictures are lettered with.
struct WrittenRow {
    std::string where;
    std::string gloss;
    std::array<std::string, languages.size()> texts;
};

std::vector<WrittenRow> written_rows() {
    std::vector<WrittenRow> rows;
    const std::function<void(const toml::table&, const std::string&)> add = [&](const toml::table& table,
                                                                                const std::string& where) {
        WrittenRow row{where, table["gloss"].value_or(std::string{}), {}};
        bool written = false;
        for (const auto& [key, value] : table) {
            if (const toml::table* below = value.as_table())
                add(*below, where + ' ' + std::string{key.str()});
            if (const auto language = parse_language(key.str()); language && value.is_string()) {
                row.texts[static_cast<std::size_t>(*language)] = *value.value<std::string>();
                written = true;
            }
        }
        if (written) rows.push_back(std::move(row));
    };
    for (const TableFile& file : table_files()) add(toml::parse(file.text), std::string{file.name});
    for (const auto& entry : std::filesystem::recursive_directory_iterator{VAEL_ASSETS_FOLDER}) {
        if (entry.path().extension() != ".toml") continue;
        add(toml::parse_file(entry.path().string()), entry.path().filename().string());
    }
    return rows;
}

// Chinese writes its own marks, and no spaces between its words: a Latin space or mark in a Chinese row is a
// slip, as a full stop after a foreign initial, which Chinese writes with the middle dot. A prompt's `{}` is
// where the item's name goes.
TEST_F(TextTables, ChineseRowsHaveNoLatinSpacesOrMarks) {
    const auto rows = written_rows();
    EXPECT_TRUE(std::ranges::any_of(rows, [](const auto& row) { return row.where == "pa.toml visitor3"; }));
    for (const WrittenRow& row : rows) {
        std::string rest = row.texts[static_cast<std::size_t>(Language::eng)];
        for (std::size_t at = 0; (at = rest.find("{}", at)) != rest.npos;) rest.erase(at, 2);
        EXPECT_EQ(std::ranges::find_if(rest, [](unsigned char c) { return c == ' ' || std::ispunct(c); }),
                  rest.end())
            << row.where << ": " << rest;
    }
}

bool has_any(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [text](std::string_view word) { return text.find(word) != text.npos; });
}

// Whether an English gloss speaks of one nurse: nurses in general are no one.
bool speaks_of_a_nurse(std::string gloss) {
    std::ranges::transform(gloss, gloss.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t at = 0; (at = gloss.find("nurse", at)) != gloss.npos; ++at) {
        const std::size_t after = at + 5;
        if (after == gloss.size() || !std::isalpha(static_cast<unsigned char>(gloss[after]))) return true;
    }
    return false;
}

// German calls each nurse Schwester, in what is said of her and to her, in her label, her lines and the
// thoughts on her; so does every language with its own one word, and Russian has no second or third for her.
TEST_F(TextTables, EachNurseIsCalledOneWayInEachLanguage) {
    const std::array<std::initializer_list<std::string_view>, languages.size()> nurse{
        {{"护士"}, {"Schwester", "schwester"}, {"enfermer", "Enfermer"}, {"сестр", "Сестр"}}};
    int nurses = 0;
    for (const WrittenRow& row : written_rows()) {
        if (!speaks_of_a_nurse(row.gloss)) continue;
        ++nurses;
        for (const Language language : languages) {
            const std::string& text = row.texts[static_cast<std::size_t>(language)];
            EXPECT_TRUE(has_any(text, nurse[static_cast<std::size_t>(language)]))
                << row.where << ' ' << language_key(language) << ": " << text;
        }
        const std::string& russian = row.texts[static_cast<std::size_t>(Language::rus)];
        EXPECT_FALSE(has_any(russian, {"сиделк", "Сиделк", "нянечк", "Нянечк", "медсест", "Медсест"}))
            << row.where << ": " << russian;
    }
    EXPECT_GT(nurses, 20);
}

TEST_F(TextTables, TheLongestPromptsFitTheMessageLine) {
    constexpr double gap_after_sign = 8;
    const auto widest = [](const TextTable& table) {
        return table[std::ranges::max(table.rows(), {},
                                      [&](const auto& row) { return text_width(table[row]); })];
    };
    for (const Language language : languages) {
        global.language = language;
        const std::string_view item = widest(tables::item_names);
        for (const std::string& sentence :
             {tables::prompt(tables::use_prompt, item).append(widest(tables::labels)),
              tables::prompt(tables::combine_prompt, item).append(widest(tables::panel))}) {
            EXPECT_LE(text_width(sentence), line_width + gap_after_sign) << sentence;
        }
    }
}

// Whether a Russian sentence writes "с" where the word after it wants "со": before с, з, ш or ж and a
// consonant, or before щ.
bool wants_so(std::string_view sentence) {
    const std::u32string text = utf8::utf8to32(sentence);
    const auto consonant = [](char32_t letter) {
        return letter >= U'а' && letter <= U'я' &&
               std::u32string_view{U"аеиоуыэюяьъй"}.find(letter) == std::u32string_view::npos;
    };
    for (std::size_t at = text.find(U" с "); at != text.npos; at = text.find(U" с ", at + 1)) {
        const std::u32string_view word = std::u32string_view{text}.substr(at + 3);
        if (word.empty()) continue;
        if (word[0] == U'щ' || (std::u32string_view{U"сзшж"}.find(word[0]) != std::u32string_view::npos &&
                                word.size() > 1 && consonant(word[1])))
            return true;
    }
    return false;
}

// Each prompt is put together from its row, the selected item's name and the label or name under the pointer:
// whatever the two are, the sentence has single spaces, none before its punctuation, the word that joins the
// two only once, and in Russian "со" where the word after it wants it.
TEST_F(TextTables, EveryPromptThatCanBePutTogetherReadsAsOneSentence) {
    const std::pair<const TextTable&, const TextTable&> prompts[]{{tables::use_prompt, tables::labels},
                                                                  {tables::combine_prompt, tables::panel}};
    for (const Language language : languages) {
        global.language = language;
        for (const auto& [prompt, pointed_at] : prompts) {
            const std::string_view row = prompt[1];
            std::string joining{row.substr(row.find("{}") + 2)};
            std::erase(joining, ' ');
            for (const std::string& equip : tables::item_names.rows()) {
                const std::string_view name = tables::item_names[equip];
                if (name.empty()) continue;
                const std::string spaced = ' ' + std::string{name} + ' ';
                EXPECT_EQ(spaced.find(language == Language::eng ? joining : ' ' + joining + ' '), spaced.npos)
                    << language_key(language) << ' ' << equip << ": " << name;
                for (const std::string& under : pointed_at.rows()) {
                    const std::string sentence = tables::prompt(prompt, name).append(pointed_at[under]);
                    EXPECT_EQ(sentence.find("  "), sentence.npos) << sentence;
                    if (language == Language::rus) {
                        EXPECT_FALSE(wants_so(sentence)) << sentence;
                    }
                    for (const char mark : {',', '.', '!', '?', ':', ';'}) {
                        EXPECT_EQ(sentence.find(std::string{' ', mark}), sentence.npos) << sentence;
                    }
                }
            }
        }
    }
}

TEST_F(TextTables, AnEmptyEntryIsNotAMissingOne) {
    EXPECT_EQ(tables::item_names.find(22, Language::ger), "");
    EXPECT_EQ(tables::item_names.find(22, Language::eng), std::nullopt);
    EXPECT_EQ(tables::labels.find(0, Language::rus), "с …");
    EXPECT_EQ(tables::labels.find(120, Language::ger), "…");
}

}  // namespace
}  // namespace vael
