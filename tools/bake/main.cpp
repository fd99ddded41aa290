// Turns the drawings under assets/ into the game's data, and shows them to the artist: see docs/assets.md.

#include <iostream>
#include <sstream>

#include "art/manifest.h"
#include "cache/cache.h"
#include "preview.h"

namespace vael::bake {
namespace {

constexpr const char* usage = R"(usage:
  bake preview SOURCE.svg OUT.png [--hide ID,ID] [--only ID,ID] [--guides] [--language GER] [--frame N] [--1x]
  bake sheet SOURCE.svg OUT.png [SPRITE...]
  bake build SOURCE.svg DATA [--cache DIR --version TEXT] [--depfile FILE]
  bake index DATA [MANIFEST...]
)";

// The command line sorted out: plain words in the order given, with the command at words[0], and
// options keyed by their names with the dashes.
struct Arguments {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    bool has(const std::string& option) const { return options.contains(option); }
    // `otherwise` stands in only for an absent option; one given with an empty value yields the
    // empty text.
    std::string get(const std::string& option, const std::string& otherwise = "") const {
        return has(option) ? options.at(option) : otherwise;
    }
    std::vector<std::string> words_from(int first) const { return {words.begin() + first, words.end()}; }
    std::vector<std::string> list(const std::string& option) const {
        std::vector<std::string> items;
        std::istringstream in(get(option));
        // "a,b" gives two items and an absent option none. An empty item, as in "a,,b", is kept,
        // and the preview then rejects it as an unknown name.
        for (std::string item; std::getline(in, item, ',');) items.push_back(item);
        return items;
    }
};

// Gives nothing for an unknown option, for a valued option at the very end, or for fewer than two
// words. Options may stand anywhere among the words; if one is repeated, its last value counts.
std::optional<Arguments> parse(const std::vector<std::string>& given) {
    const std::set<std::string> switches{"--guides", "--1x"};
    const std::set<std::string> valued{"--hide",  "--only",    "--language", "--frame",
                                       "--cache", "--version", "--depfile"};
    Arguments arguments;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string& word = given[i];
        if (!word.starts_with("--")) {
            arguments.words.push_back(word);
        } else if (switches.contains(word)) {
            // Naming the key is enough to create an empty entry, which has() then finds.
            arguments.options[word];
        } else if (valued.contains(word) && i + 1 < given.size()) {
            arguments.options[word] = given[++i];
        } else {
            return {};
        }
    }
    // run and main read words[0] and words[1] unchecked on the strength of this.
    if (arguments.words.size() < 2) return {};
    return arguments;
}

std::string make_rule(const fs::path& target, const std::vector<fs::path>& inputs) {
    const auto escaped = [](const fs::path& path) {
        std::string text;
        for (const char letter : path.string()) text += letter == ' ' ? "\\ " : std::string(1, letter);
        return text;
    };
    std::string rule = escaped(target) + ':';
    for (const fs::path& input : inputs) rule += ' ' + escaped(input);
    return rule + '\n';
}

// The drawing is read once here to learn which files it draws on, for without them there is no
// key. With a cache, the bake itself happens inside bake_cached or not at all.
void build(const fs::path& source, const fs::path& data, const Arguments& arguments) {
    const Drawing drawing(source);
    if (!arguments.has("--cache")) return write_baked(drawing, data);
    const fs::path manifest = manifest_of(drawing.files().front());
    // Inputs count by bare filename, so the manifest's path in the recipe separates drawings that
    // are alike in name and content but have different manifests.
    const CacheKey key{arguments.get("--version") + ' ' + manifest.string(), inputs_of(drawing)};
    // Read again under the key, in case the artist has saved since.
    bake_cached(arguments.get("--cache"), key, data,
                [&](const fs::path& folder) { write_baked(Drawing(source), folder); });
    if (arguments.has("--depfile"))
        write_file(arguments.get("--depfile"), make_rule(data / manifest, key.inputs));
}

// False if the command makes no sense.
bool run(const Arguments& arguments) {
    const std::vector<std::string>& words = arguments.words;
    const std::string& command = words[0];
    if (command == "index") {
        write_index(words[1], arguments.words_from(2));
    } else if (command == "build" && words.size() == 3) {
        build(words[1], words[2], arguments);
    } else if (command == "sheet" && words.size() >= 3) {
        // The picture is complete before write_file opens the target, so a mistake in the drawing
        // leaves an earlier picture as it was. The same holds for the preview below.
        write_file(words[2], encode_png(contact_sheet(plan_of(Drawing(words[1])), arguments.words_from(3))));
    } else if (command == "preview" && words.size() == 3) {
        const PreviewOptions options{.hide = arguments.list("--hide"),
                                     .only = arguments.list("--only"),
                                     .language = arguments.get("--language", "ENG"),
                                     .frame = std::stoul(arguments.get("--frame", "0")),
                                     .guides = arguments.has("--guides"),
                                     .small = arguments.has("--1x")};
        write_file(words[2], encode_png(preview(plan_of(Drawing(words[1])), options)));
    } else {
        return false;
    }
    return true;
}

}  // namespace
}  // namespace vael::bake

int main(int argc, char** argv) {
    // Exit codes: 0 for success, 1 for an error while working, 2 for a command line that makes no
    // sense.
    const auto arguments = vael::bake::parse({argv + 1, argv + argc});
    try {
        if (arguments && vael::bake::run(*arguments)) return 0;
    } catch (const std::exception& error) {
        // Only run can throw inside the try, and it is called only with parsed arguments, so
        // words[1] exists here. It is the source drawing, or the data folder for index.
        std::cerr << arguments->words[1] << ": error: " << error.what() << '\n';
        return 1;
    }
    std::cerr << vael::bake::usage;
    return 2;
}
