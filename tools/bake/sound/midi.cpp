#include "midi.h"

#include <map>
#include <stdexcept>

namespace vael::sound {
namespace {

constexpr long closing_ticks = 26;  // abc2midi ends every voice this long after its last bar line
constexpr long meta_event = 0xFF;
constexpr long set_tempo = 0x51;

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool done() const { return bytes_.empty(); }

    std::string_view take(std::size_t count) {
        if (count > bytes_.size()) throw std::runtime_error("the MIDI file is cut short");
        const std::string_view taken = bytes_.substr(0, count);
        bytes_.remove_prefix(count);
        return taken;
    }

    long number(std::size_t size) {
        long value = 0;
        for (const unsigned char byte : take(size)) value = value << 8 | byte;
        return value;
    }

    long variable_number() {
        for (long value = 0;;) {
            const long byte = number(1);
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80) return value;
        }
    }

    Reader chunk() {
        take(4);
        return Reader(take(number(4)));
    }

private:
    std::string_view bytes_;
};

// Microseconds a crotchet, by the tick from which they hold.
using Tempi = std::map<long, long>;

// Notes the track's changes of tempo and returns its last tick.
long read_track(Reader track, Tempi& tempi) {
    long tick = 0;
    while (!track.done()) {
        tick += track.variable_number();
        const long status = track.number(1);
        if (status == meta_event) {
            const long kind = track.number(1);
            Reader data(track.take(track.variable_number()));
            if (kind == set_tempo) tempi[tick] = data.number(3);
        } else {
            const bool program_or_pressure = (status & 0xE0) == 0xC0;
            track.take(program_or_pressure ? 1 : 2);
        }
    }
    return tick;
}

}  // namespace

double playing_time(std::string_view midi) {
    Reader file(midi);
    Reader header = file.chunk();
    const bool has_tempo_track = header.number(2) == 1;
    header.take(2);
    const long crotchet = header.number(2);

    // Only a voice ends where the music does, and abc2midi has checked that they all end together.
    Tempi tempi{{0, 500'000}};
    if (has_tempo_track) read_track(file.chunk(), tempi);
    long last_tick = 0;
    while (!file.done()) last_tick = read_track(file.chunk(), tempi);

    double microseconds = 0;
    long until = last_tick - closing_ticks;
    for (auto change = tempi.rbegin(); change != tempi.rend(); ++change) {
        if (change->first >= until) continue;
        microseconds += static_cast<double>((until - change->first) * change->second) / crotchet;
        until = change->first;
    }
    return microseconds / 1e6;
}

}  // namespace vael::sound
