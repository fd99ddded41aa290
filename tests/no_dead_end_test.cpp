// However a game is played, dropped or left, it can be finished.

#include <algorithm>
#include <array>
#include <set>

#include "core/rooms.h"
#include "core/story.h"
#include "playtest/script.h"
#include "playtest/walkthrough.h"
#include "support/game_test.h"

namespace vael {
namespace {

// The saves are dealt out among this many tests, which can run side by side.
constexpr int hands = 8;

// No door leads to or from them yet.
constexpr std::array<std::string_view, 3> unconnected_rooms{"middlecorr", "lounge", "Tvroom"};

bool is_unconnected(std::string_view room) { return std::ranges::count(unconnected_rooms, room) > 0; }

class NoDeadEnd : public GameTest, public testing::WithParamInterface<int> {
protected:
    // This test's share of every file that the game writes along the main road and in the scripted scenes.
    std::vector<std::string> saves() {
        static const std::vector<std::string> all = collect_saves();
        std::vector<std::string> share;
        for (std::size_t index = GetParam(); index < all.size(); index += hands) share.push_back(all[index]);
        return share;
    }

    void expect_to_finish(const std::string& how) {
        try {
            walkthrough(game());
        } catch (const PlayError& error) {
            ADD_FAILURE() << how << ": " << error.what() << "\nThe save file is now:\n" << story_in(saved());
        }
    }

    // Plays the script, but stops after that many frames in the middle of whatever is happening. False if the
    // script was over by then.
    bool break_off(std::string_view script, int frames) {
        struct TimeIsUp {};
        game().observer = [&frames] {
            if (--frames == 0) throw TimeIsUp{};
        };
        try {
            play(script);
        } catch (const TimeIsUp&) {
        }
        game().observer = {};
        return frames == 0;
    }

    void expect_to_finish_after_leaving(const std::string& how) {
        if (!room_number(current_room().name()) || is_unconnected(current_room().name())) return;
        play("key back\nwait 2");
        if (type_named("obj_returnyes").exists()) play("click obj_returnyes");
        expect_to_finish(how);
    }

    // The keys that are not 0, on one line.
    static std::string story_in(const std::string& save) {
        std::istringstream lines{save};
        std::string story;
        for (std::string line; std::getline(lines, line);) {
            if (!line.ends_with("=0")) story += line + ' ';
        }
        return story;
    }

private:
    std::vector<std::string> collect_saves() {
        std::set<std::string> found;
        const auto watch = [&](const std::string& first_save, const std::string& script) {
            boot(first_save);
            game().observer = [&] { found.insert(saved()); };
            play(script);
        };
        watch("", "walkthrough");
        for (const std::string& name : script_names()) {
            watch(first_save_of(name), text_of(name));
        }
        for (const std::string_view room : unconnected_rooms) {
            const std::string cut_off = "lastroom=" + std::to_string(*room_number(room)) + "\n";
            std::erase_if(found, [&](const std::string& save) { return save.find(cut_off) != save.npos; });
        }
        return {found.begin(), found.end()};
    }
};

TEST_P(NoDeadEnd, AfterACrashAtAnySave) {
    for (const std::string& save : saves()) {
        boot(save);
        expect_to_finish("from " + story_in(save));
    }
}

TEST_P(NoDeadEnd, AfterLeavingForTheMenuOnTheMainRoad) {
    for (const std::string& save : saves()) {
        for (const int frames : {160, 280, 450, 750}) {
            boot(save);
            break_off("walkthrough", frames);
            expect_to_finish_after_leaving("left after " + std::to_string(frames) + " frames from " +
                                           story_in(save));
        }
    }
}

// Between them, the tests leave each script once in every second of it.
TEST_P(NoDeadEnd, AfterLeavingForTheMenuInEveryScriptedScene) {
    for (const std::string& name : script_names()) {
        for (int second = 1 + GetParam();; second += hands) {
            boot(first_save_of(name));
            if (!break_off(text_of(name), second * frames_per_second)) break;
            expect_to_finish_after_leaving("left " + name + " after " + std::to_string(second) + " s");
        }
    }
}

// The sanitized build runs this one too. VAEL_MONKEY_ROUNDS makes it longer.
TEST_P(NoDeadEnd, AfterAMonkey) {
    const char* const wanted = std::getenv("VAEL_MONKEY_ROUNDS");
    const std::vector<std::string> starts = saves();
    const int rounds = wanted ? std::stoi(wanted) : 4;
    for (int round = 0; round < rounds; ++round) {
        const int seed = round * hands + GetParam();
        const std::string& save = starts[Dice{static_cast<std::uint64_t>(seed)}.next() % starts.size()];
        const std::string how = "monkey " + std::to_string(seed) + " from " + story_in(save);
        boot(save, seed);
        break_off("walkthrough", 120);
        monkey(game(), 2500);

        // A scene that had locked the screen for good would show here, and a spoilt save after that.
        const std::string left_behind = saved();
        expect_to_finish("playing on after " + how);
        boot(left_behind, seed);
        expect_to_finish("continuing after " + how);
    }
}

INSTANTIATE_TEST_SUITE_P(Hand, NoDeadEnd, testing::Range(0, hands));

using ScreensOfTheMenu = NoDeadEnd;

TEST_F(ScreensOfTheMenu, TheWalkthroughLeavesTheOptionsAndTheLinks) {
    for (const char* way : {"click obj_options", "click obj_options\nwait 30\nclick obj_oplinks"}) {
        boot("[Zet]\nsprauk=1\n[save]\nlastroom=16\nfirstplay=2\nhaspills=1\n");
        play(std::string{"until room mainmenu\nwait 31\n"} + way + "\nwait 30");
        EXPECT_NE(current_room().name(), "mainmenu") << way;
        expect_to_finish(way);
    }
}

using Replay = GameTest;

TEST_F(Replay, TheSameSeedAndInputGiveTheSameGameFrameForFrame) {
    const auto film = [this](std::uint64_t seed) {
        std::vector<DrawList> pictures;
        boot("[Zet]\nsprauk=1\n[save]\nlastroom=16\nfirstplay=2\nhaspills=1\n", seed);
        game().observer = [&] { pictures.push_back(game().world().picture); };
        play("resume\nmonkey 3000\ncrash\nwalkthrough");
        return pictures;
    };
    const std::vector<DrawList> first = film(7);
    EXPECT_TRUE(film(8) != first);
    EXPECT_TRUE(film(7) == first);
}

}  // namespace
}  // namespace vael
