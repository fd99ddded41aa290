// The watchers, who walk their rounds and take whoever stands in front of them, and Thimble, who knows the
// way out.

#include "maze/creatures.h"
#include "core/global.h"
#include "core/music.h"
#include "engine/engine.h"
#include "maze/layout.h"
#include "maze/maze.h"
#include "maze/maze_heroine.h"

namespace vael {
namespace {

constexpr double watchers_pace = 2;
constexpr double cats_pace = 3.5;
constexpr double rattle_reach = 450;

// What a watcher walking left or right sees: the stretch from half a cell to a cell before it.
bool sees(const Instance& watcher, const Rect& her, double ahead) {
    const double eye_level = watcher.y - 8;
    const double near = watcher.x + ahead * 32;
    const double far = watcher.x + ahead * 64;
    return her.top <= eye_level && eye_level <= her.bottom() && std::min(near, far) <= her.right() &&
           her.left <= std::max(near, far);
}

}  // namespace

void Watcher::created() {
    depth = static_cast<int>(-y);
    sprite = "spr_mazeumb_walk"_sprite;
    frame_speed = 0.5;
    follow(maze::rounds().at(static_cast<std::size_t>(record().number)), watchers_pace, PathEnd::restart);
}

void Watcher::on_timer(int number) {
    if (number == strike) {
        if (frame < sprite.last_frame()) {
            frame += 1;
            set_timer(strike, 3);
        } else {
            sprite = "spr_mazeumb_walk"_sprite;
            frame_speed = 0.5;
            if (global.deady == 0) path_speed = watchers_pace;
        }
        // He strikes, and then stands, facing her.
        if (const Instance* her = obj_playerMaze.first()) {
            if (her->x < x) scale_x = 1;
            if (her->x > x) scale_x = -1;
        }
    }
    if (number == wane && alpha > 0) {
        alpha -= 0.1;
        set_timer(wane, 3);
    }
}

void Watcher::step() {
    depth = static_cast<int>(-y);
    const bool walking_right = direction == 0;
    const bool walking_left = direction == 180;
    if (!walking_right && !walking_left) return;
    face_the_way_he_walks();
    const Instance* her = obj_playerMaze.first();
    if (her && global.deady == 0 && !attacking && sees(*this, her->box(), walking_right ? 1 : -1))
        catch_her();
}

// He looks where he has just turned, in the same frame: at the end of his round he turns on the spot, and
// his next step already sees the new way, so he must not be drawn with his back to her for it.
void Watcher::end_step() { face_the_way_he_walks(); }

void Watcher::face_the_way_he_walks() {
    if (sprite != "spr_mazeumb_walk"_sprite) return;
    if (direction == 0) scale_x = -1;
    if (direction == 180) scale_x = 1;
}

bool Watcher::faces_her() const {
    const Instance* her = obj_playerMaze.first();
    if (!her) return true;
    const double ahead = scale_x < 0 ? 1 : -1;
    return (her->x - x) * ahead >= 0;
}

// Out of her light only his eyes show; the darkness draws him where it falls.
void Watcher::draw() {}

void Watcher::catch_her() {
    path_speed = 0;
    global.deady = 1;
    attacking = true;
    sprite = "spr_mazeumb_attack"_sprite;
    frame = 0;
    frame_speed = 0;
    set_timer(wane, 30);
    set_timer(strike, 3);
}

// clang-format off
const Family<Watcher> obj_mazeumb_1{"obj_mazeumb_1", {0}};
const Family<Watcher> obj_mazeumb_2{"obj_mazeumb_2", {1}};
const Family<Watcher> obj_mazeumb_3{"obj_mazeumb_3", {2}};
const Family<Watcher> obj_mazeumb_4{"obj_mazeumb_4", {3}};
const Family<Watcher> obj_mazeumb_5{"obj_mazeumb_5", {4}};
const Family<Watcher> obj_mazeumb_6{"obj_mazeumb_6", {5}};
const Family<Watcher> obj_mazeumb_7{"obj_mazeumb_7", {6}};
const Family<Watcher> obj_mazeumb_8{"obj_mazeumb_8", {7}};
const Family<Watcher> obj_mazeumb_9{"obj_mazeumb_9", {8}};
const Family<Watcher> obj_mazeumb_10{"obj_mazeumb_10", {9}};
// clang-format on

const std::array<const Family<Watcher>*, 10> watchers{
    &obj_mazeumb_1, &obj_mazeumb_2, &obj_mazeumb_3, &obj_mazeumb_4, &obj_mazeumb_5,
    &obj_mazeumb_6, &obj_mazeumb_7, &obj_mazeumb_8, &obj_mazeumb_9, &obj_mazeumb_10,
};

// The rattle of the clockwork mouse that Thimble carries, which she hears from afar.
const Sound rattle = "snd_ch1_cattoy"_sound;

void Cat::created() {
    move_to(maze::cat_start);
    sprite = "spr_mazekisu_side"_sprite;
    frame_speed = 0.5;
    alpha = 0;
    set_timer(first_run, 30);
    if (global.sound_on != 1) return;
    rattle.fade_to(1, 3000);
    if (!rattle.playing()) rattle.loop();
}

void Cat::on_timer(int number) {
    follow(number == first_run ? maze::cats_first_run() : maze::cats_second_run(), cats_pace);
    running_ = true;
}

void Cat::step() {
    const Instance* her = obj_playerMaze.first();
    if (global.sound_on == 1 && her) {
        const bool far = distance_to(*her) > rattle_reach;
        if (far && !once_) {
            once_ = true;
            rattle.fade_to(0, 5000);
        } else if (!far && once_) {
            once_ = false;
            rattle.fade_to(1, 5000);
        }
    }
    if (alpha < 1) alpha += 0.05;
    if (running_ && !on_path()) {
        running_ = false;
        if (turnit_) return remove();
        turnit_ = true;
        path_position = 0;
        set_timer(second_run, 30);
    }
    if (direction == 0) {
        sprite = "spr_mazekisu_side"_sprite;
        scale_x = -1;
    } else if (direction == 90) {
        sprite = "spr_mazekisu_back"_sprite;
        scale_x = 1;
    } else if (direction == 180) {
        sprite = "spr_mazekisu_side"_sprite;
        scale_x = 1;
    } else if (direction == 270) {
        sprite = "spr_mazekisu_front"_sprite;
        scale_x = 1;
    }
    depth = static_cast<int>(-y);
}

void Cat::draw() {}

const Object<Cat> obj_mazekisu_1{"obj_mazekisu_1"};

}  // namespace vael
