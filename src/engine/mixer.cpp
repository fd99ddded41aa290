/*
 * Counts down playing time and fades by frames, while the speakers make the sound. A sound gets
 * one channel on first use, with its gain, its pitch and a voice for each overlapping play. The
 * Sound methods go to the world's mixer, whose advance_frame carries fades on and drops voices
 * that have run out.
 */
#include "engine/mixer.h"

#include <limits>

#include "engine/world.h"

namespace vael {

Mixer::Channel& Mixer::channel(Sound sound) {
    for (Channel& channel : channels_) {
        if (channel.sound == sound) return channel;
    }
    // Growing the vector can move the channels, so a reference from here holds only until a new
    // sound is looked up.
    return channels_.emplace_back(Channel{sound});
}

void Mixer::play(Sound sound, bool looped, const std::optional<SoundPlace>& place) {
    Channel& played = channel(sound);
    // Infinity never counts down, so a loop lasts until stop. A sound that is not baked still
    // takes its time here.
    played.voices.push_back(looped ? std::numeric_limits<double>::infinity() : sound.data().seconds);
    if (sound.baked()) speakers_.play(sound, {looped, played.gain, played.pitch, place});
}

void Mixer::stop(Sound sound) {
    channel(sound).voices.clear();
    speakers_.stop(sound);
}

void Mixer::stop_all() {
    for (const Channel& channel : channels_) stop(channel.sound);
}

void Mixer::fade(Sound sound, double target, int milliseconds) {
    Channel& faded = channel(sound);
    // Compares targets, not gains, so asking again each frame doesn't restart a fade under way.
    if (Real{target} == faded.target) return;
    faded.target = target;
    faded.fade_frames = milliseconds * frames_per_second / 1000;
    if (faded.fade_frames <= 0) set_gain(sound, target);
}

void Mixer::set_gain(Sound sound, double gain) {
    Channel& changed = channel(sound);
    changed.gain = changed.target = gain;
    changed.fade_frames = 0;
    tune(changed);
}

void Mixer::set_pitch(Sound sound, double pitch) {
    Channel& changed = channel(sound);
    changed.pitch = pitch;
    tune(changed);
}

void Mixer::advance_frame() {
    speakers_.advance_frame();
    for (Channel& channel : channels_) {
        if (channel.fade_frames > 0) {
            // Equal steps that end on the target: from 1 to 0 in 4 frames gives 0.75, 0.5, 0.25,
            // 0.
            channel.gain += (channel.target - channel.gain) / channel.fade_frames--;
            tune(channel);
        }
        for (double& seconds_left : channel.voices) seconds_left -= channel.pitch / frames_per_second;
        std::erase_if(channel.voices, [](Real seconds_left) { return seconds_left <= 0; });
    }
}

void Sound::play() const { world().mixer.play(*this, false, {}); }
void Sound::play_at(const SoundPlace& place) const { world().mixer.play(*this, false, place); }
void Sound::loop() const { world().mixer.play(*this, true, {}); }
void Sound::keep_looping() const {
    // A single unlooped play still running also holds the loop back.
    if (!playing()) loop();
}
void Sound::stop() const { world().mixer.stop(*this); }
bool Sound::playing() const { return world().mixer.playing(*this); }
double Sound::gain() const { return world().mixer.gain(*this); }
void Sound::fade_to(double gain, int milliseconds) const { world().mixer.fade(*this, gain, milliseconds); }
void Sound::set_gain(double gain) const { world().mixer.set_gain(*this, gain); }
void Sound::set_pitch(double pitch) const { world().mixer.set_pitch(*this, pitch); }
void stop_all_sounds() { world().mixer.stop_all(); }

}  // namespace vael
