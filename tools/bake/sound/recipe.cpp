/*
 * Reads a TOML file of recipes and renders those whose names begin with `snd_`. A cookbook mixes
 * each recipe once, layer by layer: a layer gets its source clip, is treated, and is then placed
 * in the mix at its moments. A layer may use the mix of another recipe, which leads back into the
 * cookbook. Recipes and layers are read through a wrapper that checks types and ranges and
 * remembers which keys were read, so that leftovers can be refused at the end.
 */
#include "recipe.h"

#include <toml++/toml.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "voice.h"

namespace vael::sound {
namespace {

constexpr std::string_view sound_prefix = "snd_";

struct Range {
    double lowest, highest;
};

constexpr Range moments{0, 120};
constexpr Range lengths{0.001, 120};
constexpr Range decibels{-80, 20};
constexpr Range fractions{0, 1};
constexpr Range ratios{0.05, 20};
constexpr Range hertz{0.1, 20'000};

// A table whose keys are ticked off as they are read, so that a misspelt one is noticed.
class Fields {
public:
    // The table is only borrowed, so the parsed file must outlive this object.
    explicit Fields(const toml::node& node) : table_(node.as_table()) {
        if (!table_) throw std::runtime_error("a table is expected");
    }

    bool has(std::string_view key) const { return table_->contains(key); }

    template <class T>
    T get(std::string_view key, T fallback = {}) {
        // A missing key gives the fallback. `value_exact` converts nothing, so `loop = 1` is a
        // mistake and does not count as true.
        if (!has(key)) return fallback;
        if (const auto value = take(key).value_exact<T>()) return *value;
        throw mistake(key, "has the wrong type");
    }

    double number(std::string_view key, Range range) { return checked(key, take(key), range); }

    double number(std::string_view key, Range range, double fallback) {
        return has(key) ? number(key, range) : fallback;
    }

    // A list of numbers; a single number counts as a list of one.
    std::vector<double> numbers(std::string_view key, Range range) {
        if (!take(key).is_array()) return {number(key, range)};
        std::vector<double> values;
        for (const toml::node& item : list(key)) values.push_back(checked(key, item, range));
        return values;
    }

    std::vector<Mode> modes(std::string_view key) {
        std::vector<Mode> modes;
        for (const toml::node& item : list(key)) {
            const toml::array* row = item.as_array();
            if (!row || row->size() != 3) throw mistake(key, "takes rows of [hertz, seconds, dB]");
            modes.push_back({checked(key, (*row)[0], hertz), checked(key, (*row)[1], lengths),
                             checked(key, (*row)[2], decibels)});
        }
        return modes;
    }

    const toml::array& list(std::string_view key) {
        const toml::array* array = take(key).as_array();
        if (!array || array->empty()) throw mistake(key, "must be a list with something in it");
        return *array;
    }

    // Call this after the last read, since `take` ticks a key off and `has` does not. A layer with
    // both `synth` and `say` is refused here: `source` stops at `synth`, and `say` stays unread.
    void refuse_unread() const {
        for (const auto& [key, value] : *table_) {
            if (!read_.contains(key.str())) throw mistake(key.str(), "means nothing here");
        }
    }

private:
    const toml::node& take(std::string_view key) {
        if (!has(key)) throw mistake(key, "is missing");
        read_.insert(key);
        return *table_->get(key);
    }

    double checked(std::string_view key, const toml::node& node, Range range) const {
        // `value<double>` accepts whole numbers too, so 440 will do for 440.0. Both bounds are
        // allowed, and NaN fails the comparisons.
        const auto value = node.value<double>();
        if (value && *value >= range.lowest && *value <= range.highest) return *value;
        std::ostringstream text;
        text << "must be a number from " << range.lowest << " to " << range.highest;
        throw mistake(key, text.str());
    }

    std::runtime_error mistake(std::string_view key, const std::string& what) const {
        return std::runtime_error("line " + std::to_string(table_->source().begin.line) + ": '" +
                                  std::string(key) + "' " + what);
    }

    const toml::table* table_;
    // These are views, not copies, so a key must outlive this object, as the string literals
    // passed in this file do.
    std::set<std::string_view> read_;
};

// Chance in a recipe follows from its name alone, so that editing one sound changes no other.
Dice dice_for(const std::string& name) {
    // `std::hash` may differ between libraries; this sum does not. Unsigned overflow wraps, so a
    // long name does no harm. The name "ab" gives 97 * 31 + 98 = 3105.
    unsigned seed = 0;
    for (const unsigned char letter : name) seed = seed * 31 + letter;
    return Dice(seed);
}

Clip speak(Fields& layer, Dice& dice) {
    Throat throat;
    if (layer.has("pitch")) throat.pitch = {layer.numbers("pitch", hertz)};
    throat.size = layer.number("size", {0.3, 4}, throat.size);
    throat.pace = layer.number("pace", {0.5, 50}, throat.pace);
    throat.rasp = layer.number("rasp", fractions, throat.rasp);
    return say(layer.get<std::string>("say"), throat, dice);
}

// Adds a layer to the mix at each of its moments, no two times quite alike.
void place(Clip& mix, const Clip& clip, Fields& layer, Dice& dice) {
    const std::vector<double> starts = layer.has("at") ? layer.numbers("at", moments) : std::vector{0.0};
    const Curve gain{layer.has("gain") ? layer.numbers("gain", decibels) : std::vector{0.0}};
    const double vary = layer.number("vary", {0, 0.5}, 0);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Three starts give 0, 0.5 and 1. The `max` keeps a single start from dividing by zero.
        const double progress =
            static_cast<double>(i) / std::max(1.0, static_cast<double>(starts.size()) - 1);
        // With `vary` at 0.1 the gain moves by up to 2 dB either way and the speed lies between
        // 0.9 and 1.1. The limit of 0.5 on `vary` keeps the speed at half or more.
        const double factor = from_decibels(gain.at(progress) + 20 * vary * dice.roll());
        add(mix, vary > 0 ? play_at(clip, {{1 + vary * dice.roll()}}) : clip, starts[i], factor);
    }
}

// The recipes of one file. Each is mixed once, however many others use it.
class Cookbook {
public:
    Cookbook(const Studio& studio, const toml::table& recipes) : studio_(studio), recipes_(recipes) {}

    // The mix is kept without room or final level, because `use` takes the mix alone and leaves
    // the finish behind.
    struct Dish {
        Clip mix;
        Finish finish;
    };

    // A name in `begun_` but not in `dishes_` is still being cooked, so meeting it again means a
    // circle, as when `a` uses `b` and `b` uses `a`. The returned reference stays good while other
    // dishes are added, since a `std::map` does not move its elements.
    const Dish& dish(const std::string& name) {
        if (const auto done = dishes_.find(name); done != dishes_.end()) return done->second;
        if (!recipes_.contains(name)) throw std::runtime_error("there is no recipe '" + name + "'");
        if (!begun_.insert(name).second) throw std::runtime_error("'" + name + "' uses itself");
        // The right side is evaluated first, so while a recipe cooks there is no empty dish in the
        // map that a circular use could find.
        return dishes_[name] = cook(Fields(*recipes_.get(name)), dice_for(name));
    }

private:
    Dish cook(Fields recipe, Dice dice) {
        Dish dish;
        dish.finish.room = recipe.get("room", dish.finish.room);
        dish.finish.loop = recipe.get<bool>("loop");
        dish.finish.level = recipe.number("level", decibels, 0);
        if (recipe.has("seconds")) dish.finish.seconds = recipe.number("seconds", lengths);
        for (const toml::node& node : recipe.list("layers")) {
            Fields layer(node);
            // The same dice serve the layers in turn, so a new layer changes the chance in those
            // after it.
            place(dish.mix, treat(source(layer, dice), layer), layer, dice);
            layer.refuse_unread();
        }
        recipe.refuse_unread();
        return dish;
    }

    Clip source(Fields& layer, Dice& dice) {
        // The first of these keys that is present decides.
        if (layer.has("synth")) return studio_.synthesise(layer.get<std::string>("synth"));
        if (layer.has("notes")) return play_notes(layer);
        if (layer.has("say")) return speak(layer, dice);
        // This returns a copy, so treating the layer leaves the stored mix as it was.
        if (layer.has("use")) return dish(layer.get<std::string>("use")).mix;
        if (layer.has("clicks")) {
            const Curve rate{layer.numbers("clicks", hertz)};
            return clicks(layer.number("seconds", lengths), rate, layer.number("jitter", fractions, 0.2),
                          dice);
        }
        return {.samples = {1}};  // a single tap, for `ring` to answer
    }

    Clip play_notes(Fields& layer) {
        const auto whole = [](double number) { return std::to_string(std::lround(number)); };
        // At the default tempo of 60 a plain `C` lasts one second. `M:none` frees the notes from
        // bars.
        const std::string abc = "X:1\nM:none\nL:1/4\nQ:1/4=" + whole(layer.number("tempo", {10, 1000}, 60)) +
                                "\nK:C\n%%MIDI program " + whole(layer.number("program", {0, 127})) + "\n" +
                                layer.get<std::string>("notes") + "\n";
        const Clip stereo = studio_.perform(abc).clip;
        Clip mono;
        for (std::size_t i = 0; i + 1 < stereo.samples.size(); i += 2) {
            // Left and right together may exceed 1, which floats can hold until `treat` normalises
            // the clip.
            mono.samples.push_back(stereo.samples[i] + stereo.samples[i + 1]);
        }
        trim_tail(mono);
        return mono;
    }

    Clip treat(Clip clip, Fields& layer) {
        // These steps run in this order however the recipe lists them. With `decay` ahead of
        // `ring`, it is the blow that dies away, not the ringing that answers it.
        if (layer.has("speed")) clip = play_at(clip, {layer.numbers("speed", ratios)});
        if (layer.has("shape")) shape(clip, {layer.numbers("shape", fractions)});
        if (layer.has("decay")) decay(clip, layer.number("decay", lengths));
        if (layer.has("ring")) clip = ring(clip, layer.modes("ring"));
        if (layer.has("sox")) {
            clip = studio_.process(std::move(clip), "pad 0 0.1 " + layer.get<std::string>("sox"));
            trim_tail(clip);
        }
        // Each layer leaves with the same peak, so that `gain` means the same whatever the source
        // was.
        normalise(clip);
        return clip;
    }

    const Studio& studio_;
    const toml::table& recipes_;
    std::map<std::string, Dish> dishes_;
    std::set<std::string> begun_;
};

toml::table parse(std::string_view text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& error) {
        throw std::runtime_error("line " + std::to_string(error.source().begin.line) + ": " + error.what());
    }
}

}  // namespace

std::vector<Sound> render_recipes(const Studio& studio, std::string_view toml) {
    const toml::table recipes = parse(toml);
    Cookbook cookbook(studio, recipes);
    std::vector<Sound> sounds;
    for (const auto& [key, recipe] : recipes) {
        const std::string name(key.str());
        try {
            // Recipes without the prefix are cooked too, so a mistake in one that no other uses
            // still comes to light.
            const auto& [mix, finish] = cookbook.dish(name);
            if (name.starts_with(sound_prefix)) sounds.push_back({name, master(studio, mix, finish)});
        } catch (const std::exception& error) {
            throw std::runtime_error(name + ": " + error.what());
        }
    }
    return sounds;
}

}  // namespace vael::sound
