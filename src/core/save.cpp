/*
 * Keeps the saved game in an INI file, driven by one table of keys. scrSave() walks the table and
 * lets the type of each key's value choose how it is written, then commits once. Loading walks the
 * same table but fills only plain `Global` members; the language, the music volume and the
 * inventory slots have their own readers. open_save_file() has to come first, as it sets which
 * file the others work on. The inventory belongs to whoever holds the pointer from load_slots(),
 * and this code only watches it.
 */
#include "core/save.h"

#include <cmath>
#include <string>
#include <variant>

#include "core/global.h"

namespace vael {
namespace {

using Member = double Global::*;  // its default is its initial value

// Saved but skipped by load_members(), which looks for a plain Member. The room number needs this:
// RoomController::created() sets `global.lastroom` before it calls scrLoad(), and a loaded value
// would overwrite it with the previous room.
struct WriteOnly {
    Member member;
};
// No field in `Global` stands behind it, so the file itself is the only place where the value
// lives. The fallback is what a file without the key receives.
struct Carried {  // a later chapter's value, which this one passes on untouched
    double fallback = 0;
};
// An empty marker: the language is stored as text such as "GER", not as a number, so it cannot be
// a Member.
struct LanguageSlot {};
struct AllSlots {};  // fifteen keys, numbered from 0

// One row of the table. The variant's type picks the write() overload, so a new kind of value
// needs an overload of its own before scrSave() compiles.
struct Key {
    const char* section;
    const char* name;
    std::variant<Member, WriteOnly, Carried, LanguageSlot, AllSlots> value;
};

// Shorthand for the many carried keys in the game section; a carried key elsewhere, such as
// "Vael", is spelled out.
constexpr Key carried(const char* name, double fallback = 0) {
    return {section::game, name, Carried{fallback}};
}

// Every key of the save file, in the order in which a new file gets them.
// clang-format off
constexpr Key keys[] = {
    {section::game, "insanemode", &Global::insanemode},
    {section::options, "hdmode", &Global::hdmode},
    {section::game, "superbeat", &Global::superbeat},
    {section::game, "nowork", &Global::nowork},
    carried("carrycat"),
    {section::options, "language", LanguageSlot{}},
    {section::status, "music_vol", WriteOnly{&Global::musicvol}},
    {section::status, "cursong", &Global::current_song},
    {section::status, "songline", &Global::song_queue},
    {section::status, "odakissa", &Global::gp},
    {section::shaders, "SHADER", &Global::allow_shader},
    {section::status, "conspiracy", &Global::conspiracy},
    {section::options, "soundOn", &Global::sound_on},
    {section::options, "Vael", Carried{}},
    {section::options, "Scroin", &Global::fullscreen},
    {section::options, "sprauk", &Global::sprauk},
    {section::options, "xres", &Global::xres},
    {section::options, "yres", &Global::yres},
    {section::options, "vsync", &Global::vsync},
    {section::options, "dbmax", &Global::dbmax},
    {section::game, "invslot", AllSlots{}},
    {section::extra, "IBuffZ", &Global::kisulin},
    carried("IBuffX", -1), carried("midPart", 1),
    {section::game, "lastroom", WriteOnly{&Global::lastroom}},
    {section::game, "prevroom", &Global::prevroom},
    {section::game, "needlepicked", &Global::needlepicked},
    {section::game, "musicboxpicked", &Global::musicboxpicked},
    {section::game, "crayonspicked", &Global::crayonspicked},
    {section::game, "hasrope", &Global::hasrope},
    {section::game, "hashook", &Global::hashook},
    {section::game, "takecane", &Global::takecane},
    {section::game, "officekey", &Global::officekey},
    {section::game, "hascodenote", &Global::hascodenote},
    {section::game, "graceletter", &Global::graceletter},
    {section::game, "hasdonut", &Global::hasdonut},
    {section::game, "安眠药", &Global::hassleepingpills},
    {section::game, "pickupbox", &Global::pickupbox},
    {section::game, "创可贴", &Global::pickaid},
    {section::game, "paperpick", &Global::paperpick},
    {section::game, "kaffe", &Global::kaffe},
    {section::game, "tkaffe", &Global::tkaffe},
    {section::game, "cellarkey", &Global::cellarkey},
    {section::game, "gkids", &Global::gkids},
    carried("axepicked"), carried("berrypicked"), carried("treedoor", -1), carried("梳子"),
    carried("forestkey"), carried("hasglue"), carried("hasmeat"), carried("rattrap"), carried("hasbag"),
    carried("hashandle"),
    {section::game, "hasticket", &Global::hasticket},
    carried("hashallkvast"),
    {section::game, "hasmatch", &Global::hasmatch},
    carried("hassalt"), carried("haspepper"), carried("hasseed"), carried("ashes"), carried("hasknife"),
    carried("haspowda"), carried("potpick"), carried("hasplank"), carried("haspinc"), carried("hascagekey"),
    carried("hasgoodpot"), carried("hasbadpot"), carried("hascandles"), carried("hasmrose"),
    carried("tehhair"), carried("twikey"), carried("fblad"),
    {section::game, "bknife", &Global::bknife},
    carried("rockypick"),
    {section::game, "tbeuk", &Global::hastehbook},
    carried("raha"), carried("hcoin"), carried("hlem", -1), carried("hfeat"), carried("hfisk"),
    carried("hhatten"), carried("skoer"), carried("hwnd"), carried("hmb"), carried("hbr"),
    carried("popocaca"), carried("roflcopter"), carried("roddle"), carried("kladaz"), carried("mflawa"),
    carried("detik"), carried("idbox"), carried("thirdplay"), carried("cogga"), carried("wbeuk"),
    carried("wsivu", 1), carried("fberry", -10), carried("wacket", -1), carried("1by", -6),
    carried("2by", -6), carried("3by", -6), carried("4by"), carried("sk"), carried("batman"),
    carried("giffi"), carried("deip"), carried("garrot"), carried("dwaiki"), carried("mongito"),
    carried("gongito"), carried("cbar"), carried("lader"), carried("shuvel"), carried("memu"),
    carried("watton"), carried("dhkey"), carried("khbox"), carried("brid"), carried("katta"),
    carried("egga"), carried("105"), carried("gam"), carried("slud"), carried("cas"), carried("wottel"),
    carried("balpu"), carried("tvalus"), carried("glavv"), carried("wats"), carried("plaja"),
    carried("skullkey"), carried("sticken"), carried("walloon"), carried("mabukey"), carried("biljettus"),
    carried("pajano"), carried("wappo"), carried("tearz"), carried("numero"), carried("syringe"),
    carried("aliens", 1),
    {section::game, "showpuzzlebox", &Global::showpuzzlebox},
    {section::game, "haspills", &Global::haspills},
    carried("sivu", 1),
    {section::game, "eraserhead", &Global::ehead},
    {section::game, "mediboxopened", &Global::mediboxopened},
    {section::game, "insanedoor", &Global::insanedoor},
    {section::game, "officedoor", &Global::officedoor},
    {section::game, "larm", &Global::larm},
    {section::game, "pillskap1", &Global::pillskap1},
    {section::game, "pillskap2", &Global::pillskap2},
    {section::game, "winmon", &Global::winmon},
    {section::game, "sawgrace", &Global::sawgrace},
    {section::game, "corrnurse", &Global::corrnurse},
    {section::game, "annie", &Global::annie},
    {section::game, "head", &Global::head},
    {section::game, "channel", &Global::channel},
    {section::game, "rowert", &Global::rowert},
    {section::game, "celldoor", &Global::celldoor},
    {section::game, "keyreturn", &Global::keyreturn},
    {section::game, "venty", &Global::venty},
    carried("bwar"), carried("welltop"), carried("atticlight"), carried("cog"), carried("ritual", -1),
    carried("potplaced"), carried("kwindow"), carried("halldraw"), carried("plank"), carried("bottlefall"),
    carried("seedrose"), carried("kran", -1), carried("potwater"), carried("midtacke"),
    carried("twinmirror", -2), carried("cupsmask"), carried("cocosmask"), carried("st1"), carried("st2"),
    carried("st3"), carried("st4"), carried("emc1"), carried("emc2"), carried("emc3"), carried("emc4"),
    carried("emc5"), carried("wBuffer"), carried("checka"), carried("beato"), carried("computar"),
    {section::game, "candraw", &Global::candraw},
    carried("clocksolved"), carried("pc"),
    {section::game, "firstplay", &Global::firstplay},
    {section::game, "grabber", &Global::grabber},
    carried("firstpill"),
    {section::game, "sawtoilet", &Global::sawtoilet},
    {section::game, "firstward", &Global::firstward},
    {section::game, "deerhead", &Global::deerhead},
    {section::game, "stadbox", &Global::stadbox},
    {section::game, "smallkeytalk", &Global::smallkeytalk},
    carried("placedkvast"), carried("openattic"), carried("pigrun"), carried("killpig"),
    carried("berryplaced"), carried("rat"), carried("entry"), carried("ratcomb"), carried("ch2"),
    carried("needmeat", 1), carried("stealberry", -1), carried("placedmeat"), carried("antdoor"),
    carried("wellfix"),
    {section::game, "secondplay", &Global::secondplay},
    carried("kwin"), carried("kfire"), carried("vagno"),
    {section::game, "boaty", &Global::boaty},
    carried("pursy", -2), carried("bridgy", -1), carried("vador"), carried("olda"), carried("dh1", 8),
    carried("dh2", 4), carried("dh3", 7), carried("dh4", 5), carried("dh5", 2), carried("dh6", 6),
    carried("dh7"), carried("dh8"), carried("dh9", 9), carried("dh10", 1), carried("dh11", 3),
    carried("t3hb4lls", 3), carried("wballz"), carried("wtrz"),
    {section::game, "guard", &Global::guardtalk},
    {section::game, "nurse", &Global::nursetalk},
    {section::game, "crazygirl", &Global::crazygirltalk},
    {section::game, "madboy", &Global::madboy},
    {section::game, "oldnurseangry", &Global::oldnurseangry},
    {section::game, "oldnursewalk", &Global::oldnursewalk},
    {section::game, "nati", &Global::nati},
    {section::game, "rowerttalk", &Global::rowerttalk},
    {section::game, "jasontalk", &Global::jasontalk},
    carried("happyghost"), carried("antoniotalk"), carried("rattalk"), carried("twintalk", -10),
    carried("twinpissed", -2), carried("toadtalko", -2), carried("attico"),
};
// clang-format on

constexpr Global defaults;

// Window sizes outside these bounds can only come from a damaged file.
constexpr double smallest_window_side = 160;
constexpr double largest_window_side = 8192;

// open_save_file() assigns to this object instead of making another, so a reference from
// save_file() stays valid and then refers to the newly opened file.
IniFile file;
// Weak, so that saving never keeps an inventory alive. Once its last owner lets go, lock() gives
// null and the slots in the file are left as they are.
std::weak_ptr<Slots> live_slots;

// Slot 0 is "invslot0" and slot 14 is "invslot14"; the bare "invslot" in the table is never
// written as a key.
std::string slot_key(std::size_t slot) { return "invslot" + std::to_string(slot); }

void write(const Key& key, Member member) { file.set(key.section, key.name, global.*member); }

void write(const Key& key, WriteOnly value) { write(key, value.member); }

// Reads the value and sets it again, which also adds a missing key. A new file gets 8 for "dh1",
// while a file that already holds 5 there keeps 5.
void write(const Key& key, Carried value) {
    file.set(key.section, key.name, file.number(key.section, key.name, value.fallback));
}

void write(const Key& key, LanguageSlot) { file.set(key.section, key.name, language_key(global.language)); }

void write(const Key& key, AllSlots) {
    // The locked pointer also keeps the slots alive until the loop below has finished.
    const auto slots = live_slots.lock();
    if (!slots) {
        // Asked for, so that they are carried as they are.
        for (std::size_t slot = 0; slot < inventory_slots; ++slot)
            file.number(key.section, slot_key(slot), 0);
        // Nothing is set on this path: with no live inventory, there are no current items to put
        // in place of the stored ones.
        return;
    }
    for (std::size_t slot = 0; slot < slots->size(); ++slot)
        file.set(key.section, slot_key(slot), (*slots)[slot]);
}

// Fills the plain members that the predicate accepts. A key missing from the file gives the member
// its initial value from `Global`, not the value it held before the call.
void load_members(const auto& wanted) {
    for (const Key& key : keys) {
        const Member* member = std::get_if<Member>(&key.value);
        // The null test has to come first, as get_if() gives null for rows of the other kinds and
        // the predicate would dereference it.
        if (member && wanted(*member))
            global.** member = file.number(key.section, key.name, defaults.**member);
    }
}

// Splits the plain members into two groups, so load_display_settings() can run without touching
// the game's progress. A new display setting has to be added here too, or only scrLoad() will read
// it.
bool is_display_setting(Member member) {
    return member == &Global::sprauk || member == &Global::fullscreen || member == &Global::vsync ||
           member == &Global::hdmode || member == &Global::xres || member == &Global::yres;
}

// Both bounds are allowed: 160 and 8192 pass, 159 does not.
bool is_window_side(double pixels) { return pixels >= smallest_window_side && pixels <= largest_window_side; }

// Accepts whole numbers from 0 to 999, so 12 passes while 12.5, -1 and 1000 do not. A value that
// passes can be cast to int without loss.
bool is_item_number(double value) {
    constexpr double highest_item = 999;  // of any chapter
    return value >= 0 && value <= highest_item && value == std::floor(value);
}

}  // namespace

// Only resets and attaches: `global` holds its initial values until scrLoad() or
// load_display_settings() is called.
void open_save_file(const std::filesystem::path& path) {
    global = defaults;
    // Without this, an inventory still alive from before would be written into the newly opened
    // file by the next scrSave().
    live_slots.reset();
    file = IniFile{path};
}

IniFile& save_file() { return file; }

// The single commit follows the whole walk, so the keys go out together. The volume is written to
// the status section only, which leaves the player's own setting in the options section alone.
void scrSave() {
    for (const Key& key : keys) std::visit([&key](auto value) { write(key, value); }, key.value);
    file.commit();
}

// Replaces progress in `global` that has not been saved yet. The two calls to load_members() use
// opposite predicates, so between them each plain member is read once. The inventory is not
// included; load_slots() reads that.
void scrLoad() {
    load_display_settings();
    load_members([](Member member) { return !is_display_setting(member); });
    // The player's choice, which only the options screen writes. Saves leave a copy for the films.
    global.musicvol = file.number(section::options, "music_vol", defaults.musicvol);
}

// Tries the options section first, then the copy that saves leave in the status section, then the
// initial value. It changes nothing in `global`, so it can be asked before a game is loaded.
double music_volume() {
    return file.number(section::options, "music_vol",
                       file.number(section::status, "music_vol", defaults.musicvol));
}

void load_display_settings() {
    load_members(is_display_setting);
    // A text that names no slot, such as "FRA", gives the default language.
    global.language = parse_language(file.text(section::options, "language", "")).value_or(defaults.language);
    // One bad side replaces both, so that the size stays a matching pair: 1920 by 0 becomes the
    // default width and height, not 1920 by the default height.
    if (!is_window_side(global.xres) || !is_window_side(global.yres)) {
        global.xres = defaults.xres;
        global.yres = defaults.yres;
    }
}

// The options, shaders and status sections stay, and with them the player's settings. The
// inventory goes, as its slots are in the game section. `global` and a live inventory keep their
// values, so a scrSave() before they are renewed would write the old game back.
void erase_saved_game() {
    file.erase_section(section::game);
    file.erase_section(section::extra);
    file.commit();
}

// The caller has to keep the returned pointer for as long as the inventory should be saved. Each
// call builds a new object from the file, and scrSave() follows only the latest one.
std::shared_ptr<Slots> load_slots() {
    auto slots = std::make_shared<Slots>();
    for (std::size_t slot = 0; slot < slots->size(); ++slot) {
        // A missing key and a value that is no item number both end as an empty slot, so one
        // damaged entry does not cost the other slots.
        const double stored = file.number(section::game, slot_key(slot), item_none);
        (*slots)[slot] = is_item_number(stored) ? static_cast<int>(stored) : item_none;
    }
    // From here on scrSave() writes these slots, including any later change the owner makes to
    // them.
    live_slots = slots;
    return slots;
}

}  // namespace vael
