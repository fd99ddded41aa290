#include "core/save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/story.h"

namespace vael {
namespace {

namespace fs = std::filesystem;

class SaveFile : public testing::Test {
protected:
    SaveFile() { fs::create_directories(folder); }
    ~SaveFile() override {
        open_save_file({});
        fs::remove_all(folder);
    }

    void start_with(const std::string& bytes) {
        std::ofstream{path} << bytes;
        open_save_file(path);
    }

    std::string on_disk() const { return (std::ostringstream{} << std::ifstream{path}.rdbuf()).str(); }
    bool on_disk(const std::string& line) const {
        return on_disk().find('\n' + line + '\n') != std::string::npos;
    }

    const fs::path folder = fs::temp_directory_path() / ("vael-save-test-" + std::to_string(getpid()));
    const fs::path path = folder / save_file_name;
};

TEST_F(SaveFile, AFullSaveComesBackInTheNextRun) {
    open_save_file(path);
    const auto slots = load_slots();
    slots->back() = item_coffee;
    global.firstplay = story_stage::out_of_the_ward;
    global.hashook = hook::falling;
    global.pickaid = 0.1 + 0.2;
    global.language = Language::rus;
    scrSave();
    EXPECT_EQ(std::ranges::count(on_disk(), '='), 271);
    EXPECT_TRUE(on_disk("安眠药=0"));

    open_save_file(path);
    EXPECT_EQ(global.hashook, hook::on_curtain);
    scrLoad();
    EXPECT_EQ(global.firstplay, 1.5);
    EXPECT_EQ(global.hashook, -10);
    EXPECT_EQ(global.pickaid, 0.1 + 0.2);
    EXPECT_EQ(global.language, Language::rus);
    EXPECT_EQ(load_slots()->back(), item_coffee);
}

TEST_F(SaveFile, CarriesWhatThisRoomOrChapterDoesNotHold) {
    start_with("[save]\n梳子=2\ninvslot3=14\nlastroom=16\n[Zet]\nVael=7\n");
    load_slots();  // by a room that has since ended
    scrLoad();
    EXPECT_EQ(global.lastroom, 0);
    scrSave();
    for (const auto* line : {"梳子=2", "invslot3=14", "Vael=7", "twintalk=-10"})
        EXPECT_TRUE(on_disk(line)) << line;
    EXPECT_FALSE(on_disk("invslot0=0"));
}

TEST_F(SaveFile, TheChosenMusicVolumeIsCopiedButNeverOverwritten) {
    start_with("[Zet]\nmusic_vol=0.5\n[SET]\nmusic_vol=0.9\n");
    scrLoad();
    EXPECT_EQ(global.musicvol, 0.5);
    global.musicvol = 1;
    scrSave();
    EXPECT_EQ(save_file().number(section::options, "music_vol", -1), 0.5);
    EXPECT_EQ(save_file().number(section::status, "music_vol", -1), 1);
}

TEST_F(SaveFile, ANewGameKeepsOnlyTheSettings) {
    start_with("[save]\nchannel=5\n[dat]\nIBuffZ=2\n[Zet]\nlanguage=GER\n");
    scrLoad();
    erase_saved_game();
    open_save_file(path);
    scrLoad();
    EXPECT_EQ(global.channel, 1);
    EXPECT_EQ(global.kisulin, -2);
    EXPECT_EQ(global.language, Language::ger);
}

TEST_F(SaveFile, DamagedValuesReadAsDefaultsAndJunkHidesNothing) {
    using namespace std::string_literals;
    start_with(
        "[save]\r\nchannel=3x\nboaty=nan\nannie=1e999\nnati=\nno equals "
        "sign\n[unclosed\nze\0ro\nhaspills=1\r\n"
        "invslot0=1e30\ninvslot1=-4\n[Zet]\nlanguage=FRA\nxres=99999\nyres=700\n"s);
    scrLoad();
    EXPECT_EQ(global.channel, 1);
    EXPECT_EQ(global.boaty, -5);
    EXPECT_EQ(global.annie, 0);
    EXPECT_EQ(global.nati, 0);
    EXPECT_EQ(global.haspills, 1);
    EXPECT_EQ(global.language, Language::eng);
    EXPECT_EQ(global.xres, 854);
    EXPECT_EQ(global.yres, 480);
    EXPECT_EQ(*load_slots(), Slots{});
}

TEST_F(SaveFile, WhicheverStepFailsTheOldFileStaysWholeAndTheGameGoesOn) {
    using enum WriteStep;
    for (const WriteStep broken : {make_folder, create, write, sync, close, rename}) {
        SCOPED_TRACE(static_cast<int>(broken));
        const std::string old = "[save]\nnati=1\n";
        start_with(old);
        bool disk_full = true;
        save_file() = IniFile{path, [&](WriteStep step) {
                                  EXPECT_EQ(on_disk(), old) << "a crash here would damage the save";
                                  return disk_full && step == broken
                                             ? std::make_error_code(std::errc::no_space_on_device)
                                             : std::error_code{};
                              }};
        global.nati = 2;
        testing::internal::CaptureStderr();
        scrSave();
        scrSave();
        const std::string complaint = testing::internal::GetCapturedStderr();
        EXPECT_EQ(complaint, "Cannot save to " + path.string() + ": No space left on device\n");
        EXPECT_EQ(on_disk(), old);
        EXPECT_EQ(std::distance(fs::directory_iterator{folder}, {}), 1);
        scrLoad();
        EXPECT_EQ(global.nati, 2);

        disk_full = false;
        scrSave();
        EXPECT_TRUE(on_disk("nati=2"));
    }
}

TEST_F(SaveFile, ASaveThatChangesNothingLeavesTheDiskAlone) {
    open_save_file(path);
    scrSave();
    fs::remove(path);
    scrSave();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SaveFile, AFileThatCannotBeReadIsNotReplaced) {
    fs::create_symlink(path, path);  // unreadable even for root, and a rename would replace it
    open_save_file(path);
    testing::internal::CaptureStderr();
    scrSave();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be read"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(path));
}

}  // namespace
}  // namespace vael
