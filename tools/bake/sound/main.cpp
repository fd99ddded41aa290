// Bakes one score or one file of recipes into Ogg files and a manifest. See docs/sound.md.

#include <toml++/toml.h>

#include <iostream>
#include <sstream>

#include "cache/cache.h"
#include "recipe.h"
#include "score.h"

namespace vael::sound {
namespace {

namespace fs = std::filesystem;

void bake_source(const fs::path& source, const fs::path& data) {
    const Studio studio;
    const std::string text = bake::read_file(source);
    const std::string stem = source.stem();
    const bool is_music = source.extension() == ".abc";
    const fs::path folder = is_music ? "music" : "sounds";
    fs::create_directories(data / folder);

    toml::table entries;
    // A score gives one sound, named after its file; a file of recipes may give many. All are
    // rendered before the first one is encoded.
    for (const auto& [name, clip] :
         is_music ? std::vector<Sound>{{stem, render_score(studio, text)}} : render_recipes(studio, text)) {
        // The manifest holds this path relative to `data`, such as `sounds/snd_door.ogg`, so it
        // does not depend on where the data folder lies.
        const fs::path file = folder / (name + ".ogg");
        studio.encode_ogg(clip, data / file);
        entries.insert(
            name, toml::table{{"file", file.string()}, {"seconds", clip.seconds()}, {"stream", is_music}});
    }
    // The manifest comes last: a sound that fails to render or encode throws before this, so a
    // failed run writes none.
    std::ostringstream manifest;
    manifest << toml::table{{"sounds", entries}} << '\n';
    bake::write_file(data / folder / (stem + ".toml"), manifest.str());
}

}  // namespace
}  // namespace vael::sound

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() != 2 && arguments.size() != 4) {
        std::cerr << "usage: bake_sound SOURCE DATA_FOLDER [CACHE_FOLDER VERSION]\n";
        return 2;
    }
    const std::filesystem::path source = arguments[0], data = arguments[1];
    // The folder is a parameter so that the direct and the cached run can share this.
    const auto bake = [&source](const std::filesystem::path& folder) {
        vael::sound::bake_source(source, folder);
    };
    // A `std::exception` from either way of baking ends as a message with the source's name and
    // exit code 1; wrong usage gives 2.
    try {
        if (arguments.size() == 2) {
            bake(data);
        } else {
            vael::bake::bake_cached(arguments[2], {arguments[3], {source}}, data, bake);
        }
    } catch (const std::exception& error) {
        std::cerr << source.string() << ": " << error.what() << '\n';
        return 1;
    }
}
