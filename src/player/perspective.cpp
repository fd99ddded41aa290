// How large she is drawn at each depth of a room.

#include <optional>
#include <span>

#include "core/gameplay.h"
#include "core/upper_layers.h"
#include "player/tracker.h"

namespace vael {
namespace {

// Her size in thousandths: the first down to row `far`, then one for every two rows. The row after those
// keeps whatever size she had, and from there on she is `near`.
struct Profile {
    int far;
    std::span<const int> sizes;
    int near;
};

constexpr int small_rooms[]{770, 775, 780, 785, 790, 795, 800, 805, 810, 815, 820, 825, 830, 835,
                            840, 845, 850, 855, 850, 855, 860, 865, 870, 875, 880, 885, 890, 895};
constexpr int corridors[]{706, 712, 718, 726, 732, 738, 744, 750, 756, 762, 768, 774, 780, 788, 796,
                          806, 816, 826, 828, 834, 840, 846, 852, 858, 864, 870, 876, 882, 888, 894};
constexpr int last_hall[]{596, 606, 616, 626, 628, 634, 640, 646, 652, 658, 664, 670, 676, 682, 688, 694};

std::optional<int> size_at(const Profile& profile, int row) {
    const int kept_row = profile.far + 2 * static_cast<int>(profile.sizes.size()) - 1;
    if (row == kept_row) return std::nullopt;
    if (row > kept_row) return profile.near;
    return profile.sizes[static_cast<std::size_t>(std::max(0, row - profile.far + 1) / 2)];
}

// The wards and offices, where only the even rows set her size.
std::optional<int> ward_size_at(int row) {
    if (row <= 304) return 901;
    if (row >= 368) return 1000;
    if (row % 2 != 0) return std::nullopt;
    return 901 + 3 * (row - 304) / 2;
}

std::optional<int> size_at(int profile, int row) {
    switch (profile) {
    case 1: return ward_size_at(row);
    case 2: return size_at({302, small_rooms, 900}, row);
    case 4: return size_at({294, corridors, 900}, row);
    case 5: return size_at({288, last_hall, 700}, row);
    default: return std::nullopt;
    }
}

}  // namespace

void scrSize(int profile) {
    const Tracker* tracker = player_parent.first();
    if (!tracker) return;
    if (const auto size = size_at(profile, tracker->yv)) obj_gameplay.set(&Gameplay::value, *size / 1000.0);
}

}  // namespace vael
