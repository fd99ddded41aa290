#pragma once

#include <optional>
#include <vector>

#include "engine/platform.h"
#include "engine/sound.h"

namespace vael {

// Keeps the books on what is playing and how loud, by frames, and tells the speakers.
class Mixer {
public:
    explicit Mixer(Speakers& speakers) : speakers_(speakers) {}

    void play(Sound sound, bool looped, const std::optional<SoundPlace>& place);
    void stop(Sound sound);
    void stop_all();
    bool playing(Sound sound) { return !channel(sound).voices.empty(); }
    // How many plays of it overlap.
    int voices(Sound sound) { return static_cast<int>(channel(sound).voices.size()); }

    double gain(Sound sound) { return channel(sound).gain; }
    void fade(Sound sound, double target, int milliseconds);
    void set_gain(Sound sound, double gain);
    void set_pitch(Sound sound, double pitch);

    void advance_frame();

private:
    struct Channel {
        Sound sound;
        double gain = 1;
        double target = 1;
        int fade_frames = 0;
        double pitch = 1;
        std::vector<double> voices;  // The seconds that each has left.
    };

    Channel& channel(Sound sound);
    void tune(const Channel& channel) { speakers_.tune(channel.sound, channel.gain, channel.pitch); }

    Speakers& speakers_;
    std::vector<Channel> channels_;
};

}  // namespace vael
