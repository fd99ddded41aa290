#include "core/save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "core/story.h"
#include "support/deadline.h"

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
                                  // Only the folder's sync comes once the new file stands.
                                  if (step != sync_folder) {
                                      EXPECT_EQ(on_disk(), old) << "a crash here would damage the save";
                                  }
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
    testing::internal::CaptureStderr();
    open_save_file(path);
    scrSave();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot read " + path.string()), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(path));
}

// None of these may stop the game before its window, nor fill its memory, nor be overwritten.
TEST_F(SaveFile, APipeADeviceOrAHugeFileIsNamedOnceThenLeftAlone) {
    const auto huge = [this] {
        std::ofstream{path} << "[save]\nnati=3\n";
        fs::resize_file(path, 100'000'000);  // sparse, so the test costs no disk
    };
    const std::pair<const char*, std::function<void()>> cases[]{
        {"a pipe with no writer", [this] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device", [this] { fs::create_symlink("/dev/zero", path); }},
        {"a file of 100 MB", huge},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const Deadline deadline{std::chrono::seconds{30}, name};
        fs::remove(path);
        make();
        const auto status = fs::status(path);
        testing::internal::CaptureStderr();
        open_save_file(path);
        EXPECT_EQ(global.nati, 0);
        global.nati = 2;
        scrSave();
        scrSave();
        const std::string complaint = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::ranges::count(complaint, '\n'), 1) << complaint;
        EXPECT_NE(complaint.find("Cannot read " + path.string()), std::string::npos) << complaint;
        EXPECT_EQ(fs::status(path).type(), status.type());
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(fs::file_size(path), 100'000'000U);
        }
    }
}

// Later chapters' keys, four times more than a save may carry: the first are carried as far as the bound
// allows, and every one that the game reads survives. Standard error says that the file was cut.
TEST_F(SaveFile, KeysThatNobodyAsksForAreCarriedOnlyAsFarAsTheBound) {
    std::string bytes = "[save]\nnati=3\ninvslot2=14\n[later]\n";
    int unknown = 0;
    for (; bytes.size() < 4 * IniFile::largest_written; ++unknown)
        bytes += "later_" + std::to_string(unknown) + "=" + std::string(80, 'x') + "\n";
    start_with(bytes);
    scrLoad();
    EXPECT_EQ(global.nati, 3);
    testing::internal::CaptureStderr();
    scrSave();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(path.string()), told.npos) << "nothing says that the file was cut: " << told;
    // A value written later pushes the file over its bound again, and it is cut again, without a word more.
    testing::internal::CaptureStderr();
    save_file().set("save", "written_later", std::string(300, 'y'));
    scrSave();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said again";
    EXPECT_TRUE(on_disk("written_later=" + std::string(300, 'y')));

    const std::size_t size = fs::file_size(path);
    EXPECT_LE(size, IniFile::largest_written);
    EXPECT_GT(size, IniFile::largest_written - 200) << "carried less than the bound allows";
    int carried = 0;
    while (on_disk("later_" + std::to_string(carried) + "=" + std::string(80, 'x'))) ++carried;
    EXPECT_GT(carried, unknown / 8);
    const std::string saved = on_disk();
    int keys = 0;
    for (auto at = saved.find("\nlater_"); at != std::string::npos; at = saved.find("\nlater_", at + 1))
        ++keys;
    EXPECT_EQ(keys, carried) << "the carried keys are not the file's first";

    open_save_file(path);
    scrLoad();
    EXPECT_EQ(global.nati, 3);
    EXPECT_EQ(load_slots()->at(2), 14);
    scrSave();
    EXPECT_EQ(fs::file_size(path), size) << "what is carried shrinks again";
}

// Whatever else the file holds is carried within the bound too, and the game's own values come through.
TEST_F(SaveFile, CommentsEmptySectionsAndHugeValuesAreCarriedOnlyAsFarAsTheBound) {
    const auto many = [](const std::function<std::string(int)>& line) {
        std::string bytes;
        for (int count = 0; bytes.size() < 4 * IniFile::largest_written; ++count) bytes += line(count);
        return bytes;
    };
    const auto comment = [](int count) { return "; junk " + std::to_string(count) + "\n"; };
    const std::pair<const char*, std::string> cases[]{
        {"comments", many(comment) + "[save]\n" + many(comment) + "nati=3\n"},
        {"empty sections",
         many([](int count) { return "[junk" + std::to_string(count) + "]\n"; }) + "[save]\nnati=3\n"},
        {"a value that is read and never written",
         "[save]\nnati=3\n[Zet]\nmusic_vol=" + std::string(4 * IniFile::largest_written, '7') + "\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        start_with(bytes);
        scrLoad();
        EXPECT_EQ(global.nati, 3);
        scrSave();
        EXPECT_LE(fs::file_size(path), IniFile::largest_written);
        open_save_file(path);
        scrLoad();
        EXPECT_EQ(global.nati, 3);
    }
}

// Two copies of the game on one folder: every version that either leaves is whole.
TEST_F(SaveFile, TwoWritersOnOneFolderNeverLeaveATornFile) {
    constexpr int commits = 300;
    const std::string padding(20000, 'p');
    const auto write_many = [&](const char* writer) {
        // A pause before the rename, as a busy disk would make, leaves room for the other writer.
        IniFile own{path, [](WriteStep step) {
                        if (step == WriteStep::rename)
                            std::this_thread::sleep_for(std::chrono::microseconds{100});
                        return std::error_code{};
                    }};
        int failed = 0;
        for (int count = 0; count < commits; ++count) {
            own.set("a", "writer", writer);
            own.set("a", "count", count);
            own.set("a", "padding", padding);
            own.set("a", "end", 1);
            failed += !own.commit();
        }
        return failed;
    };
    // Whole from the start, so that any read that finds less is a tear.
    IniFile first{path};
    for (const auto& [key, value] :
         {std::pair{"writer", "first"}, {"padding", padding.c_str()}, {"end", "1"}})
        first.set("a", key, value);
    ASSERT_TRUE(first.commit());
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) _exit(write_many("child") == 0 ? 0 : 1);
    const Deadline deadline{std::chrono::seconds{120}, "two writers, of which one is another process"};
    // A rename replaces the name at once: a reader finds the old file or the new one, never none, never
    // empty.
    int reads = 0;
    int torn = 0;
    int child = 0;
    std::thread reader{[&] {
        while (waitpid(other, &child, WNOHANG) == 0) {
            const std::string seen = on_disk();
            const bool whole =
                seen.find(padding) != std::string::npos && seen.find("end=1") != std::string::npos;
            ++reads;
            torn += !whole;
        }
    }};
    // Each writer's drafts are its own, so neither stands in the other's way.
    EXPECT_EQ(write_many("parent"), 0) << "of " << commits << " saves failed";
    reader.join();
    EXPECT_TRUE(WIFEXITED(child) && WEXITSTATUS(child) == 0) << "some of the other copy's saves failed";
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_TRUE(on_disk("end=1"));
    EXPECT_EQ(std::distance(fs::directory_iterator{folder}, {}), 1) << "a draft was left behind";
}

// A draft is stale when its writer has gone, or when nobody holds it and it is older than any write: the
// writer's number may have gone to another program since. A writer that is at work keeps its draft.
TEST_F(SaveFile, DraftsOfWritersThatAreGoneAreRemovedAtStart) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string name = path.string();
    const std::string lives = name + ".1-";  // the first process lives for as long as the machine runs
    const std::string stale[]{name + ".tmp", name + "." + std::to_string(gone) + "-4.tmp", lives + "3.tmp",
                              name + "." + std::to_string(getpid()) + "-1.tmp"};
    // The second and third are held by writers at work: one that a slow disk keeps waiting, and one whose
    // number this program cannot see, as from another sandbox.
    const std::string kept[]{lives + "2.tmp", lives + "5.tmp", name + "." + std::to_string(gone) + "-6.tmp",
                             (folder / "other.tmp").string()};
    for (const auto& file : {stale[0], stale[1], stale[2], stale[3], kept[0], kept[1], kept[2], kept[3]})
        std::ofstream{file} << "[save]\n";
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours{1};
    for (const auto& file : {stale[2], stale[3], kept[1]}) fs::last_write_time(file, an_hour_ago);
    std::vector<int> held;
    for (const auto& file : {kept[1], kept[2]}) {
        held.push_back(open(file.c_str(), O_RDONLY));
        ASSERT_EQ(flock(held.back(), LOCK_EX), 0);
    }

    open_save_file(path);
    for (const int file : held) close(file);
    for (const auto& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

// So that a draft that nobody holds can be taken for a killed writer's.
TEST_F(SaveFile, AWriterHoldsItsDraftFromItsWritingToItsRename) {
    int checked = 0;
    IniFile writer{path, [&](WriteStep step) {
                       if (step != WriteStep::write && step != WriteStep::rename) return std::error_code{};
                       for (const fs::directory_entry& entry : fs::directory_iterator{folder}) {
                           if (!entry.path().filename().string().ends_with(".tmp")) continue;
                           const int draft = open(entry.path().c_str(), O_RDONLY);
                           EXPECT_NE(flock(draft, LOCK_EX | LOCK_NB), 0) << static_cast<int>(step);
                           close(draft);
                           ++checked;
                       }
                       return std::error_code{};
                   }};
    writer.set("a", "b", "c");
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(checked, 2);
}

// The new name is made to last by a sync of the folder once it stands; a folder that cannot be synced costs
// the save nothing, since the file is whole.
TEST_F(SaveFile, TheFolderIsSyncedAfterTheRenameAndAFailureThereLosesNothing) {
    std::vector<WriteStep> steps;
    IniFile writer{path, [&](WriteStep step) {
                       steps.push_back(step);
                       if (step != WriteStep::sync_folder) return std::error_code{};
                       EXPECT_TRUE(on_disk("b=c")) << "the folder is synced before the new name stands";
                       return std::make_error_code(std::errc::invalid_argument);
                   }};
    writer.set("a", "b", "c");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(writer.commit());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(writer.take_trouble(), FileTrouble::none);
    using enum WriteStep;
    EXPECT_EQ(steps, (std::vector{make_folder, create, write, sync, close, rename, sync_folder}));
}

// The link stays, and what it leads to is written; where it leads to nothing yet, a save starts there.
TEST_F(SaveFile, ASaveThatIsALinkIsWrittenWhereItLeads) {
    const fs::path elsewhere = folder / "elsewhere";
    const struct {
        fs::path link;
        fs::path file;
        double nati;
    } cases[]{
        {"elsewhere/linked.ini", elsewhere / "linked.ini", 3},
        {elsewhere / "new" / "linked.ini", elsewhere / "new" / "linked.ini", 0},
    };
    for (const auto& [link, file, nati] : cases) {
        SCOPED_TRACE(link);
        fs::remove_all(elsewhere);
        fs::remove(path);
        fs::create_directories(elsewhere);
        std::ofstream{elsewhere / "linked.ini"} << "[save]\nnati=3\n";
        fs::create_symlink(link, path);
        open_save_file(path);
        scrLoad();
        EXPECT_EQ(global.nati, nati);
        global.nati = 2;
        scrSave();
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_TRUE(on_disk("nati=2"));
        EXPECT_EQ(std::distance(fs::directory_iterator{file.parent_path()}, {}), 1) << "a draft was left";
    }
}

}  // namespace
}  // namespace vael
