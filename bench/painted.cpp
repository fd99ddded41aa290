// Paints the frames of one room as she paces it, for callgrind to count what the painter costs:
//     valgrind --tool=callgrind --toggle-collect='*paint_one*' build/painted ROOM sane|insane HEIGHT FRAMES
//     [still | SCRIPT]
// Insane is as she sees it after a pill taken in the room. The frames that come before are painted too, so
// that every picture is loaded and the count is warm. With `still`, the last of those is painted again and
// again, as a frame that repeats the last, and counted once the painter has settled on it. With a playtest
// script, the script is played after them, painting as it goes, and then the frames that are counted follow
// on from where it stopped, with nobody touching anything: for a scene, which plays by itself. The script and
// those frames are played once before, so that they are warm too. Of a still frame it also tells what the
// painter made anew beyond drawing: nothing, once it has settled.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <thread>

#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "platform/machine.h"
#include "playtest/playthrough.h"
#include "scene.h"

// Every allocation on the thread that paints, SDL's too, is counted while a frame is painted; the decoder's
// threads, which decode ahead meanwhile as they would between frames, are not the frame's. The painter's own
// are told apart from the others by the way they come: the painter, and the standard library that it uses,
// allocate through `operator new`, which stands here in front of glibc, while SDL and the C libraries under
// it call `malloc` and its kin straight. No code of the painter calls those.
namespace {
thread_local bool counting = false;
long own_allocations = 0;
long c_allocations = 0;
}  // namespace

extern "C" {
// glibc's own allocator, under the names that it gives it, so that these can stand in front of it.
// NOLINTBEGIN(bugprone-reserved-identifier)
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
// NOLINTEND(bugprone-reserved-identifier)

void* malloc(std::size_t size) {
    c_allocations += counting;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    c_allocations += counting;
    return __libc_calloc(count, size);
}
void* realloc(void* old, std::size_t size) {
    c_allocations += counting;
    return __libc_realloc(old, size);
}
}

// The other forms of `new` come here too: glibc's standard library sends arrays and `nothrow` to these.
void* operator new(std::size_t size) {
    own_allocations += counting;
    if (void* memory = __libc_malloc(std::max<std::size_t>(size, 1))) return memory;
    throw std::bad_alloc{};
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    own_allocations += counting;
    if (void* memory = __libc_memalign(static_cast<std::size_t>(alignment), std::max<std::size_t>(size, 1)))
        return memory;
    throw std::bad_alloc{};
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }

namespace vael {
namespace {

[[gnu::noinline]] void paint_one(Camera& camera, const DrawList& picture) {
    counting = true;
    camera.show(picture);
    counting = false;
}

// What the painter made anew beyond drawing, by kind, over those frames: pictures faded, scaled or mirrored
// ("variant"), turned, decoded, layers and pieces of the room painted.
std::string made_anew(Camera& camera, const DrawList& picture, int frames) {
    painting_log().entries.clear();
    painting_log().on = true;
    for (int frame = 0; frame < frames; ++frame) {
        camera.repaint_all();
        camera.show(picture);
    }
    painting_log().on = false;
    // What the painter notes, each followed by the picture's file where it names one.
    constexpr std::string_view noted[]{"part of a picture made a texture ahead",
                                       "part of a layer",
                                       "picture",
                                       "of which taken",
                                       "patch",
                                       "made whole",
                                       "variant",
                                       "turned",
                                       "piece of the room"};
    std::map<std::string, int> kinds;
    for (const PaintingLog::Entry& entry : painting_log().entries) {
        const auto* kind = std::ranges::find_if(noted, [&](std::string_view label) {
            return entry.what.starts_with(label) &&
                   (entry.what.size() == label.size() || entry.what[label.size()] == ' ');
        });
        ++kinds[kind == std::end(noted) ? entry.what : std::string{*kind}];
    }
    painting_log().entries.clear();
    std::ostringstream said;
    for (const auto& [kind, count] : kinds) said << (said.tellp() > 0 ? ", " : "") << count << ' ' << kind;
    return kinds.empty() ? "nothing" : said.str();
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
    // has stayed ten frames, and what was decoded ahead is made a texture a part in each painting. The frames
    // before come at the game's own rate for two seconds, so that the decoding ahead has its time as in the
    // game. Each frame counted is painted whole, as though the screen had lost it: on its own the painter
    // would see that nothing changed and leave the pixels as they are.
    for (int frame = 0; still && frame < 2 * frames_per_second; ++frame) {
        camera->show(scene.world().picture);
        std::this_thread::sleep_for(std::chrono::seconds{1} / frames_per_second);
    }
    for (int frame = 0; frame < frames; ++frame) {
        if (scripted) {
            scene.wait(1);
        } else if (!still) {
            scene.pace();
        }
        if (still) camera->repaint_all();
        paint_one(*camera, scene.world().picture);
    }
    std::cout << "allocations a frame: " << 1.0 * (own_allocations + c_allocations) / frames << '\n'
              << "of the painter's own: " << 1.0 * own_allocations / frames << '\n';
    // Once more, uncounted, with the painting log on, whose notes would count among the allocations.
    if (still) std::cout << "made anew: " << made_anew(*camera, scene.world().picture, frames) << '\n';
    if (std::string_view{arguments[2]} == "insane")
        std::cout << "after a pill: " << scene.pill_taken() << '\n';
}
