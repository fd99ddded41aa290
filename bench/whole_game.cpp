// The game from its first start, in a real window and with sound: its memory, and its slowest frames.
// `whole_game HEIGHT` keeps the window at that height, 16:9, whatever the game asks. It runs without a clock,
// each frame straight after the last; `whole_game HEIGHT RATE` runs so many frames a second at most, as the
// game runs 30, so that what is done between frames (pictures decoded ahead) has its time, and the times
// measured are those of each frame's work. The figures use `whole_game HEIGHT 60`. For each room it gives the
// wall time of its frames, and the game thread's working time (its own, and what it waited for a picture that
// a decoder's thread was still decoding) in its slowest frame after the first two, in its first and in its
// second (the first showing), and in its slowest of all. `whole_game HEIGHT RATE scripts` measures the same
// over every scene that the tests play from a save, the side scenes off the walkthrough's road among them,
// each from a fresh start of the game in the one window. It keeps a save as a player's game does, in a folder
// of its own that it removes at the end, so that every door and story step writes the file: what that costs
// the game thread is in its working time, but not its waits for the disk to sync, which the wall time holds.
// `whole_game HEIGHT RATE scripts WORD...` plays only the scripts whose names hold one of the words.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/save.h"
#include "fixed_window.h"
#include "platform/machine.h"
#include "playtest/walkthrough.h"

namespace vael {
namespace {

using Clock = std::chrono::steady_clock;

// What the program holds, as the painter, the allocator and the system tell it: read where the memory peaks.
class Holdings {
public:
    void see() {
        painter_ = painting_log().held;
        allocator_ = mallinfo2();
        arenas_ = 0;
        char* text = nullptr;
        std::size_t length = 0;
        if (FILE* info = open_memstream(&text, &length)) {
            malloc_info(0, info);
            std::fclose(info);
            for (std::string_view rest{text, length}; rest.find("<heap nr=") != std::string_view::npos;) {
                rest.remove_prefix(rest.find("<heap nr=") + 1);
                ++arenas_;
            }
            std::free(text);
        }
        std::ifstream rollup("/proc/self/smaps_rollup");
        system_.clear();
        for (std::string line; std::getline(rollup, line);) {
            for (const char* kind :
                 {"Rss:", "Anonymous:", "Shared_Clean:", "Shared_Dirty:", "Private_Clean:"})
                if (line.starts_with(kind))
                    system_ += "  " + line.substr(0, line.find_last_not_of(" kB") + 1);
        }
    }

    void report() const {
        constexpr double mebibyte = 1024.0 * 1024;
        double painter = 0;
        std::cout << "what the painter held there, MiB:";
        for (const PaintingLog::Holding& held : painter_) {
            std::cout << "  " << held.kind << ' ' << held.pixels * 4 / mebibyte;
            painter += held.pixels * 4 / mebibyte;
        }
        std::cout << "; in all " << painter << '\n'
                  << "the allocator there, MiB: in use "
                  << (allocator_.uordblks + allocator_.hblkhd) / mebibyte << " (own pages "
                  << allocator_.hblkhd / mebibyte << "), free but kept " << allocator_.fordblks / mebibyte
                  << ", in " << arenas_ << " arenas\n"
                  << "the system there, kB:" << system_ << '\n';
    }

private:
    std::vector<PaintingLog::Holding> painter_;
    struct mallinfo2 allocator_ {};
    int arenas_ = 0;
    std::string system_;
};

class Stopwatch {
public:
    // `painting` is the game thread's working time spent showing the frame, the rest of its work being the
    // game's.
    void frame_shown(double painting) {
        const Clock::time_point now = Clock::now();
        const double milliseconds =
            std::chrono::duration<double, std::milli>(now - std::exchange(last_, now)).count();
        // What the game's thread itself spent: on a busy machine the time between frames is also other
        // programs'.
        const double worked = thread_milliseconds() - std::exchange(worked_, thread_milliseconds());
        // A change spreads over the frame that creates the room and the one that first shows it.
        if (std::exchange(room_, &current_room()) != room_) frames_in_room_ = 0;
        Times& times = rooms_[room_->name()];
        // Where the peak is reached, read once a second or so.
        if (++frames_ % 30 == 0) {
            const double resident = mebibytes("VmRSS:");
            times.most_memory = std::max(times.most_memory, resident);
            if (resident > peak_) {
                peak_ = resident;
                peak_room_ = room_->name();
            }
        }
        // What is held as the high-water mark rises: it may be reached inside a painting, and gone by its
        // end.
        if (const double high = mebibytes("VmHWM:"); high > high_water_) {
            high_water_ = high;
            peak_holdings_.see();
            std::ostringstream where;
            where << std::fixed << std::setprecision(1) << high << " MiB at most, " << mebibytes("VmRSS:")
                  << " after, in " << room_->name() << ' ' << frames_in_room_ + 1
                  << ", a painting that did:\n";
            for (const PaintingLog::Entry& entry : painting_log().entries)
                where << std::setw(24) << entry.milliseconds << "   " << entry.what << '\n';
            high_water_at_ = where.str();
        }
        // The first two frames of a visit count as any other in the game thread's working time, which is what
        // the budget on the slowest frame holds, the first showing included; their wall time is given
        // together too.
        if (++frames_in_room_ <= 2) {
            double& entry = times.entry_work[frames_in_room_ - 1];
            entry = std::max(entry, worked);
        }
        if (frames_in_room_ == 1) {
            change_ = milliseconds;
        } else if (frames_in_room_ == 2) {
            times.slowest_change = std::max(times.slowest_change, change_ + milliseconds);
        } else {
            times.slowest_frame = std::max(times.slowest_frame, milliseconds);
            times.slowest_later_work = std::max(times.slowest_later_work, worked);
            times.late += milliseconds > 1000.0 / 60;
            times.total += milliseconds;
            ++times.frames;
        }
        if (worked > times.slowest_work) {
            times.slowest_work = worked;
            times.slowest_doings = doings();
            times.slowest_at = frames_in_room_;
            times.slowest_in = scene_;
        }
        if (worked > 1000.0 / 60) {
            slow_.push_back({worked, painting, room_->name(), frames_in_room_, scene_, doings()});
            std::ranges::sort(slow_, std::greater{}, &Slow::worked);
            if (slow_.size() > slow_listed) slow_.pop_back();
        }
        painting_log().entries.clear();
    }

    // The time spent waiting for the next frame is not the frame's.
    void resume() {
        last_ = Clock::now();
        worked_ = thread_milliseconds();
    }

    // The scene that the frames from now on belong to, where there are several.
    void play_scene(const std::string& name) { scene_ = " (" + name + ")"; }

    std::string_view peak_room() const { return peak_room_; }
    void report_peak() const {
        std::cout << "where the high-water mark was last raised: " << high_water_at_;
        peak_holdings_.report();
    }

    void report() const {
        std::cout
            << "room            frames   mean ms   slowest ms   slowest entry ms   over 16 ms   slowest "
               "work ms   first ms   second ms   most MiB\n";
        for (const auto& [name, times] : rooms_) {
            std::cout << std::left << std::setw(14) << name << std::right << std::setw(8) << times.frames
                      << std::setw(10) << times.total / std::max(times.frames, 1) << std::setw(13)
                      << times.slowest_frame << std::setw(19) << times.slowest_change << std::setw(13)
                      << times.late << std::setw(18) << times.slowest_later_work << std::setw(11)
                      << times.entry_work[0] << std::setw(12) << times.entry_work[1] << std::setw(11)
                      << times.most_memory << '\n';
        }
        const auto slowest =
            std::ranges::max_element(rooms_, {}, [](const auto& room) { return room.second.slowest_work; });
        if (slowest != rooms_.end()) {
            std::cout << "the slowest frame by the game thread's working time, a room's first two included: "
                      << slowest->second.slowest_work << " ms, " << slowest->first << ' '
                      << slowest->second.slowest_at << slowest->second.slowest_in << '\n';
        }
        std::cout << "the slowest frame of each room by the game thread's working time, its first two "
                     "included, and "
                     "what its painting spent a millisecond or more on:\n";
        for (const auto& [name, times] : rooms_) {
            std::cout << std::setw(8) << times.slowest_work << "   " << name << ' ' << times.slowest_at
                      << times.slowest_in << '\n'
                      << times.slowest_doings;
        }
        std::cout << "the slowest frames by the game thread's working time, ms, with its painting; the room "
                     "and its "
                     "frame (1 and 2 are its first showing):\n";
        for (const Slow& slow : slow_) {
            std::cout << std::setw(8) << slow.worked << std::setw(8) << slow.painting << "   " << slow.room
                      << ' ' << slow.frame << slow.scene << '\n'
                      << slow.doings;
        }
    }

private:
    struct Times {
        int frames = 0;
        double total = 0;
        double slowest_frame = 0;
        double slowest_change = 0;           // the first two frames together, in wall time
        double slowest_work = 0;             // the game thread's own, of any frame
        double slowest_later_work = 0;       // of any frame after the first two
        std::array<double, 2> entry_work{};  // of the first and of the second frame
        int late = 0;
        double most_memory = 0;
        std::string slowest_doings;
        int slowest_at = 0;
        std::string slowest_in;
    };

    struct Slow {
        double worked;
        double painting;
        std::string_view room;
        int frame;
        std::string scene;
        std::string doings;  // what its painting spent a millisecond or more on
    };

    static std::string doings() {
        std::ostringstream said;
        said << std::fixed << std::setprecision(1);
        for (const PaintingLog::Entry& entry : painting_log().entries) {
            if (entry.milliseconds >= 1)
                said << std::setw(24) << entry.milliseconds << "   " << entry.what << '\n';
        }
        return said.str();
    }
    static constexpr std::size_t slow_listed = 25;

    std::map<std::string_view, Times> rooms_;
    std::vector<Slow> slow_;
    Clock::time_point last_ = Clock::now();
    double worked_ = thread_milliseconds();
    const Room* room_ = nullptr;
    std::string scene_;
    int frames_in_room_ = 0;
    double change_ = 0;
    long frames_ = 0;
    double peak_ = 0;
    std::string_view peak_room_;
    double high_water_ = 0;
    std::string high_water_at_;
    Holdings peak_holdings_;
};

void walk_between_rooms(Playthrough& game, int changes) {
    for (int change = 0; change < changes; ++change) {
        change_room(*Room::find(change % 2 == 0 ? "Vaelroom" : "Puzzlebox"));
        game.wait(20);
    }
}

// Every script that the tests play whose name holds one of `words` (every one if there are none), each from
// the save that it begins with, in the order of their names.
std::vector<std::pair<std::string, std::filesystem::path>> scripts(const std::vector<std::string>& words) {
    std::vector<std::pair<std::string, std::filesystem::path>> found;
    for (const auto& file : std::filesystem::recursive_directory_iterator{VAEL_SCRIPTS_FOLDER}) {
        if (file.path().extension() != ".play") continue;
        std::string name = file.path().lexically_relative(VAEL_SCRIPTS_FOLDER).replace_extension().string();
        if (words.empty() || std::ranges::any_of(words, [&](const std::string& word) {
                return name.find(word) != std::string::npos;
            }))
            found.emplace_back(std::move(name), file.path());
    }
    std::ranges::sort(found);
    return found;
}

std::string text_of(const std::filesystem::path& file) {
    std::ifstream in{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
}

void measure(int height, int rate, bool every_script, const std::vector<std::string>& words) {
    std::unique_ptr<Window> window = open_window("Vael", {});
    if (height > 0) window = std::make_unique<FixedWindow>(std::move(window), height);
    const auto speakers = open_speakers();
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("vael-whole-game-" + std::to_string(getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    const struct Remove {
        const std::filesystem::path& folder;
        ~Remove() { std::filesystem::remove_all(folder); }
    } removed_at_end{saves};
    Stopwatch stopwatch;
    Input ignored;
    Clock::time_point deadline = Clock::now();
    const auto play = [&](Playthrough& game) {
        game.observer = [&] {
            window->poll(ignored);
            const double painting = thread_milliseconds();
            window->show(game.world().picture);
            stopwatch.frame_shown(thread_milliseconds() - painting);
            if (rate <= 0) return;
            deadline = std::max(deadline + Clock::duration{std::chrono::seconds{1}} / rate, Clock::now());
            std::this_thread::sleep_until(deadline);
            stopwatch.resume();
        };
    };
    std::cout << std::fixed << std::setprecision(1);
    const Playthrough::Options options{.saves = saves, .display = window.get(), .speakers = speakers.get()};

    if (every_script) {
        painting_log().on = true;
        for (const auto& [name, file] : scripts(words)) {
            std::filesystem::path first_save = file;
            std::filesystem::remove(saves / save_file_name);
            if (std::filesystem::exists(first_save.replace_extension(".ini")))
                std::filesystem::copy_file(first_save, saves / save_file_name);
            Playthrough game{options};
            play(game);
            stopwatch.play_scene(name);
            stopwatch.resume();  // the game's start, before its window first shows, is no frame's
            try {
                game.run(text_of(file));
            } catch (const PlayError& error) {
                std::cout << name << " did not play through: " << error.what() << '\n';
            }
            // A player's game ends with the program, and the next begins in a program of its own: what this
            // scene's last room held is let go of before the next scene starts, as a room change lets it go,
            // and is not counted in the next one's first frames.
            window->release_pictures();
            for (int painting = 0; painting < 10; ++painting) window->show({});
        }
        painting_log().on = false;
        stopwatch.report();
        std::cout << "peak memory over every script: " << mebibytes("VmHWM:") << " MiB, the most seen in "
                  << stopwatch.peak_room() << '\n';
        stopwatch.report_peak();
        return;
    }

    Playthrough game{options};
    play(game);
    stopwatch.resume();
    painting_log().on = true;
    walkthrough(game);
    painting_log().on = false;
    stopwatch.report();
    std::cout << "peak memory over the walkthrough: " << mebibytes("VmHWM:") << " MiB, the most seen in "
              << stopwatch.peak_room() << '\n';
    stopwatch.report_peak();

    walk_between_rooms(game, 20);
    const double before = mebibytes("VmRSS:");
    walk_between_rooms(game, 200);
    std::cout << "memory before and after 200 room changes: " << before << ", " << mebibytes("VmRSS:")
              << " MiB\n";
}

}  // namespace
}  // namespace vael

int main(int count, char** arguments) {
    const bool every_script = count > 3 && std::string_view{arguments[3]} == "scripts";
    vael::measure(count > 1 ? std::stoi(arguments[1]) : 0, count > 2 ? std::stoi(arguments[2]) : 0,
                  every_script,
                  every_script ? std::vector<std::string>(arguments + 4, arguments + count)
                               : std::vector<std::string>{});
}
