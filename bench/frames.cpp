// What a frame costs: its logic, its painting by the software renderer, and a change of room.

#include <benchmark/benchmark.h>

#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "playtest/playthrough.h"
#include "rooms/game_room.h"
#include "scene.h"

namespace vael {
namespace {

std::unique_ptr<Camera> camera_of_height(int height) {
    return open_camera(static_cast<int>(height * screen.width / screen.height), height);
}

void logic(benchmark::State& state, const Room* room, bool insane) {
    Scene scene{*room, insane};
    for ([[maybe_unused]] auto frame : state) scene.pace();
}

// Warm: every picture of a whole insane tremor is loaded before the clock starts.
void painting(benchmark::State& state, bool insane) {
    Scene scene{*Room::find("Vaelroom"), insane};
    const auto camera = camera_of_height(static_cast<int>(state.range()));
    constexpr int tremor_cycle = 180;
    for (int frame = 0; frame < tremor_cycle; ++frame) {
        scene.pace();
        camera->show(scene.world().picture);
    }
    for ([[maybe_unused]] auto frame : state) {
        scene.pace();
        camera->show(scene.world().picture);
    }
}

// From the frame that ends one room to the first that shows the next through its fade, with nothing loaded.
void room_change(benchmark::State& state, const Room* room) {
    constexpr int frames_of_black = 14;
    Scene scene{*room, false};
    const auto camera = camera_of_height(static_cast<int>(state.range()));
    for ([[maybe_unused]] auto change : state) {
        camera->release_pictures();
        change_room(*room);
        scene.wait(frames_of_black + 1);
        camera->show(scene.world().picture);
    }
}

void register_benchmarks() {
    using benchmark::RegisterBenchmark;
    const auto at_both_sizes = [](auto* bench) { bench->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond); };
    at_both_sizes(RegisterBenchmark("painting/sane", painting, false));
    at_both_sizes(RegisterBenchmark("painting/insane", painting, true));
    for (const Room* room : Room::all_rooms()) {
        if (!dynamic_cast<const GameRoom*>(room)) continue;
        const std::string name{room->name()};
        RegisterBenchmark(("logic/" + name + "/insane").c_str(), logic, room, true)
            ->Unit(benchmark::kMicrosecond);
        at_both_sizes(RegisterBenchmark(("room_change/" + name).c_str(), room_change, room));
    }
}

}  // namespace
}  // namespace vael

int main(int count, char** arguments) {
    benchmark::Initialize(&count, arguments);
    vael::register_benchmarks();
    benchmark::RunSpecifiedBenchmarks();
}
