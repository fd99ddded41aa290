#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "clip.h"

namespace vael::sound {

// A score as played.
struct Performance {
    Clip clip;       // stereo, running on until the last note has died away
    double seconds;  // up to the last bar line
};

// The outside programs (SoX, abc2midi, FluidSynth) and a scratch folder for what passes between them.
// No shell is involved. Whatever a program objects to is thrown in its own words.
class Studio {
public:
    Studio();
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;
    ~Studio();

    // A mono clip from the arguments of SoX's `synth`.
    Clip synthesise(std::string_view arguments) const;
    // The clip after a chain of SoX effects. Its level is not kept.
    Clip process(Clip clip, std::string_view effects) const;
    // Plays an ABC score on the sound bank.
    Performance perform(std::string_view abc) const;
    void encode_ogg(const Clip& clip, const std::filesystem::path& file) const;

private:
    // Returns what the program printed.
    std::string run(std::vector<std::string> command) const;
    // The start of a SoX command that reads this clip.
    std::vector<std::string> sox_reading(const Clip& clip) const;
    // Completes a SoX command with its output and effects, and runs it.
    Clip sox_result(std::vector<std::string> command, int channels, std::string_view effects) const;

    std::filesystem::path scratch_;
};

}  // namespace vael::sound
