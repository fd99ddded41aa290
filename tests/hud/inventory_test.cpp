/*
 * Plays the purse through its slots and buttons, and checks what combining, using, examining and
 * picking up do to the slots, the message line and the save. carry starts from given items and
 * story flags; the flags alone put nothing in the slots, so a test opens the purse before it looks
 * for new items. The selected item and a half-made combination live in global.marked and
 * global.combine, which a press outside the purse clears.
 */
#include <gmock/gmock.h>

#include <map>

#include "hud/item_table.h"
#include "support/hud_test.h"
#include "text/message_line.h"

namespace vael {
namespace {

using Inventory = HudTest;
using Items = std::vector<int>;
using testing::HasSubstr;

TEST_F(Inventory, EveryPairOfItemsGetsItsAnswer) {
    struct Answer {
        int thought;
        Items after;
    };
    // Keys hold the lower item number first, because the lookup below sorts its pair: rope is 8
    // and hook 10, so a key of hook and rope would never be found. A pair that is not listed must
    // be refused. item_none in a result is a first slot left empty, with the new item in the
    // second.
    const std::map<std::pair<int, int>, Answer> answers{
        {{item_hairpin, item_needle}, {376, {item_selfmadekey}}},
        {{item_rope, item_hook}, {377, {item_hookrope}}},
        {{item_rope, item_cane}, {378, {item_none, item_canerope}}},
        {{item_cane, item_hookrope}, {380, {item_none, item_grabber}}},
        {{item_hook, item_canerope}, {380, {item_none, item_grabber}}},
        {{item_donut, item_sleepingpills}, {381, {item_none, item_poisondonut}}},
        {{item_greencrayon, item_paper}, {383, {item_greencrayon, item_paper}}},
        {{item_hook, item_cane}, {3, {item_hook, item_cane}}},
        {{item_poisondonut, item_coffee}, {4, {item_poisondonut, item_coffee}}},
    };
    carry({});
    for (const ItemRow& first : item_table()) {
        // The grace letter answers the combine button at once instead of waiting for a partner, so
        // it cannot come first; it is still tried as the second item.
        if (first.number == item_graceletter) continue;
        for (const ItemRow& second : item_table()) {
            SCOPED_TRACE(testing::Message() << first.name << " with " << second.name);
            // The slots are refilled for every pair, as the one before may have used its items up.
            // They stay in number order while the loops select the two items in both orders, so
            // the answer must not depend on which was picked first.
            const auto [low, high] = std::minmax(first.number, second.number);
            *inv.first()->invslot = {low, high};
            play("combine " + std::string{first.name} + " " + std::string{second.name});

            const auto answer = answers.find({low, high});
            const bool refused = answer == answers.end();
            // A refusal is drawn by obj_text and leaves message at 0; a listed pair sets a
            // numbered message and obj_text draws nothing.
            EXPECT_EQ(obj_text.first()->textdraw, refused);
            EXPECT_EQ(global.message, refused ? 0 : answer->second.thought);
            EXPECT_EQ(carried(), (refused ? Items{low, high} : answer->second.after));
            EXPECT_EQ(global.combine, 0);
            // Without this wait the next pair could still find this one's line showing.
            game().until([] { return global.message == 0 && !obj_text.first()->textdraw; }, "a clear line",
                         300);
        }
    }
}

TEST_F(Inventory, AnEmptySlotLeavesACombinationWaitingExceptForTheGuardsSupper) {
    carry({item_rope, item_coffee});
    // Item 0 is an empty slot. The press at 60 60 closes the purse and drops the rope's
    // combination, so that the coffee begins with none waiting.
    play("combine rope 0\nexpect global.combine == 1\nclick 60 60");
    play("combine coffee 0\nexpect global.combine == 0");
    EXPECT_TRUE(obj_text.first()->textdraw);
}

TEST_F(Inventory, SheDrawsOnceAskedToAndKeepsHerCrayon) {
    carry({item_greencrayon, item_paper}, "candraw=5");
    // In the pair test these two give 383 and stay as they are. With candraw at 5 the answer is
    // 382 and the purse closes; the paper has become the drawing one frame after it opens again.
    play("combine greencrayon paper\nexpect global.hideinv == 1\nexpect global.message == 382");
    global.hideinv = 0;
    wait(1);
    EXPECT_EQ(carried(), (Items{item_greencrayon, item_drawing}));
}

TEST_F(Inventory, PickUpFlagsActWhenThePurseOpens) {
    // The flags in raised go to carry, and done names the one flag checked after the purse opens.
    // A flag moves on when its item is given, as hashook does from 2 to 3, while hashook at 1
    // gives nothing. An officekey of 1 needs the grabber, whose slot the key takes, and otherwise
    // stays 1. The last three rows take items away.
    struct Case {
        Items before;
        std::string raised;
        Items after;
        std::string done;
    };
    // clang-format off
    const Case cases[]{
        {{}, "pickupbox=1 创可贴=1",  {item_bandaid, item_puzzlebox}, "pickaid == 2"},
        {{}, "kaffe=1 安眠药=1 hasdonut=1", {item_coffee, item_sleepingpills, item_donut}, "hasdonut == 2"},
        {{}, "paperpick=1 hasrope=1 hashook=2 takecane=2", {item_paper, item_rope, item_hook, item_cane}, "hashook == 3"},
        {{}, "hashook=1 takecane=1",  {}, "takecane == 1"},
        {{}, "hascodenote=1 cellarkey=1 needlepicked=1", {item_codenote, item_cellarkey, item_needle}, "cellarkey == 2"},
        {{}, "crayonspicked=1 musicboxpicked=1 grabber=1", {item_greencrayon, item_musicbox, item_grabber}, "grabber == 2"},
        {{item_smallkey},    "mediboxopened=1", {}, "mediboxopened == 1"},
        {{item_smallkey},    "mediboxopened=2", {item_none, item_familyphoto, item_hairpin}, "mediboxopened == 4"},
        {{item_grabber},     "officekey=1",     {item_officekey}, "officekey == 2"},
        {{},                 "officekey=1",     {}, "officekey == 1"},
        {{item_graceletter, item_selfmadekey, item_puzzlebox}, "graceletter=3 insanedoor=1 pickupbox=3", {}, "graceletter == 4"},
        {{item_cellarkey, item_coffee, item_poisondonut, item_bandaid}, "cellarkey=3 kaffe=3 hasdonut=5 创可贴=3", {}, "kaffe == 6"},
        {{item_officekey, item_codenote, item_drawing, item_grabber}, "officedoor=1 hascodenote=5 candraw=10 grabber=3", {}, "candraw == 16"},
    };
    // clang-format on
    for (const Case& each : cases) {
        SCOPED_TRACE(each.raised);
        carry(each.before, each.raised);
        // Loading must change nothing yet: the flags act at the opening below.
        EXPECT_EQ(carried(), each.before);
        open_purse();
        EXPECT_EQ(carried(), each.after);
        play("expect global." + each.done);
    }
}

TEST_F(Inventory, AnItemThatSheHoldsIsNotGivenAgain) {
    // Slot 0 already holds item 18, the letter, while its flag is still 1. Opening must move the
    // flag on without filling a second slot.
    enter("Puzzlebox", "prevroom=16 invslot0=18 graceletter=1");
    open_purse();
    EXPECT_EQ(carried(), Items{item_graceletter});
    EXPECT_EQ(global.graceletter, grace_letter::held);
}

TEST_F(Inventory, ACombinationGivenUpByClosingThePurseDoesNotHauntTheNextPickUp) {
    carry({item_rope}, "hashook=1");
    open_purse();
    // Were the rope's combination still waiting, the click on slot 1 would join rope and hook into
    // the hookrope instead of marking item 10.
    play(R"(
        click oSlot0
        click obj_combine
        click obj_hudpurse
        click obj_hooky
        until holds hook
        wait 5
        click oSlot1
        expect global.marked == 10
    )");
}

TEST_F(Inventory, AnItemWaitsForAFreeSlotAndIsSavedWhenItArrives) {
    Items full(inventory_slots, item_paper);
    full.front() = item_hairpin;
    full.back() = item_needle;
    carry(full, "hasrope=1");
    open_purse();
    // With no slot free the rope's flag stays at 1. The new key takes the hairpin's slot and the
    // needle's, the last, falls free, so the rope, item 8, is saved as invslot14.
    play("expect lacks rope\nexpect global.hasrope == 1\ncombine hairpin needle\nexpect holds rope");
    EXPECT_THAT(saved(), HasSubstr("invslot14=8"));
}

TEST_F(Inventory, AnUnknownItemLooksLikeAnEmptySlotAndStaysStored) {
    carry({});
    open_purse();
    // Both pictures are taken after the same two calls, so a difference can come only from the
    // unknown items.
    const DrawList empty = game().world().picture;
    carry({23, 400});
    open_purse();
    EXPECT_TRUE(game().world().picture == empty);

    play("examine 400\ncombine 23 400\nwait 5");
    scrSave();
    EXPECT_THAT(saved(), HasSubstr("invslot1=400"));
}

TEST_F(Inventory, UsePutsAnItemInHerHandButForThreeThatAnswerAtOnce) {
    carry({item_rope, item_musicbox, item_graceletter, item_puzzlebox});
    // The rope stays marked, with use at 1, when the purse closes. The music box and the letter
    // answer with the purse open; the puzzle box closes it but leaves use at 0 and raises
    // showpuzzlebox instead.
    play(R"(
        use rope
        expect global.hideinv == 1
        expect global.use == 1
        expect global.marked == 8
        use musicbox
        expect holds smallkey
        expect global.message == 50
        expect global.hideinv == 0
        use graceletter
        expect global.message == 389
        click oSlot2
        click obj_combine
        expect global.message == 390
        expect global.combine == 0
        use puzzlebox
        expect global.hideinv == 1
        expect global.use == 0
        expect global.showpuzzlebox == 1
    )");
}

TEST_F(Inventory, ExamineAndTheRightButtonDescribeTheSelectedItem) {
    carry({item_hairpin, item_needle});
    // Slot 9 is empty, so the right press must describe the marked needle and not what lies under
    // the pointer. It also ends the combination just begun.
    play(R"(
        examine hairpin
        expect global.examineswitch == 2
        click oSlot1
        click obj_combine
        click right oSlot9
        expect global.examineswitch == 5
        expect global.combine == 0
    )");
}

TEST_F(Inventory, APressOutsideClosesItOnlyOnceItHasFadedIn) {
    carry({item_rope});
    // The first press at 60 60 comes too soon after the opening and is ignored. The one at 427 80
    // falls inside the purse and must leave the rope marked, so that combine can still reach 1.
    play(R"(
        click obj_hudpurse
        click 60 60
        expect global.hideinv == 0
        click oSlot0
        click 427 80
        click obj_combine
        expect global.combine == 1
        click 60 60
        expect global.hideinv == 1
        expect global.combine == 0
        expect global.marked == 0
    )");
}

}  // namespace
}  // namespace vael
