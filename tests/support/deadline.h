#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace vael {

// For a test whose fault would be to wait for ever, as on a pipe that nobody writes: it fails once the limit
// has passed, and says what it was waiting for. What waits cannot be woken, so the whole program ends.
class Deadline {
public:
    Deadline(std::chrono::seconds limit, std::string waiting_for)
        : watch_{[this, limit, waiting_for = std::move(waiting_for)] {
              std::unique_lock lock{mutex_};
              if (met_.wait_for(lock, limit, [this] { return done_; })) return;
              const auto* test = testing::UnitTest::GetInstance()->current_test_info();
              const std::string why =
                  "FAILED: " + (test ? std::string{test->test_suite_name()} + "." + test->name() : "") +
                  " still waits after " + std::to_string(limit.count()) + " s: " + waiting_for + "\n";
              // Standard error may be the test's to capture.
              std::cout << why << std::flush;
              std::cerr << why << std::flush;
              std::_Exit(1);
          }} {}
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline() {
        {
            const std::lock_guard lock{mutex_};
            done_ = true;
        }
        met_.notify_one();
        watch_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable met_;
    bool done_ = false;
    std::thread watch_;  // last, so that it starts once the rest is made
};

}  // namespace vael
