// Plays films from their start in a real window, and tells what each shot costs:
//     films HEIGHT RATE [ROOM...]
// at that height, 16:9, so many frames a second at most (0: without a clock), the rooms `Cut_Intro`,
// `Cut_Gorrow`, `Cut_Mid` and `Cut_Maze` unless others are named. For each shot, named by the first picture
// that it draws: its frames, the game thread's own time a frame (the mean and the slowest, and the part of
// the slowest that went to painting, and the first frame's), and the frames over 16 ms. Under callgrind each
// shot's painting is dumped apart:
//     valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*paint_counted*' build/films 1080 0
// and `bench/film_instructions` reads the dumps as instructions a frame.

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/room.h"
#include "fixed_window.h"
#include "platform/machine.h"
#include "playtest/playthrough.h"

namespace vael {
namespace {

using Clock = std::chrono::steady_clock;

// The sprite of the first picture drawn, which names the shot: the film's strips come later in the list.
std::string shot_of(const DrawList& picture) {
    for (const drawn::Command& command : picture) {
        if (const auto* shown = std::get_if<drawn::Picture>(&command)) {
            const std::string& file = shown->frame->file;
            return file.substr(0, file.find('.', file.find_last_of('/')));
        }
    }
    return "(none)";
}

struct Shot {
    std::string name;
    int frames = 0;
    double first = 0;
    double total = 0;
    double slowest = 0;
    double slowest_painting = 0;
    int slowest_at = 0;
    int late = 0;
    std::string doings;  // what the painting of the slowest frame spent a millisecond or more on
    double most_memory = 0;
};

// From here on, the peak is the most held since.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string doings() {
    std::ostringstream said;
    said << std::fixed << std::setprecision(1);
    for (const PaintingLog::Entry& entry : painting_log().entries) {
        if (entry.milliseconds >= 1)
            said << std::setw(36) << entry.milliseconds << "   " << entry.what << '\n';
    }
    return said.str();
}

[[gnu::noinline]] void paint_counted(Window& window, const DrawList& picture) { window.show(picture); }

void play(Playthrough& game, Window& window, const Room& film, int rate) {
    std::vector<Shot> shots;
    Input ignored;
    Clock::time_point deadline = Clock::now();
    double worked = thread_milliseconds();
    reset_peak();
    change_room(film);
    game.observer = [&] {
        if (&current_room() != &film) return;
        window.poll(ignored);
        const std::string name = shot_of(game.world().picture);
        if (shots.empty() || shots.back().name != name) {
            CALLGRIND_DUMP_STATS_AT(name.c_str());
            shots.push_back({name});
        }
        const double before = thread_milliseconds();
        paint_counted(window, game.world().picture);
        const double after = thread_milliseconds();
        Shot& shot = shots.back();
        const double frame = after - worked;
        if (shot.frames++ == 0) shot.first = frame;
        shot.total += frame;
        shot.late += frame > 16;
        if (frame > shot.slowest) {
            shot.slowest = frame;
            shot.slowest_painting = after - before;
            shot.slowest_at = shot.frames - 1;
            shot.doings = doings();
        }
        painting_log().entries.clear();
        shot.most_memory = std::max(shot.most_memory, mebibytes("VmRSS:"));
        if (rate > 0) {
            deadline = std::max(deadline + Clock::duration{std::chrono::seconds{1}} / rate, Clock::now());
            std::this_thread::sleep_until(deadline);
        }
        worked = thread_milliseconds();
    };
    game.until([&] { return &current_room() == &film; }, "the film's start", 10);
    game.until([&] { return &current_room() != &film; }, "the film's end", 20000);
    CALLGRIND_DUMP_STATS_AT("end");
    game.observer = {};
    std::cout << film.name() << ", peak memory " << mebibytes("VmHWM:") << " MiB\n";
    for (const Shot& shot : shots) {
        std::cout << "  " << std::left << std::setw(28) << shot.name << std::right << std::setw(6)
                  << shot.frames << std::setw(9) << shot.first << std::setw(9) << shot.total / shot.frames
                  << std::setw(9) << shot.slowest << std::setw(9) << shot.slowest_painting << std::setw(6)
                  << shot.late << std::setw(8) << shot.slowest_at << std::setw(9) << shot.most_memory << '\n'
                  << shot.doings;
    }
}

}  // namespace
}  // namespace vael

int main(int count, char** arguments) {
    using namespace vael;
    if (count < 3) {
        std::cerr << "usage: films HEIGHT RATE [ROOM...]\n";
        return 2;
    }
    std::unique_ptr<Window> window =
        std::make_unique<FixedWindow>(open_window("Vael", {}), std::stoi(arguments[1]));
    const auto speakers = open_speakers();
    Playthrough game{{.display = window.get(), .speakers = speakers.get()}};
    game.wait(30);
    painting_log().on = true;
    std::vector<std::string> films{"Cut_Intro", "Cut_Gorrow", "Cut_Mid", "Cut_Maze"};
    if (count > 3) films.assign(arguments + 3, arguments + count);
    std::cout << std::fixed << std::setprecision(1)
              << "shot, named by its first picture   frames  first ms  mean ms  slowest  painting  over 16 "
                 "ms  slowest at  most MiB\n";
    for (const std::string& name : films) {
        const Room* film = Room::find(name);
        if (!film) {
            std::cerr << "no room " << name << '\n';
            return 2;
        }
        play(game, *window, *film, std::stoi(arguments[2]));
    }
}
