/*
 * Plays one room through short scripts and checks the outcome in the globals, the objects present
 * or the saved text. Each test enters the room with the story values its case needs, and a test
 * with several cases enters again for each, so the starting values are set afresh.
 */
#include "core/global.h"
#include "core/story.h"
#include "engine/room.h"
#include "support/game_test.h"

namespace vael {
namespace {

using VaelsRoom = GameTest;

TEST_F(VaelsRoom, PullingTheCurtainsChangesTheNursesMood) {
    using namespace nurse_mood;
    // Only calm and cross change, to alarmed and persuadable; the other two pairs map to
    // themselves, so pulling the curtains must leave those moods alone.
    for (const auto& [before, after] :
         {std::pair{calm, alarmed}, {cross, persuadable}, {persuadable, persuadable}, {alarmed, alarmed}}) {
        enter("Vaelroom", "oldnurseangry=" + std::to_string(before));
        play("wait 40\n click obj_curtains\n until exists obj_hooky");
        EXPECT_EQ(global.oldnurseangry, after) << "from " << before;
    }
}

TEST_F(VaelsRoom, AHookLeftFallingLiesThereOnHerReturn) {
    enter("Vaelroom", "hasrope=2");
    play("wait 40\n click obj_curtains\n until global.hashook == -10");
    // Re-entering at -10, while the hook is still falling, must settle it at 1, with the curtains
    // down and the hook ready to take.
    change_room(current_room());
    play(R"(wait 40
            expect global.hashook == 1
            expect exists obj_newcurts
            click obj_hooky
            until global.message == 18
            until holds hook)");
}

TEST_F(VaelsRoom, TheWindowTakesPressesOnlyOnceTheCurtainsAreDown) {
    enter("Vaelroom");
    play("wait 40\n click 220 110\n expect global.clicked != 25\n expect absent obj_newcurts");
    // The same point is pressed in both halves, so only hashook=3 can account for the different
    // answer.
    enter("Vaelroom", "hashook=3");
    play(R"(wait 40
            click 220 110
            expect global.clicked == 25
            click obj_newcurts
            until global.message == 13)");
}

TEST_F(VaelsRoom, DocumentsHoldHerUntilTheyAreClosed) {
    enter("Vaelroom");
    // Her x staying at 384 long after the press beside the record shows that the open document
    // kept her from walking.
    play(R"(wait 40
            click obj_journal1
            until exists obj_vaeljournal
            wait 20
            click 660 240       # the folding screen, beside the record
            wait 60
            expect player_parent.xv == 384
            click obj_vaeljournal
            expect global.hidetext == 45
            click obj_vaelclose1
            until global.focus == 0
            wait 20
            click obj_notes
            until exists obj_notesonwall
            click obj_notesonwall
            expect global.hidetext == 48)");
}

TEST_F(VaelsRoom, TheCrucifixAnswersFromAcrossTheRoomButOnlyWhileSane) {
    for (const char* door : {"prevroom=14", "prevroom=13"}) {
        enter("Vaelroom", door);
        play("wait 40\n click obj_cross\n until global.message == 11");
    }
    enter("Vaelroom", "insanemode=1");
    play("wait 40\n click obj_cross\n expect global.clicked == 0");
}

TEST_F(VaelsRoom, SentBackByTheNurseSheComplainsOnce) {
    enter("Vaelroom", "corrnurse=2 prevroom=12");
    play("until exists obj_vael_kick\n until global.message == 190");
    // The step from 2 to 3 must reach the save, not only the running game.
    EXPECT_NE(saved().find("corrnurse=3"), std::string::npos);
}

TEST_F(VaelsRoom, AGameContinuedDuringTheFaintIsNotLocked) {
    enter("Vaelroom", "sawgrace=2 prevroom=18 insanemode=1");
    play("wait 40\n expect absent obj_redrumtooffice\n click obj_rabbit\n until global.message == 19");
}

}  // namespace
}  // namespace vael
