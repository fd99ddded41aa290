/*
 * Paints a plan into one picture, either assembled as a scene or spread out as a contact sheet.
 * Both first thin out their copy of the plan, then have paint turn it into sprites, drop the
 * unwanted ones and lay the rest over a plain desk. Sprites lead back to their plans through a
 * pointer, so the plan must outlive them and keep its sprites in place once painted. Two scales
 * meet here: plan coordinates, and hd pixels that are hd_scale times finer.
 */
#include "preview.h"

#include <numbers>

#include "art/floor.h"
#include "art/mistake.h"
#include "art/paint.h"

namespace vael::bake {
namespace {

constexpr Pixel desk{.b = 88, .g = 92, .r = 94, .a = 255};
// For sprites that no thing wears and for things that state no depth.
constexpr int default_depth = 10;

bool among(const std::vector<std::string>& names, const SpritePlan& sprite) {
    return std::ranges::count(names, sprite.id) + std::ranges::count(names, sprite.name) > 0;
}

void check_names(const Plan& plan, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (std::ranges::none_of(plan.sprites,
                                 [&](const SpritePlan& sprite) { return among({name}, sprite); })) {
            throw Mistake("there is no sprite " + name);
        }
    }
}

// The first thing with this sprite, or null. If several wear it, the first one's depth decides the
// order of painting.
const Thing* thing_wearing(const Plan& plan, const SpritePlan& sprite) {
    const auto thing = std::ranges::find(plan.things, sprite.name, &Thing::sprite);
    return thing == plan.things.end() ? nullptr : &*thing;
}

// The rules go from strong to weak: --hide beats everything, a background stays even under --only,
// and --only replaces the choice by kind. Without it, a room shows what its things wear, a page
// the pieces in the chosen language, and a figure the sprites that share the first one's name.
// Reads frames[0], so keep_one_frame must have run.
bool is_shown(const Plan& plan, const SpritePlan& sprite, const PreviewOptions& options) {
    if (among(options.hide, sprite)) return false;
    if (sprite.background) return true;
    if (!options.only.empty()) return among(options.only, sprite);
    switch (plan.kind) {
    case Kind::room: return thing_wearing(plan, sprite) != nullptr;
    case Kind::page: return sprite.frames[0].language == options.language;
    case Kind::figure: return sprite.name == plan.sprites[0].name;
    default: return true;
    }
}

// Frames without a language pass the filter along with those in the chosen one. If nothing passes,
// all frames are candidates again, so the sprite still has one. The number is capped: --frame 9
// among 4 frames takes the last, 3.
void keep_one_frame(SpritePlan& sprite, const PreviewOptions& options) {
    std::vector<FramePlan> frames = sprite.frames;
    std::erase_if(frames, [&](auto& f) { return !f.language.empty() && f.language != options.language; });
    if (frames.empty()) frames = sprite.frames;
    sprite.frames = {frames[std::min(options.frame, frames.size() - 1)]};
}

void label(cairo_t* pen, double x, double y, double size, const std::string& text) {
    cairo_select_font_face(pen, "LXGW WenKai", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(pen, size);
    cairo_move_to(pen, x, y);
    cairo_show_text(pen, text.c_str());
    // Showing text leaves a current point behind, from which the next arc or path would draw a
    // stray line.
    cairo_new_path(pen);
}

void mark(cairo_t* pen, Point at, const std::string& name) {
    cairo_set_source_rgb(pen, 1, 0.95, 0.3);
    cairo_arc(pen, at.x, at.y, 1.8, 0, 2 * std::numbers::pi);
    cairo_fill(pen);
    label(pen, at.x + 3, at.y - 2, 7, name);
}

// Paints a square for each set cell of the mask. `size` is the side of a cell in plan units, and
// `inset` leaves a margin that keeps neighbouring cells apart.
void fill_cells(cairo_t* pen, const Mask& mask, int size, double inset) {
    for (int y = mask.area().top; y < mask.area().bottom; ++y) {
        for (int x = mask.area().left; x < mask.area().right; ++x) {
            if (!mask.at(x, y)) continue;
            cairo_rectangle(pen, x * size + inset, y * size + inset, size - 2 * inset, size - 2 * inset);
        }
        cairo_fill(pen);
    }
}

void draw_guides(Image& image, const Plan& plan, const std::vector<Sprite>& sprites) {
    const Pen owner = pen_on(image);
    cairo_t* pen = owner.get();
    // Shifted in hd pixels first and scaled second, so that everything below can use plan
    // coordinates.
    cairo_translate(pen, -image.area().left, -image.area().top);
    cairo_scale(pen, hd_scale, hd_scale);
    cairo_set_line_width(pen, 0.6);
    cairo_set_antialias(pen, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(pen, 0.2, 1, 0.3, 0.22);
    fill_cells(pen, plan.free_cells, cell_size, 1);
    for (const Sprite& sprite : sprites) {
        if (sprite.plan->background) continue;
        cairo_set_source_rgba(pen, 1, 0.2, 0.8, 0.22);
        fill_cells(pen, sprite.plan->box_mask ? Mask(sprite.box, 1) : sprite.frames[0]->mask, 1, 0);
    }
    cairo_set_antialias(pen, CAIRO_ANTIALIAS_DEFAULT);
    for (const Path& path : plan.paths) {
        const std::vector<double>& xy = path.coordinates;
        cairo_set_source_rgb(pen, 0.3, 0.9, 1);
        // The list is flat, x and y by turns. With no current point, the first cairo_line_to
        // merely sets the start.
        for (std::size_t i = 0; i < xy.size(); i += 2) cairo_line_to(pen, xy[i], xy[i + 1]);
        if (path.closed) cairo_close_path(pen);
        cairo_stroke(pen);
        mark(pen, {round_down(xy[0]), round_down(xy[1])}, path.name);
    }
    for (const Sprite& sprite : sprites) mark(pen, sprite.origin, sprite.plan->id);
    for (const Thing& thing : plan.things) {
        // Things with a sprite are left out here, since sprites are marked at their origins above.
        if (thing.sprite.empty()) mark(pen, thing.at, thing.type);
    }
}

// Covers all frames of the sprite, so that they get slots of equal size and keep their positions
// relative to one another.
Rect cell_of(const Sprite& sprite) {
    Rect cell = sprite.bounds;
    for (const auto& frame : sprite.frames) cell = unite(cell, frame->rect);
    return cell;
}

constexpr int sheet_width = 1900, gap = 6, caption_height = 18;

// Where one frame lies on a contact sheet.
struct Slot {
    const Sprite* sprite;
    std::size_t frame;
    Rect place;
};

// Like words on a page: a sprite starts a new line unless all its frames fit on this one.
std::vector<Slot> lay_out(const std::vector<Sprite>& sprites, double scale) {
    constexpr int letter_width = 9;
    std::vector<Slot> slots;
    // Starts below the top edge because captions are written above the slots.
    Point at{gap, caption_height};
    int bottom = 0;
    const auto make_room = [&](int width) {
        // Does nothing at the start of a line, so something wider than the sheet does not leave an
        // empty line above it. Otherwise, with the lowest slot so far ending at 300, the next line
        // starts at 300 + 6 + 18 = 324.
        if (at.x > gap && at.x + width > sheet_width) at = {gap, bottom + gap + caption_height};
    };
    for (const Sprite& sprite : sprites) {
        const Rect cell = cell_of(sprite);
        const int width = round_up(cell.width() * scale), height = round_up(cell.height() * scale);
        const int strip = (width + gap) * static_cast<int>(sprite.frames.size());
        const int title = letter_width * static_cast<int>(sprite.plan->name.size());
        make_room(std::max(strip, title));
        for (std::size_t frame = 0; frame < sprite.frames.size(); ++frame) {
            // Matters when a strip is wider than the whole sheet: it then breaks between frames.
            make_room(width);
            slots.push_back({&sprite, frame, {at.x, at.y, at.x + width, at.y + height}});
            bottom = std::max(bottom, at.y + height);
            at.x += width + gap;
        }
        // Keeps a long name clear of the next one. With one frame 40 wide and a name of 10
        // letters, strip is 46 and title 90, so 44 is added besides the double gap.
        at.x += std::max(0, title - strip) + 2 * gap;
    }
    return slots;
}

// There must be at least one slot; contact_sheet makes sure by throwing when no sprites are left.
int height_of(const std::vector<Slot>& slots) {
    return std::ranges::max(slots, {}, [](const Slot& slot) { return slot.place.bottom; }).place.bottom + gap;
}

void draw_slot(cairo_t* pen, const Slot& slot, double scale) {
    const auto& [sprite, frame, place] = slot;
    cairo_set_source_rgb(pen, 0.47, 0.48, 0.45);
    cairo_rectangle(pen, place.left, place.top, place.width(), place.height());
    cairo_fill(pen);
    if (Image picture = sprite->frames[frame]->hd; !picture.area().empty()) {
        const Rect cell = cell_of(*sprite);
        cairo_save(pen);
        // Brings the cell's corner to the slot's corner. With cell.left at -10 and a scale of 1.5,
        // the shift is place.left + 15, and a frame that starts further right in the cell stays
        // further right in the slot.
        cairo_translate(pen, place.left - round_down(cell.left * scale),
                        place.top - round_down(cell.top * scale));
        // Plan units times `scale` are sheet pixels, but the picture is already hd_scale times
        // larger than plan units.
        cairo_scale(pen, scale / hd_scale, scale / hd_scale);
        cairo_set_source_surface(pen, surface_of(picture).get(), picture.area().left, picture.area().top);
        cairo_paint(pen);
        cairo_restore(pen);
    }
    cairo_set_source_rgb(pen, 1, 0.96, 0.8);
    if (frame == 0) label(pen, place.left, place.top - 4, 14, sprite->plan->name);
    // Counts the frames of all languages, whereas --frame counts only those left after the choice
    // of language.
    if (sprite->frames.size() > 1) label(pen, place.left + 2, place.top + 11, 11, std::to_string(frame));
}

}  // namespace

Image preview(Plan plan, const PreviewOptions& options) {
    check_names(plan, options.hide);
    check_names(plan, options.only);
    // Unwanted sprites lose their layers but stay in the plan, because is_shown compares a
    // figure's pieces with plan.sprites[0].
    for (SpritePlan& sprite : plan.sprites) {
        keep_one_frame(sprite, options);
        // The guides need the hidden pieces too, which may lend their origins.
        if (!is_shown(plan, sprite, options) && !options.guides) sprite.frames[0].layers.clear();
    }
    std::vector<Sprite> sprites = paint(plan);
    std::erase_if(sprites, [&](const Sprite& sprite) { return !is_shown(plan, *sprite.plan, options); });
    // Deepest first, so that nearer sprites are painted over them: depths 3 and 10 and a
    // background come out as background, 10, 3. Equal depths keep the order paint gave them.
    std::ranges::stable_sort(sprites, std::greater(), [&](const Sprite& sprite) {
        if (sprite.plan->background) return std::numeric_limits<int>::max();
        const Thing* thing = thing_wearing(plan, *sprite.plan);
        return thing != nullptr ? thing->depth.value_or(default_depth) : default_depth;
    });

    Rect area = plan.canvas;
    // Without a canvas of its own, the picture takes in the shown sprites and a margin.
    if (area.empty()) {
        for (const Sprite& sprite : sprites) area = unite(area, cell_of(sprite));
        area = snapped(area.grown(16));
    }
    Image image(to_hd(area), desk);
    for (const Sprite& sprite : sprites) lay_over(image, sprite.frames[0]->hd);
    if (options.guides) draw_guides(image, plan, sprites);
    return options.small ? downsampled(image, area) : image;
}

Image contact_sheet(Plan plan, const std::vector<std::string>& names) {
    constexpr int handy_height = 1700;
    constexpr double least_scale = 0.4;
    check_names(plan, names);
    for (SpritePlan& sprite : plan.sprites) {
        if (!names.empty() && !among(names, sprite)) sprite.frames.clear();
    }
    std::vector<Sprite> sprites = paint(plan);
    std::erase_if(sprites, [](const Sprite& sprite) { return sprite.frames.empty(); });
    if (sprites.empty()) throw Mistake("there are no sprites to show");

    // Shrinks by a twentieth at a time until the sheet is short enough. The layout is made anew
    // each time, since smaller frames also break into lines differently. The last step may end a
    // little under the least scale, as from 0.41 to 0.39.
    double scale = hd_scale;
    while (scale > least_scale && height_of(lay_out(sprites, scale)) > handy_height) scale *= 0.95;
    const std::vector<Slot> slots = lay_out(sprites, scale);
    Image image({0, 0, sheet_width, height_of(slots)}, desk);
    for (const Slot& slot : slots) draw_slot(pen_on(image).get(), slot, scale);
    return image;
}

}  // namespace vael::bake
