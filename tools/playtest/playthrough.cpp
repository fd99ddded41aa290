/*
 * Owns a running game and drives it frame by frame through its input. Every click ends in
 * point_at, wait and tap, and every frame passes through wait(), which is where the observer is
 * called. start() builds a new World on the services the Playthrough keeps, both at first and
 * after a crash. click_point searches for the pixel at which a click on an instance will most
 * likely reach it and nothing else.
 */
#include "playtest/playthrough.h"

#include <fstream>
#include <iterator>

#include "core/save.h"
#include "core/startup.h"

namespace vael {

// Callers keep the reference inside closures, so a Type has to outlive the conditions and deeds
// made from it.
const Type& type_named(std::string_view name) {
    const Type* type = Type::find(name);
    if (!type) throw PlayError("no object is called " + std::string{name});
    return *type;
}

std::optional<Point> click_point(const Instance& target) {
    const Rect box = target.box();
    std::vector<const Instance*> rivals;
    // Rivals are gathered once, before the search, so that each pixel is tested against the
    // overlapping few and not against the whole world.
    for (const auto& other : world().instances()) {
        if (other.get() != &target && other->active() && other->type().takes_clicks() &&
            other->box().overlaps(box)) {
            rivals.push_back(other.get());
        }
    }

    std::optional<Point> best;
    std::pair<std::ptrdiff_t, double> best_cost;
    // A coarser grid for bigger things: a box 200 by 50 gives 1 + 50 / 24 = 3, and one narrower
    // than 24 is searched pixel by pixel.
    const int stride = 1 + static_cast<int>(std::min(box.width, box.height)) / 24;
    for (int y = Real{box.top}.ceil(); y < box.bottom(); y += stride) {
        for (int x = Real{box.left}.ceil(); x < box.right(); x += stride) {
            const Point pixel{1.0 * x, 1.0 * y};
            if (!screen.contains(pixel - view()) || !target.covers(pixel)) continue;
            // Pairs compare by their first part, then by their second: a pixel with no rival 30
            // away from the centre beats one with a single rival 2 away.
            const std::pair cost{std::ranges::count_if(
                                     rivals, [pixel](const Instance* rival) { return rival->covers(pixel); }),
                                 distance(pixel, box.centre())};
            if (best && cost >= best_cost) continue;
            best = pixel - view();
            best_cost = cost;
        }
    }
    return best;
}

Playthrough::Playthrough(Options options) : options_(std::move(options)), dice_(options_.seed) {
    load_catalogue(data_folder());
    // A real window opens as the game's does.
    if (options_.display && options_.first_room == ini_room.name()) {
        open_save_file(options_.saves.empty() ? "" : options_.saves / save_file_name);
        open_window_ahead(*options_.display);
    }
    font_ = open_font();
    start(options_.first_room);
}

void Playthrough::start(std::string_view room_name) {
    const Room* room = Room::find(room_name);
    if (!room) throw PlayError("no room is called " + std::string{room_name});
    // The old world is gone before the save file is opened again and the new world is built, so
    // two never stand side by side.
    world_.reset();
    open_save_file(options_.saves.empty() ? "" : options_.saves / save_file_name);
    // The game reads its language and window from the settings before its first room. Started anywhere
    // else, a film or a menu would otherwise speak the default language whatever the settings say.
    if (room_name != ini_room.name()) load_display_settings();
    const Platform platform{options_.display ? *options_.display : display_,
                            options_.speakers ? *options_.speakers : speakers_, *font_, system_,
                            achievements_};
    // Each start draws a new seed from the dice. A restart therefore does not replay the first
    // run, yet the whole sequence still follows from the one seed in the options.
    world_ = std::make_unique<World>(platform, dice_.next());
    world_->start(*room);
}

// Starts at ini_room whatever room the options name; the dice and the achievements carry on.
void Playthrough::crash() { start("ini_room"); }

void Playthrough::wait(int frames) {
    for (; frames > 0; --frames) {
        world_->run_frame();
        if (observer) observer();
    }
}

void Playthrough::until(const std::function<bool()>& condition, std::string_view what, int limit) {
    // The condition is tested before the first frame, so one that holds already costs none. With a
    // limit of 60 it is tested a last time after the 60th frame.
    for (int waited = 0; !condition(); ++waited) {
        if (waited == limit) throw PlayError("gave up waiting for " + std::string{what});
        wait(1);
    }
}

void Playthrough::tap(Button button) {
    // Down and up are both handed over now; the two frames below play them out one after the
    // other.
    world_->input.set_button(button, true);
    world_->input.set_button(button, false);
    wait(2);
}

void Playthrough::click(Point on_screen, Button button) {
    point_at(on_screen);
    // The pointer has to be on the target for a frame before the button goes down.
    wait(1);
    tap(button);
}

void Playthrough::click(const Instance& target, Button button) {
    const std::optional<Point> pixel = click_point(target);
    if (!pixel) throw PlayError(std::string{target.type().name()} + " has no pixel on the screen to click");
    click(*pixel, button);
}

void Playthrough::click(const Type& target, Button button) {
    if (!target.exists()) throw PlayError("there is no " + std::string{target.name()} + " to click");
    click(*target.first(), button);
}

std::string Playthrough::saved() const {
    if (options_.saves.empty()) return {};
    std::ifstream file(options_.saves / save_file_name);
    return {std::istreambuf_iterator<char>{file}, {}};
}

void Playthrough::shoot(const std::string& png_file) {
    const int height = options_.shot_height;
    // The width follows from the height and the shape of the screen, so a shot is not stretched.
    const auto camera = open_camera(static_cast<int>(height * screen.width / screen.height), height);
    camera->show(world_->picture);
    camera->save_png(png_file);
}

}  // namespace vael
