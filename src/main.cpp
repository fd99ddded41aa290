#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "core/save.h"
#include "core/startup.h"
#include "engine/world.h"
#include "platform/machine.h"
#include "text/save_notice.h"

namespace vael {
namespace {

void load_data(CatalogueReading& reading) {
    reading.load();
    const std::vector<std::string> missing = missing_assets();
    if (!missing.empty()) throw DataError(data_file("index.txt"), "leads to no " + missing.front());
}

// Runs frames at a fixed rate. When it falls behind it skips showing them, and after a long stall it carries
// on from where it was.
void run(World& game, Window& window) {
    using Clock = std::chrono::steady_clock;
    constexpr auto frame_time = Clock::duration{std::chrono::seconds{1}} / frames_per_second;
    constexpr int most_skipped = 4;

    auto deadline = Clock::now();
    int skipped = 0;
    while (!game.ended()) {
        if (!window.poll(game.input)) end_game();
        game.run_frame();
        if (const auto notice = take_save_notice()) window.show_message(*notice);

        deadline += frame_time;
        if (Clock::now() > deadline && ++skipped <= most_skipped) continue;
        window.show(game.picture);
        if (std::exchange(skipped, 0) > most_skipped) deadline = Clock::now();
        std::this_thread::sleep_until(deadline);
    }
}

void play() {
    // The manifests are read while the window and the sound open: each is a good part of the time the game
    // takes to start. Their readers touch nothing but the files, and the tables are filled on this thread.
    CatalogueReading reading{data_folder()};
    const auto window = open_window("Vael", {});
    const auto speakers = open_speakers();
    load_data(reading);
    window->set_icon("spr_icon"_sprite);
    open_save_file(user_folder() + "/savedata1.ini");
    open_window_ahead(*window);
    const auto font = open_font();
    const auto system = open_system();
    Achievements achievements;

    World game{{*window, *speakers, *font, *system, achievements}, std::random_device{}()};
    game.start(ini_room);
    run(game, *window);
}

}  // namespace
}  // namespace vael

int main() {
    try {
        vael::play();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vael: " << error.what() << '\n';
        // Started from a desktop, nobody reads standard error.
        vael::show_why_it_stopped(error);
        return 1;
    }
}
