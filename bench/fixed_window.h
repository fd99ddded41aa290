#pragma once

// What the benchmarks that play in a real window share: the window held at one size, and the game thread's
// working clock.

#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/machine.h"

namespace vael {

// The game thread's own time, and what it has spent waiting for a picture still being decoded on another
// thread: a frame's work takes so long however busy the machine is with other programs.
inline double thread_milliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec * 1000.0 + time.tv_nsec / 1e6 + painting_log().waited;
}

// The program's memory of a kind that /proc tells ("VmRSS:", "VmHWM:"), in mebibytes.
inline double mebibytes(std::string_view kind) {
    std::ifstream status("/proc/self/status");
    double kibibytes = 0;
    for (std::string word; status >> word && word != kind;) {
    }
    status >> kibibytes;
    return kibibytes / 1024;
}

// The window, at one size.
class FixedWindow : public Window {
public:
    FixedWindow(std::unique_ptr<Window> window, int height)
        : window_(std::move(window)), width_(height * 16 / 9), height_(height) {
        window_->set_size(width_, height_);
    }

    void set_size(int /*width*/, int /*height*/) override { window_->set_size(width_, height_); }
    void set_vsync(bool on) override { window_->set_vsync(on); }
    void set_fullscreen(bool /*on*/) override {}
    bool fullscreen() const override { return false; }
    void release_pictures() override { window_->release_pictures(); }
    void expect(const SpriteFrame& frame) override { window_->expect(frame); }
    void forget_expected() override { window_->forget_expected(); }
    void expect_next_room() override { window_->expect_next_room(); }
    void show_message(const std::string& text) override { window_->show_message(text); }
    bool poll(Input& input) override { return window_->poll(input); }
    void show(const DrawList& picture) override { window_->show(picture); }

private:
    std::unique_ptr<Window> window_;
    int width_;
    int height_;
};

}  // namespace vael
