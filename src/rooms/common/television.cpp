#include "rooms/common/television.h"

#include <array>

#include "core/effect.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/story.h"
#include "engine/random.h"
#include "rooms/closeup.h"
#include "rooms/common/robert.h"
#include "text/message_line.h"

namespace vael {
namespace {

constexpr Point over_the_view{-16, -32};
constexpr double fade_in = 0.2;
constexpr int flicker_frames = 10;

const std::array programme_sounds{"snd_tv_noise"_sound, "snd_tv_cupcake"_sound, "snd_tv_news"_sound,
                                  "snd_tv_nature"_sound, "snd_tv_static"_sound};

void hush_every_programme() {
    for (const Sound& sound : programme_sounds) sound.stop();
}

int channel() { return static_cast<int>(global.channel); }

// The knob points at the stop of each channel, 1 to 8, round its dial.
double knob_angle(int on) {
    constexpr std::array angles{65.0, 25.0, 345.0, 300.0, 250.0, 205.0, 155.0, 115.0};
    return on >= 1 && on <= 8 ? angles[static_cast<std::size_t>(on - 1)] : angles[0];
}

// What a channel shows, on the screen of the set.
struct Programme {
    Point at;
    double images_a_frame;
    Sound sound;
    int hide_line;               // her comment, on a press
    bool keeps_running = false;  // its sound is not started again when it already plays
};

class Broadcast : public Member<Programme> {
public:
    static Traits traits() { return {.depth = layer::close_up - 2}; }

    void created() override {
        move_to(record().at);
        alpha = 0;
        frame_speed = record().images_a_frame;
        for (const Sound& sound : programme_sounds) {
            if (sound != record().sound) sound.stop();
        }
        if (!(record().keeps_running && record().sound.playing())) loop_effect(record().sound);
    }

    // The next two images, round and round: the painter's own guesses of what follows a picture wait behind
    // everything else, and these come quickly.
    void step() override {
        rise(alpha, fade_in);
        label_close_up(*this);
        for (int ahead = 1; ahead <= 2; ++ahead) expect_sprite(sprite, frame.floor() + ahead);
    }

    void press() override { show_closeup_thought(record().hide_line); }
};
using Channel = Family<Broadcast>;

// clang-format off
const Channel obj_badtv{"obj_badtv",
    {.at = over_the_view, .images_a_frame = 0.8, .sound = "snd_tv_noise"_sound, .hide_line = 19, .keeps_running = true},
    {.sprite = "spr_badtv"_sprite}};
const Channel obj_cupcaketv{"obj_cupcaketv",
    {.at = over_the_view, .images_a_frame = 0.35, .sound = "snd_tv_cupcake"_sound, .hide_line = 20},
    {.sprite = "spr_cupcaketv"_sprite}};
const Channel obj_newstv{"obj_newstv",
    {.at = {64, 24}, .images_a_frame = 0.4, .sound = "snd_tv_news"_sound, .hide_line = 22},
    {.sprite = "spr_newstv"_sprite}};
const Channel obj_naturtv{"obj_naturtv",
    {.at = over_the_view, .images_a_frame = 0.5, .sound = "snd_tv_nature"_sound, .hide_line = 21},
    {.sprite = "spr_naturtv"_sprite}};
const Channel obj_tvbrus{"obj_tvbrus",
    {.at = over_the_view, .images_a_frame = 0.8, .sound = "snd_tv_static"_sound, .hide_line = 18},
    {.sprite = "spr_tvbrus"_sprite}};
// clang-format on

// Each channel in turn, 1 to 8. Five of them have lost their programme to the colour bars.
const std::array<const Channel*, 8> line_up{&obj_badtv, &obj_cupcaketv, &obj_badtv,   &obj_newstv,
                                            &obj_badtv, &obj_badtv,     &obj_naturtv, &obj_tvbrus};

const Channel& showing(int on) { return *line_up[static_cast<std::size_t>(on >= 1 && on <= 8 ? on - 1 : 0)]; }

// A programme runs through its first images in a frame or two.
void expect_first_images(const Channel& programme) {
    for (int image = 0; image < 3; ++image) expect_sprite(programme.traits().sprite, image);
}

void clear_screen_but(const Type* keep) {
    for (const Channel* programme : {&obj_badtv, &obj_cupcaketv, &obj_newstv, &obj_naturtv, &obj_tvbrus}) {
        if (programme != keep) programme->remove_all();
    }
}

// The set's screen, when she looks again: her own face in the snow, coming and going.
class Reflection : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_vaelontv"_sprite, .depth = layer::close_up - 4}; }

    void created() override {
        move_to(over_the_view);
        alpha = 0;
        set_timer(turn, 30);
    }

    void on_timer(int) override {
        fading_in_ = !fading_in_;
        set_timer(turn, 30);
    }

    void step() override {
        if (is_sane()) return remove();
        if (fading_in_ && alpha < 0.15) alpha += 0.005;
        if (!fading_in_ && alpha > 0) alpha -= 0.005;
        label_close_up(*this);
    }

    void press() override { show_closeup_thought(23); }

private:
    static constexpr int turn = 0;
    bool fading_in_ = true;
};
const Object<Reflection> obj_vaelontv{"obj_vaelontv"};

class Flicker : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_tvflick"_sprite, .depth = layer::close_up - 6}; }
    void created() override { frame_speed = 8; }
    void step() override { alpha = random_int(0, 1) == 0 ? 0.9 : 1; }
};
const Object<Flicker> obj_tvflick{"obj_tvflick"};

class Knob : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_channelchange"_sprite, .depth = layer::close_up - 8}; }
    void created() override { alpha = 0; }
    void step() override {
        rise(alpha, fade_in);
        angle = knob_angle(channel());
    }
};
const Object<Knob> obj_channelchange{"obj_channelchange"};

// Kept by the lounge for the whole visit: whether her reflection has been given its chance in this spell of
// insanity. Looking at a sane screen gives it another.
class ChannelKeeper : public Instance {
public:
    bool vaelpop = false;
};
const Object<ChannelKeeper> tv_parent{"tv_parent"};

// The set itself. A press anywhere on it turns the knob on by one.
class BigTelevision : public CloseUp {
public:
    static Traits traits() { return {.sprite = "spr_bigtv"_sprite, .depth = layer::close_up}; }

    // It opens on the channel that it was left on, and its knob.
    static void expect_new() {
        expect_first_images(is_insane() ? obj_tvbrus : showing(channel()));
        obj_channelchange.expect_new();
    }

    void created() override {
        CloseUp::created();
        move_to(over_the_view);
        alpha = 0;
        offer(obj_tvclose);
        obj_channelchange.create({644, 133});
        global.fade_music = 1;
    }

    void press() override {
        if (flickering_ || channel() > 8) return;
        play_effect("snd_tv_button"_sound);
        play_effect("snd_tv_buzz"_sound);
        global.channel = channel() + 1;
        obj_tvflick.create(position());
        flickering_ = true;
        set_timer(settle, flicker_frames);
    }

    void on_timer(int number) override {
        if (number == settle) {
            flickering_ = false;
            obj_tvflick.remove_all();
        }
        if (number == reflect && is_insane()) obj_vaelontv.ensure();
    }

    void step() override {
        CloseUp::step();
        rise(alpha, fade_in);
        label_close_up(*this);
        if (global.channel > 8) global.channel = television::first;
        if (is_insane()) {
            clear_screen_but(&obj_tvbrus);
            obj_tvbrus.ensure();
            if (!tv_parent.get(&ChannelKeeper::vaelpop, true)) {
                tv_parent.set(&ChannelKeeper::vaelpop, true);
                set_timer(reflect, choose({30, 60, 90}));
            }
        } else if (is_sane()) {
            tv_parent.set(&ChannelKeeper::vaelpop, false);
            const Channel& now = showing(channel());
            clear_screen_but(&now);
            now.ensure();
            // What a press on the set brings: the flicker, and the next channel.
            obj_tvflick.expect_new();
            expect_first_images(showing(channel() + 1));
        }
    }

    void close() override {
        hush_every_programme();
        global.fade_music = 0;
        clear_screen_but(nullptr);
        obj_vaelontv.remove_all();
        obj_tvflick.remove_all();
        obj_channelchange.remove_all();
        CloseUp::close();
        robert::try_the_channel();
    }

    static const CloseButton obj_tvclose;

private:
    enum Timer { settle, reflect };
    bool flickering_ = false;
};

const CloseButton BigTelevision::obj_tvclose{"obj_tvclose", {723, 18}};

const Object<BigTelevision> obj_bigtv{"obj_bigtv"};

}  // namespace

const Type& television_set::close_up = obj_bigtv;

void television_set::switch_on() {
    if (!obj_bigtv.exists()) obj_bigtv.create();
}

bool television_set::is_on() { return obj_bigtv.exists(); }

}  // namespace vael
