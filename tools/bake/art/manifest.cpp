/*
 * Paints a plan's sprites and writes them out as picture files in two sizes, mask files and one
 * TOML manifest that ties them together. The pictures come first, because that step settles the
 * file names which the sprite sections then quote. The manifest's text gathers in one stream and
 * reaches the disk last. The index is a separate, later step that reads finished manifests back
 * and refuses names that two of them share.
 */
#include "art/manifest.h"

#include <sstream>

#include "art/floor.h"
#include "art/paint.h"
#include "art/table.h"

namespace vael::bake {
namespace {

// Nothing is escaped, so the text must hold no quote or backslash.
std::string in_quotes(const std::string& text) { return '"' + text + '"'; }

std::string text_of(Point point) {
    return '[' + std::to_string(point.x) + ", " + std::to_string(point.y) + ']';
}

// The place is relative to `origin` but the size is not: left 40 and right 60 from an origin at 30
// give 10 and a width of 20.
std::string text_of(Rect rect, Point origin) {
    if (rect.empty()) return "[0, 0, 0, 0]";
    std::ostringstream out;
    out << '[' << rect.left - origin.x << ", " << rect.top - origin.y << ", " << rect.width() << ", "
        << rect.height() << ']';
    return out.str();
}

class Writer {
public:
    // All the painting happens here. The sprites point into the plan, so the plan must outlive the
    // writer.
    Writer(const Plan& plan, fs::path data) : plan_(plan), sprites_(paint(plan)), data_(std::move(data)) {}

    void write(const fs::path& manifest) {
        write_pictures();
        for (const Sprite& sprite : sprites_) write_sprite(sprite);
        if (plan_.kind == Kind::room) write_room();
        for (const Path& path : plan_.paths) write_path(path);
        write_file(data_ / manifest, out_.str());
    }

private:
    // Frames with the same pixels share the first one's file.
    void write_pictures() {
        // The keys view pixels owned by `sprites_`, which must stay unchanged while this map
        // lives. The width is part of the key because the same bytes could be 2 by 6 pixels or 3
        // by 4.
        std::map<std::pair<int, std::string_view>, std::string> by_pixels;
        std::vector<const Frame*> distinct;
        for (const Sprite& sprite : sprites_) {
            const std::string& name = sprite.plan->name;
            // In a plan named "hall", "door" becomes "hall/door.0.qoi", while "shared/door" keeps
            // its own folder.
            const std::string stem = name.find('/') == std::string::npos ? plan_.name + '/' + name : name;
            for (std::size_t i = 0; i < sprite.frames.size(); ++i) {
                const Frame& frame = *sprite.frames[i];
                // Sprites can hold the very same Frame, which needs its name settled just once; an
                // empty one gets no file.
                if (frame.rect.empty() || files_.contains(&frame)) continue;
                const auto& pixels = frame.hd.cells();
                const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()),
                                             pixels.size() * sizeof(Pixel));
                const auto [file, is_new] = by_pixels.emplace(std::pair(frame.rect.width(), bytes),
                                                              stem + '.' + std::to_string(i) + ".qoi");
                // `emplace` keeps the earlier entry, so a frame with known pixels is given the
                // first one's name and is not written again.
                files_[&frame] = file->second;
                if (is_new) distinct.push_back(&frame);
            }
        }
        // The names are settled by now, and the jobs read them with `at`, which cannot insert, so
        // they need no lock.
        in_parallel(distinct.size(), [&](std::size_t i) {
            const Frame& frame = *distinct[i];
            write_file(data_ / "hd" / files_.at(&frame), encode_qoi(frame.hd));
            write_file(data_ / "1x" / files_.at(&frame), encode_qoi(downsampled(frame.hd, frame.rect)));
        });
    }

    void write_sprite(const Sprite& sprite) {
        // The quotes let a name hold a slash, which a bare TOML key cannot. `home` is absolute,
        // and the rectangles below are measured from it.
        out_ << "[sprites." << in_quotes(sprite.plan->name) << "]\nhome = " << text_of(sprite.origin)
             << "\nbounds = " << text_of(sprite.bounds, sprite.origin)
             << "\nbox = " << text_of(sprite.box, sprite.origin) << '\n';
        if (!sprite.plan->box_mask) write_mask(sprite);
        out_ << "frames = [\n";
        for (const auto& frame : sprite.frames) {
            out_ << "    { ";
            // An empty frame has no entry in `files_`, and `at` would throw for it.
            if (!frame->rect.empty()) out_ << "file = " << in_quotes(files_.at(frame.get())) << ", ";
            out_ << "rect = " << text_of(frame->rect, sprite.origin)
                 << ", opaque = " << (is_opaque(frame->hd) ? "true" : "false") << " },\n";
        }
        out_ << "]\n\n";
    }

    void write_mask(const Sprite& sprite) {
        std::vector<Mask> masks;
        // Brought to the common box, the masks have equal sizes and can be compared cell by cell.
        for (const auto& frame : sprite.frames) masks.push_back(frame->mask.reframed(sprite.box));
        if (std::ranges::all_of(masks, [&](const Mask& mask) { return mask.cells() == masks[0].cells(); })) {
            // One mask serves when the frames agree, and a mask without a 0 says no more than the
            // box does. A sprite without frames also ends here, as its one blank mask has no
            // cells.
            masks.resize(1);
            if (std::ranges::count(masks[0].cells(), 0) == 0) return;
        }
        const std::string file = "masks/" + sprite.plan->name + ".pbm";
        write_file(data_ / file, encode_pbm(masks));
        out_ << "mask = " << in_quotes(file) << '\n';
    }

    void write_room() {
        // The first sprite of a room's plan is taken as its background, so a room needs at least
        // one.
        out_ << "[rooms." << in_quotes(plan_.name)
             << "]\nsize = " << text_of({plan_.canvas.width(), plan_.canvas.height()})
             << "\nbackground = " << in_quotes(plan_.sprites.front().name) << "\nthings = [\n";
        for (const Thing& thing : plan_.things) write_thing(thing);
        for (const Thing& blocker : blockers(plan_.free_cells)) write_thing(blocker);
        out_ << "]\n\n";
    }

    void write_thing(const Thing& thing) {
        out_ << "    { type = " << in_quotes(thing.type);
        Point at = thing.at;
        if (!thing.sprite.empty()) {
            out_ << ", sprite = " << in_quotes(thing.sprite);
            // A thing with a sprite stands at the sprite's origin, the same point as its `home`,
            // and its own `at` is ignored. The sprite must belong to this plan.
            at = std::ranges::find(sprites_, thing.sprite, [](auto& s) { return s.plan->name; })->origin;
        }
        out_ << ", at = " << text_of(at);
        if (thing.depth) out_ << ", depth = " << *thing.depth;
        if (thing.size) out_ << ", size = " << text_of(*thing.size);
        out_ << " },\n";
    }

    void write_path(const Path& path) {
        out_ << "[paths." << in_quotes(path.name) << "]\npoints = [";
        // The list is flat and must hold whole pairs: 1, 2, 3, 4 becomes [[1, 2], [3, 4]].
        for (std::size_t i = 0; i < path.coordinates.size(); i += 2) {
            out_ << (i == 0 ? "[" : ", [") << path.coordinates[i] << ", " << path.coordinates[i + 1] << ']';
        }
        out_ << "]\nclosed = " << (path.closed ? "true" : "false") << "\n\n";
    }

    const Plan& plan_;
    std::vector<Sprite> sprites_;
    fs::path data_;
    // Keyed by address, which holds because `sprites_` keeps the frames alive and in place.
    std::map<const Frame*, std::string> files_;
    std::ostringstream out_;
};

}  // namespace

fs::path manifest_of(const fs::path& source) {
    return source.parent_path().filename() / table_beside(source).filename();
}

std::vector<fs::path> inputs_of(const Drawing& drawing) {
    std::vector<fs::path> inputs = drawing.files();
    // Walks the drawing's own list, since adding to `inputs` while looping over it could
    // invalidate the loop.
    for (const fs::path& file : drawing.files()) {
        // Another source's table matters only for its words, and a figure's has none.
        const bool matters = file == inputs.front() || file.parent_path().filename() != "figures";
        if (matters && fs::exists(table_beside(file))) inputs.push_back(table_beside(file));
    }
    return inputs;
}

void write_baked(const Drawing& drawing, const fs::path& data) {
    const Plan plan = plan_of(drawing);
    Writer(plan, data).write(manifest_of(drawing.files().front()));
}

void write_index(const fs::path& data, const std::vector<std::string>& manifests) {
    std::map<std::string, std::string> owners;
    std::string index;
    for (const std::string& manifest : manifests) {
        const toml::table table = toml::parse(read_file(data / manifest), manifest);
        for (const auto& [section, entries] : table) {
            if (!entries.is_table()) continue;
            for (const auto& [name, entry] : *entries.as_table()) {
                // The section is part of the name, so a sprite and a room may both be called
                // "hall", but two sprites in different manifests may not.
                const std::string full_name = std::string(section.str()) + '.' + std::string(name.str());
                if (const auto [owner, is_new] = owners.emplace(full_name, manifest); !is_new) {
                    throw Mistake(full_name + " is in both " + owner->second + " and " + manifest);
                }
            }
        }
        index += manifest + '\n';
    }
    // Reached only when no name clashed, so a mistake leaves an earlier index as it was.
    write_file(data / "index.txt", index);
}

}  // namespace vael::bake
