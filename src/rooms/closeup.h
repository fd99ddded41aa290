#pragma once

// Things shown large over the dimmed room: documents to read, pictures to rummage in, and what she has just
// picked up.

#include <string_view>
#include <vector>

#include "core/global.h"
#include "engine/sound.h"
#include "engine/type.h"

namespace vael {

class CloseUp;

// The cross that puts a close-up away. Its record is where its top left corner stands.
class Cross : public Member<Point> {
public:
    static Traits traits();
    void created() override;
    void press() override;

    Handle<CloseUp> owner;
};
using CloseButton = Family<Cross>;

// Has the screen from its creation until it is closed: the room is dimmed and takes no presses.
class CloseUp : public Instance {
public:
    static Traits traits();
    void created() override;
    void step() override;

    // Removes it and gives the room back.
    virtual void close();
    Cross& offer(const CloseButton& button);
};

// What she thinks of a thing in a close-up: one row a press, round and round. Presses in quick succession
// count as one.
class ThoughtCycle {
public:
    static constexpr int timer = 0;  // Of the owner, who calls `move_on` when it fires.

    // Returns the row shown.
    int think(Instance& owner, const std::vector<int>& rows) const;
    void move_on() { ++presses_; }

private:
    std::size_t presses_ = 0;
};

struct Document {
    Sprite paper;           // With its origin at the centre. A second frame shows in the insane world.
    std::string_view page;  // The writing on it: assets/pages/<page>.svg.
    Sprite scrawl;          // Over the page in the insane world, a frame for each language.
    std::vector<int> thoughts;
    int insane_thought = 0;  // In place of `thoughts`, unless it is 0.
    const CloseButton* button = nullptr;
};

// A document in the middle of the screen. Creating it, anywhere, opens it.
//
//     const CloseButton obj_vaelclose1{"obj_vaelclose1", {561, 75}};
//     const Viewer obj_vaeljournal{"obj_vaeljournal", {
//         .paper = "spr_vaeljournal"_sprite, .page = "vaelj", .scrawl = "spr_whodidit"_sprite,
//         .thoughts = {45, 46, 47}, .insane_thought = 72, .button = &obj_vaelclose1}};
class OpenDocument : public Member<Document, CloseUp> {
public:
    static Traits traits();
    // Its paper and its writing, in the world that it opens in.
    static void expect_new(const Document& document);
    void created() override;
    void on_timer(int number) override;
    void press() override;
    void step() override;
    void draw() override;

private:
    Sprite page_;
    ThoughtCycle thoughts_;
};
using Viewer = Family<OpenDocument>;

// The parent of every viewer.
extern const Object<> viewer_parent;

struct Find {
    double Global::*flag;  // The pick-up flag that it raises and saves at once, if any.
    Sound sound;
    void (*landed)() = nullptr;  // Runs when it has gone.
};

// Something that she has just been given or has found: held up in the middle of the screen for two seconds,
// and then off to the purse. Its sprite has its origin at the centre.
class HeldUp : public Member<Find> {
public:
    static Traits traits();
    void created() override;
    void on_timer(int number) override;
    void step() override;
};
using PickupPicture = Family<HeldUp>;

// The parent of every pick-up picture.
extern const Object<> pickup_picture_parent;

// Gives a thing in a close-up the label that they all share, while the pointer is on it.
void label_close_up(const Instance& thing);

}  // namespace vael
