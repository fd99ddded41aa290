// What must hold in every game room. A new room is checked as soon as it exists.

#include <map>
#include <optional>
#include <set>

#include "core/global.h"
#include "core/layers.h"
#include "core/rooms.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "dialogue/speaker.h"
#include "hud/exit_arrows.h"
#include "hud/hotspot.h"
#include "hud/inventory.h"
#include "hud/pill_bottle.h"
#include "hud/purse.h"
#include "player/entries.h"
#include "player/walking.h"
#include "rooms/game_room.h"
#include "support/game_test.h"

namespace vael {
namespace {

// A click is forgotten when its marker fades, 150 frames after the press.
constexpr double longest_walk = 150 * 4.5;

std::vector<std::string> game_room_names() {
    std::vector<std::string> names;
    for (const Room* room : Room::all_rooms()) {
        if (dynamic_cast<const GameRoom*>(room)) names.emplace_back(room->name());
    }
    std::ranges::sort(names);
    return names;
}

std::vector<const HotspotInstance*> active_hotspots() {
    std::vector<const HotspotInstance*> found;
    for (const auto& instance : world().instances()) {
        const auto* hotspot = dynamic_cast<const HotspotInstance*>(instance.get());
        if (hotspot && hotspot->active()) found.push_back(hotspot);
    }
    return found;
}

std::vector<std::string> things_under_the_corners();

bool inside(const Rect& box, const Rect& stage) {
    return box.left >= stage.left && box.right() <= stage.right() && box.top >= stage.top &&
           box.bottom() <= stage.bottom();
}

class EveryRoom : public GameTest, public testing::WithParamInterface<std::string> {
protected:
    // Calls `check` in both worlds, early and late in the story.
    void in_every_state(const std::function<void()>& check) {
        for (const char* world : {"insanemode=0 ", "insanemode=1 "}) {
            for (const char* story :
                 {"", "hashook=1 sawgrace=3 oldnursewalk=2 corrnurse=4 firstward=1 deerhead=1"}) {
                SCOPED_TRACE(std::string{world} + story);
                enter(GetParam(), std::string{"haspills=1 "} + world + story);
                wait(10);
                check();
            }
        }
    }

    static std::vector<const HotspotInstance*> hotspots() { return active_hotspots(); }

    // Where she can be when a hotspot is pressed: where Continue puts her, and at each door.
    static std::vector<Point> starting_points() {
        std::vector<Point> points{heroine_spot()};
        for (const Entry& entry : entries()) {
            if (entry.room == global.lastroom) points.push_back(entry.at);
        }
        return points;
    }
};

TEST_P(EveryRoom, LetsEveryHotspotBeClicked) {
    in_every_state([] {
        EXPECT_TRUE(inv.exists());
        for (const HotspotInstance* hotspot : hotspots()) {
            EXPECT_TRUE(click_point(*hotspot)) << hotspot->type().name();
        }
    });
}

TEST_P(EveryRoom, LetsHerWalkFromEveryEntryToEveryStandSpotInTime) {
    in_every_state([] {
        if (!heroine.exists()) return;
        EXPECT_TRUE(walk_grid().blocked(Point{0, 0}));
        for (const Point start : starting_points()) {
            EXPECT_FALSE(walk_grid().blocked(start)) << start.x << ", " << start.y;
            for (const HotspotInstance* hotspot : hotspots()) {
                if (hotspot->record().arrival != Arrival::on_spot) continue;
                const std::optional<Path> way = walk_grid().find_path(start, hotspot->stand);
                EXPECT_TRUE(way && way->length() <= longest_walk)
                    << hotspot->type().name() << " from " << start.x << ", " << start.y;
            }
        }
    });
}

// The purse and the pill bottle stand on the stage's corners over whatever the room draws there, so nothing
// that takes a press may lie under them, not even in part, nor so near that a click meant for it could land
// on them: within `near` of their rectangles. Each thing found is named with its corner.
constexpr int near = 8;

std::vector<std::string> things_under_the_corners() {
    std::vector<const Instance*> pressable;
    for (const HotspotInstance* hotspot : active_hotspots()) pressable.push_back(hotspot);
    for (const auto& instance : world().instances()) {
        if (dynamic_cast<const ArrowInstance*>(instance.get()) && instance->active())
            pressable.push_back(instance.get());
    }
    std::vector<std::string> found;
    for (const Type* corner :
         {static_cast<const Type*>(&obj_hudpurse), static_cast<const Type*>(&obj_pillbottle)}) {
        if (!corner->exists()) continue;
        const Instance& piece = *corner->first();
        const Rect box = piece.box();
        const Rect around{box.left - near, box.top - near, box.width + 2 * near, box.height + 2 * near};
        for (const Instance* thing : pressable) {
            if (!thing->box().overlaps(around)) continue;
            int under = 0, beside = 0;
            for (int y = Real{around.top}.ceil(); y < around.bottom(); y += 2) {
                for (int x = Real{around.left}.ceil(); x < around.right(); x += 2) {
                    const Point pixel{1.0 * x, 1.0 * y};
                    if (!thing->covers(pixel)) continue;
                    ++(piece.covers(pixel) ? under : beside);
                }
            }
            const std::string where = under > 0    ? " under "
                                      : beside > 0 ? " within " + std::to_string(near) + " px of "
                                                   : "";
            if (!where.empty())
                found.push_back(std::string{thing->type().name()} + where + std::string{corner->name()});
        }
    }
    return found;
}

TEST_P(EveryRoom, PutsNothingThatMattersUnderThePurseOrThePills) {
    in_every_state([this] {
        wait(40);  // both have slid in to rest
        for (const std::string& thing : things_under_the_corners()) ADD_FAILURE() << thing;
    });
}

// A room narrower than the screen shows black beside its stage: she comes in at every door on the stage.
TEST_P(EveryRoom, PutsHerOnTheStageAtEveryDoor) {
    const Rect stage = stage_of(GetParam());
    for (const Entry& entry : entries()) {
        if (entry.room != room_number(GetParam())) continue;
        SCOPED_TRACE("from room " + std::to_string(entry.from));
        enter(GetParam(), "prevroom=" + std::to_string(entry.from));
        wait(2);
        ASSERT_TRUE(heroine.exists());
        const Rect her = heroine.first()->box();
        EXPECT_TRUE(inside(her, stage))
            << her.left << ", " << her.top << " to " << her.right() << ", " << her.bottom();
    }
}

// What takes a press is big enough for a finger: somewhere on it lies a square of this side, in game pixels,
// that is all its own and on the screen.
constexpr double finger = 32;

bool has_room_for_a_finger(const HotspotInstance& hotspot) {
    const Rect box = hotspot.box();
    const auto covers = [&](double left, double top) {
        for (double y = top; y <= top + finger; y += finger / 4) {
            for (double x = left; x <= left + finger; x += finger / 4) {
                const Point pixel{std::min(x, left + finger - 1), std::min(y, top + finger - 1)};
                if (!hotspot.covers(pixel) || !screen.contains(pixel - view())) return false;
            }
        }
        return true;
    };
    for (double top = box.top; top + finger <= box.bottom(); top += 2) {
        for (double left = box.left; left + finger <= box.right(); left += 2) {
            if (covers(left, top)) return true;
        }
    }
    return false;
}

TEST_P(EveryRoom, GivesAFingerRoomOnEveryHotspot) {
    in_every_state([] {
        for (const HotspotInstance* hotspot : hotspots()) {
            const Rect box = hotspot->box();
            EXPECT_TRUE(has_room_for_a_finger(*hotspot))
                << hotspot->type().name() << ", " << box.width << " by " << box.height << " at " << box.left
                << ", " << box.top;
        }
    });
}

// Rooms enrol themselves before `main`, and the values are asked for after that.
INSTANTIATE_TEST_SUITE_P(All, EveryRoom, testing::ValuesIn(game_room_names()),
                         [](const auto& test) { return test.param; });

class EveryStateOfTheStory : public GameTest {
protected:
    // Calls `look` in every frame along the walkthrough and every script.
    void watch(const std::function<void()>& look) {
        const auto from = [&](const std::string& first_save, const std::string& script) {
            boot(first_save);
            game().observer = look;
            play(script);
        };
        from("", "walkthrough");
        for (const std::string& name : script_names()) from(first_save_of(name), text_of(name));
    }

    static std::string where() {
        return " in " + std::string{current_room().name()} +
               (global.insanemode == world_mode::insane ? ", insane" : ", sane");
    }
};

// The same, in every state that she can really be in a room: along the walkthrough and every script, looked
// at every seventh frame in which both corners rest where they are, whatever the view does.
TEST_F(EveryStateOfTheStory, PutsNothingThatMattersUnderThePurseOrThePills) {
    std::set<std::string> found;
    int frame = 0;
    std::optional<double> purse_was, pills_was;
    const auto resting = [](const Type& corner, std::optional<double>& was) {
        const Instance* piece = corner.first();
        const std::optional<double> now =
            piece && piece->alpha == 1 ? std::optional{piece->x - view().x} : std::nullopt;
        const bool still = now && now == was;
        was = now;
        return still || !piece;
    };
    watch([&] {
        const bool purse_rests = resting(obj_hudpurse, purse_was);
        const bool pills_rest = resting(obj_pillbottle, pills_was);
        if (++frame % 7 != 0 || !purse_rests || !pills_rest || global.hideall != 0) return;
        for (const std::string& thing : things_under_the_corners()) found.insert(thing + where());
    });
    for (const std::string& thing : found) ADD_FAILURE() << thing;
}

// Whoever walks in or out, and whatever runs or flies along a path, comes out of the dark at the stage's edge
// and goes into it, never over the black round it, in every room that has a stage, along the walkthrough and
// every script. Her own doors are seen to above.
TEST_F(EveryStateOfTheStory, WalksNobodyOverTheBlackRoundTheStage) {
    std::map<std::string, std::optional<Rect>> stages;
    std::map<std::string, std::string> found;  // where each was first seen over the black
    watch([&] {
        const std::string room{current_room().name()};
        if (!dynamic_cast<const GameRoom*>(&current_room())) return;
        auto [at, fresh] = stages.try_emplace(room);
        if (fresh) at->second = drawn_stage(room);
        if (!at->second) return;
        for (const auto& instance : world().instances()) {
            const Instance& one = *instance;
            const bool walks = one.on_path() || (dynamic_cast<const Figure*>(&one) &&
                                                 (one.speed != 0 || one.speed_x != 0 || one.speed_y != 0));
            if (!one.active() || !one.visible || one.alpha <= 0 || !walks) continue;
            if (dynamic_cast<const HotspotInstance*>(&one) || one.depth <= layer::fog) continue;
            if (!inside(one.box(), *at->second))
                found.try_emplace(
                    std::string{one.type().name()} + where(),
                    std::to_string(std::lround(one.x)) + ", " + std::to_string(std::lround(one.y)));
        }
    });
    for (const auto& [thing, place] : found) ADD_FAILURE() << thing << ", first at " << place;
}

// A conversation takes the message line's place, also where its first line raises no choice window: a thought
// of the frame before, a pick-up's above all, would go on typing under the bubbles.
TEST_F(EveryStateOfTheStory, ShowsNoThoughtUnderAConversation) {
    std::set<std::string> found;
    watch([&] {
        if (!line_parent.exists()) return;
        for (const auto& [kind, row] : {std::pair{"thought ", global.message},
                                        {"description ", global.examineswitch},
                                        {"close-up thought ", global.hidetext}}) {
            if (row > 0) found.insert(kind + std::to_string(static_cast<int>(row)) + where());
        }
    });
    for (const std::string& thing : found) ADD_FAILURE() << thing;
}

}  // namespace
}  // namespace vael
