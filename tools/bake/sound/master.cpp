/*
 * Turns a dry mix into a finished sound: SoX adds the room, the inaudible end goes, the clip is
 * folded into a loop or cut to length, and the gain is set last. The order matters, since folding
 * a tail over the beginning changes the peak and the loudness from which the gain is worked out.
 */
#include "master.h"

#include <algorithm>
#include <stdexcept>

namespace vael::sound {
namespace {

constexpr double effect_loudness = -18;  // LUFS, at its loudest
constexpr double music_loudness = -18;   // LUFS, overall
constexpr double ceiling = -2;           // dB; decoded Vorbis overshoots a little

struct Room {
    std::string_view name;
    std::string_view effects;
};

// reverb: reverberance, damping, size and stereo depth in percent, delay in ms, level in dB.
constexpr Room rooms[] = {
    {"dry", ""},
    {"close", "pad 0 1 reverb 22 70 25 100 3 -7"},
    {"ward", "pad 0 2 reverb 42 60 55 100 9 -5"},
    {"tiles", "pad 0 3 reverb 68 15 35 100 6 -1"},
    {"corridor", "pad 0 4 reverb 66 50 90 100 22 -2"},
    {"hall", "pad 0 6 reverb 78 55 100 100 28 -1"},
    {"abyss", "pad 0 8 reverb 88 70 100 100 45 2"},
};

std::string room_effects(const std::string& name) {
    const auto* room = std::ranges::find(rooms, name, &Room::name);
    if (room == std::end(rooms)) throw std::runtime_error("there is no room '" + name + "'");
    return std::string(room->effects);
}

void level(Clip& clip, double decibels) {
    // An effect whose loudest moment is -30 LUFS falls 12 dB short, a factor of about 3.98. If it
    // peaks at 0.5, the ceiling allows only 0.794 / 0.5 = 1.59, so the ceiling wins and the sound
    // stays below the common loudness.
    const double shortfall =
        clip.channels == 1 ? effect_loudness - loudest_moment(clip) : music_loudness - overall_loudness(clip);
    amplify(clip, std::min(from_decibels(shortfall + decibels), from_decibels(ceiling) / peak(clip)));
}

}  // namespace

Clip master(const Studio& studio, Clip mix, const Finish& finish) {
    if (finish.loop && !finish.seconds) throw std::runtime_error("a loop needs 'seconds'");
    // The 0.2 seconds of added silence give the filter somewhere to ring out.
    Clip clip = studio.process(std::move(mix), "pad 0 0.2 highpass 28 " + room_effects(finish.room));
    trim_tail(clip);
    if (finish.loop) {
        fold(clip, *finish.seconds);
    } else if (finish.seconds) {
        cut(clip, *finish.seconds);
    }
    // `level` divides by the peak, so silence has to stop here.
    if (peak(clip) == 0) throw std::runtime_error("it is silent");
    level(clip, finish.level);
    return clip;
}

}  // namespace vael::sound
