/*
 * Plays the background sounds of the sane and the insane world, each from an object of its own
 * that works through timers. A timer chain goes on only as long as its handler sets the timer
 * again, so a handler that returns early ends that chain for its instance. Both objects look at
 * the world mode in step: when it is insane, ch1_sfx stops the hum and fades the music; when it is
 * sane, ch1_redrum silences its sounds and removes itself. horror_sfx runs by its own timers and
 * doesn't look at the world mode.
 */
#include "core/ambience.h"

#include <array>
#include <span>

#include "core/music.h"
#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"

namespace vael {
namespace {

using namespace rooms;

const Sound hum = "snd_vent"_sound;
const Sound drone = "snd_bgredrum1"_sound;
const Sound groan = "snd_c3redbg"_sound;
const Sound fly = "snd_thefly"_sound;
const std::array swishes{"snd_redsw1"_sound, "snd_redsw2"_sound};
const std::array announcements{"snd_megafon1"_sound, "snd_megafon2"_sound};
const std::array whispers{"snd_whis3"_sound, "snd_whis4"_sound, "snd_whis1"_sound,   "snd_whis2"_sound,
                          "snd_whis5"_sound, "snd_whis6"_sound, "snd_c3wisp1"_sound, "snd_c3wisp2"_sound};
const auto words = std::span{whispers}.first(6);  // the last two are only breaths
// Shares four voices with `words`: it leaves out the first two and takes in the two breaths.
const auto murmurs = std::span{whispers}.subspan(2);

bool sound_on() { return global.sound_on == 1; }

bool any_playing(std::span<const Sound> sounds) { return std::ranges::any_of(sounds, &Sound::playing); }

bool at_a_window() { return in_room({window1, window2, window3, window4, window5}); }

// The first list that matches wins, so Office must be tested together with its door before the
// plain list that also holds it. A room in none of the lists leaves the music as it was.
void play_room_music() {
    const Sound asylum = "m_asylum"_sound;
    const Sound kult = "m_kult"_sound;
    if (in_room({Vaelroom, Deerroom, Puzzlebox, natiroom, Kitchen, Tvroom})) {
        start_music(asylum);
        kult.set_gain(0);
    } else if (in_room({Office}) && global.officedoor >= office_door::shut_on_her) {
        start_music("m_phil"_sound);
        kult.stop();
        asylum.set_gain(0);
    } else if (in_room({vaelcorridor, middlecorr, entryhall, guardroom, Office})) {
        start_music(kult);
        asylum.set_gain(0);
    } else if (in_room({operations, oprom2, oprom3, optwin, stadrum, trapporna, reception, lastentry})) {
        start_music("m_tombs"_sound);
    } else if (at_a_window() || in_room({Toilet})) {
        kult.fade_to(0, 1000);
        asylum.fade_to(0, 1000);
    } else if (in_room({lounge})) {
        kult.set_gain(0);
        asylum.set_gain(0);
    }
}

// One of them, from somewhere close around the listener.
void whisper(std::span<const Sound> voices) {
    for (const Sound voice : voices) voice.set_pitch(random_real(0.8, 1.05));
    // Half of the time the lower bound is 6 instead of -16, which draws the voice towards the
    // positive side: about 66 in 100 land between 6 and 16, where an even spread would put 31.
    const Point at{random_real(-16, 16), random_real(choose({-16, 6}), 16)};
    choose(voices).play_at({.at = at});
}

// A heavier ambience, for a room that places it.
class HorrorAmbience : public Instance {
public:
    void created() override {
        // Looked at once: with the sound off here, no timer is set and this instance stays silent,
        // as its handlers don't ask again.
        if (!sound_on()) return;
        drone.loop();
        set_timer(next_groan, 2);
        set_timer(next_swish, 30);
        set_timer(next_whisper, random_int(30, 90));
    }

    void on_timer(int number) override {
        switch (number) {
        case next_groan: play_effect(groan, 0.9, 1.2); return set_timer(next_groan, random_int(90, 150));
        case next_swish:
            play_effect("snd_c3redswush"_sound, 0.9, 1.2);
            return set_timer(next_swish, random_int(110, 250));
        case next_whisper: whisper(murmurs); return set_timer(next_whisper, random_int(120, 300));
        }
    }

    void step() override { "snd_ch3_springamb"_sound.stop(); }

    void removed() override {
        groan.stop();
        // The drone loops and would not end by itself.
        drone.stop();
    }

private:
    enum Timer { next_groan, next_swish, next_whisper };
};

const Object<HorrorAmbience> horror_sfx{"horror_sfx"};

}  // namespace

class SaneAmbience : public Instance {
public:
    void created() override {
        set_timer(next_noise, 2);
        if (in_room({guardroom, vaelcorridor, middlecorr}))
            set_timer(next_announcement, random_int(120, 300));
        set_timer(keep_music, 2);
    }

    // None of the three comes back in this room once it has found the world other than sane.
    void on_timer(int number) override {
        if (!is_sane()) return;
        if (number == next_noise && sound_on()) make_noise();
        if (number == next_announcement && sound_on()) announce();
        if (number == keep_music) {
            music_due_ = false;
            if (global.superbeat > 0) play_room_music();
        }
    }

    void step() override {
        if (is_insane() || at_a_window() || in_room({towerdefense, outyellow, mazebye, MazeGame})) {
            hum.stop();
        } else {
            loop_effect(hum);
        }
        if (is_insane() || global.insanemode == world_mode::switching) fade_room_music(2000);
        // Asks for the music again and again, so that it follows a change such as the office door.
        // The flag keeps one timer pending; when that timer finds the world not sane, on_timer
        // returns before clearing the flag, which then stays up for the life of this instance.
        if (is_sane() && !std::exchange(music_due_, true)) set_timer(keep_music, 1);
    }

private:
    enum Timer { next_noise, next_announcement, keep_music };

    // Sets its timer again only in these two rooms; anywhere else the first call is the last.
    void make_noise() {
        if (in_room({entryhall})) {
            choose({"snd_hall1"_sound, "snd_hall2"_sound}).play();
            set_timer(next_noise, random_int(90, 200));
        } else if (in_room({stadrum})) {
            choose({"snd_closet1"_sound, "snd_closet2"_sound}).play();
            set_timer(next_noise, closet_interval_);
        }
    }

    void announce() {
        // Set before the choice, so that drawing silence doesn't end the announcements.
        set_timer(next_announcement, random_int(300, 500));
        const Sound silence;
        // Two chances in five for silence, two for the second announcement and one for the first.
        const Sound chosen = choose({announcements[0], announcements[1], announcements[1], silence, silence});
        if (chosen && !any_playing(announcements)) play_effect(chosen, 0.9, 1);
    }

    bool music_due_ = false;
    // Drawn once, so the closet noises keep an even beat, while the hall draws a new wait each
    // time.
    int closet_interval_ = random_int(30, 120);
};

const Object<SaneAmbience> ch1_sfx{"ch1_sfx"};

class InsaneAmbience : public Instance {
public:
    void created() override {
        hum.stop();
        drone.keep_looping();
        if (!sound_on()) return;
        set_timer(next_fly, random_int(30, 120));
        set_timer(next_swish, random_int(2, 30));
        set_timer(next_whisper, random_int(90, 300));
        if (global.chapter == 4) set_timer(next_groan, 1);
    }

    void on_timer(int number) override {
        switch (number) {
        case next_fly:
            if (fly.playing()) return;
            play_effect(fly, 0.8, 1);
            return set_timer(next_fly, random_int(120, 200));
        case next_swish:
            if (!any_playing(swishes)) {
                swishes[0].set_pitch(random_real(0.8, 1.1));
                choose(swishes).play();
            }
            return set_timer(next_swish, random_int(120, 180));
        case next_whisper:
            // In other rooms the timer isn't set again, and the whispers end.
            if (!in_room({Tvroom, Kitchen, lounge, middlecorr, Deerroom, Office, Puzzlebox})) return;
            whisper(whispers);
            return set_timer(next_whisper, random_int(120, 300));
        case next_groan:
            if (!groan.playing()) play_effect(groan, 0.9, 1.2);
            return set_timer(next_groan, random_int(230, 450));
        }
    }

    void step() override {
        if (!is_sane() || in_room({ventroom})) return;
        // This class has no removed(), so the looping drone must be stopped before the instance
        // goes.
        stop_insane_sounds();
        remove();
    }

private:
    enum Timer { next_fly, next_swish, next_whisper, next_groan };
};

const Object<InsaneAmbience> ch1_redrum{"ch1_redrum"};

void start_insane_ambience() {
    if (sound_on()) ch1_redrum.ensure();
}

void stop_insane_sounds() {
    for (const Sound sound : {"snd_cogshop"_sound, "snd_clownlaugh"_sound, fly, drone, groan}) sound.stop();
    for (const Sound sound : swishes) sound.stop();
    // The two breaths are not among these and are left to run out.
    for (const Sound sound : words) sound.stop();
}

}  // namespace vael
