#pragma once

#include <string>

#include "engine/asset.h"
#include "engine/geometry.h"

namespace vael {

struct SoundData {
    std::string file;
    double seconds = 0;
};

// Where a sound comes from, the listener being at (0, 0), and how it falls off with distance.
struct SoundPlace {
    Point at;
    double reference_distance = 1;
    double max_distance = 1;
    double falloff = 1;
};

// Gain and pitch belong to the sound: they last across plays and rooms and reach what is already playing.
class Sound : public Asset<Sound, SoundData> {
public:
    void play() const;
    void play_at(const SoundPlace& place) const;
    void loop() const;
    // Starts the loop unless the sound is playing already.
    void keep_looping() const;
    void stop() const;
    // Follows from the frames gone by, so it is the same with and without a sound device.
    bool playing() const;

    double gain() const;
    // Replaces a fade that is under way, unless that one has the same target.
    void fade_to(double gain, int milliseconds) const;
    void set_gain(double gain) const;
    void set_pitch(double pitch) const;
};

void stop_all_sounds();

template <AssetName name>
Sound operator""_sound() {
    return asset_literal<Sound, name>();
}

}  // namespace vael
