/*
 * Each test plays in a folder of its own, made with the fixture and removed with it. Both ways of
 * starting a game write a save file there, or leave none, and then build the game on that folder.
 * What the game has saved is read back from disk, not from its memory. The free functions read the
 * room drawings and the play scripts.
 */
#include "support/game_test.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/rooms.h"
#include "core/save.h"

namespace vael {
namespace {

std::filesystem::path make_folder() {
    // The game syncs every save, which in memory costs nothing.
    const std::filesystem::path memory = "/dev/shm";
    // mkdtemp writes the folder's real name over the X's in place, so the name has to be a mutable
    // string and is only valid once the call succeeds.
    std::string name =
        (is_directory(memory) ? memory : std::filesystem::temp_directory_path()) / "vael-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
    return name;
}

}  // namespace

std::string read_file(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty text.
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>{stream}, {}};
}

std::optional<Rect> drawn_stage(std::string_view room) {
    const std::string drawing =
        read_file(std::filesystem::path{VAEL_ROOM_DRAWINGS} / (std::string{room} + ".svg"));
    constexpr std::string_view named = "data-stage=\"";
    const std::size_t at = drawing.find(named);
    if (at == std::string::npos) return std::nullopt;
    Rect stage;
    // Reading stops at the closing quote: `8 16 400 300` gives left 8, top 16, width 400 and
    // height 300.
    std::istringstream{drawing.substr(at + named.size())} >> stage.left >> stage.top >> stage.width >>
        stage.height;
    return stage;
}

Rect stage_of(std::string_view room) {
    const std::optional<Rect> stage = drawn_stage(room);
    EXPECT_TRUE(stage) << room << " has no stage";
    // EXPECT_TRUE does not stop the test, so a room without a stage still needs a value here.
    return stage.value_or(Rect{});
}

std::filesystem::path scripts_folder() { return VAEL_SCRIPTS_FOLDER; }

std::vector<std::string> script_names() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator{scripts_folder()}) {
        if (file.path().extension() != ".play") continue;
        names.push_back(file.path().lexically_relative(scripts_folder()).replace_extension());
    }
    // A directory is walked in no fixed order.
    std::ranges::sort(names);
    return names;
}

std::string text_of(const std::string& script) { return read_file(scripts_folder() / (script + ".play")); }
std::string first_save_of(const std::string& script) {
    return read_file(scripts_folder() / (script + ".ini"));
}

GameTest::GameTest() : folder_(make_folder()) {}

GameTest::~GameTest() {
    // The game must be gone before the folder it saves to is removed.
    game_.reset();
    open_save_file("");
    remove_all(folder_);
}

void GameTest::start(std::string_view room, std::string_view save_file_text, std::uint64_t seed) {
    game_.reset();
    remove(folder_ / save_file_name);
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the game is made.
    if (!save_file_text.empty()) std::ofstream{folder_ / save_file_name} << save_file_text;
    game_.emplace(Playthrough::Options{
        .saves = folder_, .seed = seed, .first_room = std::string{room}, .display = display});
}

void GameTest::boot(std::string_view save_file_text, std::uint64_t seed) {
    start("ini_room", save_file_text, seed);
}

void GameTest::enter(std::string_view room, std::string_view story, std::optional<std::string_view> spoken) {
    std::string keys{story};
    // A space parts two keys, so no value in `story` can hold one: `hashook=1 prevroom=13` becomes
    // two lines.
    std::ranges::replace(keys, ' ', '\n');
    // The story's keys come last, still under [save], after the defaults that they may replace.
    start(room,
          "[Zet]\nsprauk=1\nlanguage=" + std::string{spoken.value_or(spoken_language)} +
              "\n[save]\nfirstplay=2\nsuperbeat=1\nlastroom=" +
              std::to_string(room_number(room).value_or(0)) + "\n" + keys + "\n",
          1);
}

std::string GameTest::saved() const { return read_file(folder_ / save_file_name); }

}  // namespace vael
