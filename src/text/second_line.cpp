/*
 * Shows a second thought from global.message2, typed and timed as on the first line. It uses the
 * same messagetime and stringpos as that line, so restarting either text restarts both. step()
 * counts down and clears the second set of selectors, and draw_gui_end() types the row; of that
 * set, only message2 is drawn here.
 */
#include "text/second_line.h"

#include "core/global.h"
#include "engine/engine.h"
#include "text/message_line.h"
#include "text/table.h"

namespace vael {
namespace {

constexpr TextTable thoughts2{"thoughts2"};
constexpr int nowork_lines_in_turn = 15;
constexpr Point brain_offset{-56, -16};

void clear_second_set() {
    global.message2 = global.examineswitch2 = global.combineswitch2 = global.useswitch2 = 0;
    global.combinewin2 = global.use2 = global.hidetext2 = global.redrumtext2 = 0;
}

}  // namespace

const Object<SecondLine> obj_text2{"obj_text2"};

void show_second_thought(int row) {
    global.message2 = row;
    restart_text();
}

void SecondLine::created() {
    move_to(view() + MessageLine::rest);
    restart_text();
    clear_second_set();
    global.introswitch2 = global.equip2 = global.item2 = 0;
    // The first line's rows are cleared as well, since one left up would run on the same clock.
    global.examineswitch = global.combineswitch = global.useswitch = global.combinewin = 0;
    global.introswitch = global.hidetext = global.redrumtext = global.equip = global.item = global.message =
        0;
}

void SecondLine::step() {
    // Like the first line, it keeps a text whole for a while after its last letter.
    const bool must_wait = typing_ && global.messagetime <= read_after_typing;
    if ((global.message2 > 0 || global.examineswitch2 > 0) && !must_wait) --global.messagetime;
    // Unlike the first line, this does not put the time back to 120, so an idle line passes here
    // each step until something restarts the text.
    if (global.messagetime == 0) {
        global.stringpos = 0;
        clear_second_set();
    }
    global.messagetime = std::max(global.messagetime, 0.0);
    if (global.message2 == 0) tankar.clear();
    if (global.nowork > nowork_lines_in_turn) global.nowork = 1;
    // Replaces the x that created() took from the view, because the text is drawn at rest itself.
    x = MessageLine::rest.x;

    if (global.dialog > 0) {
        global.messagetime = 0;
        clear_second_set();
        global.introswitch2 = global.item2 = global.equip2 = global.combine2 = global.examine2 = 0;
        global.combine = 0;
    }
    // A thought outranks a description, and either one drops the prompts of the second set.
    if (global.message2 > 0) {
        global.examineswitch2 = global.combineswitch2 = global.useswitch2 = global.introswitch2 = 0;
        global.equip2 = global.item2 = global.hidetext2 = global.redrumtext2 = 0;
    } else if (global.examineswitch2 > 0) {
        global.combineswitch2 = global.useswitch2 = global.introswitch2 = 0;
        global.equip2 = global.item2 = global.hidetext2 = global.redrumtext2 = 0;
    }
}

// Like the first line, it looks the row up after drawing it, so a new row shows from its second frame.
void SecondLine::draw_gui_end() {
    typing_ = false;
    // Leaving here with typing_ false keeps an empty line from holding up the countdown in step().
    if (global.message2 <= 0) return;
    if (global.stringpos < text_length(tankar)) ++global.stringpos;
    draw_sprite("spr_brain"_sprite, 0, Point{x, MessageLine::rest.y} + brain_offset);
    draw_text(text_prefix(tankar, static_cast<int>(global.stringpos)), {x, MessageLine::rest.y});
    typing_ = global.stringpos < text_length(tankar);
    if (const auto row = thoughts2.find(global.message2)) tankar = *row;
}

}  // namespace vael
