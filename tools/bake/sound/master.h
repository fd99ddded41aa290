#pragma once

#include <optional>
#include <string>

#include "studio.h"

namespace vael::sound {

// What is done to a dry mix to make it the sound that the game plays.
struct Finish {
    std::string room = "dry";
    std::optional<double> seconds;  // without it, as long as the sound takes to die away
    bool loop = false;
    double level = 0;  // in dB from the common loudness
};

struct Sound {
    std::string name;
    Clip clip;
};

// Gives the mix its room, its length and its loudness. Mono is levelled as an effect, stereo as music.
Clip master(const Studio& studio, Clip mix, const Finish& finish);

}  // namespace vael::sound
