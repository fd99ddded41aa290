// libFuzzer's input is the save file: the game starts from it, continues, opens the purse and plays a little.
// docs/playtest.md says how to run it.

#include <unistd.h>

#include <fstream>

#include "core/save.h"
#include "playtest/script.h"

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
    using namespace vael;
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vael-fuzz-" + std::to_string(getpid()));
    create_directories(folder);
    std::ofstream{folder / save_file_name, std::ios::binary}.write(bytes, static_cast<std::streamsize>(size));

    Playthrough game{{.saves = folder}};
    const auto click_if_there = [&game](std::string_view name, int frames_after) {
        const Instance* thing = type_named(name).first();
        if (!thing) return;
        game.click(thing->box().centre());
        game.wait(frames_after);
    };
    game.wait(31);
    click_if_there("obj_sprauk_rus", 0);
    game.wait(31);
    click_if_there("obj_continue", 10);
    click_if_there("obj_hudpurse", 10);
    if (type_named("obj_gameplay").exists()) monkey(game, 60);
    return 0;
}
