#include "core/rooms.h"
#include "support/game_test.h"

namespace vael {
namespace {

using DamagedSave = GameTest;

// What it looks for is a crash or an exception, and in the sanitized build a wild index or conversion.
TEST_F(DamagedSave, WithTheSameAbsurdNumberInEveryKeyIsPlayedWithoutHarm) {
    enter("Vaelroom");
    wait(6);
    const std::string sound_save = saved();

    for (const std::string value : {"1e308", "-1e308", "2147483648", "999", "-7", "0.5"}) {
        for (const int room :
             {rooms::Vaelroom, rooms::Puzzlebox, rooms::Deerroom, rooms::natiroom, rooms::Toilet}) {
            std::istringstream lines{sound_save};
            std::string damaged;
            for (std::string line; std::getline(lines, line);) {
                const std::size_t equals = line.find('=');
                damaged += (equals == line.npos ? line : line.substr(0, equals + 1) + value) + '\n';
            }
            boot(damaged + "[Zet]\nsprauk=1\n[save]\nlastroom=" + std::to_string(room) + "\n");
            EXPECT_NO_THROW(play("resume\nmonkey 600")) << value << " in room " << room;
        }
    }
}

}  // namespace
}  // namespace vael
