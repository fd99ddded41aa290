// However a game is played, dropped or left, it can be finished.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <ranges>
#include <set>

#include "core/fades.h"
#include "core/global.h"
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
        const std::vector<std::string>& all = every_save();
        std::vector<std::string> share;
        for (std::size_t index = GetParam(); index < all.size(); index += hands) share.push_back(all[index]);
        return share;
    }

    void expect_to_finish(const std::string& how) {
        try {
            walkthrough(game());
        } catch (const PlayError& error) {
            ADD_FAILURE() << how << ": " << error.what();
        }
    }

    // Plays the script, but stops after that many frames in the middle of whatever is happening. False if the
    // script was over by then.
    bool break_off(std::string_view script, int frames) {
        struct TimeIsUp {};
        game().observer = [&frames] {
            if (--frames == 0) throw TimeIsUp{};
        };
        bool broken_off = false;
        try {
            play(script);
        } catch (const TimeIsUp&) {
            broken_off = true;
        }
        game().observer = {};
        return broken_off;
    }

    // Plays the walkthrough from where it stands for that many frames, unless it writes a save before then.
    // False if it did: from there on, the next save's own run covers the road.
    bool play_on_within_the_save(int frames) {
        const std::string save = saved();
        struct Stop {};
        bool saved_again = false;
        game().observer = [&] {
            saved_again = saved() != save;
            if (saved_again || --frames == 0) throw Stop{};
        };
        bool stopped = false;
        try {
            play("walkthrough");
        } catch (const Stop&) {
            stopped = true;
        }
        game().observer = {};
        return stopped && !saved_again;
    }

    // A film, a menu or the end screen has no way back to the menu: there she can only drop the game. Every
    // second of a film leaves the same save, which need only be finished from once.
    void expect_to_finish_after_dropping(const std::string& how, const std::string& screen) {
        static std::set<std::string> dropped;
        if (!dropped.insert(saved()).second) return;
        game().crash();
        expect_to_finish(how + ", dropped in " + screen);
    }

    // What a leave for the menu leaves behind is the save file alone, and each one is finished from once.
    // Where the back key is not heard, the game goes on as it stood; but where the little door to the menu
    // shows, the key and the answer must be heard, unless she was on her way to another room, or to this one
    // begun again (a caught heroine starts the maze over).
    void expect_to_finish_after_leaving(const std::string& how, std::set<std::string>& finished) {
        const std::string room{current_room().name()};
        if (!room_number(room)) return expect_to_finish_after_dropping(how, room);
        const Instance* door = type_named("obj_menubut").first();
        const bool door_shows = door && door->alpha > 0;
        // Every game room begins with its own controller, so a new one tells that the room began again.
        const auto controller = [] {
            const Instance* gameplay = type_named("obj_gameplay").first();
            return gameplay ? gameplay->id() : 0;
        };
        const std::uint64_t entered = controller();
        // She came to another room meanwhile, or to this one anew, as she was on her way out.
        bool elsewhere = false;
        const auto look_where = [&] {
            const std::string_view now = current_room().name();
            elsewhere =
                elsewhere || (now != room && now != "mainmenu") || (now == room && controller() != entered);
        };
        const auto expect_heard = [&](const char* what) {
            if (door_shows && !elsewhere)
                ADD_FAILURE() << how << ": " << what << " was not heard in " << room
                              << ", with the door shown";
        };
        play("key back\nwait 2");
        look_where();
        if (!type_named("obj_returnyes").exists()) {
            expect_heard("the back key");
            return expect_to_finish(how + ", not heard");
        }
        play("click obj_returnyes");
        for (int frame = 0; frame < 90 && current_room().name() != "mainmenu"; ++frame) {
            look_where();
            wait(1);
        }
        look_where();
        if (current_room().name() != "mainmenu") {
            expect_heard("the answer to leave for the menu");
            return expect_to_finish(how + ", the answer not heard");
        }
        ++left_;
        if (finished.insert(saved()).second) expect_to_finish(how);
    }

    int left_ = 0;  // leaves for the menu that were heard

    // The keys that are not 0, on one line.
    static std::string story_in(const std::string& save) {
        std::istringstream lines{save};
        std::string story;
        for (std::string line; std::getline(lines, line);) {
            if (!line.ends_with("=0")) story += line + ' ';
        }
        return story;
    }

    // Every save, by the room that it leaves her in.
    std::map<int, std::vector<std::string>> saves_by_room() {
        std::map<int, std::vector<std::string>> rooms;
        for (const std::string& save : every_save()) {
            const std::size_t at = save.find("\nlastroom=");
            if (at == std::string::npos) continue;
            rooms[std::stoi(save.substr(at + std::string_view{"\nlastroom="}.size()))].push_back(save);
        }
        return rooms;
    }

    const std::vector<std::string>& every_save() {
        static const std::vector<std::string> all = collect_saves();
        return all;
    }

    // The frames that the walkthrough and every script played as their saves were collected.
    static inline long frames_watched_ = 0;

private:
    std::vector<std::string> collect_saves() {
        std::set<std::string> found;
        const auto watch = [&](const std::string& first_save, const std::string& script) {
            boot(first_save);
            game().observer = [&] {
                ++frames_watched_;
                found.insert(saved());
            };
            play(script);
        };
        watch("", "walkthrough");
        for (const std::string& name : script_names()) {
            watch(first_save_of(name), text_of(name));
        }
        return {found.begin(), found.end()};
    }
};

// The XML report gives how many saves the road and the scripts write between them, in how many frames and
// rooms.
TEST_P(NoDeadEnd, AfterACrashAtAnySave) {
    for (const std::string& save : saves()) {
        boot(save);
        expect_to_finish("from " + story_in(save));
    }
    RecordProperty("distinct_saves_in_all", static_cast<int>(every_save().size()));
    RecordProperty("frames_in_all", std::to_string(frames_watched_));
    RecordProperty("rooms_in_all", static_cast<int>(saves_by_room().size()));
}

// In every second of the road from each save, the maze and the films included, up to the next save.
TEST_P(NoDeadEnd, AfterLeavingForTheMenuOnTheMainRoad) {
    std::set<std::string> finished;
    int moments = 0;
    for (const std::string& save : saves()) {
        for (int second = 1;; ++second) {
            boot(save);
            if (!play_on_within_the_save(second * frames_per_second)) break;
            ++moments;
            expect_to_finish_after_leaving(
                "left after " + std::to_string(second) + " s from " + story_in(save), finished);
        }
    }
    RecordProperty("moments", moments);
    RecordProperty("finished", static_cast<int>(finished.size()));
    // Every hand has saves on the road where she can leave.
    EXPECT_GT(left_, 0) << "of " << moments << " moments, none left for the menu";
    EXPECT_GT(finished.size(), 0U);
}

// Between them, the tests leave each script once in every second of it.
TEST_P(NoDeadEnd, AfterLeavingForTheMenuInEveryScriptedScene) {
    std::set<std::string> finished;
    for (const std::string& name : script_names()) {
        for (int second = 1 + GetParam();; second += hands) {
            boot(first_save_of(name));
            if (!break_off(text_of(name), second * frames_per_second)) break;
            expect_to_finish_after_leaving("left " + name + " after " + std::to_string(second) + " s",
                                           finished);
        }
    }
}

// The sanitized build runs this one too: a monkey loose in every room that a save can leave her in, the rooms
// dealt out among the hands. VAEL_MONKEY_ROUNDS gives each room more rounds, and VAEL_MONKEY_FRAMES makes
// each monkey longer than 2500 frames.
TEST_P(NoDeadEnd, AfterAMonkeyInEveryRoom) {
    const char* const wanted = std::getenv("VAEL_MONKEY_ROUNDS");
    const char* const longer = std::getenv("VAEL_MONKEY_FRAMES");
    const int rounds = wanted ? std::stoi(wanted) : 1;
    const int monkey_frames = longer ? std::stoi(longer) : 2500;
    std::map<int, std::vector<std::string>> rooms = saves_by_room();
    RecordProperty("rooms", static_cast<int>(rooms.size()));
    RecordProperty(
        "monkey_frames_in_this_hand",
        std::to_string(
            static_cast<long>((static_cast<int>(rooms.size()) - GetParam() + hands - 1) / hands * rounds) *
            monkey_frames));
    int dealt = 0;
    for (const auto& [room, starts] : rooms) {
        if (dealt++ % hands != GetParam()) continue;
        for (int round = 0; round < rounds; ++round) {
            const int seed = (round * static_cast<int>(rooms.size()) + dealt) * hands + GetParam();
            const std::string& save = starts[Dice{static_cast<std::uint64_t>(seed)}.next() % starts.size()];
            const std::string how = "monkey " + std::to_string(seed) + " in " + std::string{room_name(room)} +
                                    " from " + story_in(save);
            boot(save, seed);
            break_off("walkthrough", 120);
            monkey(game(), monkey_frames);

            // A scene that had locked the screen for good would show here, and a spoilt save after that.
            const std::string left_behind = saved();
            expect_to_finish("playing on after " + how);
            boot(left_behind, seed);
            expect_to_finish("continuing after " + how);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hand, NoDeadEnd, testing::Range(0, hands));

using WholeChapter = NoDeadEnd;

// By input alone from a first start, through the forest to the main menu. The XML report gives the road's
// length: its frames, the distinct saves it writes, and its changes of room, those into a film among them.
TEST_F(WholeChapter, TheWalkthroughPlaysItFromAFirstStart) {
    boot();
    int frames = 0;
    int changes = 0;
    int films = 0;
    std::set<std::string> saves;
    std::string room{current_room().name()};
    game().observer = [&] {
        ++frames;
        saves.insert(saved());
        if (current_room().name() == room) return;
        room = current_room().name();
        ++changes;
        if (room.starts_with("Cut_")) ++films;
    };
    expect_to_finish("from a first start");
    game().observer = {};
    EXPECT_EQ(current_room().name(), "mainmenu");
    EXPECT_EQ(global.secondplay, 1);
    RecordProperty("frames", frames);
    RecordProperty("distinct_saves", static_cast<int>(saves.size()));
    RecordProperty("room_changes", changes);
    RecordProperty("into_films", films);
}

using ScreensOfTheMenu = NoDeadEnd;

TEST_F(ScreensOfTheMenu, TheWalkthroughLeavesTheOptionsAndTheLinks) {
    const std::pair<const char*, const char*> ways[]{
        {"click obj_options", "options"},
        {"click obj_options\nwait 30\nclick obj_oplinks", "links"},
    };
    for (const auto& [way, screen] : ways) {
        boot("[Zet]\nsprauk=1\n[save]\nlastroom=16\nfirstplay=2\nhaspills=1\n");
        play(std::string{"until room mainmenu\nwait 31\n"} + way + "\nwait 30");
        EXPECT_EQ(current_room().name(), screen) << way;
        expect_to_finish(way);
    }
}

using Replay = GameTest;

// A frame's picture boiled down to one number, so that a whole chapter of them can be kept.
class Fingerprint {
public:
    std::uint64_t of(const DrawList& picture) {
        value_ = 14695981039346656037u;
        for (const drawn::Command& command : picture) {
            add(command.index());
            std::visit([this](const auto& drawn) { add_all(drawn); }, command);
        }
        return value_;
    }

private:
    void add(std::uint64_t bits) { value_ = (value_ ^ bits) * 1099511628211u; }
    void add(double number) { add(std::bit_cast<std::uint64_t>(number)); }
    void add(Point point) {
        add(point.x);
        add(point.y);
    }
    void add(const Rect& area) {
        add(area.left);
        add(area.top);
        add(area.width);
        add(area.height);
    }
    void add(Colour colour) { add(std::uint64_t{colour.red} << 16 | colour.green << 8 | colour.blue); }
    void add(const Look& look) {
        add(look.scale_x);
        add(look.scale_y);
        add(look.angle);
        add(look.colour);
        add(look.alpha);
        add(static_cast<std::uint64_t>(look.blend));
    }

    void add_all(const drawn::Picture& drawn) {
        add(reinterpret_cast<std::uintptr_t>(drawn.frame));
        add(drawn.at);
        add(drawn.look);
        add(drawn.shift);
    }
    void add_all(const drawn::Text& drawn) {
        for (const char letter : drawn.text) add(static_cast<std::uint64_t>(letter));
        add(drawn.at);
        add(drawn.style.colour);
        add(drawn.style.alpha);
        add(drawn.style.scale);
        add(drawn.shift);
        add(static_cast<std::uint64_t>(drawn.style.align));
    }
    void add_all(const drawn::Fill& drawn) {
        add(drawn.area);
        add(drawn.colour);
        add(drawn.alpha);
        add(drawn.shift);
    }
    void add_all(const drawn::Tint& drawn) { add(drawn.factor); }
    void add_all(const drawn::BeginSurface& drawn) { add(drawn.ground); }
    void add_all(const drawn::EndSurface& drawn) { add(static_cast<std::uint64_t>(drawn.blend)); }
    void add_all(const drawn::BeginBake& drawn) {
        add(drawn.area);
        add(drawn.shift);
    }
    void add_all(const drawn::BeginClip& drawn) {
        add(drawn.area);
        add(drawn.shift);
    }
    // The ends of a bake or a clip say no more than where they stand.
    void add_all(const drawn::EndBake& /*drawn*/) {}
    void add_all(const drawn::EndClip& /*drawn*/) {}

    std::uint64_t value_ = 0;
};

// From a first start to the end of the road, after a monkey has had the first minute; and every side scene
// from its own save.
TEST_F(Replay, TheSameSeedAndInputGiveTheSameGameFrameForFrame) {
    const auto film = [this](std::uint64_t seed, std::string_view script,
                             const std::string& first_save = "") {
        std::vector<std::uint64_t> pictures;
        Fingerprint fingerprint;
        boot(first_save, seed);
        game().observer = [&] { pictures.push_back(fingerprint.of(game().world().picture)); };
        play(script);
        return pictures;
    };
    const std::string_view whole_chapter = "monkey 3000\nwalkthrough";
    const std::vector<std::uint64_t> first = film(7, whole_chapter);
    const std::vector<std::uint64_t> again = film(7, whole_chapter);
    EXPECT_TRUE(again == first);
    std::vector<std::uint64_t> other = film(8, "monkey 3000");
    EXPECT_TRUE(!std::ranges::equal(other, first | std::views::take(other.size())));
    for (const std::string& name : script_names()) {
        const std::vector<std::uint64_t> scene = film(7, text_of(name), first_save_of(name));
        EXPECT_TRUE(film(7, text_of(name), first_save_of(name)) == scene) << name;
    }
}

}  // namespace
}  // namespace vael
