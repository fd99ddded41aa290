#include <gmock/gmock.h>

#include <map>

#include "core/bare_room.h"
#include "core/fades.h"
#include "core/return_menu.h"
#include "core/room_controller.h"
#include "core/save.h"
#include "support/foresight.h"
#include "support/game_test.h"

namespace vael {
namespace {

using testing::HasSubstr;

class Keeper : public RoomController {
public:
    std::optional<bool> furnished_insane;

private:
    void set_up() override {
        global.celldoor = 3;
        global.hideall = 1;
    }
    void furnish(bool insane) override { furnished_insane = insane; }
    bool locks_walking() const override { return global.head == 1; }
};

class Controller : public BareRoom {
protected:
    Keeper& visit(std::string_view name, const std::string& story = "") {
        enter(bare_.name(), story);
        change_room(room_.emplace(name, Room::Cast{&obj_gameplay, &keeper_}));
        wait(1);
        return *keeper_.first();
    }

    void leave() {
        change_room(bare_);
        wait(1);
    }

private:
    const Object<Keeper> keeper_{"keeper"};
    std::optional<Room> room_;
};

TEST_F(Controller, WhatARoomSetsUpSurvivesTheFifthFrame) {
    visit("trapporna", "celldoor=2");
    wait(4);
    EXPECT_THAT(saved(), HasSubstr("celldoor=2"));
    wait(1);
    EXPECT_THAT(saved(), testing::AllOf(HasSubstr("celldoor=3"), HasSubstr("lastroom=24")));
    EXPECT_EQ(global.celldoor, 3);
    EXPECT_EQ(global.hideall, 1);
}

TEST_F(Controller, ASwitchingWorldKeepsItsFurnishingAndIsSavedAsSane) {
    const Keeper& keeper = visit("stadrum", "insanemode=1");
    wait(5);
    global.insanemode = world_mode::switching;
    wait(1);
    EXPECT_EQ(keeper.furnished_insane, true);
    leave();
    EXPECT_THAT(saved(), testing::AllOf(HasSubstr("insanemode=0"), HasSubstr("prevroom=19")));
}

TEST_F(Controller, ItsWalkLockWinsOverAFreeScreen) {
    visit("lounge", "head=1");
    wait(5);
    global.hideall = 0;
    wait(1);
    EXPECT_EQ(global.movable, 0);
    global.head = 0;
    wait(1);
    EXPECT_EQ(global.movable, 1);
}

TEST_F(Controller, AnnieWalksHerRound) {
    struct Case {
        const char* room;
        int before;
        bool seen;
        int after;
    };
    for (const auto& [room, before, seen, after] : {Case{"guardroom", 3, false, 3},
                                                    {"guardroom", 4, false, 5},
                                                    {"guardroom", 14, true, 15},
                                                    {"Tvroom", 19, true, 5},
                                                    {"Office", 2, false, 2},
                                                    {"Office", 18, false, 19},
                                                    {"stadrum", 6, false, 6},
                                                    {"lounge", 99, false, 99}}) {
        SCOPED_TRACE(testing::Message{} << room << " at " << before);
        visit(room, "annie=" + std::to_string(before));
        const Type* sighting = Type::find("obj_annie" + std::to_string(before));
        EXPECT_EQ(sighting && sighting->exists(), seen);
        leave();
        EXPECT_EQ(save_file().number(section::game, "annie", -1), after);
    }
}

using Leaving = BareRoom;

TEST_F(Leaving, AnExitTakesThreeFramesAndTheFirstOneWins) {
    const Room first{"oprom2"};
    const Room second{"oprom3"};
    stand_in_for(rooms::operations);
    leave_for(rooms::oprom2);
    leave_for(rooms::oprom3);
    EXPECT_EQ(frames_until([&] { return !still_here(); }), 3);
    EXPECT_EQ(current_room().name(), "oprom2");
}

TEST_F(Leaving, TheWayToARoomThatIsNotThereLeavesHerFreeAndTheScreenClear) {
    constexpr int nowhere = 2;
    stand_in_for(rooms::vaelcorridor);
    leave_for(nowhere);
    EXPECT_FALSE(obj_exitloader.exists());

    global.hideall = 1;
    walk_out_to(nowhere);
    EXPECT_EQ(frames_until_gone(obj_roomfader), 16);
    EXPECT_TRUE(still_here());
    EXPECT_EQ(global.movable, 1);
}

TEST_F(Leaving, TheRouterWaitsInTheDarkWhileTheMusicDies) {
    const Room film{"Cut_Gorrow"};
    stand_in_for(rooms::Officeintro);
    "m_asylum"_sound.set_gain(1);
    obj_longfadein.ensure();
    wait(105);
    EXPECT_NEAR("m_asylum"_sound.gain(), 0.5, 0.02);
    EXPECT_EQ(frames_until([&] { return !still_here(); }), 45);
    EXPECT_EQ(current_room().name(), "Cut_Gorrow");
}

TEST_F(Leaving, BeingSentBackIsSavedBeforeHerRoomLoadsIt) {
    const Room her_room{"Vaelroom"};
    stand_in_for(rooms::vaelcorridor);
    obj_longfadein.ensure();
    EXPECT_EQ(frames_until([&] { return !still_here(); }), 60);
    EXPECT_THAT(saved(), HasSubstr("corrnurse=2"));
}

TEST_F(Leaving, TheBackKeyTogglesTheQuestionButNotAtOnce) {
    stand_in_for(rooms::Vaelroom);
    play("key back\nkey back\nwait 30");
    EXPECT_EQ(obj_returnmenu.all().size(), 1U);
    play("key back\nexpect absent obj_returnmenu\nexpect absent obj_returnyes\nexpect absent obj_returnno");
}

TEST_F(Leaving, NoForgetsThePressBehindItAndYesGoesToTheMenu) {
    const Room menu{"mainmenu"};
    stand_in_for(rooms::Vaelroom);
    global.hideall = 1;
    play("wait 2\nclick 28 30\nexpect absent obj_returnmenu");
    global.hideall = 0;
    play("wait 5\nclick 28 30\nexpect exists obj_returnmenu");
    global.clicked = 7;
    play("click 327 260\nexpect absent obj_returnmenu\nwait 2\nexpect global.clicked == 0");
    play("click 528 260\nexpect room bare");
    play("key back\nclick 528 260\nexpect room mainmenu");
}

class Startup : public GameTest {
    const Room menu_{"mainmenu"};
};

TEST_F(Startup, AChosenLanguageIsAllThatIsStoredAndIsNotAskedForAgain) {
    boot("[Zet]\nsprauk=-1\n");
    play("wait 30\nexpect room spraukrum\nclick obj_sprauk_rus\nexpect room mainmenu");
    EXPECT_EQ(saved(), "[Zet]\nsprauk=1\nlanguage=RUS\n");
    play("crash\nwait 30\nexpect room mainmenu");
    EXPECT_EQ(global.language, Language::rus);
}

TEST_F(Startup, APresetOutranksTheStoredWindowSize) {
    boot("[Zet]\nhdmode=3\nxres=800\nyres=600\n");
    EXPECT_EQ((Point{global.xres, global.yres}), (Point{1280, 720}));
    boot("[Zet]\nhdmode=9\nxres=1000\nyres=700\n");
    EXPECT_EQ((Point{global.xres, global.yres}), (Point{1000, 700}));
}

class Arrival : public GameTest {};

// A room's largest picture, the one that costs the most to decode, is decoded from the moment the room
// begins, and not only when it first shows.
TEST_F(Arrival, TheLargestPictureOfARoomIsExpectedAsItBegins) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    for (const std::string_view room :
         {"Vaelroom", "Puzzlebox", "Deerroom", "Kitchen", "reception", "outyellow"}) {
        foresight = {};
        enter(room);
        const SpriteFrame* largest = nullptr;
        const auto area = [](const SpriteFrame* frame) { return frame->rect.width * frame->rect.height; };
        game().observer = [&] {
            ++foresight.now;
            for (const drawn::Command& command : world().picture) {
                const auto* picture = std::get_if<drawn::Picture>(&command);
                if (picture && (!largest || area(picture->frame) > area(largest))) largest = picture->frame;
            }
        };
        wait(15);
        ASSERT_TRUE(largest) << room;
        const auto expected = foresight.expected.find(largest);
        EXPECT_TRUE(expected != foresight.expected.end() && expected->second == 0)
            << room << ": " << largest->file;
        game().observer = nullptr;
    }
}

// Whatever large picture first shows in the middle of a visit was decoded ahead: the other world's as a pill
// takes hold, the inventory as the pointer rests on the purse, a document as it opens or before.
TEST_F(Arrival, WhatShowsInTheMiddleOfAVisitIsExpectedBeforeItShows) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    struct Visit {
        std::string_view room;
        std::string_view story;
        std::string_view script;
        int frames_ahead;        // at least, before the picture first shows
        std::string_view shows;  // a picture that must be among them
    };
    const Visit visits[]{
        {"Puzzlebox", "haspills=1", "click obj_pillbottle\nwait 100", 30},
        {"Deerroom", "haspills=1", "click obj_pillbottle\nwait 100", 30},
        // The hall's vision, which stands put away until the other world brings it out.
        {"entryhall", "haspills=1", "click obj_pillbottle\nwait 100", 30},
        {"Vaelroom", "", "hover obj_hudpurse\nwait 1\nclick obj_hudpurse\nwait 20", 1},
        {"Vaelroom", "", "click obj_notes\nwait 200", 1},
        // A close-up is expected as the pointer comes to what opens it, and as she walks there.
        {"Vaelroom", "", "hover obj_journal1\nwait 30\nclick obj_journal1\nwait 200", 30},
        {"Deerroom", "", "click obj_journal2\nwait 200", 10},
        // And where one press brings the thing that opens it at the next: the box in the closet.
        {"stadrum", "prevroom=25 venty=1 stadbox=2",
         "click obj_lowboxclos\nuntil exists obj_lowboxop\nclick obj_lowboxop\nwait 60", 20,
         "spr_bigstadbox"},
        // A thing in a close-up that opens a document at once: the leaflet in the box.
        {"stadrum", "prevroom=25 venty=1 stadbox=3",
         "click obj_lowboxop\nuntil exists obj_bigstadbox\nwait 20\nclick obj_stadklick2\nwait 30", 15,
         "spr_bigleaflet"},
        // Her light in the maze wanders through its sizes, a frame of its picture at a time.
        {"MazeGame", "", "wait 300", 1},
        // What a button of the inventory opens is expected as soon as the item is selected, and what a
        // combination opens as soon as the first item waits for the second.
        {"Puzzlebox", "prevroom=16 oldnursewalk=2 invslot0=29", "use puzzlebox\nwait 40", 2,
         "spr_puzzleboxclosed"},
        {"Office", "officedoor=2 hascodenote=2 invslot0=16", "examine codenote\nwait 40", 2,
         "spr_examinecode"},
        {"Vaelroom", "candraw=5 invslot0=9 invslot1=3", "combine paper greencrayon\nwait 40", 2,
         "spr_drawing"},
        // The omen at the cellar door, as she goes to it.
        {"trapporna", "celldoor=1", "click obj_trappdoor\nuntil exists obj_trappgorrow\nwait 60", 5,
         "spr_trappbgevil"},
        // The television's next channel, and the next images of the programme that runs.
        {"lounge", "",
         "click obj_tv\nuntil exists obj_bigtv\nwait 20\nclick obj_bigtv\nwait 40\nclick obj_bigtv\nwait 40",
         2, "spr_cupcaketv"},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.script);
        foresight = {};
        enter(visit.room, visit.story);
        wait(30);
        std::map<const SpriteFrame*, long> first_shown;
        game().observer = [&] {
            ++foresight.now;
            for (const drawn::Command& command : world().picture) {
                if (const auto* picture = std::get_if<drawn::Picture>(&command))
                    first_shown.try_emplace(picture->frame, foresight.now);
            }
        };
        wait(1);
        const std::size_t before = first_shown.size();
        play(visit.script);
        EXPECT_GT(first_shown.size(), before) << "nothing new showed in " << visit.room;
        if (!visit.shows.empty()) {
            EXPECT_TRUE(std::ranges::any_of(first_shown, [&](const auto& shown) {
                return shown.second > 1 && shown.first->file.find(visit.shows) != std::string::npos;
            })) << visit.shows;
        }
        for (const auto& [frame, shown] : first_shown) {
            // Small pictures decode in a moment.
            if (shown <= 1 || frame->rect.width * frame->rect.height < screen.width * screen.height / 12)
                continue;
            const auto expected = foresight.expected.find(frame);
            EXPECT_TRUE(expected != foresight.expected.end() &&
                        expected->second <= shown - visit.frames_ahead)
                << visit.room << ": " << frame->file;
        }
        game().observer = nullptr;
    }
}

// What a room keeps put away in the world it shows is expected while the world turns, for the room brings it
// out the moment it has turned: the office's broken wall, once she is shut in.
TEST_F(Arrival, WhatTheOtherWorldBringsOutIsExpectedWhileItTurns) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    enter("Office", "haspills=1 officedoor=5");
    wait(30);
    const Instance* wall = world().members(*Type::find("obj_brokewall3")).front();
    ASSERT_FALSE(wall->active());
    const SpriteFrame& picture = wall->sprite.data().frames.front();
    foresight = {};
    game().observer = [] { ++foresight.now; };
    play("click obj_pillbottle\nuntil global.insanemode == 1");
    EXPECT_TRUE(wall->active());
    const auto expected = foresight.expected.find(&picture);
    ASSERT_NE(expected, foresight.expected.end());
    EXPECT_LE(expected->second, foresight.now - 30);
    game().observer = nullptr;
}

// What a room makes as the world turns, and does not put away, it says while the pill takes hold: the
// corridor's watchman and his chalk circle, the first time.
TEST_F(Arrival, WhatARoomMakesAsTheWorldTurnsIsExpectedWhileItTurns) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    enter("vaelcorridor", "haspills=1");
    wait(30);
    foresight = {};
    game().observer = [] { ++foresight.now; };
    play("click obj_pillbottle\nuntil exists obj_firstward");
    for (const std::string_view sprite : {"spr_firstward", "spr_mrward_circle"}) {
        const auto expected = foresight.expected.find(&Sprite::named(sprite).data().frames.front());
        ASSERT_NE(expected, foresight.expected.end()) << sprite;
        EXPECT_LE(expected->second, foresight.now - 30) << sprite;
    }
    game().observer = nullptr;
}

// What a press on a bottle would bring out at once is expected for as long as the press would be taken: the
// sane world's things while she is insane, and either world's in a view, whose bottle turns the world at
// once. The way in has the pill's frames, and nothing of the other world is held before it is taken.
TEST_F(Arrival, WhatABottleBringsAtOnceIsExpectedWhileItTakesAPress) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    struct Visit {
        std::string_view room;
        std::string_view story;
        std::string_view put_away;
        bool expected;
    };
    const Visit visits[]{
        {"guardroom", "haspills=1 insanemode=1", "obj_guarddesk", true},
        {"window2", "haspills=1", "obj_winhandprint", true},
        {"entryhall", "haspills=1", "obj_entryblood", false},
        {"Office", "haspills=1 officedoor=5", "obj_brokewall3", false},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.story);
        enter(visit.room, visit.story);
        foresight = {};
        game().observer = [] { ++foresight.now; };
        wait(30);
        const std::vector<Instance*>& members = world().members(*Type::find(visit.put_away));
        ASSERT_FALSE(members.empty()) << visit.put_away;
        ASSERT_FALSE(members.front()->active()) << visit.put_away;
        const SpriteFrame& picture = members.front()->sprite.data().frames.front();
        EXPECT_EQ(foresight.last_heard(picture) >= foresight.now - 1, visit.expected) << visit.put_away;
        game().observer = nullptr;
    }
}

// What a thing opens with is expected as it stands in the player's language: the title card's frame in it,
// and the letter with its writing.
TEST_F(Arrival, WhatAThingOpensWithIsExpectedInThePlayersLanguage) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    enter("Vaelroom", "", "GER");
    foresight = {};
    const auto heard = [](std::string_view sprite, int frame) {
        return foresight.expected.contains(&Sprite::named(sprite).data().frames.at(frame));
    };
    Type::find("obj_chapternames_ch1")->expect_new();
    EXPECT_TRUE(heard("spr_chapternames_ch1", language_frame(Language::ger)));
    EXPECT_FALSE(heard("spr_chapternames_ch1", language_frame(Language::eng)));
    Type::find("obj_gracebigletter")->expect_new();
    EXPECT_TRUE(heard("spr_gracebigletter", 0));
    EXPECT_TRUE(heard("spr_gracelettext", static_cast<int>(Language::ger)));
}

// What she is sent to is made ready while she walks there, and not only once she arrives: the room behind a
// door as she sets off for it, whose pictures are then kept as this room ends, and the inventory as she goes
// to pick a thing up, which it shows as it opens.
TEST_F(Arrival, WhatSheIsSentToIsExpectedWhileSheWalksThere) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    struct Errand {
        std::string_view room;
        std::string_view thing;
        std::string_view behind;  // the room behind it, or none for the inventory
    };
    const Errand errands[]{
        {"natiroom", "obj_natidoor", "vaelcorridor"},
        {"Deerroom", "obj_musicbox", ""},
        {"Kitchen", "obj_tabledonut", ""},
    };
    for (const Errand& errand : errands) {
        SCOPED_TRACE(errand.thing);
        foresight = {};
        enter(errand.room);
        wait(30);
        const SpriteFrame& picture =
            (errand.behind.empty() ? "spr_inventory"_sprite : room_layout(errand.behind).background)
                .data()
                .frames.front();
        game().observer = [] { ++foresight.now; };
        play(std::string{"click "} + std::string{errand.thing});
        for (int frame = 0; frame < 8; ++frame) {
            wait(1);
            ASSERT_NE(global.clicked, 0) << "she is there already";
            EXPECT_GE(foresight.last_heard(picture), foresight.now - 1) << picture.file;
        }
        game().observer = nullptr;
    }
}

// The menu's pictures are decoded while what comes before it shows: the moth of the loading room, or the
// choice of a language at the first start.
TEST_F(Arrival, TheMenuIsExpectedBeforeItShows) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    for (const auto& [room, story] : {std::pair{"inloadroom", "sprauk=1"}, std::pair{"spraukrum", ""}}) {
        SCOPED_TRACE(room);
        foresight = {};
        enter(room, story);
        wait(10);
        ASSERT_EQ(current_room().name(), room);
        EXPECT_TRUE(foresight.expected.contains(&room_layout("mainmenu").background.data().frames.front()));
    }
}

}  // namespace
}  // namespace vael
