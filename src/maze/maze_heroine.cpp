/*
 * Walks her through the maze by presses, and plays her death and her leaving. A press is only
 * noted when it comes; step takes it up and walk_to turns it into a path over the maze's grid.
 * end_step sees when the path is over and blocks the cell she stands in, which the next walk has
 * to free again. Drawing is split: draw settles her picture and her speed, and draw_lit puts the
 * stored picture on the screen. Once global.deady is 1, die takes over the picture and the timers
 * lead on to a restart of the room.
 */
#include "maze/maze_heroine.h"

#include "core/fades.h"
#include "core/global.h"
#include "core/music.h"
#include "core/tints.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "maze/layout.h"
#include "maze/maze.h"

namespace vael {
namespace {

constexpr double sideways_speed = 4;
constexpr double upward_speed = 3;
constexpr double running_images = 0.5;
constexpr int locked_frames = 110;
constexpr std::string_view achievement = "ACH_MINI1";

// Her feet stand on the cell's middle, and her box keeps to the cell.
constexpr Rect box_in_cell{-14, -30, 28, 52};

struct Looks {
    Sprite running;
    Sprite standing;
    bool mirrored;
};

// The classes are quarter turns: 0 right, 1 up, 2 left, 3 down. The pictures for running sideways
// face left, so right is the mirrored one.
Looks looks(int facing_class) {
    switch (facing_class) {
    case 0: return {"spr_mvael_run"_sprite, "spr_mvael_blink"_sprite, true};
    case 1: return {"spr_mvael_runback"_sprite, "spr_mvael_backstand"_sprite, false};
    case 2: return {"spr_mvael_run"_sprite, "spr_mvael_blink"_sprite, false};
    case 3: return {"spr_mvael_runfront"_sprite, "spr_mvael_frontblink"_sprite, false};
    default: return {"spr_mvael_frontblink"_sprite, "spr_mvael_frontblink"_sprite, false};
    }
}

Point snapped(Point at) {
    // Multiples of 32 are the edges of the cells as well as their middles, so a start must lie
    // within 16 of a middle to land on it: 600 becomes 19 * 32 = 608.
    const auto to_32 = [](double value) { return std::round(value / 32) * 32.0; };
    return {to_32(at.x), to_32(at.y)};
}

Point cell_centre_under(Point at) {
    return {Real{at.x / maze::cell}.floor() * maze::cell + maze::cell / 2.0,
            Real{at.y / maze::cell}.floor() * maze::cell + maze::cell / 2.0};
}

// A walk that begins off the middle of her cell first lines her up, so that she never cuts a hedge's
// corner on her way to the next one.
Path squared(const Path& path) {
    std::vector<Point> points = path.points();
    if (points.size() < 2) return path;
    const Point from = points[0];
    const Point next = points[1];
    // Only a slanting first leg needs the extra corner. From (600, 2464) to (608, 2400) the middle
    // is (608, 2464); it shares its x with the next point, so she first goes sideways to (608,
    // 2464) and then straight up.
    if (Real{from.x} != next.x && Real{from.y} != next.y) {
        const Point middle = cell_centre_under(from);
        const bool goes_up_or_down = Real{middle.x} == next.x;
        points.insert(points.begin() + 1,
                      goes_up_or_down ? Point{middle.x, from.y} : Point{from.x, middle.y});
    }
    return Path{points};
}

void block_under(const Instance& her) { maze_grid().block(her.box()); }

}  // namespace

Traits MazeHeroine::traits() { return {.sprite = "spr_mvael_frontblink"_sprite}; }

void MazeHeroine::created() {
    obj_grain.ensure();
    global.canmovy = 0;
    // The room starts again after a death with this still at 1, and she would die at once if it
    // were not cleared.
    global.deady = 0;
    set_timer(unlock, locked_frames);
    area = box_in_cell;
    // The box and the place have to be set before the block, which is taken from her box.
    move_to(snapped(position()));
    block_under(*this);
    frame_speed = 0;
    frame = 0;
    set_timer(blink, 2);
    speed_ = sideways_speed;
    direction = 90;
    dirry_ = 90;
    set_timer(face, 5);
}

void MazeHeroine::on_timer(int number) {
    switch (number) {
    case blink:
        // The timer is not set again during a walk; step starts it anew when she stops.
        if (moving_) break;
        // The walk counts with the same number, so a blink may begin at 7.5, which goes straight
        // back to 0.
        if (image_ < 4) {
            image_ += 1;
            set_timer(blink, 2);
        } else {
            image_ = 0;
            set_timer(blink, random_int(60, 90));
        }
        break;
    case unlock: global.canmovy = 1; break;
    case face:
        // Her facing is sampled every 5 frames, so it can trail a turn by that much.
        dirry_ = static_cast<int>(std::round(direction));
        set_timer(face, 5);
        break;
    case next_death_image:
        if (frame < sprite.last_frame()) {
            frame += 1;
            set_timer(next_death_image, 3);
        } else {
            set_timer(restart, 30);
        }
        break;
    case restart: change_room(current_room()); break;
    case leave: go_to("Cut_Maze"); break;
    case wane:
        if (alpha > 0) {
            alpha -= 0.1;
            set_timer(wane, 3);
        }
        break;
    }
}

void MazeHeroine::press_anywhere() { press_waiting_ = true; }

void MazeHeroine::step() {
    if (global.deady == 1 && !cried_out_) {
        play_effect("snd_explosion"_sound);
        play_effect("snd_whis6"_sound);
        cried_out_ = true;
    }
    move_to({std::round(x), std::round(y)});

    if (fade) {
        if (alpha > 0) {
            alpha -= 0.05;
        } else {
            // Cleared at once, so that the timer for leaving is set a single time.
            fade = false;
            set_timer(leave, 30);
        }
        Achievements& service = platform().achievements;
        // Tried in each frame of the fading, so a service that is not yet running at its start
        // still gets its chance.
        if (fade && service.running() && !service.unlocked(achievement)) service.unlock(achievement);
    }
    depth = static_cast<int>(-y);

    // The press is taken back whether or not she may move, so one made during the lock is dropped
    // and not saved up.
    if (std::exchange(press_waiting_, false) && global.canmovy == 1) walk_to(pointer());

    if (path_speed > 0) {
        // A new step waits for the last one to end, so that the sounds do not pile up.
        if (global.sound_on == 1 && !"snd_vael_dirtstep"_sound.playing()) {
            "snd_vael_dirtstep"_sound.set_pitch(choose({1.0, 0.85, 0.9, 0.95, 0.89}));
            play_effect("snd_vael_dirtstep"_sound);
        }
        if (global.deady == 1) end_path();
        moving_ = true;
        image_ += running_images;
    } else if (std::exchange(moving_, false)) {
        set_timer(blink, 2);
    }
}

void MazeHeroine::walk_to(Point pressed) {
    const Point target{Real{pressed.x / maze::cell}.floor() * maze::cell + maze::cell / 2.0,
                       Real{pressed.y / maze::cell}.floor() * maze::cell + maze::cell / 2.0};
    Grid& grid = maze_grid();
    // Her own cell has been blocked since she came to a stand, and the search begins in it.
    grid.free(cell_centre_under(position()));
    const std::optional<Path> way = grid.find_path(position(), target);
    // With no way to the target, a walk already under way goes on as before.
    if (!way) return;
    follow(squared(*way), speed_);
}

void MazeHeroine::end_step() {
    move_to({std::round(x), std::round(y)});
    if (!on_path()) {
        // step takes a speed above 0 for walking, so it has to be 0 once the path is over.
        path_speed = 0;
        block_under(*this);
    }
}

// A direction of 359.6 is rounded to 360 and gives class 4, which looks answers with its default
// and draw leaves out when it sets the speed.
int MazeHeroine::facing_class() const { return dirry_ / 90; }

void MazeHeroine::draw() {
    if (global.deady == 1) return die();
    const int facing = facing_class();
    const Looks look_now = looks(facing);
    // On the frame a path ends, moving_ is still true. Without the test for the path the speed
    // would be set again after end_step cleared it, and step would think her still walking.
    if (moving_ && on_path() && facing < 4) {
        speed_ = facing % 2 == 0 ? sideways_speed : upward_speed;
        path_speed = speed_;
    }
    Look drawn = look();
    drawn.scale_x = look_now.mirrored ? -1 : 1;
    shown_ = Shown{moving_ ? look_now.running : look_now.standing, image_, drawn};
}

void MazeHeroine::draw_lit() const {
    if (shown_) draw_sprite(shown_->sprite, shown_->frame, position(), shown_->look);
}

void MazeHeroine::die() {
    // Runs on each draw while she is dying; starting over each time would hold her at the first
    // image and keep pushing the timers back.
    if (!dying_) {
        dying_ = true;
        sprite = "spr_mvael_die"_sprite;
        frame = 0;
        frame_speed = 0;
        set_timer(next_death_image, 3);
        set_timer(wane, 15);
    }
    // Repeated on each draw, since the unlock timer may still run out after her death and set it
    // to 1.
    global.canmovy = 0;
    Look drawn = look();
    drawn.scale_x = 1;
    shown_ = Shown{sprite, frame, drawn};
}

const Object<MazeHeroine> obj_playerMaze{"obj_playerMaze"};

}  // namespace vael
