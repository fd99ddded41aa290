/*
 * Places her by the door she came through, looking up the pair of `global.lastroom`, the room she
 * is in, and `global.prevroom`, the one she left. A match moves and turns her and sets
 * `Gameplay::start`, which makes later calls return at once. `entries` hands out the same table
 * for reading.
 */
#include "player/entries.h"

#include "core/gameplay.h"
#include "core/global.h"
#include "core/rooms.h"

namespace vael {
namespace {

using namespace rooms;

// The room entered comes first and the room left second: from `entryhall` into `guardroom` she
// stands at (704, 360) facing left, and going back she stands at (176, 368) facing right. A
// two-way door needs a row for each direction.
constexpr Entry entry_table[]{
    {guardroom, entryhall, {704, 360}, Facing::left},     {guardroom, middlecorr, {198, 376}, Facing::right},
    {guardroom, Office, {570, 308}, Facing::left},        {entryhall, guardroom, {176, 368}, Facing::right},
    {entryhall, vaelcorridor, {670, 372}, Facing::left},  {lastentry, reception, {256, 316}, Facing::right},
    {middlecorr, guardroom, {656, 372}, Facing::left},    {middlecorr, Kitchen, {288, 304}, Facing::right},
    {middlecorr, lounge, {569, 304}, Facing::left},       {operations, reception, {560, 304}, Facing::left},
    {operations, trapporna, {314, 306}, Facing::right},   {operations, oprom3, {208, 368}, Facing::left},
    {operations, optwin, {406, 316}, Facing::right},      {operations, oprom2, {480, 316}, Facing::right},
    {vaelcorridor, entryhall, {218, 352}, Facing::right}, {vaelcorridor, Deerroom, {645, 352}, Facing::left},
    {vaelcorridor, natiroom, {560, 306}, Facing::left},   {vaelcorridor, window4, {425, 304}, Facing::right},
    {vaelcorridor, Toilet, {288, 304}, Facing::right},    {Puzzlebox, Vaelroom, {685, 360}, Facing::left},
    {Puzzlebox, window2, {208, 288}, Facing::keep},       {Puzzlebox, window3, {500, 300}, Facing::keep},
    {Deerroom, vaelcorridor, {544, 290}, Facing::left},   {Deerroom, Vaelroom, {168, 370}, Facing::right},
    {natiroom, vaelcorridor, {208, 300}, Facing::right},  {Vaelroom, Puzzlebox, {151, 354}, Facing::right},
    {Vaelroom, Deerroom, {696, 364}, Facing::left},       {Vaelroom, Redoffice, {410, 336}, Facing::right},
    {Vaelroom, Officeintro, {460, 300}, Facing::keep},    {Vaelroom, window1, {176, 304}, Facing::right},
    {reception, lastentry, {590, 276}, Facing::left},     {reception, operations, {192, 368}, Facing::right},
    {stadrum, trapporna, {256, 290}, Facing::right},      {Kitchen, middlecorr, {592, 288}, Facing::left},
    {Kitchen, Tvroom, {150, 320}, Facing::right},         {Tvroom, Kitchen, {672, 352}, Facing::left},
    {Tvroom, window5, {320, 290}, Facing::right},         {lounge, middlecorr, {234, 294}, Facing::right},
    {Office, guardroom, {560, 272}, Facing::left},        {towerdefense, outyellow, {608, 352}, Facing::left},
    {outyellow, lastentry, {638, 278}, Facing::left},     {mazebye, towerdefense, {700, 352}, Facing::left},
};

}  // namespace

std::span<const Entry> entries() { return entry_table; }

void place_at_entry(Heroine& vael) {
    if (global.chapter >= 3 || obj_gameplay.get(&Gameplay::start)) return;
    // The search doesn't stop at a match, so if a pair were listed twice the later row would win.
    // Keep each pair unique.
    for (const Entry& entry : entry_table) {
        if (entry.room != global.lastroom || entry.from != global.prevroom) continue;
        vael.move_to(entry.at);
        face(entry.facing);
        // Set only on a match; without one, the next call searches the table again.
        obj_gameplay.set(&Gameplay::start, true);
    }
}

}  // namespace vael
