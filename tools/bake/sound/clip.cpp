/*
 * Makes and alters sounds held as interleaved float samples, and measures their loudness. A struck
 * or scraped sound can start as clicks, pass through ring, which adds up one resonator per mode,
 * and then be bent, shaped, cut or folded. Lengths come in seconds and go through frames_in;
 * multiplied by the channels, they give a count of samples, which keeps clips at whole frames.
 * Levels are plain factors, with decibels converted on the way in.
 */
#include "clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace vael::sound {
namespace {

constexpr double died_away = 6.908;  // ln 1000: the fall of 60 dB by which decay times are measured
constexpr double inaudible = -66;    // dB below the peak

// A second-order filter with its coefficients divided so that a0 is 1. It remembers the signal's
// past, so each channel needs its own.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double state1 = 0, state2 = 0;

    double operator()(double input) {
        const double output = b0 * input + state1;
        // Must come before the next line, as it uses the old state2.
        state1 = b1 * input - a1 * output + state2;
        state2 = b2 * input - a2 * output;
        return output;
    }
};

// The power of every fifth of a second, in steps of half that, weighted for the ear as in ITU-R BS.1770.
std::vector<double> moment_powers(const Clip& clip) {
    const std::size_t step = frames_in(0.1);
    const std::size_t frames = clip.samples.size() / clip.channels;
    // Slot k covers steps k - 1 and k, so each frame counts in two slots. For 10.5 steps the last
    // frames fall in step 10 and write to slots 10 and 11, which takes 12 slots.
    std::vector<double> powers(frames / step + 2);
    for (int channel = 0; channel < clip.channels; ++channel) {
        Biquad head{1.530841, -2.650980, 1.169079, -1.663655, 0.712595};
        Biquad low_cut{1, -2, 1, -1.989170, 0.989199};
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const double heard = low_cut(head(clip.samples[frame * clip.channels + channel]));
            // Dividing by the frames of a full moment makes the sum a mean square. Channels are
            // added together, not averaged.
            const double share = heard * heard / static_cast<double>(2 * step);
            powers[frame / step] += share;
            powers[frame / step + 1] += share;
        }
    }
    return powers;
}

// A power of 0.1 gives -10.691; silence gives minus infinity.
double to_lufs(double power) { return 10 * std::log10(power) - 0.691; }

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double progress(std::size_t index, const Clip& clip) {
    return static_cast<double>(index) / static_cast<double>(clip.samples.size());
}

}  // namespace

void Clip::resize(double seconds) { samples.resize(frames_in(seconds) * channels); }

// Straight lines between evenly spaced points, of which there must be at least one. With points 0,
// 10, 20 and progress 0.75, position is 1.5 and the result 15. At progress 1 `after` is held at
// the last point.
double Curve::at(double progress) const {
    const double position = std::clamp(progress, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    const auto before = static_cast<std::size_t>(position);
    const std::size_t after = std::min(before + 1, points.size() - 1);
    return std::lerp(points[before], points[after], position - static_cast<double>(before));
}

// Sets only the coefficients and leaves the last outputs alone, so a ringing resonator can be
// retuned. The ring falls by the factor `radius` per sample, which is exp(-pi * bandwidth) per
// second.
void Resonator::tune(double hertz, double bandwidth) {
    const double angle = 2 * std::numbers::pi * hertz / sample_rate;
    const double radius = std::exp(-std::numbers::pi * bandwidth / sample_rate);
    gain_ = std::sin(angle);  // so that a click rings equally loud at any pitch
    feedback1_ = 2 * radius * std::cos(angle);
    feedback2_ = -radius * radius;
}

double Resonator::operator()(double input) {
    const double output = gain_ * input + feedback1_ * last1_ + feedback2_ * last2_;
    last2_ = last1_;
    last1_ = std::abs(output) < 1e-20 ? 0 : output;  // denormal numbers are very slow
    return output;
}

std::size_t frames_in(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * sample_rate));
}

double from_decibels(double decibels) { return std::pow(10.0, decibels / 20); }

double peak(const Clip& clip) {
    float highest = 0;
    for (const float sample : clip.samples) highest = std::max(highest, std::abs(sample));
    return highest;
}

void amplify(Clip& clip, double factor) {
    for (float& sample : clip.samples) sample *= factor;
}

void normalise(Clip& clip, double new_peak) {
    // A silent clip stays as it is, for there is no peak to divide by.
    if (const double old_peak = peak(clip); old_peak > 0) amplify(clip, new_peak / old_peak);
}

void add(Clip& mix, const Clip& part, double start_seconds, double factor) {
    const std::size_t start = frames_in(start_seconds) * mix.channels;
    // Only ever grows the mix, with zeros, so an empty clip can serve as the start. Both clips
    // must have the same number of channels.
    mix.samples.resize(std::max(mix.samples.size(), start + part.samples.size()));
    for (std::size_t i = 0; i < part.samples.size(); ++i) mix.samples[start + i] += part.samples[i] * factor;
}

void trim_tail(Clip& clip) {
    const double threshold = peak(clip) * from_decibels(inaudible);
    std::size_t end = clip.samples.size();
    while (end > 0 && std::abs(clip.samples[end - 1]) <= threshold) --end;
    // Rounds up to a whole frame: in stereo, 5 samples left become 6.
    clip.samples.resize((end + clip.channels - 1) / clip.channels * clip.channels);
}

void cut(Clip& clip, double seconds) {
    clip.resize(seconds);
    // The fade takes the last eighth, but no more than a second: 0.5 s of a 4 s clip, 1 s of a 20
    // s one. It counts back from the final sample, which becomes 0.
    const std::size_t fade = frames_in(std::min(seconds / 8, 1.0)) * clip.channels;
    for (std::size_t i = 0; i < fade; ++i) {
        clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

// Lays what runs past the end over the beginning, so that a loop keeps its tail. With a length of
// 100, sample 230 is added to sample 30. The length must not round to zero; being whole frames, it
// keeps channels apart.
void fold(Clip& clip, double seconds) {
    const std::size_t length = frames_in(seconds) * clip.channels;
    for (std::size_t i = length; i < clip.samples.size(); ++i) clip.samples[i % length] += clip.samples[i];
    clip.resize(seconds);
}

double overall_loudness(const Clip& clip) {
    std::vector<double> powers = moment_powers(clip);
    // Moments more than 10 dB below the mean count as pauses. Powers 1, 1 and 0.01 have a mean of
    // 0.67, so the last one falls out and the result is that of 1. In pure silence nothing is
    // below 0, so the list never becomes empty.
    const double pause = mean(powers) / 10;
    std::erase_if(powers, [pause](double power) { return power < pause; });
    return to_lufs(mean(powers));
}

double loudest_moment(const Clip& clip) { return to_lufs(std::ranges::max(moment_powers(clip))); }

Clip clicks(double seconds, const Curve& rate, double jitter, Dice& dice) {
    Clip clip;
    clip.resize(seconds);
    double wait = 0;  // in clicks
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        if (wait <= 0) {
            clip.samples[i] = 1 + jitter * dice.roll();
            // Added to what is left rather than set, so that the fraction of a sample by which a
            // click came late is not lost and the rate holds on average.
            wait += 1 + jitter * dice.roll();
        }
        wait -= rate.at(progress(i, clip)) / sample_rate;
    }
    return clip;
}

Clip ring(const Clip& drive, const std::vector<Mode>& modes) {
    Clip body;
    for (const Mode& mode : modes) {
        Resonator resonator;
        // Chosen so that exp(-pi * bandwidth * seconds) is 1/1000, a fall of 60 dB in the mode's
        // own time.
        resonator.tune(mode.hertz, died_away / (std::numbers::pi * mode.seconds));
        Clip partial = drive;
        // Silence after the drive gives the resonator time to ring out.
        partial.resize(drive.seconds() + mode.seconds);
        for (float& sample : partial.samples) sample = resonator(sample);
        // Evens out the partials first, so that a mode's decibels alone set its share.
        normalise(partial);
        add(body, partial, 0, from_decibels(mode.decibels));
    }
    return body;
}

Clip play_at(const Clip& clip, const Curve& speed) {
    Clip played;
    const auto last = static_cast<double>(clip.samples.size()) - 1;
    // Speed 2 halves the length and raises the pitch an octave. The curve is read by the place in
    // the source, not by time played, and must stay above 0 for the head to advance. Stopping
    // before `last` keeps i + 1 within the clip, and an empty clip gives an empty one.
    for (double head = 0; head < last; head += speed.at(head / last)) {
        const auto i = static_cast<std::size_t>(head);
        played.samples.push_back(std::lerp(clip.samples[i], clip.samples[i + 1], head - std::floor(head)));
    }
    return played;
}

void shape(Clip& clip, const Curve& level) {
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] *= level.at(progress(i, clip));
}

void decay(Clip& clip, double seconds) {
    if (clip.seconds() > seconds) clip.resize(seconds);
    const double step = std::exp(-died_away / (seconds * sample_rate));
    double level = 1;
    // The level drops first and is then applied, reaching 1/1000 after `seconds`.
    for (float& sample : clip.samples) sample *= level *= step;
}

}  // namespace vael::sound
