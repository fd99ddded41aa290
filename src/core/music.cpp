/*
 * Gates sound effects on the player's setting and drives the room music by song number. A new
 * number in `global.song_queue` takes effect at the next scrMusicQueue(), which stops the old
 * track and starts the new one. scrMusicStart() clears both numbers, after which scrMusicQueue()
 * does nothing until a song is queued.
 */
#include "core/music.h"

#include <array>

#include "core/global.h"
#include "engine/random.h"

namespace vael {
namespace {

// The index is the song number, which the save file also stores, so reordering these would change
// what a saved game plays.
const std::array room_tracks{"m_asylum"_sound, "m_kult"_sound, "m_tombs"_sound, "m_phil"_sound};

// By name, as some belong to other chapters.
constexpr std::array all_tracks{"music_endcredits", "m_outside",    "music_mainmenu", "mcut_intro",
                                "music_cutscene_1", "mcut_mazeend", "mcut_middy",     "mcut_firstgorrow",
                                "m_driving",        "m_elevator",   "m_maze",         "m_asylum",
                                "m_kult",           "m_office",     "m_tombs",        "m_tense",
                                "m_lost",           "m_forest",     "m_phil"};

// Null for no_song and for 4 or more; a fraction is cut off, so 2.5 gives entry 2.
const Sound* song(double number) {
    const bool known = number >= 0 && number < room_tracks.size();
    return known ? &room_tracks[static_cast<std::size_t>(number)] : nullptr;
}

}  // namespace

void play_effect(Sound effect) {
    if (global.sound_on == 1) effect.play();
}

void play_effect(Sound effect, double lowest_pitch, double highest_pitch) {
    effect.set_pitch(random_real(lowest_pitch, highest_pitch));
    play_effect(effect);
}

void loop_effect(Sound effect) {
    if (global.sound_on == 1) effect.keep_looping();
}

void start_music(Sound track, int fade_milliseconds) {
    track.fade_to(global.musicvol, fade_milliseconds);
    track.keep_looping();
}

void fade_room_music(int milliseconds) {
    for (const Sound track : room_tracks) track.fade_to(0, milliseconds);
}

void silence_all_music() {
    for (const char* track : all_tracks) Sound::named(track).set_gain(0);
}

// With song 0 playing and 2 queued, it stops "m_asylum" and makes 2 current. An empty queue leaves
// the current song running.
void scrMusicQueue() {
    if (global.song_queue > no_song && global.song_queue != global.current_song) {
        if (const Sound* last = song(global.current_song)) last->stop();
        global.current_song = global.song_queue;
    }
    // Looked up after the switch, so that a newly queued song starts in this same call.
    const Sound* current = song(global.current_song);
    if (!current) return;
    if (global.fade_music == 1) {
        current->fade_to(0, 1000);
    } else {
        start_music(*current);
    }
}

void scrMusicStart(bool stop_room_music) {
    global.current_song = global.song_queue = no_song;
    if (!stop_room_music) return;
    for (const Sound track : room_tracks) track.stop();
}

}  // namespace vael
