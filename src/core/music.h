#pragma once

#include "engine/sound.h"

namespace vael {

// Plays it once, unless the player has turned the sound effects off.
void play_effect(Sound effect);
// The same at a random pitch between the two.
void play_effect(Sound effect, double lowest_pitch, double highest_pitch);
// Keeps it looping, unless the sound effects are off.
void loop_effect(Sound effect);

// Brings a track up to the player's music volume, and starts its loop unless it is playing.
void start_music(Sound track, int fade_milliseconds = 500);

// Lets whichever room music is playing die away. It plays on, silent.
void fade_room_music(int milliseconds);

// Every track starts silent, so that it can be faded in.
void silence_all_music();

inline constexpr int no_song = -1;

// Plays the song that `global.current_song` names, moves on to `global.song_queue` when that names another,
// and fades out while `global.fade_music` asks. Songs 0 to 3 are the room tracks.
void scrMusicQueue();

// Clears the way for a room that brings its own music.
void scrMusicStart(bool stop_room_music);

}  // namespace vael
