/*
 * Decides how the contents of the slots change, by two kinds of table: pairs of items that
 * combine, and flags that rooms raise when an item comes or goes. A combination takes two stages:
 * `try_combination` answers the press and leaves a code in `global.combinewin`, and
 * `apply_item_rules` later swaps the items by that code. The flag rules run after it in a fixed
 * order, and each moves its flag on once its slot has changed, so a rule is not carried out twice.
 */
#include "hud/item_rules.h"

#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/item_table.h"
#include "hud/slot.h"
#include "text/message_line.h"

namespace vael {
namespace {

namespace thought {
constexpr int nothing_to_tie_with = 3;
constexpr int no_coffee_on_the_bun = 4;
constexpr int key_in_the_box = 50;
constexpr int no_reason_to_draw = 383;
}  // namespace thought

// The result takes the slot of `first`, in whichever order the two were chosen.
struct Combination {
    // Each code stands in one row only, as `finish_combination` looks the row up by it.
    int code;  // For `global.combinewin`.
    int first;
    int second;
    int result;
    int thought;
    // Left out for a silent combination; `start_combination` tests it before playing.
    Sound sound;
};

// clang-format off
const Combination combinations[]{
    {1,                   item_hairpin,       item_needle,      item_selfmadekey, 376, "snd_takekeys1"_sound},
    {2,                   item_rope,          item_hook,        item_hookrope,    377},
    {3,                   item_hookrope,      item_cane,        item_grabber,     380},
    {drawing_combination, item_paper,         item_greencrayon, item_drawing,     382, "snd_draw"_sound},
    {5,                   item_cane,          item_rope,        item_canerope,    378},
    {6,                   item_canerope,      item_hook,        item_grabber,     380},
    {7,                   item_sleepingpills, item_donut,       item_poisondonut, 381},
};
// clang-format on

enum Extras { plain = 0, flashes = 1, saves = 2, arrives = flashes | saves };

// While the flag holds the code `raised`, the first slot with `from` takes `to`, and the flag becomes `done`.
// With no such slot the code stays raised.
struct FlagRule {
    // A pointer to a member, so that one table can serve many different globals.
    double Global::*flag;
    int raised;
    int done;
    // `item_none` here means an empty slot, which makes the rule a pick-up.
    int from;
    // `item_none` here empties the slot.
    int to;
    Extras extras;
};

using namespace pickup_flag;
namespace drawer = medicine_drawer;

// clang-format off
constexpr FlagRule in_any_chapter{&Global::crayonspicked, taken, held, item_none, item_greencrayon, arrives};

// The order decides which of two waiting items gets the lower slot, and when a freed slot is used again.
constexpr FlagRule before_drawer_key[]{
    {&Global::pickaid,          taken,              held,                 item_none,    item_bandaid,       arrives},
    {&Global::pickupbox,        taken,              held,                 item_none,    item_puzzlebox,     arrives},
    {&Global::kaffe,            taken,              held,                 item_none,    item_coffee,        arrives},
    {&Global::hassleepingpills, taken,              held,                 item_none,    item_sleepingpills, arrives},
    {&Global::hasdonut,         bun::taken,         bun::held,            item_none,    item_donut,         arrives},
    {&Global::paperpick,        taken,              held,                 item_none,    item_paper,         arrives},
    {&Global::hasrope,          taken,              held,                 item_none,    item_rope,          arrives},
    {&Global::hashook,          hook::taken,        hook::held,           item_none,    item_hook,          arrives},
    {&Global::takecane,         cane::taken,        cane::held,           item_none,    item_cane,          arrives},
    {&Global::officekey,        taken,              held,                 item_grabber, item_officekey,     arrives},
    {&Global::hascodenote,      code_note::taken,   code_note::held,      item_none,    item_codenote,      arrives},
    {&Global::cellarkey,        taken,              held,                 item_none,    item_cellarkey,     arrives},
    {&Global::needlepicked,     taken,              held,                 item_none,    item_needle,        arrives},
    {&Global::musicboxpicked,   taken,              held,                 item_none,    item_musicbox,      arrives},
    {&Global::mediboxopened,    drawer::emptied,    drawer::photo_held,   item_none,    item_familyphoto,   flashes},
    {&Global::mediboxopened,    drawer::photo_held, drawer::hairpin_held, item_none,    item_hairpin,       flashes},
};

// Mostly items she gives up. A slot freed here can take the letter further down in the same call,
// but the pick-ups in `before_drawer_key` have to wait for the next one.
constexpr FlagRule after_drawer_key[]{
    {&Global::cellarkey,   given_up,                   gone,                  item_cellarkey,   item_none,        plain},
    {&Global::kaffe,       given_up,                   gone,                  item_coffee,      item_none,        plain},
    {&Global::hasdonut,    bun::eaten,                 bun::gone,             item_poisondonut, item_none,        plain},
    {&Global::pickaid,     given_up,                   gone,                  item_bandaid,     item_none,        plain},
    {&Global::officedoor,  office_door::opened,        office_door::key_gone, item_officekey,   item_none,        plain},
    {&Global::hascodenote, code_note::used,            code_note::gone,       item_codenote,    item_none,        plain},
    {&Global::candraw,     drawing_trade::handed_over, drawing_trade::gone,   item_drawing,     item_none,        plain},
    {&Global::grabber,     taken,                      held,                  item_none,        item_grabber,     saves},
    {&Global::grabber,     given_up,                   gone,                  item_grabber,     item_none,        saves},
    {&Global::insanedoor,  ward_door::opened,          ward_door::key_gone,   item_selfmadekey, item_none,        saves},
    {&Global::pickupbox,   given_up,                   gone,                  item_puzzlebox,   item_none,        plain},
    {&Global::graceletter, grace_letter::taken,        grace_letter::held,    item_none,        item_graceletter, arrives},
    {&Global::graceletter, grace_letter::confiscated,  grace_letter::gone,    item_graceletter, item_none,        plain},
};
// clang-format on

// The slot that changed, or null if none holds `from`.
Slot* replace(int from, int to) {
    // With `item_none` as `from`, this looks for an empty slot, so the same function serves
    // pick-ups, changes and removals.
    Slot* slot = slot_holding(from);
    if (slot) slot->set_item(to);
    return slot;
}

// Carries out one rule if its flag holds the raised code. The flag is a reference into `global`,
// so assigning to it moves the real flag on.
void apply(const FlagRule& rule) {
    double& flag = global.*rule.flag;
    if (flag != rule.raised) return;
    // Continue can replay the scene that gave her an item; she must not get a second one.
    if (rule.from == item_none && slot_holding(rule.to)) {
        // Settles the flag without a flash or a save. It also covers a grabber she made herself:
        // if its flag is raised as taken, no second one appears.
        flag = rule.done;
        return;
    }
    Slot* slot = replace(rule.from, rule.to);
    // The flag is untouched, so the next call tries again; a full inventory only delays a pick-up.
    if (!slot) return;
    // Slot and flag have both changed before `scrSave` runs, so the two stay in step.
    flag = rule.done;
    // The extras are bits: `arrives` is 1 | 2 = 3 and passes both tests, `saves` is 2 and passes
    // only the second, `plain` passes neither.
    if (rule.extras & flashes) slot->flash();
    if (rule.extras & saves) scrSave();
}

// The small key stays in the drawer's lock.
void leave_drawer_key(double code) {
    if (code < drawer::unlocked || code > drawer::photo_held) return;
    // The key is taken out first, and only a key that was really there can lead to a save. Later
    // calls with the same code find no key and do nothing.
    if (replace(item_smallkey, item_none) && code != drawer::unlocked) scrSave();
}

void open_small_box() {
    // The key takes the very slot the box lay in, so this works with a full inventory.
    Slot* slot = replace(item_musicbox, item_smallkey);
    if (!slot) return;
    play_effect("snd_takekeys1"_sound);
    slot->flash();
    show_thought(thought::key_in_the_box);
    // `use` has to return to 0, or the Use button would refuse the next item.
    global.use = global.marked = 0;
}

// Swaps the items of the waiting code. For code 3 the slot of the hookrope becomes the grabber and
// that of the cane is emptied. If the code still stands at the next call, both ingredients are
// gone and `replace` changes nothing.
void finish_combination() {
    const Combination* made = std::ranges::find(combinations, global.combinewin, &Combination::code);
    if (made == std::end(combinations)) return;
    replace(made->first, made->result);
    // The crayon is not used up by drawing.
    if (made->second != item_greencrayon) replace(made->second, item_none);
}

// Answers the player at once with a thought and perhaps a sound, but leaves the slots alone;
// `finish_combination` changes them by the code raised here.
void start_combination(const Combination& combination) {
    const bool drawing = combination.code == drawing_combination;
    if (drawing) {
        ItemCloseUp::open(item_drawing);
        global.hideinv = 1;
    }
    global.combinewin = combination.code;
    global.marked = 0;
    show_thought(combination.thought);
    if (drawing) scrSave();
    if (combination.sound) play_effect(combination.sound);
}

}  // namespace

void try_combination(int first, int second) {
    // A press on an empty slot is taken for a slip, except with the guard's supper in hand.
    if (second == item_none && first != item_poisondonut && first != item_coffee) return;
    // From here on the attempt is over, whether or not the items fit. A slip returns above and
    // leaves the combination waiting for another press.
    global.combine = 0;

    const auto chose = [&](int one, int other) {
        // Both pairs are sorted before they are compared, so hook then cane equals cane then hook.
        return std::minmax(first, second) == std::minmax(one, other);
    };
    if (chose(item_hook, item_cane)) return show_thought(thought::nothing_to_tie_with);
    if (chose(item_poisondonut, item_coffee)) return show_thought(thought::no_coffee_on_the_bun);
    // This has to precede the table, which lists the pair and would start the drawing. Before the
    // drawing is asked for, `candraw` at 0 gives the thought; any other code gives the ordinary
    // refusal.
    if (chose(item_paper, item_greencrayon) && global.candraw != drawing_trade::asked_for) {
        return global.candraw == 0 ? show_thought(thought::no_reason_to_draw) : show_nowork_line();
    }
    for (const Combination& combination : combinations) {
        if (chose(combination.first, combination.second)) return start_combination(combination);
    }
    // Reached by pairs without a row, such as an item pressed on itself or the coffee on an empty
    // slot.
    show_nowork_line();
}

void expect_combination(int first) {
    if (global.candraw != drawing_trade::asked_for) return;
    for (const Combination& combination : combinations) {
        // Either ingredient counts, since the player may begin with the paper or the crayon.
        const bool takes_it = combination.first == first || combination.second == first;
        if (takes_it && combination.code == drawing_combination) ItemCloseUp::expect(item_drawing);
    }
}

void apply_item_rules() {
    if (global.use == 1 && global.marked == item_musicbox) open_small_box();
    // Combinations go before the pick-ups, so a slot they free can be filled in the same call:
    // code 1 empties the needle's slot, and a waiting crayon may take it.
    finish_combination();
    apply(in_any_chapter);
    if (global.chapter != 1) return;

    // Read before the rules run, because one call can carry this flag from `emptied` through
    // `photo_held` to `hairpin_held`, and `leave_drawer_key` needs the code that was waiting.
    const double drawer_code = global.mediboxopened;
    for (const FlagRule& rule : before_drawer_key) apply(rule);
    leave_drawer_key(drawer_code);
    for (const FlagRule& rule : after_drawer_key) apply(rule);
}

}  // namespace vael
