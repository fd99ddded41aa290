/*
 * Feeds the game random gestures for a given number of frames, drawn from the playthrough's own
 * dice so that a seed repeats them. Each gesture moves the pointer, waits a frame, may press
 * something and then idles for a random while. Three gestures in four aim at something that takes
 * clicks, the rest anywhere on the screen.
 */
#include "playtest/script.h"

namespace vael {
namespace {

Point anywhere_in(const Rect& area, Dice& dice) {
    return {std::floor(dice.real(area.left, area.right())), std::floor(dice.real(area.top, area.bottom()))};
}

// A point on something that takes clicks, if a few tries find one.
Point somewhere_promising(Playthrough& game) {
    std::vector<const Instance*> targets;
    for (const auto& instance : game.world().instances()) {
        if (instance->active() && instance->type().takes_clicks() && instance->box().overlaps(screen)) {
            targets.push_back(instance.get());
        }
    }
    if (targets.empty()) return anywhere_in(screen, game.dice());

    const Instance& target =
        *targets[static_cast<std::size_t>(game.dice().whole(0, static_cast<int>(targets.size()) - 1))];
    Point pixel;
    // If no try lands on the target, the last random pixel of its box is used all the same.
    for (int tries = 0; tries < 10 && !target.covers(pixel); ++tries)
        pixel = anywhere_in(target.box(), game.dice());
    // Boxes are in room coordinates and the pointer in screen coordinates, hence the view is taken
    // off.
    return pixel - view();
}

bool over_quit() {
    const Type* quit = Type::find("obj_quit");
    // Keeps 16 pixels away from the quit button; where there is none, nothing is held back.
    return quit && quit->first() && gap(quit->first()->box(), {pointer().x, pointer().y, 1, 1}) < 16;
}

}  // namespace

void monkey(Playthrough& game, int frames) {
    Dice& dice = game.dice();
    // Measured against the world's frame counter, so the frames that tap() waits inside are
    // counted as well.
    const auto frames_left = [&game, end = game.world().frame() + frames] {
        return static_cast<int>(end - game.world().frame());
    };
    // One frame for the pointer and two for the tap. Starting a gesture with fewer left would
    // overrun the total.
    constexpr int longest_gesture = 3;
    while (frames_left() >= longest_gesture) {
        const int roll = dice.whole(0, 99);
        // One roll decides both the aim and the press: 0 taps a key, 1 to 3 press the right
        // button, and the rest press the left.
        game.point_at(roll < 75 ? somewhere_promising(game) : anywhere_in(screen, dice));
        game.wait(1);
        if (roll == 0) {
            game.tap(dice.whole(0, 1) == 0 ? Button::back : Button::space);
        } else if (!over_quit()) {
            game.tap(roll < 4 ? Button::right : Button::left);
        }
        // Sometimes in a flurry, sometimes with the patience to let her arrive.
        game.wait(std::min(frames_left(), dice.whole(0, 2) == 0 ? dice.whole(0, 150) : dice.whole(0, 12)));
    }
    // Spends what is too short for a gesture, so that the total comes out at exactly the frames
    // asked for.
    game.wait(frames_left());
}

}  // namespace vael
