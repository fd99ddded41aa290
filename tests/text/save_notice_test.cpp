/*
 * Provokes one trouble in reading the save file and one in writing it, and checks the notice that
 * each leaves for the player. Every pass sets a language, replaces the save file, causes the
 * trouble, then takes the notice twice: the first must hold the text and the second nothing.
 */
#include "text/save_notice.h"

#include <unistd.h>

#include <functional>
#include <sstream>

#include "core/global.h"
#include "core/save.h"
#include "engine/text.h"
#include "support/game_test.h"

namespace vael {
namespace {

namespace fs = std::filesystem;

class SaveNotice : public GameTest {
protected:
    SaveNotice() {
        boot();
        fs::create_directories(
            save);  // a folder where the file should be: it can be neither read nor replaced
    }
    ~SaveNotice() override { fs::remove_all(folder); }

    // The process id keeps test programs that run at once out of each other's folders. It is
    // declared first because the two paths below are built from it.
    const fs::path folder = fs::temp_directory_path() / ("vael-notice-" + std::to_string(getpid()));
    const fs::path save = folder / "unreadable" / save_file_name;
    const fs::path unsaved = folder / save_file_name;
};

// Beside standard error, the player hears of it once for each trouble, in their own language, and every line
// fits the message's band.
TEST_F(SaveNotice, NamesTheFileOnceInThePlayersLanguage) {
    const std::pair<std::function<void()>, const char*> troubles[]{
        {[this] { open_save_file(save); }, "存档无法读取"},
        {[this] {
             save_file() = IniFile{
                 unsaved, [](WriteStep) { return std::make_error_code(std::errc::read_only_file_system); }};
             save_file().set("save", "nati", 1);
             save_file().commit();
             // The second commit meets the same failure, yet must not leave a second notice.
             save_file().commit();
         },
         "游戏无法在这个文件里存档"},
    };
    for (const auto& [cause, chinese] : troubles) {
        for (const Language language : languages) {
            SCOPED_TRACE(language_key(language));
            global.language = language;
            // Drops the file of the pass before, with its failing write, so that nothing is
            // waiting when the trouble starts.
            save_file() = IniFile{};
            EXPECT_EQ(take_save_notice(), std::nullopt);
            testing::internal::CaptureStderr();
            cause();
            EXPECT_NE(testing::internal::GetCapturedStderr(), "");
            const std::optional<std::string> notice = take_save_notice();
            ASSERT_TRUE(notice);
            if (language == Language::eng) {
                EXPECT_TRUE(notice->starts_with(chinese)) << *notice;
            }
            EXPECT_TRUE(notice->ends_with('\n' + save_file().path().string())) << *notice;
            std::istringstream lines{*notice};
            int count = 0;
            for (std::string line; std::getline(lines, line); ++count)
                EXPECT_LE(text_width(line), screen.width - 40) << line;
            // The path takes the last line, which leaves two for the message.
            EXPECT_EQ(count, 3);
            EXPECT_EQ(take_save_notice(), std::nullopt) << "told twice";
        }
    }
}

}  // namespace
}  // namespace vael
