// However a game is played, dropped or left, it can be finished.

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

    // Plays on as the walkthrough would, and then stops in the middle of whatever is happening.
    void play_for(int frames) {
        struct TimeIsUp {};
        game().observer = [&frames] {
            if (--frames == 0) throw TimeIsUp{};
        };
        try {
            walkthrough(game());
        } catch (const TimeIsUp&) {
        }
        game().observer = {};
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
            watch(read_file(scripts_folder() / (name + ".ini")),
                  read_file(scripts_folder() / (name + ".play")));
        }
        // No door leads to or from the middle corridor yet.
        std::erase_if(found, [](const std::string& save) { return save.find("lastroom=10\n") != save.npos; });
        return {found.begin(), found.end()};
    }
};

TEST_P(NoDeadEnd, AfterACrashAtAnySave) {
    for (const std::string& save : saves()) {
        boot(save);
        expect_to_finish("from " + story_in(save));
    }
}

TEST_P(NoDeadEnd, AfterLeavingForTheMenuInTheMiddleOfAScene) {
    for (const std::string& save : saves()) {
        for (const int frames : {160, 280, 450, 750}) {
            boot(save);
            play_for(frames);
            if (!room_number(current_room().name())) continue;
            play("key back\nwait 2");
            if (type_named("obj_returnyes").exists()) play("click obj_returnyes");
            expect_to_finish("left after " + std::to_string(frames) + " frames from " + story_in(save));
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
        play_for(120);
        monkey(game(), 2500);

        // A scene that had locked the screen for good would show here, and a spoilt save after that.
        const std::string left_behind = saved();
        if (room_number(current_room().name())) expect_to_finish("playing on after " + how);
        boot(left_behind, seed);
        expect_to_finish("continuing after " + how);
    }
}

INSTANTIATE_TEST_SUITE_P(Hand, NoDeadEnd, testing::Range(0, hands));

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
