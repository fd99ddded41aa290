#include "cutscenes/film.h"

#include <algorithm>
#include <ranges>

#include "core/effect.h"
#include "core/fades.h"
#include "core/global.h"
#include "core/music.h"
#include "core/save.h"
#include "engine/engine.h"
#include "text/table.h"

namespace vael {
namespace {

constexpr TextTable subtitles{"scrText_Prologue"};
constexpr Point line_place{427, 416};
constexpr int line_depth = -10;

const Object<Projector> projector_parent{"projector_parent", {.abstract = true}};

// Empties the music queue, so that no room's track follows the player into a film or out of it.
class QueueReset : public Instance {
public:
    void created() override {
        global.musicvol = music_volume();
        global.current_song = global.song_queue = no_song;
        global.fade_music = 1;
        scrMusicQueue();
    }

    void room_end() override {
        global.current_song = global.song_queue = no_song;
        save_file().set(section::status, "cursong", global.current_song);
        save_file().set(section::status, "songline", global.song_queue);
        save_file().commit();
    }
};

const Object<QueueReset> cutscenes_music{"cutscenes_music"};

}  // namespace

Action say(int row, int frames) {
    return [=] { projector_parent.each([&](Projector& line) { line.cue(row, frames); }); };
}

Cue show(const Picture& picture) {
    return {&picture, 0, [&picture] { picture.create(); }};
}

Cue animate(const Picture& picture, int delay) {
    return {&picture, 0,
            [&picture, delay] { picture.each([&](PictureInstance& shown) { shown.animate(delay); }); }};
}

Fade fade_out(const Picture& picture) {
    return {[&picture] { picture.each([](PictureInstance& shown) { shown.fade_out(); }); }};
}

Cue set_frame(const Picture& picture, int frame) {
    return {&picture, frame, [&picture, frame] { picture.set(&Instance::frame, frame); }};
}

Action play(Sound sound) {
    return [=] { sound.play(); };
}

Action loop(Sound sound) {
    return [=] { sound.loop(); };
}

Action stop(Sound sound) {
    return [=] { sound.stop(); };
}

Traits Projector::traits() { return {.depth = line_depth}; }

void Projector::created() {
    global.musicvol = music_volume();
    move_to(line_place);
    cue(0, 120);
    shots_ = record().shots();
    expect_pictures(0);
    set_timer(first_shot, 30);
    set_timer(start_music, record().music_delay);
    record().on_start();
}

void Projector::on_timer(int number) {
    switch (number) {
    case first_shot: cut_to(0); break;
    case next_moment: run_moments(); break;
    case start_music:
        if (record().music_silences_the_rest) stop_all_sounds();
        record().music.set_gain(global.musicvol);
        record().music.play();
        break;
    }
}

void Projector::step() {
    // The room after the film is decoded while its last shot fades or ends, and said again in each of those
    // frames, as a room's exit is.
    ++shot_frames_;
    if (shot_ + 1 == shots_.size() && shot_frames_ >= next_room_from()) expect_room_ahead(record().next_room);
    // What a moment brings, and the shot that follows, are said again a second before they come: said only
    // as the shot began, a picture decoded ahead gives way to what the game says later once it has waited
    // five seconds, and one made a texture ahead is let go of after twenty.
    if (!timer_armed(first_shot)) {
        const Shot& shot = shots_[shot_];
        const int ahead = shot_frames_ + said_again;
        for (const Moment& moment : shot.moments) {
            if (moment.cue && moment.frame == ahead) expect_picture(*moment.cue, moment.cue_frame);
        }
        if (shot.length == ahead) expect_pictures(shot_ + 1);
        // Where this shot's own frames were still to come as it began, what the skip button cuts to past
        // the next shot is said once they all have, since while they come they need what may be decoded
        // ahead (the kitten's, the window's loop); and again before the cut.
        if (const std::size_t skipped_to = after_skip(shot_);
            skipped_to != shot_ + 1 && (skipped_to != skip_said_ || shot.length == ahead) && !brings_more()) {
            expect_pictures(skipped_to);
            skip_said_ = skipped_to;
        }
    }
    if (global.messagetime > 0) {
        rise(aa_, 0.2);
        --global.messagetime;
    } else if (aa_ > -1) {
        aa_ -= 0.1;
    } else {
        cue(0, 0);
    }
}

void Projector::draw() {
    draw_sprite("spr_film_top"_sprite, 0, {});
    draw_sprite("spr_film_bottom"_sprite, 0, {});
    if (aa_ >= 0) draw_subtitle();
}

// Typed from the left, so that it ends up centred.
void Projector::draw_subtitle() const {
    const std::string_view row = subtitles[global.cutscene];
    if (global.stringpos < text_length(row)) ++global.stringpos;
    draw_text(text_prefix(row, static_cast<int>(global.stringpos)), {x - std::round(text_width(row) / 2), y},
              {.alpha = aa_});
}

void Projector::room_end() {
    cue(0, 0);
    record().music.stop();
    record().on_end();
}

void Projector::cue(int row, int frames) {
    global.cutscene = row;
    global.messagetime = frames;
    global.stringpos = 0;
    aa_ = -1;
}

void Projector::skip() {
    if (timer_armed(first_shot) || !on_screen(shots_[shot_])) return;
    cue(0, 0);
    cut_to(after_skip(shot_));
}

std::size_t Projector::after_skip(std::size_t shot) const {
    std::size_t next = shot + 1;
    while (next < shots_.size() && shots_[next].skipped_with_last) ++next;
    return next;
}

// A shot is on screen while one of the pictures that it began with is still there.
bool Projector::on_screen(const Shot& shot) {
    return std::ranges::any_of(shot.pictures, [](const Picture* picture) { return picture->exists(); });
}

// Whether the shot has frames of its own still to come: a moment that brings a picture on or sets one going,
// or a picture that steps through its frames.
bool Projector::brings_more() const {
    const Shot& shot = shots_[shot_];
    if (std::ranges::any_of(shot.moments | std::views::drop(moment_), &Moment::cue)) return true;
    bool stepping = false;
    const auto look = [&stepping](const Picture& picture) {
        picture.each([&stepping](const PictureInstance& shown) { stepping = stepping || shown.stepping(); });
    };
    for (const Picture* picture : shot.pictures) look(*picture);
    for (const Moment& moment : shot.moments) {
        if (moment.cue) look(*moment.cue);
    }
    return stepping;
}

// As its last picture begins to fade, or a moment before its end.
int Projector::next_room_from() const {
    const Shot& last = shots_.back();
    const auto fading = std::ranges::find_if(last.moments | std::views::reverse, &Moment::fades);
    const int lead = last.length - next_room_lead;
    return fading == std::ranges::rend(last.moments) ? lead : std::min(lead, fading->frame);
}

void Projector::cut_to(std::size_t shot) {
    picture_parent.remove_all();
    if (shot == shots_.size()) {
        go_to(record().next_room);
        return;
    }
    shot_ = shot;
    moment_ = 0;
    shot_frame_ = 0;
    shot_frames_ = 0;
    for (const Picture* picture : shots_[shot].pictures) picture->create();
    // What the shot before expected of its own frames will not show: it makes room for this shot's and what
    // follows it, which at full HD are frames the size of the screen too.
    expect_pictures(shot);
    // What a press of the skip button cuts to past the next shot comes first where this shot brings nothing
    // more of its own, or where the shot before said it (they are skipped together), since a press may come
    // at any moment and the next shot is a while off.
    const std::size_t skipped_to = after_skip(shot);
    skip_said_ = skipped_to != shot + 1 && (skipped_to == skip_said_ || !brings_more()) ? skipped_to : 0;
    if (skip_said_ != 0) expect_pictures(skip_said_);
    expect_pictures(shot + 1);
    forget_expected();
    run_moments();
}

// What a shot brings on is decoded while the shot before it plays. A film holds no more than two shots at
// once.
void Projector::expect_pictures(std::size_t shot) const {
    if (shot >= shots_.size()) return;
    for (const Picture* picture : shots_[shot].pictures) expect_picture(*picture, 0);
    for (const Moment& moment : shots_[shot].moments) {
        if (moment.cue) expect_picture(*moment.cue, moment.cue_frame);
    }
}

// And the frame that its chain first steps to: the shot may set it going in its first frames, and at full HD
// it is as large as the first.
void Projector::expect_picture(const Picture& picture, int frame) {
    expect_sprite(sprite_of(picture), frame);
    expect_sprite(picture.record().overlay);
    if (picture.record().chain.every > 0 && sprite_of(picture).frame_count() > frame + 1)
        expect_sprite(sprite_of(picture), frame + 1);
}

void Projector::run_moments() {
    const Shot& shot = shots_[shot_];
    if (shot_frame_ == shot.length) return cut_to(shot_ + 1);
    while (moment_ < shot.moments.size() && shot.moments[moment_].frame <= shot_frame_)
        shot.moments[moment_++].action();

    const int next = moment_ < shot.moments.size() ? shot.moments[moment_].frame : shot.length;
    set_timer(next_moment, next - shot_frame_);
    shot_frame_ = next;
}

Traits SkipButton::traits() { return {.sprite = "spr_film_skip"_sprite, .depth = line_depth - 1}; }

void SkipButton::created() {
    move_to({800, 8});
    global.messagetime = 120;
}

void SkipButton::press() {
    projector_parent.each([](Projector& line) { line.skip(); });
}

// The queue is reset first: the line's reading of the volume has to be the last.
Film::Film(std::string_view name, const Reel& reel)
    : room_name_("Cut_" + std::string{name}),
      line_name_("objCutText_" + std::string{name}),
      button_name_("objCutSkip_" + std::string{name}),
      line_(line_name_, reel, {.parent = &projector_parent}),
      button_(button_name_),
      room_(room_name_, {&cutscenes_music, &line_, &button_}) {}

}  // namespace vael
