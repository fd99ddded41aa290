/*
 * Turns the words of one script line into a Condition, a pair of closures of which one tests the
 * running game and the other says what is the case instead. parse_condition takes a leading
 * keyword and hands the words after it to a small builder; without a keyword the line is read as a
 * quantity, a sign and a number. Rooms, types, sounds and globals are looked up while parsing, so
 * a misspelt one fails before a frame is waited. The state of the game is read afresh at each
 * call.
 */
#include <sstream>

#include "core/global.h"
#include "engine/platform.h"
#include "player/tracker.h"
#include "playtest/script.h"

namespace vael {
namespace {

Condition in_room(const std::string& name) {
    if (!Room::find(name)) throw PlayError("no room is called " + name);
    // The name is captured by copy, because the closure outlives the word it was parsed from.
    return {[name] { return current_room().name() == name; },
            [] { return "the room is " + std::string{current_room().name()}; }};
}

Condition presence(const Type& type, bool wanted) {
    return {[&type, wanted] { return type.exists() == wanted; },
            [&type] { return "there are " + std::to_string(type.all().size()) + " of it"; }};
}

Condition playing(Sound sound, bool wanted) {
    if (!sound.baked()) throw PlayError("no sound is called " + std::string{sound.name()});
    return {[=] { return sound.playing() == wanted; },
            [=] { return wanted ? "it is not playing" : "it is playing"; }};
}

Condition unlocked(const std::string& name) {
    // The name is not checked here, so a misspelt achievement raises no error and simply does not
    // hold.
    return {[name] { return platform().achievements.unlocked(name); }, [] { return "it is locked"; }};
}

// Gives back a reader and not a number, so that a condition polled over many frames sees the value
// change.
std::function<double()> quantity(const std::string& name) {
    if (name == "player_parent.xv") return [] { return heroine_spot().x; };
    if (name == "player_parent.yv") return [] { return heroine_spot().y; };
    // The place or heading of the oldest of a type: `obj_playerMaze.x`, `obj_mazeumb_1.direction`.
    for (const auto& [ending, field] : {std::pair{".x", &Instance::x}, std::pair{".y", &Instance::y},
                                        std::pair{".direction", &Instance::direction}}) {
        const std::string_view axis = ending;
        // Globals are passed over here, or one whose name ended in ".x" would be taken for a type.
        if (!name.ends_with(axis) || name.starts_with("global.")) continue;
        // `obj_playerMaze.x` loses its last two characters and leaves `obj_playerMaze`; type_named
        // throws if no type has that name.
        const Type& type = type_named(name.substr(0, name.size() - axis.size()));
        return [&type, field] {
            // Looked up at each call, since the instance may come or go between frames. With none
            // there it throws, so an `until` on it fails at once and does not wait.
            const Instance* one = type.first();
            if (!one) throw PlayError("there is none of " + std::string{type.name()});
            return one->*field;
        };
    }
    constexpr std::string_view prefix = "global.";
    const double* member = name.starts_with(prefix) ? find_global(name.substr(prefix.size())) : nullptr;
    if (!member) throw PlayError("there is no value " + name);
    return [member] { return *member; };
}

std::function<bool(Real, double)> relation(const std::string& sign) {
    if (sign == "==") return std::equal_to{};
    if (sign == "!=") return std::not_equal_to{};
    if (sign == "<") return std::less{};
    if (sign == ">") return std::greater{};
    throw PlayError("the comparisons are ==, !=, < and >");
}

Condition comparison(Words& words) {
    // The three words are taken in separate statements, which fixes their order: quantity, sign,
    // bound.
    const auto value = quantity(words.word());
    const auto related = relation(words.word());
    const double bound = words.number();
    return {[=] { return related(value(), bound); },
            [=] { return (std::ostringstream{} << "it is " << value()).str(); }};
}

}  // namespace

Condition parse_condition(Words& words) {
    if (words.take("room")) return in_room(words.word());
    if (words.take("exists")) return presence(type_named(words.word()), true);
    if (words.take("absent")) return presence(type_named(words.word()), false);
    if (words.take("holds")) return holding(words, true);
    if (words.take("lacks")) return holding(words, false);
    if (words.take("playing")) return playing(Sound::named(words.word()), true);
    if (words.take("stopped")) return playing(Sound::named(words.word()), false);
    if (words.take("unlocked")) return unlocked(words.word());
    // No keyword matched, and take() consumes nothing without a match, so the first word is still
    // there to be read as a quantity.
    return comparison(words);
}

}  // namespace vael
