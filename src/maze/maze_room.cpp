// The hedge maze: dark but for the light around her and a few lanterns. Ten watchers walk it, and a cat
// runs ahead to the way out.

#include "core/fades.h"
#include "core/gameplay.h"
#include "core/global.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/engine.h"
#include "maze/creatures.h"
#include "maze/layout.h"
#include "maze/maze.h"
#include "maze/maze_heroine.h"

namespace vael {
namespace {

using maze::Cell;

// The night over the maze, where no light falls: enough to tell a hedge from a path.
constexpr Colour night{4, 4, 12};
constexpr double night_depth = 0.92;
constexpr int darkness_depth = -5000;
constexpr Point skip_place{800, 8};
// The maze is painted in squares of four cells, each once in the night and once as her light shows it.
constexpr double piece = 4 * maze::cell;
// Her light reaches this far at its largest.
constexpr double light_reach = 200;
// The pieces this far beyond what shows are drawn too, for the painter to have them ready before they come
// into view: at her pace, a dozen frames ahead.
constexpr double piece_ahead = 48;

Rect grown(const Rect& area, double by) {
    return {area.left - by, area.top - by, area.width + 2 * by, area.height + 2 * by};
}

const Sound siren = Sound::named("snd_super_alarm");
const Sound outside_music = Sound::named("m_outside");
const Sound maze_music = "m_maze"_sound;
// The grass between the hedges, laid in tiles.
const Sprite ground_sprite = "spr_mazeground"_sprite;

// The room's layers, back to front: the ground, the hedges and who walks between them by their feet,
// the dark, and what shines through the dark.

// What never moves in the maze: the hedges, the lanterns' posts and the gap at the way out, back to front.
struct Still {
    Sprite sprite;
    int frame;
    Point at;
    Rect drawn;
};

std::vector<Still> still_things();

// The ground and all that stands still on it, painted square by square as the view comes to them.
class Ground : public Instance {
public:
    static Traits traits() { return {.depth = 5000}; }

    // Its picture shows only in the pieces, which are painted behind the room's first black once what they
    // are painted from is at hand: nothing else says that it will soon show, and the pieces waited for it
    // until the black lifted, and were all painted in that frame.
    void created() override { expect_sprite(ground_sprite); }

    void draw() override {
        if (still_.empty()) still_ = still_things();
        const Rect seen = grown(screen.moved(view()), piece_ahead);
        each_piece(seen, [this](const Rect& square) {
            draw_baked(square, [this, &square] {
                paint(square);
                draw_rect(square, night, night_depth);
            });
        });
    }

    // The maze as her light shows it, where it falls.
    void draw_lit(const Rect& lit) {
        each_piece(grown(lit, piece_ahead),
                   [this](const Rect& square) { draw_baked(square, [this, &square] { paint(square); }); });
    }

private:
    template <class Action>
    static void each_piece(const Rect& area, Action action) {
        const double right = std::min(area.right(), maze::size.x);
        const double bottom = std::min(area.bottom(), maze::size.y);
        for (double top = std::max(0.0, Real{area.top / piece}.floor() * piece); top < bottom; top += piece) {
            for (double left = std::max(0.0, Real{area.left / piece}.floor() * piece); left < right;
                 left += piece) {
                action(Rect{left, top, piece, piece});
            }
        }
    }

    void paint(const Rect& square) const {
        const Sprite ground = ground_sprite;
        for (double top = square.top; top < square.bottom(); top += ground.height()) {
            for (double left = square.left; left < square.right(); left += ground.width()) {
                draw_sprite(ground, 0, {left, top});
            }
        }
        for (const Still& thing : still_) {
            if (thing.drawn.overlaps(square)) draw_sprite(thing.sprite, thing.frame, thing.at);
        }
    }

    std::vector<Still> still_;
};

const Object<Ground> obj_mazeground{"obj_mazeground"};

// A cell of hedge, which the ground paints. Where the path runs below it, its front shows.
class Hedge : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_mazehedge"_sprite}; }

    void created() override {
        area = Rect{0, 0, maze::cell, maze::cell};
        depth = static_cast<int>(-(y + maze::cell));
    }

    void draw() override {}
};

const Object<Hedge> obj_mazewall{"obj_mazewall"};

// Three kinds of hedge, and each with its front where the path runs below it.
int hedge_look(Cell at) {
    constexpr int kinds = 3;
    const int kind = (at.column * 7 + at.row * 13) % kinds;
    return maze::is_hedge({at.column, at.row + 1}) ? kind : kind + kinds;
}

class MazeBuilder : public Instance {
public:
    Grid grid;

    void created() override {
        grid = Grid{maze::size, maze::cell, Grid::Ways::four};
        for (int row = 0; row < maze::rows; ++row) {
            for (int column = 0; column < maze::columns; ++column) {
                if (!maze::is_hedge({column, row})) continue;
                Instance& hedge =
                    obj_mazewall.create({column * double{maze::cell}, row * double{maze::cell}});
                hedge.frame = hedge_look({column, row});
            }
        }
        for (const Instance* hedge : obj_mazewall.all()) grid.block(hedge->box());
    }

    void step() override {
        if (const Instance* her = obj_playerMaze.first()) move_to(her->position());
    }
};

const Object<MazeBuilder> obj_createmaze{"obj_createmaze"};

// A rose that has climbed out of the hedge, and nods.
class Rose : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_cosm_rose"_sprite}; }

    void created() override {
        angle = random_real(-3, 3);
        sway_ = choose({-1.0, 1.0});
        depth = static_cast<int>(-y);
    }

    void draw() override {}

    void step() override {
        angle += 0.08 * sway_;
        if ((sway_ > 0 && angle >= 5) || (sway_ < 0 && angle <= -5)) sway_ = -sway_;
    }

private:
    double sway_ = 1;
};

const Object<Rose> obj_cosm_rose{"obj_cosm_rose"};

// A painted arrow on a stake, which bobs as if it were breathing.
class Arrow : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_cosm_pil"_sprite}; }

    void created() override { set_timer(0, 3); }

    void on_timer(int /*number*/) override {
        if (moves_ < 8) {
            y += down_ ? 1 : -1;
            ++moves_;
            return set_timer(0, 3);
        }
        moves_ = 0;
        down_ = !down_;
        set_timer(0, 3);
    }

    void step() override { depth = static_cast<int>(-y - maze::cell); }
    void draw() override {}

private:
    int moves_ = 0;
    bool down_ = true;
};

const Object<Arrow> obj_cosm_pil{"obj_cosm_pil"};

// The gap in the hedge, with the forest beyond it.
class Tunnel : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_cosm_tunnel"_sprite}; }

    // In front of the hedge that it is cut into, and behind her.
    void created() override { depth = static_cast<int>(-y + 1); }

    void step() override {
        MazeHeroine* her = obj_playerMaze.first();
        if (!her || global.canmovy != 1 || her->position() != maze::exit_point) return;
        global.canmovy = 0;
        her->fade = true;
    }
};

const Object<Tunnel> obj_cosm_tunnel{"obj_cosm_tunnel"};

// Part of the drawing's old plan that takes no part in the maze any more.
class Vanishing : public Instance {
public:
    void created() override { remove(); }
};

const Object<Vanishing> obj_mazeblocklow{"obj_mazeblocklow"};

// A light that cuts into the dark, with a flicker.
struct Flame {
    double size;
    double smallest;
    double flicker;
    bool follows_her;
};

class Light : public Member<Flame> {
public:
    double lightSize = 0;
    double lightStrength = 1;

    void created() override {
        lightSize = record().size;
        depth = static_cast<int>(-y);
    }

    void end_step() override {
        if (const Instance* her = obj_playerMaze.first(); her && record().follows_her)
            move_to(her->position());
        const double flicker = record().flicker;
        lightSize =
            std::clamp(lightSize + choose({-flicker, flicker, 0.0}), record().smallest, record().size);
    }

    // A lantern's post is painted with the hedges, and its flame shines over the night.
    void draw() override {}
};

const Family<Light> obj_light{"obj_light", {2, 1.9, 0.02, true}};
// A lantern hung on the hedge. It cuts nothing out of the night: it glows in it, and marks the way.
const Family<Light> obj_farollight{
    "obj_farollight", {1, 0.9, 0.01, false}, {.sprite = "spr_mazelantern"_sprite}};

// The picture of the night around her light has a frame for each size that its flicker takes.
int light_frame(double size) {
    const Sprite light = "spr_light"_sprite;
    return std::clamp(static_cast<int>(std::lround((size - 1.9) / 0.02)), 0, light.last_frame());
}

Rect drawn_area(const Instance& thing) {
    const Rect own = thing.sprite.data().bounds;
    const Rect facing = thing.scale_x < 0 ? Rect{-own.right(), own.top, own.width, own.height} : own;
    return facing.moved(thing.position());
}

// Where no light falls the maze lies under the night, painted once with it. Her light shows the maze as it is
// within a square around her, and the night closes in again towards the square's edges, so that only a
// square of the screen is painted twice.
class Darkness : public Instance {
public:
    static Traits traits() { return {.depth = darkness_depth}; }

    void end_step() override {
        if (const Instance* her = obj_playerMaze.first()) move_to(her->position());
        follow_heroine();
    }

    void draw() override {
        obj_light.each([](const Light& light) {
            const Rect lit{light.x - light_reach, light.y - light_reach, 2 * light_reach, 2 * light_reach};
            draw_clipped(lit, [&light, &lit] {
                if (Ground* ground = obj_mazeground.first()) ground->draw_lit(lit);
                for (const Instance* thing : moving_things()) {
                    if (!drawn_area(*thing).overlaps(lit)) continue;
                    if (const auto* her = dynamic_cast<const MazeHeroine*>(thing)) {
                        her->draw_lit();
                    } else {
                        thing->draw_self();
                    }
                }
                // The screen's edges are darker, where the light reaches them.
                const Sprite edges = "spr_c3_shadow"_sprite;
                for (int side = 0; side < edges.frame_count(); ++side) draw_sprite(edges, side, view());
                const Sprite glow = "spr_light"_sprite;
                const int shown = light_frame(light.lightSize);
                draw_sprite(glow, shown, light.position(), {.alpha = light.lightStrength});
                // Its size wanders a frame at a time, and comes to every frame within a second or two: all
                // of them are made ready, for each is a large picture, and one that was not took 10 ms to
                // decode as it first showed.
                for (int size = 0; size < glow.frame_count(); ++size) expect_sprite(glow, size);
            });
        });
    }

private:
    // What moves or sways, back to front.
    static std::vector<const Instance*> moving_things() {
        std::vector<const Instance*> things;
        const auto add = [&things](const Type& kind) {
            for (const Instance* one : kind.all()) things.push_back(one);
        };
        add(obj_playerMaze);
        for (const Family<Watcher>* watcher : watchers) add(*watcher);
        add(obj_mazekisu_1);
        add(obj_cosm_rose);
        add(obj_cosm_pil);
        std::ranges::sort(things, {}, [](const Instance* one) { return std::pair{-one->depth, one->id()}; });
        return things;
    }
};

const Object<Darkness> obj_lightningmaze{"obj_lightningmaze"};

// What stays to be seen in the dark: the watchers' eyes, and the lanterns' flames.
class Glimmers : public Instance {
public:
    static Traits traits() { return {.depth = darkness_depth - 1}; }

    void draw() override {
        // Both eyes while he looks her way, only the near one while he looks away, and red as he strikes;
        // their gleam runs ahead of him.
        for (const auto* kind : watchers) {
            kind->each([](const Watcher& watcher) {
                const int eyes = watcher.attacking ? 1 : watcher.faces_her() ? 0 : 2;
                draw_sprite("spr_mazeumb_eyes"_sprite, eyes, watcher.position(),
                            {.scale_x = watcher.scale_x, .alpha = watcher.alpha});
            });
        }
        // A flame flickers by its size, in steps, so that its pictures need no fading.
        obj_farollight.each([](const Light& lamp) {
            const int flicker = std::clamp(static_cast<int>((lamp.lightSize - 0.9) / 0.1 * 3), 0, 2);
            draw_sprite("spr_mazelantern_glow"_sprite, flicker, lamp.position());
            draw_sprite("spr_mazelantern_flame"_sprite, flicker, lamp.position());
        });
    }
};

const Object<Glimmers> obj_mazeglimmers{"obj_mazeglimmers"};

// Resumed, or begun again after a watcher caught her, the maze comes out of black as a game room does, but
// stays black for longer: the pieces in view are painted behind it, about one in each painting, and sixteen
// show where she begins. With nothing over them its second frame painted them all, 76 ms at full HD, and
// behind a game room's fade half of them were still left for the frame in which it began to clear.
const Family<FadeIn> obj_mazefadein{
    "obj_mazefadein", {.wait = 20, .step = 0.15, .covers_hud = true}, {.depth = layer::exit_fade}};

// Stands in for the usual room controller: the music, the resume point and the skip button.
class MazeSkip : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_film_skip"_sprite}; }

    void created() override {
        if (global.prevroom == rooms::mazebye) {
            // The night and the eyes lie over the usual fades, so this one comes in front of them.
            obj_longerfadein.create().depth = darkness_depth - 2;
            global.prevroom = rooms::MazeGame;
        } else {
            obj_mazefadein.create();
        }
        global.musicvol = music_volume();
        scrMusicStart(true);
        place();
        global.lastroom = rooms::MazeGame;
        global.chapter = 1;
        if (global.sound_on == 1) {
            if (siren.playing()) siren.fade_to(0, 3000);
            "snd_vent"_sound.stop();
        }
        "snd_bgredrum1"_sound.stop();
        if (!maze_music.playing()) {
            maze_music.set_gain(global.musicvol);
            maze_music.loop();
        }
        outside_music.stop();
    }

    // After the view has followed her, so that where it takes a press is where it is drawn.
    void end_step() override {
        follow_heroine();
        place();
    }
    void press() override { go_to("Cut_Maze"); }
    void draw() override {}
    void draw_gui() override { draw_sprite(sprite, 0, skip_place); }

    void room_end() override {
        global.prevroom = rooms::MazeGame;
        IniFile& file = save_file();
        file.set(section::game, "lastroom", rooms::MazeGame);
        file.set(section::game, "prevroom", rooms::MazeGame);
        file.commit();
    }

private:
    void place() { move_to(view() + skip_place); }
};

const Object<MazeSkip> obj_skipmaze{"obj_skipmaze"};

struct Placed {
    Cell at;
    int frame = 0;
};

// Lanterns where she starts, halfway, and at the way out.
constexpr Placed lanterns[]{{{10, 37}}, {{8, 23}}, {{2, 1}}};
constexpr Placed roses[]{{{1, 12}}, {{15, 36}}, {{1, 34}}, {{13, 28}}, {{9, 2}}, {{7, 26}}};
// Arrows on the hedges by the true way, whose frames point up, right and left.
constexpr Placed arrows[]{{{8, 37}, 0}, {{12, 11}, 2}, {{2, 11}, 0}, {{2, 5}, 0}, {{5, 1}, 2}};

Point on_hedge(Cell at) { return maze::centre(at) + Point{0, maze::cell / 2.0}; }

void furnish_maze() {
    obj_mazeground.create();
    obj_playerMaze.create(maze::heroine_start);
    obj_light.create(maze::heroine_start);
    for (const Placed& lamp : lanterns) obj_farollight.create(on_hedge(lamp.at));
    for (const Placed& rose : roses) obj_cosm_rose.create(maze::centre(rose.at) + Point{10, 14});
    for (const Placed& arrow : arrows) obj_cosm_pil.create(on_hedge(arrow.at)).frame = arrow.frame;
    obj_cosm_tunnel.create(maze::exit_point);
    for (const Family<Watcher>* watcher : watchers) {
        watcher->create(maze::rounds().at(static_cast<std::size_t>(watcher->record().number)).start());
    }
    obj_mazekisu_1.create(maze::cat_start);
    obj_mazeglimmers.create();
    follow_heroine();
}

std::vector<Still> still_things() {
    std::vector<const Instance*> things;
    for (const Type* kind :
         {static_cast<const Type*>(&obj_mazewall), static_cast<const Type*>(&obj_farollight),
          static_cast<const Type*>(&obj_cosm_tunnel)}) {
        for (const Instance* one : kind->all()) things.push_back(one);
    }
    std::ranges::sort(things, {}, [](const Instance* one) { return std::pair{-one->depth, one->id()}; });
    std::vector<Still> still;
    for (const Instance* one : things) {
        still.push_back({one->sprite, one->sprite.frame_at(one->frame), one->position(), drawn_area(*one)});
    }
    return still;
}

const Room MazeGame{
    "MazeGame", {&obj_gameplay, &obj_skipmaze, &obj_createmaze, &obj_lightningmaze}, furnish_maze};

}  // namespace

Grid& maze_grid() {
    static Grid none;
    MazeBuilder* builder = obj_createmaze.first();
    return builder ? builder->grid : none;
}

void follow_heroine() {
    const Instance* her = obj_playerMaze.first();
    if (!her) return;
    const Point wanted = her->position() - Point{screen.width / 2, screen.height / 2 + 24};
    set_view_rest({std::clamp(wanted.x, 0.0, maze::size.x - screen.width),
                   std::clamp(wanted.y, 0.0, maze::size.y - screen.height)});
}

}  // namespace vael
