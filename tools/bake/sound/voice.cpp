/*
 * Makes speech one sample at a time. Each letter is looked up as a Phone, and a Mouth glides from
 * its present state towards it while a source, pulses or noise, passes through three resonators
 * and a separate hiss is added. The Dice is shared by lengths, noise and pitch, so adding,
 * dropping or reordering a roll changes every sample after it.
 */
#include "voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vael::sound {
namespace {

constexpr std::size_t formant_count = 3;
constexpr std::array<double, formant_count> formant_widths{110, 140, 220};
constexpr std::array<double, formant_count> formant_levels{1, -0.8, 0.45};  // alternating, or they cancel
// Formants glide more slowly than loudness changes, so a vowel is still bending after its
// consonant has faded.
constexpr double mouth_lag = 0.022;                                         // seconds
constexpr double breath_lag = 0.012;

struct Phone {
    char letter;
    double length;  // relative to a vowel
    double tone;    // of the vocal cords, or of the breath that stands in for them in a whisper
    double breath;
    double hiss;
    // Ignored where `hiss` is 0.
    double hiss_hertz;
    // In hertz, for a throat of size 1.
    std::array<double, formant_count> formants;
};

// clang-format off
constexpr Phone phones[] = {
    {'a', 1.0, 1.0, 0, 0,    4000, {730, 1150, 2450}},
    {'e', 1.0, 0.9, 0, 0,    4000, {500, 1820, 2500}},
    {'i', 1.0, 0.8, 0, 0,    4000, {300, 2250, 3000}},
    {'o', 1.0, 0.9, 0, 0,    4000, {500,  850, 2400}},
    {'u', 1.0, 0.7, 0, 0,    4000, {320,  800, 2250}},
    {'l', 0.6, 0.5, 0, 0,    4000, {360, 1250, 2800}},
    {'r', 0.6, 0.5, 0, 0,    4000, {420, 1200, 1600}},
    {'m', 0.7, 0.2, 0, 0,    4000, {260,  950, 2200}},
    {'n', 0.6, 0.2, 0, 0,    4000, {260, 1600, 2600}},
    {'h', 0.7, 0,   1, 0,    4000, {640, 1400, 2500}},
    {'s', 1.2, 0,   0, 0.8,  6200, {350, 1600, 2600}},
    {'S', 1.3, 0,   0, 0.7,  2900, {350, 1900, 2600}},
    {'f', 0.9, 0,   0, 0.2,  4500, {350, 1000, 2200}},
    {'t', 0.3, 0,   0, 1.0,  4200, {350, 1700, 2600}},
    {'k', 0.3, 0,   0, 0.9,  1800, {350, 1900, 2300}},
    {' ', 0.6, 0,   0, 0,    4000, {500, 1400, 2500}},
    {'.', 3.0, 0,   0, 0,    4000, {500, 1400, 2500}},
};
// clang-format on

const Phone& phone_for(char letter) {
    // The search is case-sensitive, as 's' and 'S' are different sounds. The result points into
    // the constant table and stays valid.
    const auto* found = std::ranges::find(phones, letter, &Phone::letter);
    if (found == std::end(phones)) throw std::runtime_error(std::string("cannot say '") + letter + "'");
    return *found;
}

// Called once a sample, this closes about 63% of the gap in `lag` seconds. It never quite arrives,
// so there are no jumps to click.
void approach(double& value, double target, double lag) { value += (target - value) / (lag * sample_rate); }

// A mouth on its way from one sound to the next.
class Mouth {
public:
    // Starts in the shape of the first sound but silent, so speech fades in without a glide from
    // some other vowel. The throat and the dice are held by reference and must outlive the mouth.
    Mouth(const Throat& throat, const Phone& first, Dice& dice) : throat_(throat), dice_(dice), now_(first) {
        now_.tone = now_.breath = now_.hiss = 0;
    }

    double next_sample(const Phone& target, double progress) {
        approach(now_.tone, target.tone, breath_lag);
        approach(now_.breath, target.breath, breath_lag);
        approach(now_.hiss, target.hiss, breath_lag);
        // Left alone when the next sound has no hiss, so that the hiss of an 's' dies away at 6200
        // Hz instead of jumping to the 4000 of a vowel.
        if (target.hiss > 0) hiss_.tune(target.hiss_hertz, target.hiss_hertz / 4);

        // One roll serves breath, rasp and hiss alike.
        const double noise = dice_.roll();
        const double tone = throat_.pitch.points.empty() ? noise : cords(progress) + throat_.rasp * noise;
        const double source = now_.tone * tone + now_.breath * noise * 0.4;
        double output = hiss_(noise * now_.hiss * 3);
        for (std::size_t i = 0; i < formant_count; ++i) {
            approach(now_.formants[i], target.formants[i], mouth_lag);
            // A smaller throat sounds higher: the 730 Hz of 'a' becomes about 859 at size 0.85.
            formants_[i].tune(now_.formants[i] / throat_.size, formant_widths[i]);
            output += formant_levels[i] * formants_[i](source);
        }
        return output;
    }

private:
    // A train of snaps, each a little early or late as a living voice's are.
    double cords(double progress) {
        phase_ += throat_.pitch.at(progress) * waver_ / sample_rate;
        if (phase_ >= 1) {
            // Keeps the overshoot, so that a period need not be a whole number of samples.
            phase_ -= 1;
            waver_ = 1 + (0.01 + 0.1 * throat_.rasp) * dice_.roll();
        }
        constexpr double sharpness = 14;
        // The mean of the decaying exponential over a period is almost exactly 1 / sharpness;
        // subtracting it keeps the pulses centred on zero.
        return 4 * (std::exp(-sharpness * phase_) - 1 / sharpness);
    }

    const Throat& throat_;
    Dice& dice_;
    Phone now_;
    std::array<Resonator, formant_count> formants_;
    Resonator hiss_;
    double phase_ = 0;
    double waver_ = 1;
};

}  // namespace

Clip say(std::string_view letters, const Throat& throat, Dice& dice) {
    // The added space lets the last sound die away, and gives front() a letter even when there are
    // none.
    const std::string closed = std::string(letters) + ' ';
    double total = 0;
    // Also meets any letter that cannot be said before a sample is made. The total leaves out the
    // random variation below, so progress ends near 1 rather than exactly on it.
    for (const char letter : closed) total += phone_for(letter).length / throat.pace;

    Clip speech;
    Mouth mouth(throat, phone_for(closed.front()), dice);
    for (const char letter : closed) {
        const Phone& phone = phone_for(letter);
        const double seconds = phone.length / throat.pace * (1 + 0.2 * dice.roll());
        for (std::size_t left = frames_in(seconds); left > 0; --left) {
            speech.samples.push_back(mouth.next_sample(phone, speech.seconds() / total));
        }
    }
    return speech;
}

}  // namespace vael::sound
