// Numbers that two things could take by mistake: a hotspot's id, which its room compares on arrival, and the
// rows that things answer with. A new room is checked as soon as it exists.

#include <array>
#include <functional>
#include <map>
#include <set>

#include "core/story.h"
#include "hud/hotspot.h"
#include "rooms/game_room.h"
#include "support/game_test.h"
#include "text/message_tables.h"

namespace vael {
namespace {

namespace tables = message_tables;

using Row = std::pair<Voice, int>;

// Rows that more than one thing answers with, on purpose: the same words fit both.
const std::map<std::pair<Voice, int>, std::set<std::string_view>> shared_rows{
    {{Voice::thought, 277}, {"obj_medicalboxclosed", "obj_natibord"}},  // an emptied drawer
    {{Voice::insane, 184},
     {"obj_vaelsclown", "obj_naticlown3", "obj_clown1", "obj_clown2"}},  // the clown pictures
    {{Voice::insane, 185}, {"obj_vaelsclown", "obj_naticlown3", "obj_clown1", "obj_clown2"}},
    {{Voice::insane, 186}, {"obj_vaelsclown", "obj_naticlown3", "obj_clown1", "obj_clown2"}},
    {{Voice::thought, 90}, {"obj_natibox", "obj_toysbox"}},  // the toy boxes
    {{Voice::thought, 91}, {"obj_natibox", "obj_toysbox"}},
    {{Voice::thought, 92}, {"obj_natibox", "obj_toysbox"}},
    // The hook, which is no key, and a key for another lock.
    {{Voice::thought, 424},
     {"obj_entrygrid", "obj_officedoar", "obj_opclick_left", "obj_opclick_right", "obj_opgrind",
      "obj_stngsblock", "obj_stopdoor", "obj_vaelmadstngs"}},
    {{Voice::thought, 425},
     {"obj_entrygrid", "obj_officedoor", "obj_opclick_left", "obj_opclick_right", "obj_opgrind",
      "obj_stngsblock", "obj_stopdoor", "obj_vaelmadstngs"}},
    {{Voice::insane, 36},
     {"obj_unbornbebe", "obj_wheelchair"}},  // a voice that both the ward and the cellars hear
    {{Voice::thought, 112}, {"obj_escoba2", "obj_stadmopgrond", "obj_stadmopstand"}},  // the closet's mops
    {{Voice::thought, 113}, {"obj_escoba2", "obj_stadmopgrond", "obj_stadmopstand"}},
    {{Voice::thought, 114}, {"obj_escoba2", "obj_stadmopgrond", "obj_stadmopstand"}},
};

// Labels that more than one thing writes, on purpose: the things are alike, or one thing stands in two rooms.
const std::map<std::pair<std::string_view, int>, std::set<std::string_view>> shared_labels{
    {{"Puzzlebox", 2}, {"obj_leftwindow1", "obj_leftwindow2", "obj_leftwindow3"}},  // a row of windows
    {{"Vaelroom", 8}, {"obj_curtains", "obj_newcurts"}},         // the curtain, before and after
    {{"entryhall", 55}, {"obj_redsandcat", "obj_redsandvael"}},  // two standing clocks
    {{"lastentry", 55}, {"obj_redsandcat", "obj_redsandvael"}},
    {{"guardroom", 31}, {"obj_corrdownguard", "obj_passage"}},    // two passages
    {{"guardroom", 116}, {"obj_bigmeat", "obj_inalvorlarge"}},    // meat, on the hook and on the floor
    {{"lounge", 10}, {"obj_clown1", "obj_clown2"}},               // two clown pictures
    {{"Kitchen", 20}, {"obj_kitchendoor", "obj_kitchtvdoor"}},    // doors
    {{"middlecorr", 20}, {"obj_midleftdor", "obj_midrightdor"}},  // doors
    {{"operations", 20}, {"obj_opclick_left", "obj_opclick_right", "obj_robertrom"}},
    {{"reception", 20}, {"obj_receptop", "obj_resdoor"}},
    {{"vaelcorridor", 20}, {"obj_naticordor", "obj_vaelcordor", "obj_wcdoor"}},
    {{"natiroom", 77}, {"obj_naticlick", "obj_rednati"}},  // Nati, in either world
    {{"stadrum", 89}, {"obj_escoba1", "obj_escoba2", "obj_stadmopgrond", "obj_stadmopstand"}},  // mops
    // Row 1, which close-ups, writings and bodies below ground show as well as the nurse's desk.
    {{"oprom3", 1}, {"obj_deadperson", "obj_opromclicks"}},
    {{"optwin", 1}, {"obj_twinrom_scrawl", "obj_twinrom_twins"}},
    {{"reception", 1}, {"obj_endofmaze", "obj_resbordclick"}},
};

bool takes_presses_in(const HotspotRecord& record, bool insane) {
    return record.world == InWorld::both || record.world == (insane ? InWorld::insane : InWorld::sane);
}

// Every hotspot that the room has placed, active or not.
std::vector<const HotspotInstance*> placed_hotspots() {
    std::vector<const HotspotInstance*> found;
    for (const auto& instance : world().instances()) {
        if (const auto* hotspot = dynamic_cast<const HotspotInstance*>(instance.get()))
            found.push_back(hotspot);
    }
    return found;
}

class Numbers : public GameTest {
protected:
    // Enters every game room in both worlds, and hands over what it has placed.
    void in_every_room(const std::function<void(std::string_view room, bool insane)>& check) {
        for (const Room* room : Room::all_rooms()) {
            if (!dynamic_cast<const GameRoom*>(room)) continue;
            for (const bool insane : {false, true}) {
                SCOPED_TRACE(std::string{room->name()} + (insane ? ", insane" : ", sane"));
                enter(room->name(), insane ? "haspills=1 insanemode=1" : "haspills=1");
                wait(10);
                check(room->name(), insane);
            }
        }
    }

    // The rows that start on the message line in the next frames.
    std::set<Row> rows_started(int frames) {
        const auto showing = [] {
            return std::array<Row, 3>{Row{Voice::thought, static_cast<int>(global.message)},
                                      Row{Voice::closeup, static_cast<int>(global.hidetext)},
                                      Row{Voice::insane, static_cast<int>(global.redrumtext)}};
        };
        std::set<Row> started;
        std::array<Row, 3> before = showing();
        for (int frame = 0; frame < frames; ++frame) {
            wait(1);
            const std::array<Row, 3> now = showing();
            for (std::size_t table = 0; table < now.size(); ++table) {
                if (now[table].second > 0 && now[table] != before[table]) started.insert(now[table]);
            }
            before = now;
        }
        return started;
    }
};

TEST_F(Numbers, NoTwoHotspotsThatTakePressesTogetherShareAnId) {
    in_every_room([](std::string_view, bool insane) {
        std::map<int, std::string_view> owners;
        for (const HotspotInstance* hotspot : placed_hotspots()) {
            const HotspotRecord& record = hotspot->record();
            if (record.id == 0 || !takes_presses_in(record, insane)) continue;
            const auto [owner, fresh] = owners.emplace(record.id, hotspot->type().name());
            EXPECT_TRUE(fresh || owner->second == hotspot->type().name())
                << "id " << record.id << ": " << owner->second << " and " << hotspot->type().name();
        }
    });
}

// What a thing says through an action of its own (a pick-up's thought, a scene's first look) only shows once
// the action runs, so each is run in a room of its own and the message line watched meanwhile.
constexpr int action_frames = 40;

void note_answers(const HotspotRecord& record, const std::function<void(const Answer&, Voice)>& note) {
    for (const Answer& answer : record.lines) note(answer, record.voice);
    for (const Answer& answer : record.sane) note(answer, record.voice);
    for (const Answer& answer : record.insane) note(answer, Voice::insane);
    for (const Cycle& cycle : record.cycles) {
        for (const Answer& answer : cycle.lines) note(answer, record.voice);
    }
    for (const ItemAnswer& item : record.items) note(item.answer, record.voice);
}

TEST_F(Numbers, EachRowAndEachLabelInARoomIsOneThingsOwnUnlessSharedOnPurpose) {
    std::map<Row, std::set<std::string_view>> answerers;
    // Within one room, where two things of one name would be told apart by nothing.
    std::map<std::pair<std::string_view, int>, std::set<std::string_view>> labellers;
    // Which answers act for themselves, room by room and world by world, to be run afterwards.
    struct Action {
        std::string_view room;
        bool insane;
        std::string_view thing;
        HotspotAction then;
    };
    std::vector<Action> actions;
    in_every_room([&](std::string_view room, bool insane) {
        for (const HotspotInstance* hotspot : placed_hotspots()) {
            const HotspotRecord& record = hotspot->record();
            const std::string_view name = hotspot->type().name();
            note_answers(record, [&](const Answer& answer, Voice voice) {
                if (answer.row > 0) answerers[{answer.voice.value_or(voice), answer.row}].insert(name);
                if (answer.then && takes_presses_in(record, insane))
                    actions.push_back({room, insane, name, answer.then});
            });
            // A lock says the same of every key but its own; so the things that count as locks are listed
            // too.
            if (record.refusals == Refusals::lock) {
                for (const int row : {424, 425}) answerers[{Voice::thought, row}].insert(name);
            }
            for (const int label : {record.label, record.insane_label}) {
                EXPECT_TRUE(label == 0 || tables::labels.find(label)) << name << ": label " << label;
                if (label != 0) labellers[{room, label}].insert(name);
            }
        }
    });
    for (const Action& action : actions) {
        SCOPED_TRACE(std::string{action.thing} + " in " + std::string{action.room});
        enter(action.room, action.insane ? "haspills=1 insanemode=1" : "haspills=1");
        wait(10);
        HotspotInstance* hotspot = nullptr;
        for (const auto& instance : world().instances()) {
            if (instance->type().name() == action.thing && instance->active())
                hotspot = dynamic_cast<HotspotInstance*>(instance.get());
        }
        if (!hotspot) continue;
        action.then(*hotspot);
        for (const Row& row : rows_started(action_frames)) answerers[row].insert(action.thing);
    }

    for (const auto& [row, names] : answerers) {
        if (names.size() < 2) continue;
        const auto shared = shared_rows.find(row);
        EXPECT_TRUE(shared != shared_rows.end() && shared->second == names)
            << "row " << row.second << " of table " << static_cast<int>(row.first) << " is answered by "
            << testing::PrintToString(names);
    }
    for (const auto& [label, names] : labellers) {
        if (names.size() < 2) continue;
        const auto shared = shared_labels.find(label);
        EXPECT_TRUE(shared != shared_labels.end() && shared->second == names)
            << "label " << label.second << " is written in " << label.first << " by "
            << testing::PrintToString(names);
    }
}

}  // namespace
}  // namespace vael
