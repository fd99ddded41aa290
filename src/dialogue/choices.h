#pragma once

#include <string_view>

#include "engine/type.h"

// The choice window and what rides on it. Rooms place none of it: a conversation brings it along.

namespace vael {

class Conversation;

enum class Side { a, b };

// Rises and sinks as `global.dialog` asks.
extern const Type& obj_dialogwin;

struct ButtonRole {
    const Conversation* conversation;
    Side side;
};

// One of the two answers. Only the pair of the conversation that asked last exists.
class ChoiceButton : public Member<ButtonRole> {
public:
    static Traits traits();

    // It is on the screen and a press would answer.
    bool ready() const;

    int switch1 = 0;     // The choice set on offer.
    bool shown = false;  // A hidden button takes no press.

    void created() override;
    void press() override;
    void step() override;
    void draw() override;
};

extern const Object<ChoiceButton> button_parent;

// The widest text that a button's slip of paper holds, clear of the crosses stitched at its ends.
inline constexpr double choice_text_room = 248;

void show_choices(bool shown);
// Neither answer is marked as chosen, and one may be given.
void await_answer();

}  // namespace vael
