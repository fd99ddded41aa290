#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/sound.h"
#include "engine/type.h"
#include "player/tracker.h"

// Everything in a room that can be clicked. A press sends her to the thing's stand spot, and there it
// answers: with the next line of its cycle, with what an item does to it, or with "that does not work".
//
//     const Hotspot obj_doll{"obj_doll", {
//         .id = 5, .label = 22, .stand = {300, 320}, .facing = Facing::left,
//         .lines = {{42, Pose::wonder}, {43, Pose::sad}},
//     }};
//
// A thing with a life of its own derives from HotspotInstance and is declared as `Family<ThatClass>`.

namespace vael {

class HotspotInstance;

// An empty one holds.
using Predicate = std::function<bool()>;
using HotspotAction = std::function<void(HotspotInstance&)>;

// The table that an answer's row is in.
enum class Voice { thought, closeup, insane };

struct Answer {
    int row = 0;  // 0 says nothing
    Pose pose = Pose::none;
    HotspotAction then;
    int pose_delay = 1;            // frames; 0 is at once
    std::optional<Facing> facing;  // in place of the hotspot's
    std::optional<Voice> voice;    // likewise
};

// One answer for each click, and from the first again after the last. It starts afresh at every visit.
using Lines = std::vector<Answer>;

struct Cycle {
    Predicate when;
    Lines lines;
    bool stays = false;  // on its last line
};

struct ItemAnswer {
    int item = 0;
    Answer answer;
    Predicate when;
    bool stays_selected = false;
};

// Sentences of their own that many things share for some items.
enum class Refusals { none, person, lock };

struct Exit {
    int to = 0;                 // a room's number
    Predicate when;             // while it fails, the hotspot answers like any other
    bool double_click = false;  // a second press leaves without the walk
    bool with_item = false;     // she leaves even while holding something out
    HotspotAction walk_out;     // on arrival, in place of the plain fade
};

enum class Arrival {
    on_spot,
    nearby,     // she walks toward the pointer, and it answers if she stops `within` reach
    at_press,   // no walk, no id and no marker
    underfoot,  // the same for a thing that roams the floor, where the press would otherwise set her walking
};

// What a press does when she stands on the spot already.
enum class OnSpot { hold_still, walk_anyway, stand };

enum class InWorld { both, sane, insane };

enum class Labelled { always, unless_closeup, while_free, never };

// In the order in which a record is written.
struct HotspotRecord {
    int id = 0;  // unique in its room
    int label = 0;
    int insane_label = 0;  // if it differs
    Labelled labelled = Labelled::always;
    Predicate label_when;

    Point stand;
    Arrival arrival = Arrival::on_spot;
    double within = 0;
    double item_within = 0;  // an item is answered wherever she stops this near, even off the spot
    OnSpot on_spot = OnSpot::hold_still;
    Facing facing = Facing::keep;
    std::optional<Point> eye;  // where the marker hangs, if not over the middle of the thing's top edge
    double eye_drop = 0;       // how far below that edge

    // In the other world, and while the world turns, it takes no press and gives no answer.
    InWorld world = InWorld::both;
    Predicate guard;             // while it fails, a press does nothing at all
    Predicate gate;              // while it fails, a press only ends the marker, as under a scene's lock
    bool ignores_locks = false;  // takes presses during scenes and with the inventory open
    Predicate ready;             // the answer waits for it

    Voice voice = Voice::thought;
    Lines lines;  // the first of these that applies answers: `cycles`, then `sane` or `insane`, then `lines`
    Lines sane;
    Lines insane;
    std::vector<Cycle> cycles;
    int repeat_frames = 0;  // a press this soon after an answer gets the same line again

    std::vector<ItemAnswer> items;
    Refusals refusals = Refusals::none;
    Predicate refuses_when;             // the shared sentences hold only while it does
    Pose item_pose = Pose::pickup;      // with a refusal and with "that does not work"
    std::optional<Facing> item_facing;  // likewise, in place of `facing`
    // No answer to other items; if it answers at the press, it gives its lines whatever she holds.
    bool deaf_to_items = false;

    Exit exit;
    Sprite insane_sprite;  // worn in the insane world
    // The close-up that its answer opens: made ready as the pointer comes to it, and while she walks to it.
    const Type* opens = nullptr;
};

class HotspotInstance : public Member<HotspotRecord> {
public:
    // The lower timers are the family's.
    static constexpr int first_own_timer = 4;

    Point stand;  // the record's, unless the story moves it

    // A behaviour that overrides one of these calls it too.
    void created() override;
    void on_timer(int number) override;
    void press() override;
    void step() override;

    // Does `action` that many frames from now, in place of any that is still waiting.
    void later(int frames, HotspotAction action);
    bool pending() const;

protected:
    // After every answer from a cycle.
    virtual void examined() {}

private:
    bool in_its_world() const;
    bool takes_press() const;
    bool is_exit() const;
    void press_underfoot();
    void send_her();
    void show_label() const;
    Point marker_point() const;
    bool she_has_arrived() const;

    void answer();
    void leave();
    void examine();
    void examine(std::size_t cycle, const Lines& lines, bool stays);
    void answer_item();
    void give(const Answer& answer);

    std::vector<std::size_t> next_lines_;  // of each cycle
    std::size_t last_line_ = 0;
    Pose coming_pose_ = Pose::none;
    HotspotAction waiting_;
    Sprite sane_sprite_;
    bool may_pick_up_ = false;
};

using Hotspot = Family<HotspotInstance>;

// An answer's effect that hands a thing to the inventory, which opens to show it.
struct PickUp {
    double* flag;
    double code = 1;
    int delay = 10;
    Sound sound;
    int thought = 0;
    bool hides = false;  // at once, not only when it is taken
    bool stays = false;  // the hotspot is not the thing itself
};
HotspotAction pick_up(const PickUp& thing);

// The item that she held out is no longer held or selected.
void put_item_away();

// For whatever is under the pointer, every step: names it in the use prompt. With 0 the last name stays.
void offer_label(int label);

// Clears the label in every frame in which nothing has offered one. Every game room has it.
extern const Type& item_parent;

}  // namespace vael
