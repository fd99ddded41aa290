#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace vael::sound {

inline constexpr int sample_rate = 44100;

// Sound in memory. The channels of a frame lie side by side.
struct Clip {
    int channels = 1;
    std::vector<float> samples;

    double seconds() const { return static_cast<double>(samples.size()) / channels / sample_rate; }
    void resize(double seconds);
};

// A value that changes over the length of a sound: evenly spaced points joined by straight lines.
struct Curve {
    std::vector<double> points;

    // `progress` runs from 0 to 1.
    double at(double progress) const;
};

// One way in which a struck or rubbed thing vibrates.
struct Mode {
    double hertz;
    double seconds;  // until it has died away
    double decibels;
};

// Random numbers that are the same with every standard library, which the distributions are not.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}

    // Between -1 and 1.
    double roll() { return static_cast<double>(engine_()) / std::mt19937::max() * 2 - 1; }

private:
    std::mt19937 engine_;
};

// A two-pole filter that rings at one pitch. It may be retuned while it sounds.
class Resonator {
public:
    void tune(double hertz, double bandwidth);
    double operator()(double input);

private:
    double gain_ = 0, feedback1_ = 0, feedback2_ = 0, last1_ = 0, last2_ = 0;
};

std::size_t frames_in(double seconds);
double from_decibels(double decibels);
double peak(const Clip& clip);
void amplify(Clip& clip, double factor);
void normalise(Clip& clip, double new_peak = 1);

// Adds `part` to `mix`, which grows if it has to.
void add(Clip& mix, const Clip& part, double start_seconds, double factor);
// Drops the inaudible end.
void trim_tail(Clip& clip);
// Ends the clip at exactly this length, without a click.
void cut(Clip& clip, double seconds);
// Lays all that sounds after `seconds` over the beginning, as it would be heard on the next time round.
void fold(Clip& clip, double seconds);

// Loudness in LUFS, over the whole clip less its pauses.
double overall_loudness(const Clip& clip);
// Loudness in LUFS of the loudest fifth of a second.
double loudest_moment(const Clip& clip);

// These work on mono clips.

// Irregular clicks, so many a second: a hinge that sticks and slips, a ratchet, a rattle.
Clip clicks(double seconds, const Curve& rate, double jitter, Dice& dice);
// What a body with these modes gives back when `drive` shakes it.
Clip ring(const Clip& drive, const std::vector<Mode>& modes);
// Plays the clip like a tape at a changing speed.
Clip play_at(const Clip& clip, const Curve& speed);
void shape(Clip& clip, const Curve& level);
// Lets the clip die away, by 60 dB in `seconds`.
void decay(Clip& clip, double seconds);

}  // namespace vael::sound
