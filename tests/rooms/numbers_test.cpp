// Numbers that two things could take by mistake: a hotspot's id, which its room compares on arrival, and the
// rows that things answer with. A new room is checked as soon as it exists.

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
    {{Voice::thought, 425}, {"obj_officedoor", "obj_stopdoor"}},  // a key for another lock
    {{Voice::insane, 36},
     {"obj_unbornbebe", "obj_wheelchair"}},  // a voice that both the ward and the cellars hear
    {{Voice::thought, 112}, {"obj_escoba2", "obj_stadmopgrond", "obj_stadmopstand"}},  // the closet's mops
    {{Voice::thought, 113}, {"obj_escoba2", "obj_stadmopgrond", "obj_stadmopstand"}},
    {{Voice::thought, 114}, {"obj_escoba2", "obj_stadmopgrond", "obj_stadmopstand"}},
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

TEST_F(Numbers, EachRowIsOneThingsOwnUnlessItIsSharedOnPurposeAndEveryLabelHasItsText) {
    std::map<std::pair<Voice, int>, std::set<std::string_view>> answerers;
    in_every_room([&](std::string_view, bool) {
        for (const HotspotInstance* hotspot : placed_hotspots()) {
            const HotspotRecord& record = hotspot->record();
            const std::string_view name = hotspot->type().name();
            const auto note = [&](const Answer& answer, Voice voice) {
                if (answer.row > 0) answerers[{answer.voice.value_or(voice), answer.row}].insert(name);
            };
            const auto note_all = [&](const Lines& lines, Voice voice) {
                for (const Answer& answer : lines) note(answer, voice);
            };
            note_all(record.lines, record.voice);
            note_all(record.sane, record.voice);
            note_all(record.insane, Voice::insane);
            for (const Cycle& cycle : record.cycles) note_all(cycle.lines, record.voice);
            for (const ItemAnswer& item : record.items) note(item.answer, record.voice);

            for (const int label : {record.label, record.insane_label}) {
                EXPECT_TRUE(label == 0 || tables::labels.find(label)) << name << ": label " << label;
            }
        }
    });
    for (const auto& [row, names] : answerers) {
        if (names.size() < 2) continue;
        const auto shared = shared_rows.find(row);
        EXPECT_TRUE(shared != shared_rows.end() && shared->second == names)
            << "row " << row.second << " of table " << static_cast<int>(row.first) << " is answered by "
            << testing::PrintToString(names);
    }
}

}  // namespace
}  // namespace vael
