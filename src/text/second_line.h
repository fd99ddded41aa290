#pragma once

#include <string>

#include "engine/type.h"

namespace vael {

// The message line of the second chapter, which begins in the forest. It shows one kind of text only, her
// thought `global.message2` from the second chapter's table, and shares its timing with the first line.
class SecondLine : public Instance {
public:
    void created() override;
    void step() override;
    void draw() override {}
    void draw_gui_end() override;

    std::string tankar;  // The thought.

private:
    bool typing_ = false;
};

extern const Object<SecondLine> obj_text2;

// Starts a row of the second chapter's thoughts.
void show_second_thought(int row);

}  // namespace vael
