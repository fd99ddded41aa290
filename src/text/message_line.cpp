/*
 * Runs the message line from selectors in the global state, where a row above 0 means that its
 * text is wanted. The show functions set a selector and restart the clock; each step() then counts
 * down, clears what has run out and drops the lower ranks, and draw_gui() types what is left. All
 * the texts share one messagetime and one stringpos, so starting any of them restarts both.
 * Drawing also sets typing, which the next step() reads to hold the countdown.
 */
#include "text/message_line.h"

#include "core/story.h"
#include "engine/engine.h"
#include "text/message_tables.h"

namespace vael {
namespace {

namespace tables = message_tables;

// Rows 1 to 15 come round in turn: show_nowork_line() takes 15 to 16, which is past the limit, and
// step() puts it back to 1.
constexpr int nowork_lines_in_turn = 15;
constexpr Point brain_offset{-56, -16};

void start(double& selector, int row, int frames) {
    // With textdraw still on, step() would call drop_texts_and_modes() and wipe a new thought,
    // close-up or insane line before it was drawn.
    end_nowork_line();
    selector = row;
    restart_text(frames);
}

// A row that the table lacks leaves the text as it was.
void look_up(std::string& text, const TextTable& table, double row) {
    if (const auto entry = table.find(row)) text = *entry;
}

void drop_prompts() {
    global.combineswitch = global.useswitch = global.introswitch = global.equip = global.item = 0;
}

// All but an item's description.
void drop_texts_and_modes() {
    global.message = global.hidetext = global.redrumtext = global.use = global.combine = 0;
    drop_prompts();
}

}  // namespace

const Object<MessageLine> obj_text{"obj_text"};

void show_thought(int row, int frames) { start(global.message, row, frames); }
void show_closeup_thought(int row, int frames) { start(global.hidetext, row, frames); }
void show_insane_line(int row, int frames) { start(global.redrumtext, row, frames); }
void show_description(int row) { start(global.examineswitch, row, text_hold); }

void show_nowork_line() {
    ++global.nowork;
    obj_text.set(&MessageLine::textdraw, true);
    restart_text();
}

void end_nowork_line() { obj_text.set(&MessageLine::textdraw, false); }

void give_way_to_speech() {
    end_nowork_line();
    global.message = global.hidetext = global.redrumtext = global.examineswitch = 0;
}

void restart_text(int frames) {
    global.messagetime = frames;
    global.stringpos = 0;
}

void complete_use_prompt() {
    const MessageLine* line = obj_text.first();
    // In the frame of a refusal the item is still in her hand, but the typing is already the refusal's.
    if (line && !line->textdraw) global.stringpos = text_length(line->use) + text_length(line->equip);
}

void MessageLine::created() {
    move_to(rest);
    restart_text();
    drop_prompts();
    global.message = global.hidetext = global.redrumtext = global.examineswitch = 0;
    global.combine = global.combinewin = 0;

    global.message2 = global.hidetext2 = global.redrumtext2 = global.examineswitch2 = 0;
    global.combineswitch2 = global.useswitch2 = global.introswitch2 = global.equip2 = global.item2 = 0;
    global.combine2 = global.combinewin2 = global.use2 = 0;
}

void MessageLine::step() {
    count_down();
    forget_idle_texts();
    // The counter comes from the save file, so it can be anything.
    if (global.nowork > nowork_lines_in_turn || (textdraw && global.nowork < 1)) global.nowork = 1;
    // The width is that of the whole text, not of the part typed so far, so the line does not
    // slide as letters appear.
    x = global.redrumtext > 0 ? screen.centre().x - text_width(redrum) / 2 : rest.x;

    // An item in hand silences close-ups and insane lines, but not a thought: keep_highest_text()
    // puts the item away for that.
    if (global.use > 0) global.redrumtext = global.hidetext = 0;
    if (global.dialog > dialog_state::closed) yield_to_conversation();
    if (textdraw) drop_texts_and_modes();
    keep_highest_text();
}

// The prompts stay until they are answered; everything else runs out.
void MessageLine::count_down() {
    // The frame that shows the last letter is the first of those that it stays whole.
    const bool must_wait = typing && global.messagetime <= read_after_typing;
    // One letter is typed a frame. A text of 150 letters counts from 120 down to 90, waits there
    // until its last letter, then runs the 90 out. One of 20 letters is whole long before 90 and
    // never waits.
    if ((textdraw || global.message > 0 || global.hidetext > 0 || global.redrumtext > 0 ||
         global.examineswitch > 0 || global.combinewin > 0) &&
        !must_wait) {
        --global.messagetime;
    }
    if (global.use > 0) global.messagetime = text_hold;

    if (global.messagetime == 0) {
        textdraw = false;
        global.message = global.hidetext = global.redrumtext = global.examineswitch = 0;
        global.combineswitch = global.useswitch = global.introswitch = global.combinewin = global.use = 0;
        restart_text();
    }
    global.messagetime = std::max(global.messagetime, 0.0);
}

// Drawing comes before the lookup, so a string left from an earlier row would flash for a frame
// when the next row starts.
void MessageLine::forget_idle_texts() {
    if (global.message == 0) tankar.clear();
    if (global.hidetext == 0) hide.clear();
    if (global.redrumtext == 0) redrum.clear();
    if (global.examineswitch == 0) examine.clear();
    if (global.combineswitch == 0) combinetext.clear();
    if (global.useswitch == 0) use.clear();
}

void MessageLine::yield_to_conversation() {
    textdraw = false;
    drop_texts_and_modes();
    global.examineswitch = global.messagetime = 0;
}

// Leaves at most one of the four ranked texts up. Two at once would be drawn over each other and
// would both advance stringpos.
void MessageLine::keep_highest_text() const {
    if (global.message > 0) global.hidetext = global.redrumtext = global.examineswitch = global.use = 0;
    if (global.hidetext > 0) global.redrumtext = global.examineswitch = 0;
    if (global.redrumtext > 0) global.examineswitch = 0;

    if (global.message > 0 || global.hidetext > 0 || global.redrumtext > 0 || global.examineswitch > 0) {
        drop_prompts();
    } else if (global.combineswitch > 0) {
        global.useswitch = global.item = 0;
    } else if (global.useswitch > 0) {
        global.introswitch = 0;
    }
}

void MessageLine::draw_gui() {
    draw_texts();
    draw_prompts();
}

void MessageLine::draw_texts() {
    typing = false;
    if (global.message > 0) {
        typing |= type_as_thought(tankar);
        look_up(tankar, tables::thoughts, global.message);
    }
    if (global.examineswitch > 0) {
        typing |= type_as_thought(examine);
        look_up(examine, tables::examine, global.examineswitch);
    }
    if (global.hidetext > 0) {
        typing |= type_as_thought(hide);
        look_up(hide, tables::closeups, global.hidetext);
    }
    if (global.redrumtext > 0) {
        typing |= type(redrum);
        look_up(redrum, tables::redrum, global.redrumtext);
    }
    if (textdraw && global.nowork > 0) {
        typing |= type_as_thought(text);
        look_up(text, tables::nowork, global.nowork);
    }
}

// The typing runs on a little past the end of a prompt, so that a longer name at its end shows at once.
void MessageLine::draw_prompts() {
    look_up(item, tables::labels, global.item);
    if (global.equip > 0) look_up(equip, tables::item_names, global.equip);

    if (inventory_open() && global.combineswitch > 0) {
        type_as_thought(combinetext + intro, text_length(item));
        combinetext = tables::prompt(tables::combine_prompt, equip);
        look_up(intro, tables::panel, global.introswitch);
    }
    if (global.useswitch > 0) {
        type_as_thought(use + item, text_length(equip));
        use = tables::prompt(tables::use_prompt, equip);
    }
    // drop_prompts() zeroes equip whenever a text shows, so it is set again from the marked item
    // here, for the next frame's lookup.
    global.equip = global.marked;
}

bool MessageLine::type(const std::string& line, int extra_frames) const {
    // The extra frames move stringpos but do not count as typing. With 10 letters and 4 extra it
    // stops at 14, yet the result is false from 10 on.
    if (global.stringpos < text_length(line) + extra_frames) ++global.stringpos;
    // The longest Russian prompt needs the gap after the sign too.
    const double left = std::min(x, screen.width - text_width(line));
    draw_text(text_prefix(line, static_cast<int>(global.stringpos)), {left, y});
    return global.stringpos < text_length(line);
}

bool MessageLine::type_as_thought(const std::string& line, int extra_frames) const {
    draw_sprite("spr_brain"_sprite, 0, position() + brain_offset);
    return type(line, extra_frames);
}

}  // namespace vael
