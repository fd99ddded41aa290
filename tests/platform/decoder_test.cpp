#include "platform/decoder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/asset.h"
#include "support/deadline.h"

namespace vael {
namespace {

std::atomic<int> decoded{0};
std::promise<void> gate;  // a decode of "slow.png" waits for it
std::shared_future<void> opened;
std::promise<void> slow_began;
// The files in the order in which they were decoded.
std::mutex order_mutex;
std::condition_variable order_grew;
std::vector<std::string> order;

// Waits until so many pictures have been decoded, and says whether they were, within a minute.
bool decoded_at_least(std::size_t count) {
    std::unique_lock lock{order_mutex};
    return order_grew.wait_for(lock, std::chrono::minutes{1}, [count] { return order.size() >= count; });
}

// A picture whose one pixel tells which frame and scale it was made for.
using Pixels = std::unique_ptr<int>;
Pixels fake_picture(const SpriteFrame& frame, double scale) {
    if (frame.file == "bad.png") throw DataError(frame.file, "is damaged");
    if (frame.file == "slow.png") {
        slow_began.set_value();
        opened.wait();
    }
    ++decoded;
    {
        const std::scoped_lock lock{order_mutex};
        order.push_back(frame.file);
    }
    order_grew.notify_all();
    return std::make_unique<int>(static_cast<int>(frame.rect.width * 100 + scale * 10));
}

int pixel(const Pixels& picture) { return *picture; }

class Decoding : public testing::Test {
protected:
    Decoding() {
        decoded = 0;
        gate = {};
        opened = gate.get_future().share();
        slow_began = {};
        const std::scoped_lock lock{order_mutex};
        order.clear();
        for (int index = 0; index < 12; ++index) frames.push_back({"frame.png", {0, 0, index + 1.0, 1}});
    }
    ~Decoding() override {
        if (opened.wait_for(std::chrono::seconds{0}) != std::future_status::ready) gate.set_value();
    }

    std::vector<SpriteFrame> frames;
    const Deadline deadline{std::chrono::seconds{60}, "a picture that is never handed over"};
};

TEST_F(Decoding, HandsOverWhatWasDecodedAheadOnceAndAsIfDecodedOnTheSpot) {
    Decoder<Pixels> decoder{fake_picture, 2, 1e9};
    for (const SpriteFrame& frame : frames) decoder.expect(frame, 2, 0);
    // Taken in another order than expected, while the workers are still at it; half again at another scale.
    for (std::size_t index = frames.size(); index-- > 0;) {
        EXPECT_EQ(pixel(decoder.take(frames[index], 2)), (index + 1) * 100 + 20);
        EXPECT_EQ(pixel(decoder.take(frames[index], 1)), (index + 1) * 100 + 10);
    }
    EXPECT_EQ(decoded, 2 * 12);
    EXPECT_EQ(decoder.pending(), 0);
}

TEST_F(Decoding, WaitsForAPictureUnderWayAndForgetsWhatIsNotShown) {
    const SpriteFrame slow{"slow.png", {0, 0, 7, 1}};
    Decoder<Pixels> decoder{fake_picture, 1, 1e9};
    decoder.expect(slow, 1, 0);
    slow_began.get_future().wait();
    decoder.expect(frames[0], 1, 5);
    // Let go of while under way: still handed over whole when it is asked for after all.
    decoder.forget(3);
    EXPECT_EQ(decoder.pending(), 2);
    decoder.forget_all();
    std::thread{[] {
        std::this_thread::yield();
        gate.set_value();
    }}.detach();
    EXPECT_EQ(pixel(decoder.take(slow, 1)), 710);
    EXPECT_EQ(decoder.pending(), 0);
    EXPECT_EQ(pixel(decoder.take(frames[0], 1)), 110);
}

TEST_F(Decoding, AFaultReachesWhoeverTakesThePicture) {
    const SpriteFrame bad{"bad.png", {0, 0, 1, 1}};
    Decoder<Pixels> decoder{fake_picture, 2, 1e9};
    decoder.expect(bad, 1, 0);
    EXPECT_THAT([&] { decoder.take(bad, 1); }, testing::ThrowsMessage<DataError>("bad.png: is damaged"));
    EXPECT_THAT([&] { decoder.take(bad, 1); }, testing::ThrowsMessage<DataError>("bad.png: is damaged"));
}

TEST_F(Decoding, HoldsNoMoreThanItsBoundAhead) {
    Decoder<Pixels> decoder{fake_picture, 2, 3};  // pixels: the first two frames, of one and two
    for (const SpriteFrame& frame : frames) decoder.expect(frame, 1, 0);
    // Taking the first makes room for the third, and so on: each is decoded once all the same.
    for (std::size_t index = 0; index < frames.size(); ++index)
        EXPECT_EQ(pixel(decoder.take(frames[index], 1)), (index + 1) * 100 + 10);
    EXPECT_EQ(decoded, 12);
}

TEST_F(Decoding, LetsWhatWasExpectedLongAgoMakeRoomForWhatIsExpectedNow) {
    const SpriteFrame news{"news.png", {0, 0, 1, 1}};
    Decoder<Pixels> decoder{fake_picture, 1, 1};  // room for one picture of one pixel
    decoder.expect(frames[0], 1, 0);              // decoded, and then never shown
    ASSERT_TRUE(decoded_at_least(1));
    decoder.expect(news, 1, Decoder<Pixels>::held_for);
    ASSERT_TRUE(decoded_at_least(2));
    EXPECT_EQ(order.back(), "news.png");
    EXPECT_EQ(decoder.pending(), 1);
    EXPECT_EQ(pixel(decoder.take(news, 1)), 110);
    // What was let go of is still there for the asking, decoded on the spot.
    EXPECT_EQ(pixel(decoder.take(frames[0], 1)), 110);
    EXPECT_EQ(decoded, 3);
}

// What the game said for a while and then stopped saying (a document the pointer passed over) makes room at
// once for what it says now: it had held the room for five seconds, and the close-up wanted a few paintings
// later was decoded as it opened. What the game said once (a film's next frame, said as the one before
// shows) is still to show, and holds.
TEST_F(Decoding, WhatTheGameNoLongerSaysMakesRoomForWhatItSaysNow) {
    const SpriteFrame passed{"passed.png", {0, 0, 1, 1}};
    const SpriteFrame news{"news.png", {0, 0, 1, 1}};
    const SpriteFrame later{"later.png", {0, 0, 1, 1}};
    constexpr long lapse = Decoder<Pixels>::lapse;
    Decoder<Pixels> decoder{fake_picture, 1, 1};  // room for one picture of one pixel
    for (long now = 0; now < 10; ++now) decoder.expect(passed, 1, now);
    ASSERT_TRUE(decoded_at_least(1));
    decoder.expect(news, 1, 10 + lapse);
    ASSERT_TRUE(decoded_at_least(2));
    EXPECT_EQ(order.back(), "news.png");
    EXPECT_EQ(decoder.pending(), 1) << "what the game stopped saying is let go of";
    EXPECT_EQ(pixel(decoder.take(news, 1)), 110);

    decoder.expect(frames[0], 1, 20);
    ASSERT_TRUE(decoded_at_least(3));
    decoder.expect(later, 1, 20 + 2 * lapse);
    std::this_thread::sleep_for(std::chrono::milliseconds{20});  // time enough to let go of it, were it to
    EXPECT_EQ(decoder.pending(), 2);
    EXPECT_EQ(pixel(decoder.take(frames[0], 1)), 110);
    ASSERT_TRUE(decoded_at_least(4));
    EXPECT_EQ(order.back(), "later.png");
    EXPECT_EQ(decoded, 4) << "each decoded once, ahead";
}

// The pill says what the other world will show in every painting while the world turns, and the room goes on
// saying what shows next meanwhile: what the game still says, or said a moment ago, holds against what it
// says later, which waits its turn. What the game expects comes before a guess made after it, and a guess
// gives way to it.
TEST_F(Decoding, HoldsWhatTheGameExpectsAgainstWhatItExpectsAMomentLater) {
    const SpriteFrame news{"news.png", {0, 0, 1, 1}};
    const SpriteFrame guessed{"guessed.png", {0, 0, 1, 1}};
    const SpriteFrame later{"later.png", {0, 0, 1, 1}};
    constexpr long lapse = Decoder<Pixels>::lapse;
    constexpr long turning = 60;
    Decoder<Pixels> decoder{fake_picture, 1, 1};  // room for one picture of one pixel
    decoder.expect(frames[0], 1, 0);
    ASSERT_TRUE(decoded_at_least(1));
    for (long now = 1; now <= turning; ++now) decoder.expect(frames[0], 1, now);
    decoder.expect(news, 1, turning + lapse);
    decoder.expect(guessed, 1, turning + lapse, true);
    std::this_thread::sleep_for(std::chrono::milliseconds{20});  // time enough to let go of it, were it to
    EXPECT_EQ(decoder.pending(), 3);
    EXPECT_EQ(pixel(decoder.take(frames[0], 1)), 110);
    ASSERT_TRUE(decoded_at_least(2));
    EXPECT_EQ(order.back(), "news.png") << "the game's before a guess";
    EXPECT_EQ(pixel(decoder.take(news, 1)), 110);
    ASSERT_TRUE(decoded_at_least(3));
    EXPECT_EQ(order.back(), "guessed.png");

    decoder.expect(later, 1, turning + lapse + 1);
    ASSERT_TRUE(decoded_at_least(4));
    EXPECT_EQ(order.back(), "later.png") << "a guess gives way to what the game expects";
    EXPECT_EQ(decoded, 4) << "each decoded once, ahead";
}

// The painter makes room for what the game expects and the decoder has no room for, and not for a guess.
TEST_F(Decoding, TellsWhatTheGameExpectsAndWaitsForRoom) {
    const SpriteFrame news{"news.png", {0, 0, 3, 1}};
    Decoder<Pixels> decoder{fake_picture, 1, 1};
    EXPECT_EQ(decoder.waiting(), 0);
    decoder.expect(frames[0], 1, 0);
    ASSERT_TRUE(decoded_at_least(1));
    decoder.expect(frames[1], 1, 1, true);
    EXPECT_EQ(decoder.waiting(), 0) << "a guess";
    decoder.expect(news, 1, 2);
    EXPECT_EQ(decoder.waiting(), 3);
    EXPECT_EQ(pixel(decoder.take(frames[0], 1)), 110);
    ASSERT_TRUE(decoded_at_least(2));
    EXPECT_EQ(order.back(), "news.png");
    EXPECT_EQ(decoder.waiting(), 0);
}

TEST_F(Decoding, AGuessMakesNoRoomForItselfAtTheCostOfWhatTheGameExpects) {
    const SpriteFrame news{"news.png", {0, 0, 1, 1}};
    Decoder<Pixels> decoder{fake_picture, 1, 1};
    decoder.expect(frames[0], 1, 0);
    ASSERT_TRUE(decoded_at_least(1));
    decoder.expect(news, 1, 5, true);
    EXPECT_EQ(decoder.pending(), 2);
    EXPECT_EQ(pixel(decoder.take(frames[0], 1)), 110);
    // Once it is taken, the guess has its turn.
    ASSERT_TRUE(decoded_at_least(2));
    EXPECT_EQ(pixel(decoder.take(news, 1)), 110);
    EXPECT_EQ(decoded, 2);
}

// Where the pictures the painter keeps leave no room ahead, what the game expects is still decoded once
// nothing else is held, but a guess waits for room: in the intro's kitten, a guessed frame taken in so pushed
// out the frame that was to show again two paintings later. A guess may have less room than the game.
TEST_F(Decoding, AGuessWaitsForRoomWhereWhatTheGameExpectsDoesNot) {
    const SpriteFrame news{"news.png", {0, 0, 3, 1}};
    const SpriteFrame guessed{"guessed.png", {0, 0, 2, 1}};
    Decoder<Pixels> decoder{fake_picture, 1, 0};
    decoder.expect(guessed, 1, 0, true);
    std::this_thread::sleep_for(std::chrono::milliseconds{20});  // time enough to decode it, were it to
    EXPECT_EQ(decoded, 0) << "a guess beyond the bound";
    decoder.expect(news, 1, 1);
    ASSERT_TRUE(decoded_at_least(1));
    EXPECT_EQ(order.back(), "news.png");
    EXPECT_EQ(pixel(decoder.take(news, 1)), 310);
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
    EXPECT_EQ(decoded, 1) << "nothing is held, and still the guess has no room";
    // What the game expects may have more room than a guess.
    decoder.set_bound(2, 1);
    decoder.expect(frames[1], 1, 2);
    ASSERT_TRUE(decoded_at_least(2));
    EXPECT_EQ(order.back(), "frame.png");
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
    EXPECT_EQ(decoded, 2) << "the room of what the game expects is not a guess's";
    EXPECT_EQ(pixel(decoder.take(frames[1], 1)), 210);
    decoder.set_bound(2);
    ASSERT_TRUE(decoded_at_least(3));
    EXPECT_EQ(order.back(), "guessed.png");
    EXPECT_EQ(pixel(decoder.take(guessed, 1)), 210);
}

TEST_F(Decoding, APictureWaitedForIsNeverLetGoOfToMakeRoom) {
    const SpriteFrame slow{"slow.png", {0, 0, 7, 1}};
    const SpriteFrame news{"news.png", {0, 0, 1, 1}};
    Decoder<Pixels> decoder{fake_picture, 1, 7};  // room for the slow one alone
    decoder.expect(slow, 1, 0);
    slow_began.get_future().wait();
    decoder.expect(news, 1, Decoder<Pixels>::held_for);  // would have it let go of, once it is done
    std::thread{[] {
        std::this_thread::yield();
        gate.set_value();
    }}.detach();
    EXPECT_EQ(pixel(decoder.take(slow, 1)), 710);
    EXPECT_EQ(pixel(decoder.take(news, 1)), 110);
}

// Of what the game says, what it began to say last is likeliest to show first: the set's next picture before
// the channel it has said since she came to it, and either before what it has stopped saying.
TEST_F(Decoding, DecodesWhatTheGameBeganToSayLastFirst) {
    const SpriteFrame slow{"slow.png", {0, 0, 7, 1}};
    const SpriteFrame channel{"channel.png", {0, 0, 1, 1}};
    const SpriteFrame picture{"picture.png", {0, 0, 1, 1}};
    const SpriteFrame stopped{"stopped.png", {0, 0, 1, 1}};
    const SpriteFrame once{"once.png", {0, 0, 1, 1}};
    Decoder<Pixels> decoder{fake_picture, 1, 1e9};
    decoder.expect(slow, 1, 0);  // keeps the one worker busy until the gate opens
    slow_began.get_future().wait();
    decoder.expect(stopped, 1, 2);
    for (long now = 1; now <= 10; ++now) decoder.expect(channel, 1, now);
    decoder.expect(once, 1, 9);
    decoder.expect(picture, 1, 10);
    gate.set_value();
    ASSERT_TRUE(decoded_at_least(5));
    EXPECT_THAT(order,
                testing::ElementsAre("slow.png", "picture.png", "once.png", "channel.png", "stopped.png"));
}

TEST_F(Decoding, DecodesWhatWasExpectedLastFirst) {
    const SpriteFrame slow{"slow.png", {0, 0, 7, 1}};
    const SpriteFrame news{"news.png", {0, 0, 1, 1}};
    Decoder<Pixels> decoder{fake_picture, 1, 1e9};
    decoder.expect(slow, 1, 0);  // keeps the one worker busy until the gate opens
    slow_began.get_future().wait();
    decoder.expect(frames[0], 1, 1);
    decoder.expect(news, 1, 5);
    gate.set_value();
    ASSERT_TRUE(decoded_at_least(3));
    EXPECT_THAT(order, testing::ElementsAre("slow.png", "news.png", "frame.png"));
}

// The painter makes textures of what waits decoded before it shows: only what is done, at the scale asked,
// and not what it already holds.
TEST_F(Decoding, TellsWhatWaitsDecodedAtAScale) {
    Decoder<Pixels> decoder{fake_picture, 1, 1e9};
    const SpriteFrame slow{"slow.png", {0, 0, 7, 1}};
    const SpriteFrame bad{"bad.png", {0, 0, 3, 1}};
    const auto none = [](const SpriteFrame& /*frame*/) { return false; };
    decoder.expect(bad, 1, 0);
    decoder.expect(frames[0], 2, 1);
    decoder.expect(frames[1], 1, 2);
    ASSERT_TRUE(decoded_at_least(2));
    decoder.expect(slow, 1, 3);
    slow_began.get_future().wait();
    EXPECT_EQ(decoder.ready(2, none), &frames[0]);
    EXPECT_EQ(decoder.ready(1, none), &frames[1]) << "a damaged picture, or one under way, is not ready";
    EXPECT_EQ(decoder.ready(1, [&](const SpriteFrame& frame) { return &frame == &frames[1]; }), nullptr);
    EXPECT_EQ(pixel(decoder.take(frames[1], 1)), 210);
    EXPECT_EQ(decoder.ready(1, none), nullptr);
    gate.set_value();
}

// Of what waits decoded, the painter makes a texture first of what is likeliest to show first: what the game
// expects before a guess, and what it expects last first, as they were decoded.
TEST_F(Decoding, TellsWhatWaitsDecodedInTheOrderItIsLikelyToShow) {
    Decoder<Pixels> decoder{fake_picture, 1, 1e9};
    const auto none = [](const SpriteFrame& /*frame*/) { return false; };
    decoder.expect(frames[0], 1, 0, true);
    decoder.expect(frames[1], 1, 1);
    decoder.expect(frames[2], 1, 5);
    ASSERT_TRUE(decoded_at_least(3));
    // A picture is counted as its decoding ends, a moment before it is told ready.
    const auto all_ready = [&] {
        return std::ranges::all_of(frames.begin(), frames.begin() + 3,
                                   [&](const SpriteFrame& frame) { return decoder.decoded(frame, 1); });
    };
    for (int tries = 0; tries < 6000 && !all_ready(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    ASSERT_TRUE(all_ready());
    for (const std::size_t next : {2, 1, 0}) {
        ASSERT_EQ(decoder.ready(1, none), &frames[next]);
        decoder.take(frames[next], 1);
    }
}

}  // namespace
}  // namespace vael
