// Paints the frames of one room as she paces it, for callgrind to count what the painter costs:
//     valgrind --tool=callgrind --toggle-collect='*paint_one*' build/painted ROOM sane|insane HEIGHT FRAMES
//     [still | SCRIPT]
// Insane is as she sees it after a pill taken in the room. The frames that come before are painted too, so
// that every picture is loaded and the count is warm. With `still`, the last of those is painted again and
// again, as a frame that repeats the last, and counted once the painter has settled on it. With a playtest
// script, the script is played after them, painting as it goes, and then the frames that are counted follow
// on from where it stopped, with nobody touching anything: for a scene, which plays by itself. The script and
// those frames are played once before, so that they are warm too.

#include <charconv>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "playtest/playthrough.h"
#include "scene.h"

// Every allocation of the program, SDL's too, is counted while a frame is painted.
namespace {
bool counting = false;
long allocations = 0;
}  // namespace

extern "C" {
// glibc's own allocator, under the names that it gives it, so that these can stand in front of it.
// NOLINTBEGIN(bugprone-reserved-identifier)
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);
// NOLINTEND(bugprone-reserved-identifier)

void* malloc(std::size_t size) {
    allocations += counting;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    allocations += counting;
    return __libc_calloc(count, size);
}
void* realloc(void* old, std::size_t size) {
    allocations += counting;
    return __libc_realloc(old, size);
}
}

namespace vael {
namespace {

[[gnu::noinline]] void paint_one(Camera& camera, const DrawList& picture) {
    counting = true;
    camera.show(picture);
    counting = false;
}

int whole(const char* text) {
    int value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

}  // namespace
}  // namespace vael

int main(int count, char** arguments) {
    using namespace vael;
    if (count != 5 && count != 6) {
        std::cerr << "usage: painted ROOM sane|insane HEIGHT FRAMES [still | SCRIPT]\n";
        return 2;
    }
    const Room* room = Room::find(arguments[1]);
    if (!room) {
        std::cerr << "no room " << arguments[1] << '\n';
        return 2;
    }
    Scene scene{*room, std::string_view{arguments[2]} == "insane"};
    const int height = whole(arguments[3]);
    const auto camera = open_camera(static_cast<int>(height * screen.width / screen.height), height);
    // A whole cycle of the insane tremor, so that every picture it shows is loaded.
    constexpr int warm_frames = 180;
    for (int frame = 0; frame < warm_frames; ++frame) {
        scene.pace();
        camera->show(scene.world().picture);
    }
    const int frames = whole(arguments[4]);
    const bool still = count == 6 && std::string_view{arguments[5]} == "still";
    const bool scripted = count == 6 && !still;
    if (scripted) {
        std::ifstream file{arguments[5]};
        std::stringstream script;
        script << file.rdbuf();
        scene.observer = [&] { camera->show(scene.world().picture); };
        // Twice, and the counted frames once after the first, with the room entered afresh before each: her
        // pacing may have set its scene going, and the second time every picture that they show is loaded
        // already.
        change_room(*room);
        scene.wait(60);
        scene.run(script.str());
        scene.wait(frames);
        change_room(*room);
        scene.wait(60);
        scene.run(script.str());
        scene.observer = {};
    }
    // A frame that repeats the last is counted once the painter has settled on it: the layer grows by what
    // has stayed ten frames.
    for (int frame = 0; still && frame < 20; ++frame) camera->show(scene.world().picture);
    for (int frame = 0; frame < frames; ++frame) {
        if (scripted) {
            scene.wait(1);
        } else if (!still) {
            scene.pace();
        }
        paint_one(*camera, scene.world().picture);
    }
    std::cout << "allocations a frame: " << 1.0 * allocations / frames << '\n';
    if (std::string_view{arguments[2]} == "insane")
        std::cout << "after a pill: " << scene.pill_taken() << '\n';
}
