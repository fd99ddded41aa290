#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <array>
#include <list>
#include <vector>

#include "engine/catalogue.h"
#include "engine/geometry.h"
#include "platform/machine.h"

namespace vael {
namespace {

// An Ogg file, read a piece at a time.
class Recording {
public:
    explicit Recording(const std::string& path) : file_(opened(path, info_), &sf_close) {
        if (!file_) throw DataError(path, sf_strerror(nullptr));
        if (info_.channels > 2) throw DataError(path, "has more than two channels");
    }

    // Fills `buffer` with the next piece; false at the end.
    bool read_into(ALuint buffer, bool looped) {
        constexpr int pieces_a_second = 8;
        const sf_count_t wanted = info_.samplerate / pieces_a_second;
        std::vector<short> samples(static_cast<std::size_t>(wanted * info_.channels));
        sf_count_t frames = sf_readf_short(file_.get(), samples.data(), wanted);
        if (frames == 0 && looped && sf_seek(file_.get(), 0, SEEK_SET) == 0) {
            frames = sf_readf_short(file_.get(), samples.data(), wanted);
        }
        if (frames <= 0) return false;
        alBufferData(buffer, info_.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(frames * info_.channels * sizeof(short)), info_.samplerate);
        return true;
    }

private:
    // A pipe in the data folder would block the game in `sf_open`.
    static SNDFILE* opened(const std::string& path, SF_INFO& info) {
        require_regular_file(path);
        return sf_open(path.c_str(), SFM_READ, &info);
    }

    SF_INFO info_{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file_;
};

// One play of a sound. Every sound streams, so none costs a frame to start or memory to keep.
class Stream {
public:
    Stream(Sound sound, const Speakers::Voice& voice)
        : sound_(sound), recording_(data_file(sound.data().file)), looped_(voice.looped) {
        alGenSources(1, &source_);
        alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        idle_.assign(buffers_.begin(), buffers_.end());
        tune(voice.gain, voice.pitch);
        if (voice.place) place(*voice.place);
        feed();
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        alDeleteSources(1, &source_);
        alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    }

    Sound sound() const { return sound_; }

    void tune(double gain, double pitch) const {
        alSourcef(source_, AL_GAIN, static_cast<float>(std::clamp(gain, 0.0, 1.0)));
        alSourcef(source_, AL_PITCH, static_cast<float>(pitch));
    }

    // Keeps up to a second of sound ahead of the speakers, a quarter of a second more in each frame; false
    // once all has been heard. A sound that began with its whole second read took the game's thread 2.5 to 3
    // ms, and the frame in which the cellar's omen starts several 19.6 ms at 854 × 480 (11.0 so); a frame
    // plays a thirtieth of a second, so the lead still grows to the second within a few frames.
    bool feed() {
        constexpr int pieces_a_frame = 2;
        // Asked first: a source that stops meanwhile would be started again with buffers already heard.
        const bool silent = property(AL_SOURCE_STATE) != AL_PLAYING;
        for (int played = property(AL_BUFFERS_PROCESSED); played > 0; --played) {
            alSourceUnqueueBuffers(source_, 1, &idle_.emplace_back());
        }
        for (int read = 0;
             read < pieces_a_frame && !idle_.empty() && recording_.read_into(idle_.back(), looped_);
             ++read, idle_.pop_back()) {
            alSourceQueueBuffers(source_, 1, &idle_.back());
        }
        if (property(AL_BUFFERS_QUEUED) == 0) return false;
        if (silent) alSourcePlay(source_);
        return true;
    }

private:
    void place(const SoundPlace& place) const {
        alSource3f(source_, AL_POSITION, static_cast<float>(place.at.x), static_cast<float>(place.at.y), 0);
        alSourcef(source_, AL_REFERENCE_DISTANCE, static_cast<float>(place.reference_distance));
        alSourcef(source_, AL_MAX_DISTANCE, static_cast<float>(place.max_distance));
        alSourcef(source_, AL_ROLLOFF_FACTOR, static_cast<float>(place.falloff));
    }

    int property(ALenum name) const {
        ALint value = 0;
        alGetSourcei(source_, name, &value);
        return value;
    }

    Sound sound_;
    Recording recording_;
    bool looped_;
    ALuint source_ = 0;
    std::array<ALuint, 8> buffers_{};
    std::vector<ALuint> idle_;
};

using Device = std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)>;

class OpenAlSpeakers : public Speakers {
public:
    explicit OpenAlSpeakers(Device device, const ALCint* attributes = nullptr)
        : device_(std::move(device)),
          context_(alcCreateContext(device_.get(), attributes), &alcDestroyContext) {
        alcMakeContextCurrent(context_.get());
    }
    ~OpenAlSpeakers() override {
        streams_.clear();
        alcMakeContextCurrent(nullptr);
    }

    void play(Sound sound, const Voice& voice) override { streams_.emplace_back(sound, voice); }

    void stop(Sound sound) override {
        streams_.remove_if([sound](const Stream& stream) { return stream.sound() == sound; });
    }

    void tune(Sound sound, double gain, double pitch) override {
        for (const Stream& stream : streams_) {
            if (stream.sound() == sound) stream.tune(gain, pitch);
        }
    }

    void advance_frame() override {
        streams_.remove_if([](Stream& stream) { return !stream.feed(); });
    }

protected:
    ALCdevice* device() const { return device_.get(); }

private:
    Device device_;
    std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context_;
    std::list<Stream> streams_;
};

constexpr int recorded_rate = 44100;
constexpr std::array<ALCint, 7> recorded_format{ALC_FORMAT_CHANNELS_SOFT,
                                                ALC_STEREO_SOFT,
                                                ALC_FORMAT_TYPE_SOFT,
                                                ALC_FLOAT_SOFT,
                                                ALC_FREQUENCY,
                                                recorded_rate,
                                                0};

template <class Function>
Function al_function(const char* name) {
    // The extension hands out its functions as untyped pointers.
    return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));  // NOLINT(*-reinterpret-cast)
}

// The speakers as a microphone in front of them would hear them: a frame's worth of sound for every frame of
// the game, whatever the clock says, into a WAV file.
class RecordingSpeakers : public OpenAlSpeakers {
public:
    RecordingSpeakers(Device device, const std::string& path, LPALCRENDERSAMPLESSOFT render)
        : OpenAlSpeakers(std::move(device), recorded_format.data()),
          render_(render),
          file_(open(path), &sf_close),
          samples_(2 * static_cast<std::size_t>(frame_length)) {}

    void advance_frame() override {
        OpenAlSpeakers::advance_frame();
        render_(device(), samples_.data(), frame_length);
        sf_writef_float(file_.get(), samples_.data(), frame_length);
    }

private:
    static constexpr int frame_length = recorded_rate / frames_per_second;

    static SNDFILE* open(const std::string& path) {
        SF_INFO info{.samplerate = recorded_rate, .channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file) throw DataError(path, sf_strerror(nullptr));
        return file;
    }

    LPALCRENDERSAMPLESSOFT render_;
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file_;
    std::vector<float> samples_;
};

}  // namespace

std::unique_ptr<Speakers> open_speakers() {
    Device device{alcOpenDevice(nullptr), &alcCloseDevice};
    if (!device) return std::make_unique<Speakers>();
    return std::make_unique<OpenAlSpeakers>(std::move(device));
}

std::unique_ptr<Speakers> open_recorder(const std::string& wav_file) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw DataError(wav_file, "OpenAL cannot record");
    const auto open = al_function<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    const auto render = al_function<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    Device device{open(nullptr), &alcCloseDevice};
    if (!device) throw DataError(wav_file, "OpenAL cannot record");
    return std::make_unique<RecordingSpeakers>(std::move(device), wav_file, render);
}

}  // namespace vael
