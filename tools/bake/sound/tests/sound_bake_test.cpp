/*
 * Runs the real outside programs on short recipes and scores held in strings, then measures the
 * clips that come back. Two helpers put a header before the body under test and render it with a
 * fresh Studio. The tables of mistakes look for a fragment of the thrown message, so a reworded
 * error has to keep that fragment.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "cache/files.h"
#include "sound/recipe.h"
#include "sound/score.h"

namespace vael::sound {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// At 120 quarters a minute a 2/4 bar lasts one second, and with L:1/4 a plain letter lasts half a
// second.
const std::string score_header = "X:1\nM:2/4\nL:1/4\nQ:1/4=120\nK:C\n";

Clip recipe(const std::string& body) { return render_recipes(Studio(), "[snd_x]\n" + body).at(0).clip; }

Clip score(const std::string& body) { return render_score(Studio(), score_header + body + "\n"); }

double peak_between(Clip clip, double from, double to) {
    clip.resize(to);
    // Samples of the channels are interleaved, so a count of frames becomes a count of samples by
    // multiplying.
    clip.samples.erase(clip.samples.begin(), clip.samples.begin() + frames_in(from) * clip.channels);
    return peak(clip);
}

TEST(SoundBake, ALoopCarriesItsEndOverIntoItsBeginning) {
    const std::string late_note = "seconds = 1\nlayers = [{ ring = [[100, 1, 0]], at = 0.9 }]\n";
    const Clip loop = recipe(late_note + "loop = true");
    EXPECT_EQ(loop.samples.size(), sample_rate);
    // The ring starts at 0.9, so sound in the first tenth can only be the tail that ran past the
    // end of the second.
    EXPECT_GT(peak_between(loop, 0, 0.1), peak(loop) / 4);
    EXPECT_NEAR(loop.samples.front(), loop.samples.back(), peak(loop) / 50);

    const Clip once = recipe(late_note);
    EXPECT_EQ(once.samples.size(), sample_rate);
    EXPECT_EQ(peak_between(once, 0, 0.8), 0);
    EXPECT_EQ(once.samples.back(), 0);
}

TEST(SoundBake, LevelsToOneLoudnessButNeverIntoClipping) {
    const Clip tone = recipe("layers = [{ synth = '1 sine 997', gain = -40 }]");
    // The gain of -40 must make no difference: levelling brings the tone to -18 LUFS, which is a
    // peak of -15 dB or about 0.178.
    EXPECT_NEAR(peak_between(tone, 0.2, 0.8), from_decibels(-15), 0.005);  // a full sine reads -3 LUFS
    // `level` shifts the same target: -18 - 6 = -24.
    EXPECT_NEAR(loudest_moment(recipe("level = -6\nlayers = [{ synth = '1 pinknoise' }]")), -24, 0.1);
    EXPECT_LT(peak(recipe("level = 20\nlayers = [{ ring = [[3000, 0.01, 0]] }]")), 0.8);
}

// The first bar takes 1 second at 120 and the second takes 2 at 60, which makes 3 although both
// voices end in a rest.
TEST(SoundBake, AScoreLastsToItsLastBarLineThroughRestsAndChangesOfTempo) {
    const Clip clip = score("%%bake loop\nV:1\n%%MIDI program 10\nc d | [Q:1/4=60] e z |\nV:2\nz2 | z2 |");
    EXPECT_EQ(clip.channels, 2);
    EXPECT_DOUBLE_EQ(clip.seconds(), 3);
}

TEST(SoundBake, TheSameSourceGivesTheSameBytes) {
    const auto bake = [] {
        const std::string file = testing::TempDir() + "vael-" + std::to_string(getpid()) + ".ogg";
        Studio().encode_ogg(recipe("room = 'ward'\nlayers = [{ synth = '0.2 whitenoise', vary = 0.3 }, "
                                   "{ say = 'sa' }, { notes = 'c', program = 10 }]"),
                            file);
        const std::string bytes = bake::read_file(file);
        std::filesystem::remove(file);
        return bytes;
    };
    // Compared inside EXPECT_TRUE so that a failure does not print two whole files.
    EXPECT_TRUE(bake() == bake());
}

TEST(SoundBake, AMistakeInARecipeIsNamed) {
    const std::pair<std::string, std::string> cases[] = {
        {"layers = [{ say = 'a', gian = 3 }]", "snd_x: line 2: 'gian' means nothing here"},
        {"layers = [{ say = 'a', speed = 0 }]", "'speed' must be a number from"},
        {"layers = [{ ring = [[440, 1]] }]", "'ring' takes rows"},
        {"layers = [{ say = 'a?' }]", "cannot say '?'"},
        {"layers = [{ use = 'snd_x' }]", "uses itself"},
        {"layers = [{ use = 'gong' }]", "no recipe 'gong'"},
        {"layers = [{ say = 'a', sox = 'lowpass loud' }]", "sox failed"},
        {"layers = [{ say = 'a' }]\nroom = 'attic'", "no room 'attic'"},
        {"layers = [{ say = 'a' }]\nloop = true", "needs 'seconds'"},
        {"layers = [{ say = 'a', at = 2 }]\nseconds = 1", "silent"},
        {"layers = = 1", "line 2"},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { recipe(mistake.first); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(mistake.second)));
    }
}

// A bar holds two quarters here, so "e f g" is one too many; in the next case the first voice
// lasts four quarters and the second two.
TEST(SoundBake, AMistakeInAScoreIsNamed) {
    const std::pair<std::string, std::string> cases[] = {
        {"c d | e f g | a b | c2 |", "Bar 1 has 3"},
        {"V:1\nc d | e f |\nV:2\nC2 |", "Track 2 is 2"},
        {"%%bake lop\nc d |", "%%bake lop"},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { score(mistake.first); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(mistake.second)));
    }
}

}  // namespace
}  // namespace vael::sound
