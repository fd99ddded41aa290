/*
 * Shows things close up over the room: documents that stay until they are closed, and picked-up
 * things that are held up and then fly off. An open close-up locks the scene through
 * `global.focus`, `global.hideall` and `global.movable`, and renews the last two in every step.
 * Its cross knows it as owner, and a press on the cross closes it and asks the heroine to stand. A
 * held-up thing has no cross and runs on a timer instead.
 */
#include "rooms/closeup.h"

#include <array>
#include <string>

#include "core/layers.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "core/tints.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "player/tracker.h"
#include "text/message_line.h"

namespace vael {
namespace {

constexpr int close_up_label = 1;
constexpr int one_press_frames = 5;
constexpr double document_fade_in = 0.1;

constexpr int held_up_frames = 60;
constexpr Point purse_corner{8, 432};
constexpr double flight_speed = 15;
constexpr double flight_fade = 0.04;

// The suffixes stand in the order of the language numbers, so language 1 gets "_ger". A document
// without a page gets an empty sprite.
Sprite page_in_current_language(std::string_view page) {
    if (page.empty()) return {};
    constexpr std::array<const char*, languages.size()> suffixes{"_eng", "_ger", "_esp", "_rus"};
    return Sprite::named(std::string{page} + suffixes[static_cast<std::size_t>(global.language)]);
}

}  // namespace

const Object<> viewer_parent{"viewer_parent", {.abstract = true}};
const Object<> pickup_picture_parent{"pickup_picture_parent", {.abstract = true}};

void label_close_up(const Instance& thing) {
    if (thing.under_pointer()) offer_label(close_up_label);
}

Traits Cross::traits() { return {.sprite = "spr_close"_sprite, .depth = layer::page - 5}; }

void Cross::created() {
    move_to(record());
    global.movable = 0;
}

void Cross::press() {
    remove();
    // The owner may be gone already; then only the cross goes.
    if (CloseUp* close_up = owner.get()) close_up->close();
}

Traits CloseUp::traits() { return {.depth = layer::close_up}; }

void CloseUp::created() {
    global.focus = focus_state::open;
    global.hideall = 1;
    global.movable = 0;
    global.message = 0;
}

// Some room controllers write the scene lock anew every frame, so it has to be held.
void CloseUp::step() {
    global.hideall = 1;
    global.movable = 0;
}

// `global.movable` stays 0 here; it is her walking form that sets it to 1 as it begins. The focus
// moves on to closing only from open, so any other state set meanwhile is kept.
void CloseUp::close() {
    remove();
    global.movable = 0;
    global.hideall = 0;
    if (global.focus == focus_state::open) global.focus = focus_state::closing;
    request_pose(Pose::stand);
}

Cross& CloseUp::offer(const CloseButton& button) {
    Cross& cross = button.create();
    cross.owner = *this;
    return cross;
}

// `rows` must not be empty, since its size is the divisor. With three rows and a count of 4 the
// second row is shown. The count moves on only when the timer runs out five frames later, so a
// press before that repeats the row.
int ThoughtCycle::think(Instance& owner, const std::vector<int>& rows) const {
    const int row = rows[presses_ % rows.size()];
    show_closeup_thought(row);
    owner.set_timer(timer, one_press_frames);
    return row;
}

Traits OpenDocument::traits() { return {.parent = &viewer_parent, .depth = layer::page}; }

void OpenDocument::expect_new(const Document& document) {
    expect_sprite(page_in_current_language(document.page));
    if (is_insane()) expect_sprite(document.scrawl, language_frame(global.language));
    // The same image of the paper that step() will choose.
    expect_sprite(document.paper, is_insane() ? 1 : 0);
}

void OpenDocument::created() {
    CloseUp::created();
    move_to(room_centre());
    alpha = 0;
    page_ = page_in_current_language(record().page);
    sprite = record().paper;
    // Without paper there is no sprite of its own to be hit, so the page serves as the mask for
    // the pointer.
    if (!sprite) mask = page_;
    offer(*record().button);
    // It fades in from the next frame, with the writing on it.
    expect_new(record());
    play_effect("snd_paperlook"_sound);
}

void OpenDocument::on_timer(int number) {
    if (number == ThoughtCycle::timer) thoughts_.move_on();
}

void OpenDocument::press() {
    global.message = 0;
    // Zero means that there is no such thought. Where there is one, each press shows it and the
    // cycle stays where it was.
    if (is_insane() && record().insane_thought != 0) return show_closeup_thought(record().insane_thought);
    thoughts_.think(*this, record().thoughts);
}

void OpenDocument::step() {
    // An override has to call this, or the scene lock would no longer be renewed.
    CloseUp::step();
    label_close_up(*this);
    frame = is_insane() ? 1 : 0;
    // From 0 in steps of 0.1 this takes about ten frames.
    rise(alpha, document_fade_in);
}

void OpenDocument::draw() {
    draw_self();
    draw_sprite(page_, 0, position(), look());
    if (is_insane()) draw_sprite(record().scrawl, language_frame(global.language), position());
}

Traits HeldUp::traits() { return {.parent = &pickup_picture_parent, .depth = layer::page}; }

void HeldUp::created() {
    move_to(room_centre());
    obj_darkfade2.create();
    if (record().flag) {
        // The flag is set before saving, so that the save already counts the thing as taken.
        global.*record().flag = pickup_flag::taken;
        scrSave();
    }
    play_effect(record().sound);
    set_timer(0, held_up_frames);
}

void HeldUp::on_timer(int) {
    close_page_dimmers();
    // Only the heading is fixed here; the flight ends by fading and not by reaching the corner.
    direction = heading(position(), purse_corner);
    speed = flight_speed;
}

void HeldUp::step() {
    // At 0.04 a frame a full alpha lasts 25 frames, about 375 pixels of flight. `landed` is called
    // in the step in which the fading has ended the picture.
    if (speed > 0) fade_away(*this, flight_fade);
    if (!active() && record().landed) record().landed();
}

}  // namespace vael
