#pragma once

#include <string>

#include "engine/type.h"

namespace vael {

// How many frames a text stays on the message line, counted from its first letter.
inline constexpr int text_hold = 120;
// However long a text takes to type, it then stays whole for at least this many frames. Its countdown waits,
// so whatever times itself by `global.messagetime` waits with it.
inline constexpr int read_after_typing = 90;

// Each of these starts a row of its table. They are listed by rank: a text that is started while a higher
// one shows is dropped, and a conversation drops them all.

void show_thought(int row, int frames = text_hold);
void show_closeup_thought(int row, int frames = text_hold);
// A voice of the insane world: centred, and without the sign of her own thinking.
void show_insane_line(int row, int frames = text_hold);
void show_description(int row);

// The next of her ways to say "that does not work". It replaces whatever shows, and puts the held item away.
void show_nowork_line();
void end_nowork_line();

// Drops every text but the prompts as a line of a conversation goes up: not all of them raise the choice
// window, and a thought left from the frame before would stay under their bubbles.
void give_way_to_speech();

// Types whatever shows again from its first character.
void restart_text(int frames = text_hold);
// Skips the typing of "Use this with", so that only the name of a thing is typed after it.
void complete_use_prompt();

// The one line at the bottom of the screen that shows every text outside conversations. The rows to show are
// in the game state. Each text is looked up after it has been drawn, so a new one shows from its second
// frame.
class MessageLine : public Instance {
public:
    static constexpr Point rest{164, 438};

    void created() override;
    void step() override;
    void draw_gui() override;

    bool textdraw = false;  // A no-work line shows.
    bool typing = false;    // The text that shows has letters still to come.

    std::string tankar;       // The thought.
    std::string examine;      // The item's description.
    std::string hide;         // The close-up thought.
    std::string redrum;       // The insane line.
    std::string text;         // The no-work line.
    std::string use;          // The use prompt, up to
    std::string item;         // the label of the thing under the pointer.
    std::string combinetext;  // The combine prompt, up to
    std::string intro;        // the name of the item under the pointer.
    std::string equip;        // The name of the selected item, as both prompts hold it.

private:
    void count_down();
    void forget_idle_texts();
    void yield_to_conversation();
    void keep_highest_text() const;

    void draw_texts();
    void draw_prompts();
    // Whether letters are still to come.
    bool type(const std::string& line, int extra_frames = 0) const;
    bool type_as_thought(const std::string& line, int extra_frames = 0) const;
};

extern const Object<MessageLine> obj_text;

}  // namespace vael
