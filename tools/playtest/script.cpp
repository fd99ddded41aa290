/*
 * Reads the script language and runs it line by line. Playthrough::run splits the text into lines,
 * run_line cuts each into Words and looks the first one up in the command table, and the command
 * takes the rest from the left. Commands share nothing but the game and the Words, so whatever a
 * command leaves over is an error. A PlayError from any depth comes back through run, which adds
 * where in the script and in the game it happened.
 */
#include "playtest/script.h"

#include <charconv>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "playtest/talk.h"
#include "playtest/walkthrough.h"

namespace vael {
namespace {

std::optional<double> parse_number(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be consumed: for "12px" from_chars stops after the 12, and the word
    // counts as a name.
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

void until(Playthrough& game, Words& words) {
    const Condition condition = parse_condition(words);
    for (int waited = 0; !condition.holds(); ++waited) {
        // Loops here and does not call Playthrough::until, because the report needs what the
        // condition finds at the moment of giving up.
        if (waited == Playthrough::patience) throw PlayError("gave up waiting; " + condition.found());
        game.wait(1);
    }
}

void expect(Playthrough& /*game*/, Words& words) {
    const Condition condition = parse_condition(words);
    // Tests once, at the present frame, and runs none.
    if (!condition.holds()) throw PlayError(condition.found());
}

Point point(Words& words) {
    const double x = words.number();
    return {x, words.number()};
}

void click(Playthrough& game, Words& words) {
    const Button button = words.take("right") ? Button::right : Button::left;
    // A place in the room, wherever the view stands: for the maze, which scrolls.
    if (words.take("room")) return game.click(point(words) - view(), button);
    if (words.number_follows()) return game.click(point(words), button);
    game.click(type_named(words.word()), button);
}

Point pixel_of(const std::string& name) {
    // Of several instances the first is taken, and having none is reported just like having no
    // free pixel.
    const Instance* target = type_named(name).first();
    const std::optional<Point> pixel = target ? click_point(*target) : std::nullopt;
    if (!pixel) throw PlayError("it is not on the screen");
    return *pixel;
}

void hover(Playthrough& game, Words& words) {
    // Two numbers are a place on the screen; anything else is the name of a type.
    game.point_at(words.number_follows() ? point(words) : pixel_of(words.word()));
    game.wait(1);
}

void where(Playthrough& /*game*/, Words& words) {
    const Point pixel = pixel_of(words.word());
    std::cout << pixel.x << ' ' << pixel.y << '\n';
}

void key(Playthrough& game, Words& words) {
    if (words.take("back")) return game.tap(Button::back);
    if (words.take("space")) return game.tap(Button::space);
    throw PlayError("the keys are back and space");
}

void choose_answer(Playthrough& game, Words& words) {
    if (words.take("A")) return answer(game, Side::a);
    if (words.take("B")) return answer(game, Side::b);
    throw PlayError("the answers are A and B");
}

void resume(Playthrough& game, Words& /*words*/) {
    // run() keeps its state in locals, so it may be called from within a script. A failure in here
    // is reported twice over, by the inner line and then by the resume line around it.
    game.run("until room mainmenu\nwait 31\nclick obj_continue\nuntil exists obj_gameplay");
}

void list(Playthrough& game, Words& /*words*/) {
    for (const auto& instance : game.world().instances()) {
        if (!instance->active()) continue;
        std::cout << instance->type().name() << " at " << instance->x << ", " << instance->y << " depth "
                  << instance->depth << " alpha " << instance->alpha << " frame " << instance->frame << '\n';
    }
}

using Command = void (*)(Playthrough&, Words&);

// A Command is a plain function pointer, so the lambdas in the table must not capture anything.
const std::map<std::string, Command> commands{
    {"wait", [](Playthrough& game, Words& words) { game.wait(static_cast<int>(words.number())); }},
    {"until", until},
    {"expect", expect},
    {"click", click},
    {"hover", hover},
    {"key", key},
    {"use", use},
    {"combine", combine},
    {"examine", examine},
    {"answer", choose_answer},
    {"continue", [](Playthrough& game, Words&) { press_continue(game); }},
    {"resume", resume},
    {"walkthrough", [](Playthrough& game, Words&) { walkthrough(game); }},
    {"crash", [](Playthrough& game, Words&) { game.crash(); }},
    {"monkey", [](Playthrough& game, Words& words) { monkey(game, static_cast<int>(words.number())); }},
    {"shot", [](Playthrough& game, Words& words) { game.shoot(words.word()); }},
    {"list", list},
    {"where", where},
};

void run_line(Playthrough& game, const std::string& line) {
    // Drops a comment: "wait 5 # settle" leaves "wait 5 ". Without a '#', find returns npos and
    // substr keeps the whole line.
    Words words{line.substr(0, line.find('#'))};
    if (words.empty()) return;
    const auto command = commands.find(words.word());
    if (command == commands.end()) throw PlayError("there is no such command");
    command->second(game, words);
    // Checked after the command has run, since only the command knows how many words it takes. Its
    // effects on the game have happened by then.
    if (!words.empty()) throw PlayError("\"" + words.word() + "\" is one word too many");
}

}  // namespace

Words::Words(const std::string& line) {
    std::istringstream stream{line};
    // Splits at white space of any length, so there are no empty words, and a blank line gives no
    // words at all.
    words_.assign(std::istream_iterator<std::string>{stream}, {});
}

bool Words::number_follows() const { return !empty() && parse_number(words_[next_]); }

std::string Words::word() {
    if (empty()) throw PlayError("a word is missing");
    return words_[next_++];
}

double Words::number() {
    if (!number_follows()) throw PlayError("a number is missing");
    return *parse_number(word());
}

// A word that does not match stays where it is, which lets commands try one alternative after
// another.
bool Words::take(std::string_view expected) {
    if (empty() || words_[next_] != expected) return false;
    ++next_;
    return true;
}

void Playthrough::run(std::string_view script) {
    std::istringstream lines{std::string{script}};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and comments are counted too, so the number agrees with a text editor's.
        ++number;
        try {
            run_line(*this, line);
        } catch (const PlayError& error) {
            // Strips the indentation from the line before it is quoted.
            line.erase(0, line.find_first_not_of(' '));
            // Other exceptions pass through unchanged; a PlayError gets the line, the frame and
            // the room put in front of its message.
            throw PlayError("line " + std::to_string(number) + " (" + line + "), frame " +
                            std::to_string(world_->frame()) + " in " + std::string{world_->room().name()} +
                            ": " + error.what());
        }
    }
}

}  // namespace vael
