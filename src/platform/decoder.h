#pragma once

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/sprite.h"

namespace vael {

// Decodes pictures ahead of their first showing, on threads of its own, so that showing one costs the game's
// thread no more than a copy. What it hands back does not depend on which thread decoded it, nor when: a
// picture asked for before it is ready is waited for, or decoded on the spot. It never touches a renderer.
template <class Pixels>
class Decoder {
public:
    // Makes the pixels of a frame at a scale of the game's screen. It may throw; the error reaches `take`.
    using Decode = Pixels (*)(const SpriteFrame& frame, double scale);

    // `ready_pixels` bounds what waits, decoded and not yet taken, with what is being decoded.
    Decoder(Decode decode, int threads, double ready_pixels);
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder();

    // Starts on a picture unless it is waiting or under way already. `now` counts paintings. A `guess` (the
    // next frames of what has just shown) makes room for nothing that the game itself has said will show.
    // Said again within `lapse` paintings, an expectation goes on; said after a longer silence, it begins
    // anew.
    void expect(const SpriteFrame& frame, double scale, long now, bool guess = false);
    // The picture, decoded ahead or now.
    Pixels take(const SpriteFrame& frame, double scale);
    // Lets go of what was expected before `before` and has not been taken.
    void forget(long before);
    void forget_all() { forget(std::numeric_limits<long>::max()); }
    // Lets go of every guess.
    void forget_guesses();
    // Lets go of what was expected at any other scale.
    void forget_other_scales(double scale);
    // A guess may have less room than what the game expects: it is taken in only while all that is held,
    // with it, stays within `guessed_pixels`.
    void set_bound(double ready_pixels, double guessed_pixels);
    void set_bound(double ready_pixels) { set_bound(ready_pixels, ready_pixels); }

    // The pixels of what waits decoded, and of what is under way.
    double held() const;
    // The pixels of the next picture in the queue, if the game expects it; none for a guess, or none queued.
    double waiting() const;
    // The picture at that scale that waits decoded, which `passed_over` does not pass over, and is likeliest
    // to show first, as the queue orders them: what the game expects before any guess, and what it expects
    // last first. None if there is none.
    template <class Predicate>
    const SpriteFrame* ready(double scale, Predicate passed_over) const;

    // Whether the picture waits decoded, to be taken without waiting.
    bool decoded(const SpriteFrame& frame, double scale) const;

    // The pixels of the guesses that wait decoded, which give way to it.
    double guessed() const;
    // Shows the picture at that scale to `look`, if it waits decoded. Says whether it did.
    template <class Look>
    bool with_ready(const SpriteFrame& frame, double scale, Look look) const;
    // Whether the picture at that scale is waiting or under way as a guess.
    bool guessed(const SpriteFrame& frame, double scale) const;

    // What is waiting or under way, for the tests.
    std::size_t pending() const;

    // How many paintings the game may leave an expectation unsaid before it has lapsed: what the game says in
    // every frame, it says within one.
    static constexpr long lapse = 4;
    // How many paintings what the game said once waits decoded before what it expects later may take its
    // place.
    static constexpr long held_for = 150;

private:
    using Key = std::pair<const SpriteFrame*, double>;
    enum class State { queued, working, ready };
    struct Job {
        State state = State::queued;
        long expected = 0;
        long since = 0;          // when the game began to say it, this time
        bool abandoned = false;  // let go of while under way: dropped when done, unless it is taken first
        bool wanted = false;     // waited for by `take`, and so never let go of to make room
        bool guess = false;
        Pixels surface{};
        std::exception_ptr error;
    };

    static double pixels_of(const Key& key);
    void work();
    void drop(typename std::map<Key, Job>::iterator job);
    typename std::deque<Key>::const_iterator next_job() const;
    bool lapsed(const Job& job) const { return job.expected + lapse < latest_; }
    std::tuple<bool, bool, long, long> likelihood(const Job& job) const;
    bool let_go_of_stale();
    template <class Predicate>
    void forget_where(Predicate forgotten);

    Decode decode_;
    double ready_bound_;
    double guess_bound_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // for the workers: a job, or the end
    std::condition_variable done_;  // for `take`: a job has finished
    std::map<Key, Job> jobs_;
    std::deque<Key> queue_;
    double held_ = 0;  // pixels ready or under way
    long latest_ = 0;  // the latest painting that anything was expected in
    bool ending_ = false;
    std::vector<std::thread> workers_;
};

template <class Pixels>
Decoder<Pixels>::Decoder(Decode decode, int threads, double ready_pixels)
    : decode_(decode), ready_bound_(ready_pixels), guess_bound_(ready_pixels) {
    for (int thread = 0; thread < threads; ++thread) workers_.emplace_back([this] { work(); });
}

template <class Pixels>
Decoder<Pixels>::~Decoder() {
    {
        const std::scoped_lock lock{mutex_};
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

template <class Pixels>
double Decoder<Pixels>::pixels_of(const Key& key) {
    return std::ceil(key.first->rect.width * key.second) * std::ceil(key.first->rect.height * key.second);
}

template <class Pixels>
void Decoder<Pixels>::expect(const SpriteFrame& frame, double scale, long now, bool guess) {
    if (frame.file.empty()) return;
    const std::scoped_lock lock{mutex_};
    const Key key{&frame, scale};
    const auto [job, added] = jobs_.try_emplace(key);
    latest_ = std::max(latest_, now);
    if (added || job->second.expected + lapse < now) job->second.since = now;
    job->second.expected = std::max(job->second.expected, now);
    job->second.abandoned = false;
    job->second.guess = guess && (added || job->second.guess);
    if (!added) return;
    queue_.push_back(key);
    wake_.notify_one();
}

template <class Pixels>
Pixels Decoder<Pixels>::take(const SpriteFrame& frame, double scale) {
    std::unique_lock lock{mutex_};
    const Key key{&frame, scale};
    auto job = jobs_.find(key);
    if (job != jobs_.end() && job->second.state == State::working) {
        job->second.abandoned = false;
        job->second.wanted = true;
        done_.wait(lock, [&] { return job->second.state != State::working; });
    }
    if (job == jobs_.end() || job->second.state == State::queued) {
        if (job != jobs_.end()) drop(job);
        lock.unlock();
        return decode_(frame, scale);
    }
    Pixels surface = std::move(job->second.surface);
    const std::exception_ptr error = job->second.error;
    drop(job);
    lock.unlock();
    // What was taken makes room for what waits.
    wake_.notify_all();
    if (error) std::rethrow_exception(error);
    return surface;
}

template <class Pixels>
void Decoder<Pixels>::forget(long before) {
    forget_where([before](const Key& /*key*/, const Job& job) { return job.expected < before; });
}

template <class Pixels>
void Decoder<Pixels>::forget_guesses() {
    forget_where([](const Key& /*key*/, const Job& job) { return job.guess && !job.wanted; });
}

template <class Pixels>
void Decoder<Pixels>::forget_other_scales(double scale) {
    forget_where([scale](const Key& key, const Job& /*job*/) { return key.second != scale; });
}

template <class Pixels>
void Decoder<Pixels>::set_bound(double ready_pixels, double guessed_pixels) {
    {
        const std::scoped_lock lock{mutex_};
        ready_bound_ = ready_pixels;
        guess_bound_ = std::min(guessed_pixels, ready_pixels);
    }
    wake_.notify_all();
}

template <class Pixels>
template <class Predicate>
void Decoder<Pixels>::forget_where(Predicate forgotten) {
    bool dropped = false;
    {
        const std::scoped_lock lock{mutex_};
        for (auto job = jobs_.begin(); job != jobs_.end();) {
            const auto next = std::next(job);
            if (forgotten(job->first, job->second)) {
                if (job->second.state == State::working) {
                    job->second.abandoned = true;
                } else {
                    drop(job);
                    dropped = true;
                }
            }
            job = next;
        }
    }
    // Which makes room for what waits.
    if (dropped) wake_.notify_all();
}

template <class Pixels>
double Decoder<Pixels>::held() const {
    const std::scoped_lock lock{mutex_};
    return held_;
}

template <class Pixels>
double Decoder<Pixels>::waiting() const {
    const std::scoped_lock lock{mutex_};
    if (queue_.empty()) return 0;
    const Key& next = *next_job();
    return jobs_.at(next).guess ? 0 : pixels_of(next);
}

template <class Pixels>
double Decoder<Pixels>::guessed() const {
    const std::scoped_lock lock{mutex_};
    double pixels = 0;
    for (const auto& [key, job] : jobs_) {
        if (job.guess && job.state == State::ready && !job.wanted) pixels += pixels_of(key);
    }
    return pixels;
}

template <class Pixels>
template <class Predicate>
const SpriteFrame* Decoder<Pixels>::ready(double scale, Predicate passed_over) const {
    const std::scoped_lock lock{mutex_};
    const SpriteFrame* likeliest = nullptr;
    std::tuple<bool, bool, long, long> best{};
    for (const auto& [key, job] : jobs_) {
        if (key.second != scale || job.state != State::ready || job.error || passed_over(*key.first))
            continue;
        const auto order = likelihood(job);
        if (!likeliest || order > best) {
            likeliest = key.first;
            best = order;
        }
    }
    return likeliest;
}

template <class Pixels>
bool Decoder<Pixels>::decoded(const SpriteFrame& frame, double scale) const {
    const std::scoped_lock lock{mutex_};
    const auto job = jobs_.find(Key{&frame, scale});
    return job != jobs_.end() && job->second.state == State::ready;
}

template <class Pixels>
template <class Look>
bool Decoder<Pixels>::with_ready(const SpriteFrame& frame, double scale, Look look) const {
    const std::scoped_lock lock{mutex_};
    const auto job = jobs_.find({&frame, scale});
    if (job == jobs_.end() || job->second.state != State::ready || job->second.error) return false;
    look(job->second.surface);
    return true;
}

template <class Pixels>
bool Decoder<Pixels>::guessed(const SpriteFrame& frame, double scale) const {
    const std::scoped_lock lock{mutex_};
    const auto job = jobs_.find({&frame, scale});
    return job != jobs_.end() && job->second.guess;
}

template <class Pixels>
std::size_t Decoder<Pixels>::pending() const {
    const std::scoped_lock lock{mutex_};
    return jobs_.size();
}

// With the lock held. How likely a picture is to show soon, in the order that the queue takes them: what the
// game expects before any guess; what it still says before what it has stopped saying; of either, what it
// began to say last (a film's next frame, before its next shot; the set's next picture, before a channel it
// has said since she came to it); of those begun together, what it said last. The game says what will show a
// second or so ahead, and goes on saying some of it in every painting until it shows, or longer: the set's
// next channel, a close-up while the pointer rests on what opens it.
template <class Pixels>
std::tuple<bool, bool, long, long> Decoder<Pixels>::likelihood(const Job& job) const {
    return {!job.guess, !lapsed(job), job.since, job.expected};
}

// With the lock held. Of those alike, the first expected.
template <class Pixels>
auto Decoder<Pixels>::next_job() const -> typename std::deque<Key>::const_iterator {
    return std::ranges::max_element(queue_, [this](const Key& one, const Key& other) {
        return likelihood(jobs_.at(one)) < likelihood(jobs_.at(other));
    });
}

// With the lock held. A picture that waits, decoded, gives way to the next in the queue: a guess that did not
// come true would otherwise hold the bound until it is forgotten, and what is wanted next would be decoded on
// the spot. A guess gives way to whatever the game expects, and to a guess made after it. What the game
// expects gives way to no guess. What the game said for a while and has stopped saying, while it says the
// next, gives way to it at once: a document the pointer passed over, the inventory's buttons as it closed,
// held the room that Nati's wrist and the nurse's desk needed a few paintings later, for five seconds. What
// it said once (a shot ahead, a pose's next image, said as the one before shows) is still to show, and gives
// way only once it has waited `held_for` paintings longer, since the game says something else in nearly
// every painting meanwhile. Of those that may give way, a guess first, and then what was said longest ago.
// Says whether one did.
template <class Pixels>
bool Decoder<Pixels>::let_go_of_stale() {
    const Job& next = jobs_.at(*next_job());
    const auto gives_way = [this, &next](const Job& ready) {
        if (ready.guess) return !next.guess || ready.expected < next.expected;
        if (next.guess) return false;
        const bool said_for_a_while = ready.since < ready.expected;
        return (said_for_a_while && lapsed(ready) && !lapsed(next)) ||
               ready.expected + held_for <= next.expected;
    };
    auto stalest = jobs_.end();
    for (auto job = jobs_.begin(); job != jobs_.end(); ++job) {
        if (job->second.state == State::ready && !job->second.wanted && gives_way(job->second) &&
            (stalest == jobs_.end() || std::pair{!job->second.guess, job->second.expected} <
                                           std::pair{!stalest->second.guess, stalest->second.expected})) {
            stalest = job;
        }
    }
    if (stalest == jobs_.end()) return false;
    drop(stalest);
    return true;
}

// With the lock held.
template <class Pixels>
void Decoder<Pixels>::drop(typename std::map<Key, Job>::iterator job) {
    if (job->second.state != State::queued) held_ -= pixels_of(job->first);
    if (job->second.state == State::queued) std::erase(queue_, job->first);
    jobs_.erase(job);
}

template <class Pixels>
void Decoder<Pixels>::work() {
    std::unique_lock lock{mutex_};
    while (true) {
        // A picture that the game expects and that is larger than the whole bound is still decoded once
        // nothing else is held. A guess never goes beyond the bound: where the painter's pictures leave no
        // room, one would push out a picture that is to show again, and be decoded for nothing.
        const auto fits = [this] {
            const Key& next = *next_job();
            const bool guess = jobs_.at(next).guess;
            return held_ + pixels_of(next) <= (guess ? guess_bound_ : ready_bound_) || (held_ == 0 && !guess);
        };
        wake_.wait(lock, [&] { return ending_ || (!queue_.empty() && (fits() || let_go_of_stale())); });
        if (ending_) return;
        if (!fits()) continue;
        const auto next = next_job();
        const Key key = *next;
        queue_.erase(next);
        held_ += pixels_of(key);
        jobs_.at(key).state = State::working;
        lock.unlock();
        Pixels surface{};
        std::exception_ptr error;
        try {
            surface = decode_(*key.first, key.second);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        const auto job = jobs_.find(key);
        job->second.state = State::ready;
        job->second.surface = std::move(surface);
        job->second.error = error;
        if (job->second.abandoned) drop(job);
        done_.notify_all();
        // What was dropped may make room for the next.
        wake_.notify_one();
    }
}

}  // namespace vael
