/*
 * Turns a plan into painted sprites. Frames with alike content are first gathered into shared
 * jobs, which a single painter then works through on several threads. Each job renders its layers,
 * inks them, lays the room's light on top where asked, and crops the result. Measuring, origins
 * and final bounds follow in that order, since each relies on the one before.
 */
#include "art/paint.h"

#include <atomic>
#include <future>
#include <numeric>
#include <thread>

#include "art/mistake.h"
#include "art/render.h"

namespace vael::bake {
namespace {

constexpr int finger_reach = 3;     // how far from a drawn thing a click still hits it
constexpr int largest_side = 4000;  // of a picture, in game pixels

class Painter {
public:
    // The seed comes from the name, so a plan gets the same stains at each bake: "ab" gives 97 *
    // 31 + 98 = 3105. Longer names wrap around harmlessly, as the sum is unsigned.
    explicit Painter(const Plan& plan)
        : plan_(plan),
          seed_(std::accumulate(plan.name.begin(), plan.name.end(), 0U,
                                [](unsigned sum, unsigned char letter) { return sum * 31 + letter; })),
          light_(std::async(std::launch::async, [this] { return paint_light(); })) {}

    Frame paint(const SpritePlan& sprite, const FramePlan& plan) const {
        Image picture = draw(sprite, plan);
        // Waits until the light is ready, and passes on an exception if painting it failed.
        if (sprite.lit) lay_atop(picture, light_.get());

        Frame frame;
        // Alpha 1 is as good as invisible, and counting it would widen the frame for nothing.
        const Rect drawn = picture.bounds_of([](Pixel pixel) { return pixel.a > 1; });
        if (!drawn.empty()) {
            frame.bounds = from_hd(drawn);
            frame.rect = rect_for(picture, frame.bounds);
            frame.hd = picture.reframed(to_hd(frame.rect));
        }
        if (!plan.mask.empty()) {
            frame.mask = solid_part(render(plan.mask, to_hd(extent(sprite, plan.mask)), hd_scale));
        } else {
            // A drawn shape gets a margin for the finger, while a box mask keeps to the solid
            // pixels.
            frame.mask = sprite.box_mask ? solid_part(frame.hd) : grown(solid_part(frame.hd), finger_reach);
        }
        return frame;
    }

private:
    Image paint_light() const {
        if (plan_.light.empty() && !plan_.stage) return {};
        Image light = render(plan_.light, to_hd(snapped(plan_.canvas)), hd_scale);
        // The torn darkness becomes part of the light, so lit sprites receive it in the same step.
        if (plan_.stage) tear_edges(light, *plan_.stage, seed_);
        return light;
    }

    Rect rect_for(const Image& picture, Rect bounds) const {
        const Rect canvas = plan_.canvas;
        // An opaque picture is much cheaper to draw, so one that overfills the canvas loses its soft fringe.
        if (!canvas.empty() && intersect(bounds, canvas) == canvas) {
            // Cutting two grid steps from each side drops the fringe, and uniting with the canvas
            // makes sure that no visible part goes too. If the core is still not opaque, the usual
            // frame below is used.
            const Rect within_fringe = snapped(bounds.grown(-2 * grid_step));
            const Rect core = unite(within_fringe, canvas);
            if (is_opaque(picture.reframed(to_hd(core)))) return core;
        }
        // The screen's width is not on the grid.
        Rect rect = snapped(bounds);
        if (canvas.empty()) return rect;
        // Snapping may move an edge that ended exactly on the canvas, so that edge is put back.
        if (bounds.right == canvas.right) rect.right = canvas.right;
        if (bounds.bottom == canvas.bottom) rect.bottom = canvas.bottom;
        return rect;
    }

    Rect extent(const SpritePlan& sprite, const std::string& markup) const {
        Rect area = extent_of(markup);
        if (area.empty()) return {};
        // `inked` keeps the area it is given, so without this margin a straying line would be cut.
        // The page and canvas limits come afterwards, so the margin cannot pass them, and the size
        // is checked on what remains.
        area = area.grown(tremble_reach);
        if (sprite.page) area = intersect(area, *sprite.page);
        if (sprite.lit && plan_.stage) area = intersect(area, plan_.canvas);
        if (std::max(area.width(), area.height()) > largest_side)
            throw Mistake(sprite.name + " is too large");
        return area;
    }

    Image draw(const SpritePlan& sprite, const FramePlan& plan) const {
        // A background must have a page, which starts out dark wherever the layers leave it bare.
        Image picture = sprite.background ? Image(to_hd(*sprite.page), darkness) : Image();
        for (const Layer& layer : plan.layers) {
            Image drawn = inked(render(layer.markup, to_hd(extent(sprite, layer.markup)), hd_scale),
                                layer.finish, plan_.canvas, seed_);
            if (picture.area().empty()) {
                picture = std::move(drawn);
            } else {
                // Widened first, so that neither the layers so far nor the new one is cut.
                picture = picture.reframed(unite(picture.area(), drawn.area()));
                lay_over(picture, drawn);
            }
        }
        return picture;
    }

    const Plan& plan_;
    unsigned seed_;
    // Must stay the last member: its task starts during construction and reads `plan_` and
    // `seed_`, which have to be set by then. It is shared because a plain future gives its result
    // only once.
    std::shared_future<Image> light_;
};

void measure(Sprite& sprite) {
    for (const auto& frame : sprite.frames) {
        sprite.bounds = unite(sprite.bounds, frame->bounds);
        sprite.box = unite(sprite.box, frame->mask.area());
    }
    // With nothing drawn, the clickable box stands in; a page overrides both.
    if (sprite.bounds.empty()) sprite.bounds = sprite.box;
    if (sprite.plan->page) sprite.bounds = *sprite.plan->page;
}

Point origin_of(const Sprite& sprite, const std::vector<Sprite>& all) {
    const SpritePlan& plan = *sprite.plan;
    // Follows `origin_from` from sprite to sprite until one has no such link, so the links must
    // name ids in this plan and must not form a ring.
    if (plan.origin_from.empty()) return plan.origin.value_or(Point{sprite.bounds.left, sprite.bounds.top});
    return origin_of(*std::ranges::find(all, plan.origin_from, [](auto& other) { return other.plan->id; }),
                     all);
}

}  // namespace

std::vector<Sprite> paint(const Plan& plan) {
    struct Job {
        const SpritePlan* sprite;
        const FramePlan* plan;
        std::shared_ptr<Frame> frame;
    };
    using Likeness = std::tuple<const std::vector<Layer>&, const std::string&, const bool&, const bool&>;
    // The keys refer to values inside the plan and compare by content, so the plan must not change
    // meanwhile.
    std::map<Likeness, std::size_t> job_for;
    std::vector<Job> jobs;
    std::vector<Sprite> sprites;
    for (const SpritePlan& sprite : plan.sprites) {
        sprites.push_back({.plan = &sprite});
        for (const FramePlan& frame : sprite.frames) {
            const auto [job, is_new] =
                job_for.emplace(std::tie(frame.layers, frame.mask, sprite.lit, sprite.box_mask), jobs.size());
            // For contents A, B, A there are jobs 0 and 1, and the third frame shares job 0. The
            // Frame is handed out still empty and filled in place later, which its sharers then
            // see.
            if (is_new) jobs.push_back({&sprite, &frame, std::make_shared<Frame>()});
            sprites.back().frames.push_back(jobs[job->second].frame);
        }
    }
    const Painter painter(plan);
    in_parallel(jobs.size(),
                [&](std::size_t i) { *jobs[i].frame = painter.paint(*jobs[i].sprite, *jobs[i].plan); });

    std::ranges::for_each(sprites, measure);
    // Uses the measured bounds, so this must come before a fixed size replaces them below. Origin
    // (10, 20) and size (30, 40) then give bounds from (10, 20) to (40, 60).
    for (Sprite& sprite : sprites) sprite.origin = origin_of(sprite, sprites);
    for (Sprite& sprite : sprites) {
        const auto [x, y] = sprite.origin;
        if (const auto size = sprite.plan->size) sprite.bounds = {x, y, x + size->x, y + size->y};
        if (sprite.box.empty() && sprite.plan->box_mask) sprite.box = sprite.bounds;
    }
    return sprites;
}

void in_parallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    // The build runs several bakers at once, so each takes only a few cores.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1U, 4U);
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers;
    for (unsigned i = 0; i < cores; ++i) {
        workers.push_back(std::async(std::launch::async, [&] {
            // The atomic counter gives each index to one worker. A job that throws ends its own
            // worker, while the others go on.
            for (std::size_t index = next++; index < count; index = next++) job(index);
        }));
    }
    // `get` rethrows a worker's exception. The remaining futures still wait for their threads when
    // destroyed, so the captured locals outlive their use.
    for (auto& worker : workers) worker.get();
}

}  // namespace vael::bake
