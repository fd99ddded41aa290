/*
 * Runs SoX, abc2midi and fluidsynth as child processes and exchanges sound with them as raw
 * floats, in a scratch folder that lives as long as the object. A job writes its input, builds a
 * command as a list of words, runs it and reads the result back. The file names are fixed, so one
 * object can do only one job at a time, even though the methods are const.
 */
#include "studio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "cache/files.h"
#include "midi.h"

namespace vael::sound {
namespace {

namespace fs = std::filesystem;

constexpr double headroom = 0.03;  // SoX works in whole numbers, and clips whatever an effect lifts above 1

// Words are split at white space and quotes mean nothing, so paths are pushed separately, as words
// of their own.
void append_words(std::vector<std::string>& command, std::string_view text) {
    std::istringstream words{std::string(text)};
    command.insert(command.end(), std::istream_iterator<std::string>(words), {});
}

std::string raw_format(int channels) {
    return "-t f32 -r " + std::to_string(sample_rate) + " -c " + std::to_string(channels);
}

Clip read_raw(const fs::path& file, int channels) {
    const std::string bytes = bake::read_file(file);
    // A raw file has no header, so `channels` must be the number that the program was told to
    // write.
    Clip clip{channels, std::vector<float>(bytes.size() / sizeof(float))};
    if (clip.samples.empty()) throw std::runtime_error("nothing is left of the sound");
    std::memcpy(clip.samples.data(), bytes.data(), clip.samples.size() * sizeof(float));
    return clip;
}

}  // namespace

Studio::Studio() {
    std::string name = fs::temp_directory_path() / "vael-sound-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    scratch_ = name;
}

Studio::~Studio() {
    // A destructor must not throw, so a failure to clean up is passed over.
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
}

Clip Studio::synthesise(std::string_view arguments) const {
    return sox_result({"sox", "-R", "-r", std::to_string(sample_rate), "-n"}, 1,
                      "synth " + std::string(arguments));
}

Clip Studio::process(Clip clip, std::string_view effects) const {
    // From a peak of 0.03, effects can raise the sound about 33 times, or 30 dB, before it clips.
    // The result may come back quiet, so the level has to be set afterwards.
    normalise(clip, headroom);
    return sox_result(sox_reading(clip), clip.channels, effects);
}

Performance Studio::perform(std::string_view abc) const {
    const fs::path score = scratch_ / "score.abc", midi = scratch_ / "score.mid";
    const fs::path setup = scratch_ / "setup.txt", take = scratch_ / "take.raw";

    // abc2midi reports a wrong note or a short bar, carries on and exits with success.
    bake::write_file(score, abc);
    const std::string remarks = run({"abc2midi", score, "-o", midi});
    // `npos` is the largest value there is, so `min` gives the earlier of the two words, or `npos`
    // if neither occurs.
    if (const auto first = std::min(remarks.find("Error"), remarks.find("Warning")); first != remarks.npos) {
        throw std::runtime_error(remarks.substr(first, remarks.find('\n', first) - first));
    }
    const double seconds = playing_time(bake::read_file(midi));

    // Loaded like this, the bank unpacks only the instruments that play: a tenth of a second, not several.
    bake::write_file(setup, "load \"" VAEL_SOUND_BANK "\" 0\n");
    std::vector<std::string> command{
        "fluidsynth", "-f", setup, "-F", take, "-r", std::to_string(sample_rate)};
    // `-R0 -C0` turn off fluidsynth's own reverb and chorus; the room is added in mastering.
    append_words(command,
                 "-niq -R0 -C0 -T raw -O float -o synth.default-soundfont= "
                 "-o synth.dynamic-sample-loading=1 -o player.reset-synth=0");
    command.push_back(midi);
    const std::string complaints = run(command);
    Clip clip = read_raw(take, 2);
    // fluidsynth has exited with success by now, so silence has to be looked for in the take
    // itself.
    if (peak(clip) < 1e-5) throw std::runtime_error("the notes make no sound\n" + complaints);
    return {std::move(clip), seconds};
}

void Studio::encode_ogg(const Clip& clip, const fs::path& file) const {
    std::vector<std::string> command = sox_reading(clip);
    // At a lower quality the two ends of a droning loop no longer meet, and it ticks.
    const char* quality = clip.channels == 1 ? "9" : "6";
    command.insert(command.end(), {"-t", "ogg", "-C", quality, "--comment", "", fs::absolute(file)});
    run(command);
}

std::string Studio::run(std::vector<std::string> command) const {
    // The pointers reach into the strings of `command`, which must stay unchanged until the child
    // has been started.
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const fs::path log = scratch_ / "log.txt";
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The child carries out these actions in order, so this must follow the opening of the log for
    // errors to land there too.
    posix_spawn_file_actions_adddup2(&streams, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &streams, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    // `posix_spawnp` returns its error number, so `errno` is not consulted.
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot run " + command[0]);

    int status = 0;
    // A status of 0 means that the child exited by itself with code 0; a signal or another code
    // counts as failure.
    const bool succeeded = waitpid(child, &status, 0) == child && status == 0;
    std::string output = bake::read_file(log);
    if (!succeeded) throw std::runtime_error(command[0] + " failed: " + output);
    return output;
}

// Each call overwrites `in.raw`, so the command must be run before the next one is built.
std::vector<std::string> Studio::sox_reading(const Clip& clip) const {
    const fs::path file = scratch_ / "in.raw";
    bake::write_file(
        file, {reinterpret_cast<const char*>(clip.samples.data()), clip.samples.size() * sizeof(float)});
    std::vector<std::string> command{"sox",
                                     "-R"};  // -R: the same noise and the same Ogg serial number every time
    append_words(command, raw_format(clip.channels));
    command.push_back(file);
    return command;
}

Clip Studio::sox_result(std::vector<std::string> command, int channels, std::string_view effects) const {
    const fs::path file = scratch_ / "out.raw";
    // SoX applies format options to the file named after them, so they have to come before it.
    append_words(command, raw_format(channels));
    command.push_back(file);
    append_words(command, "vol 1");  // SoX takes every word before the first effect that it knows for a file
    append_words(command, effects);
    run(command);
    return read_raw(file, channels);
}

}  // namespace vael::sound
