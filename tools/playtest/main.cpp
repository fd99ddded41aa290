/*
 * Runs one script against a fresh game from the command line and turns the outcome into an exit
 * status. play() reads the options in pairs, loads the script, builds the Playthrough and runs it;
 * with --record it also hangs a room log on the observer. Errors travel as exceptions up to main,
 * which prints them and returns 1.
 */
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <memory>
#include <utility>

#include "playtest/playthrough.h"

namespace {

constexpr auto usage =
    "usage: playtest [--saves DIR] [--seed N] [--room NAME] [--height PIXELS] [--record FILE.wav] SCRIPT";

std::string read_script(const std::string& name) {
    std::ifstream file(name);
    // For "-" the file stream is still made but not consulted; the check below looks at the chosen
    // source alone.
    std::istream& source = name == "-" ? std::cin : file;
    if (!source) throw std::runtime_error(name + " cannot be opened");
    return {std::istreambuf_iterator<char>{source}, {}};
}

// Beside a recording, the second at which each room begins, so that its sound can be found and measured.
std::function<void()> room_log(const std::string& name) {
    auto file = std::make_shared<std::ofstream>(name);
    if (!*file) throw std::runtime_error(name + " cannot be written");
    // The state lives in the closure. The file is held by a shared_ptr because std::function needs
    // a copyable target, and a stream is not one.
    return [file, frames = 0L, last = static_cast<const vael::Room*>(nullptr)]() mutable {
        ++frames;
        const vael::Room* room = &vael::current_room();
        // Stores the present room and compares it with the one before, so a line is written just
        // when the room changes. The null at the start makes the first frame write one too.
        if (std::exchange(last, room) == room) return;
        *file << std::fixed << std::setprecision(2) << static_cast<double>(frames) / vael::frames_per_second
              << ' ' << last->name() << '\n'
              << std::flush;
    };
}

void play(const std::vector<std::string>& arguments) {
    // Options come as name and value and the script stands last, so a valid count is odd: `--seed
    // 7 test.txt` is three. No arguments at all is even and gives the usage.
    if (arguments.size() % 2 == 0) throw std::runtime_error(usage);
    vael::Playthrough::Options options;
    // Declared before the game, and so destroyed after it: the game holds a plain pointer to it.
    std::unique_ptr<vael::Speakers> recorder;
    std::string rooms_file;
    for (std::size_t next = 0; next + 1 < arguments.size(); next += 2) {
        const std::string& option = arguments[next];
        const std::string& value = arguments[next + 1];
        if (option == "--saves") {
            options.saves = value;
        } else if (option == "--seed") {
            options.seed = std::stoull(value);
        } else if (option == "--room") {
            options.first_room = value;
        } else if (option == "--height") {
            options.shot_height = std::stoi(value);
        } else if (option == "--record") {
            recorder = vael::open_recorder(value);
            options.speakers = recorder.get();
            rooms_file = value + ".rooms";
        } else {
            throw std::runtime_error(usage);
        }
    }
    const std::string script = read_script(arguments.back());
    vael::Playthrough game{options};
    if (!rooms_file.empty()) game.observer = room_log(rooms_file);
    game.run(script);
}

}  // namespace

int main(int count, char** arguments) {
    try {
        play({arguments + 1, arguments + count});
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "playtest: " << error.what() << '\n';
        return 1;
    }
}
