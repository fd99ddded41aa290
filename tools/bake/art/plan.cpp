/*
 * Turns a parsed drawing into a Plan of markup, names and numbers, and throws Mistake where the
 * source breaks a rule. plan_of goes by the source's folder: a figure goes to animate, a page
 * becomes one sprite per language, and a room or sheet is taken apart by the ids of its top
 * elements. Planner writes through a reference into that one Plan. Pictures stay as markup here;
 * only the floor is rendered, to work out its free cells.
 */
#include "art/plan.h"

#include "art/floor.h"
#include "art/mistake.h"
#include "art/puppet.h"
#include "art/render.h"
#include "art/words.h"

namespace vael::bake {
namespace {

// Only the innermost folder counts, and one that is not listed makes a room: figures/x.svg is a
// figure, films/x.svg a sheet, cellar/x.svg a room.
Kind kind_of(const fs::path& file) {
    const fs::path folder = file.parent_path().filename();
    if (folder == "figures") return Kind::figure;
    if (folder == "pages") return Kind::page;
    return folder == "ui" || folder == "films" || folder == "props" ? Kind::sheet : Kind::room;
}

std::string lower_case(std::string word) {
    for (char& letter : word) letter = static_cast<char>(std::tolower(letter));
    return word;
}

Point nearest(double x, double y) { return {round_down(x + 0.5), round_down(y + 0.5)}; }

std::optional<Point> point(Node node, const char* attribute) {
    if (!node.attribute(attribute)) return {};
    const std::vector<double> xy = numbers(node, attribute, 2);
    return nearest(xy[0], xy[1]);
}

std::optional<Rect> rectangle(Node node, const char* attribute) {
    if (!node.attribute(attribute)) return std::nullopt;
    const std::vector<double> box = numbers(node, attribute, 4);
    return Rect{round_down(box[0]), round_down(box[1]), round_up(box[0] + box[2]), round_up(box[1] + box[3])};
}

// Whether an attribute, which has only the one value, is given.
bool flag(Node node, const char* attribute, const std::string& value) {
    if (!node.attribute(attribute)) return false;
    if (get(node, attribute) == value) return true;
    // Another value is refused rather than taken for false, so that a misspelt one cannot quietly
    // leave the default.
    throw Mistake(describe(node) + ": " + attribute + " can only be \"" + value + '"');
}

// For elements whose coordinates are read straight from their attributes, where a transform would
// go unnoticed.
void forbid_transform(Node node) {
    if (node.attribute("transform")) throw Mistake(describe(node) + " cannot have a transform");
}

// Leaves only the shapes that pass the test or lie in a group that does, filled solid.
void keep_silhouettes(Node node, const NodeTest& test) {
    if (test(node)) {
        for (const Node shape : elements(node)) {
            const bool stroked =
                is(shape, "line") || has_class(shape, "line") || shape.attribute("stroke-width");
            add_style(shape, has_class(shape, "line") ? "fill:none" : "fill:#000;fill-opacity:1");
            add_style(shape, stroked ? "stroke:#000;stroke-opacity:1" : "stroke:none");
            add_style(shape, "opacity:1;display:inline;visibility:visible");
        }
        return;
    }
    // Walks a copy of the child list, because removing a child would break a walk over the live
    // one.
    for (const Node child : std::vector<Node>(node.begin(), node.end())) {
        if (find_all(child, test).empty()) {
            node.remove_child(child);
        } else {
            keep_silhouettes(child, test);
        }
    }
}

// Holds references to the drawing and the plan, so both have to outlive it. Planning twice would
// add the sprites twice.
class Planner {
public:
    Planner(const Drawing& drawing, Plan& plan) : drawing_(drawing), words_(drawing), plan_(plan) {}

    // All languages share the centre as origin and the page as bounds, so one sprite can take
    // another's place without a shift.
    void plan_page() {
        const Rect page = plan_.canvas;
        const Point centre{(page.left + page.right) / 2, (page.top + page.bottom) / 2};
        for (const char* language : languages) {
            plan_.sprites.push_back(
                {.name = plan_.name + '_' + lower_case(language),
                 .frames = {{.layers = layers(drawing_.drawn_children(), finish::lettered, language),
                             .language = language}},
                 .origin = centre,
                 .page = page,
                 .lit = true,
                 .box_mask = true});
        }
    }

    void plan_pieces() {
        std::vector<Node> rest;
        for (const Node node : drawing_.drawn_children()) {
            if (!cut_out(node)) rest.push_back(node);
        }
        // Waits until all pieces are in, since one may name a piece drawn after it. The background
        // is not there yet, so no piece can take its origin from it.
        for (const SpritePlan& sprite : plan_.sprites) check_shared_origin(sprite);
        if (plan_.kind == Kind::room) add_background(rest);
    }

private:
    bool cut_out(Node node) {
        const std::string id = get(node, "id");
        if (id.starts_with("spr_")) {
            add_sprite(node, id);
        } else if (id.starts_with("obj_") || id.starts_with("scenery_")) {
            add_thing(node, id);
        } else if (id.starts_with("path_")) {
            add_path(node, id.substr(id.find('_') + 1));
        } else if (id == "light") {
            plan_.light = drawing_.markup(drawing_.excerpt({node}));
        } else if (id == "floor") {
            add_floor(node);
        } else {
            return false;
        }
        return true;
    }

    // Takes what no piece claimed, as one sprite the size of the canvas. With words ruled out, the
    // empty language given to layers is never looked up.
    void add_background(const std::vector<Node>& nodes) {
        if (has_words(drawing_.excerpt(nodes))) {
            throw Mistake("the background has one frame for all languages: put data-text in a piece");
        }
        const SpritePlan background{.name = plan_.name + "/background",
                                    .id = "background",
                                    .frames = {{.layers = layers(nodes, finish::background, "")}},
                                    .origin = Point{},
                                    .page = plan_.canvas,
                                    .background = true,
                                    .lit = true,
                                    .box_mask = true};
        plan_.sprites.insert(plan_.sprites.begin(), background);
    }

    void add_thing(Node node, const std::string& id) {
        if (plan_.kind != Kind::room) throw Mistake(id + ": only a room can place things");
        // What follows a dot only tells things of one type apart: obj_door.left and obj_door.right
        // are both obj_door. Without a dot, substr keeps the whole id. A data-type overrides
        // either.
        const std::string type = id.starts_with("obj_") ? id.substr(0, id.find('.')) : "scenery";
        Thing thing{.type = node.attribute("data-type").as_string(type.c_str())};
        if (node.attribute("data-depth")) thing.depth = round_down(numbers(node, "data-depth", 1)[0]);
        // Such a circle is only a mark: its centre gives the place and nothing is painted. With
        // the class mask it becomes a sprite instead.
        if (is(node, "circle") && id.starts_with("obj_") && !has_class(node, "mask")) {
            forbid_transform(node);
            thing.at = nearest(node.attribute("cx").as_double(), node.attribute("cy").as_double());
            thing.size = point(node, "data-size");
        } else {
            // Thing and sprite are linked by this name alone, so a change to it has to reach both.
            thing.sprite = plan_.name + '/' + id;
            add_sprite(node, thing.sprite);
        }
        plan_.things.push_back(thing);
    }

    void add_path(Node node, const std::string& name) {
        forbid_transform(node);
        const Path path{name, numbers(node, "points"), is(node, "polygon")};
        if (path.coordinates.size() < 4 || path.coordinates.size() % 2 != 0) {
            throw Mistake(describe(node) + " should be a polyline or polygon of two points or more");
        }
        plan_.paths.push_back(path);
    }

    void add_floor(Node node) {
        const auto shapes = [&](bool obstacles) {
            // keep_silhouettes rewrites what it is given, so each of the two pictures starts from
            // its own excerpt: first the floor without its obstacles, then the obstacles alone.
            Excerpt excerpt = drawing_.excerpt({node});
            if (!obstacles) remove_all(excerpt.body(), of_class("obstacle"));
            keep_silhouettes(excerpt.body(), [&](Node n) { return !obstacles || has_class(n, "obstacle"); });
            return render(drawing_.markup(std::move(excerpt)), plan_.canvas, 1);
        };
        plan_.free_cells = free_cells(shapes(false), shapes(true));
    }

    void add_sprite(Node piece, const std::string& name) {
        SpritePlan sprite{.name = name,
                          .id = get(piece, "id"),
                          .frames = frames(piece),
                          .size = point(piece, "data-size"),
                          .page = rectangle(piece, "data-crop"),
                          .lit = !flag(piece, "data-lit", "no"),
                          .box_mask = flag(piece, "data-mask", "box")};
        // data-origin holds either the id of another piece or a pair of numbers, told apart by the
        // first character. An empty string has the null character there, which is no letter, so it
        // is left to point.
        if (const std::string origin = get(piece, "data-origin"); std::isalpha(origin[0]) != 0) {
            sprite.origin_from = origin;
        } else {
            sprite.origin = point(piece, "data-origin");
        }
        plan_.sprites.push_back(std::move(sprite));
    }

    void check_shared_origin(const SpritePlan& sprite) const {
        const SpritePlan* owner = &sprite;
        // A chain without a loop visits each sprite at most once, so more steps than sprites prove
        // a loop. Two sprites that name each other pass at steps 0, 1 and 2 and throw at 3.
        for (std::size_t steps = 0; !owner->origin_from.empty(); ++steps) {
            const auto next = std::ranges::find(plan_.sprites, owner->origin_from, &SpritePlan::id);
            if (next == plan_.sprites.end() || steps > plan_.sprites.size()) {
                throw Mistake(sprite.id + ": data-origin=\"" + sprite.origin_from + "\" leads to no origin");
            }
            owner = &*next;
        }
    }

    // The piece with only one of its frames, or whole if `frame` is null.
    Excerpt frame_excerpt(Node piece, Node frame) const {
        // The copy is put together in a document that ends with this function, so the excerpt must
        // not refer back into it.
        pugi::xml_document scratch;
        Node copy = scratch.append_child(piece.name());
        for (const pugi::xml_attribute attribute : piece.attributes()) copy.append_copy(attribute);
        for (const Node child : piece.children()) {
            if (child == frame || !has_class(child, "frame")) copy.append_copy(child);
        }
        return drawing_.excerpt({copy});
    }

    std::vector<FramePlan> frames(Node piece) const {
        std::vector<Node> own;
        std::copy_if(piece.begin(), piece.end(), std::back_inserter(own), of_class("frame"));
        // A null node stands for the whole piece, so a piece without frames takes the same path
        // below.
        if (own.empty()) own.emplace_back();
        const auto language_of = [&](Node frame) {
            return get(frame.attribute("data-language") ? frame : piece, "data-language");
        };
        // One worded frame without a language is enough to repeat all that have none, so each
        // language gets the same number of them. Two such frames in three languages make six: the
        // first frame three times, then the second.
        const bool in_every_language = std::ranges::any_of(own, [&](Node frame) {
            return language_of(frame).empty() && has_words(frame_excerpt(piece, frame));
        });

        std::vector<FramePlan> result;
        for (const Node frame : own) {
            if (in_every_language && language_of(frame).empty()) {
                for (const char* language : languages) result.push_back(frame_plan(piece, frame, language));
            } else {
                result.push_back(frame_plan(piece, frame, language_of(frame)));
            }
        }
        return result;
    }

    FramePlan frame_plan(Node piece, Node frame, const std::string& language) const {
        FramePlan result{.language = language};
        Excerpt picture = frame_excerpt(piece, frame);
        if (!find_all(picture.body(), of_class("mask")).empty()) {
            // Needs an excerpt of its own: the mask loses all but the mask shapes, and the picture
            // loses exactly those.
            Excerpt mask = frame_excerpt(piece, frame);
            keep_silhouettes(mask.body(), of_class("mask"));
            result.mask = drawing_.markup(std::move(mask));
            remove_all(picture.body(), of_class("mask"));
        }
        // By the piece, not the frame: what the frames have in common must not shift between them.
        const bool lettered =
            !language.empty() || piece.find_node([](Node node) { return is(node, "text"); });
        const bool inked = takes_ink(piece) && takes_ink(frame);
        // frames passes an empty language only for a frame without words, so a lookup has a
        // language to go by.
        words_.letter(picture, language);
        result.layers = {{drawing_.markup(std::move(picture)),
                          inked ? (lettered ? finish::lettered : finish::thing) : finish::none}};
        return result;
    }

    // The root's data-ink covers the whole drawing and cannot be undone below, as flag accepts no
    // value but "no".
    bool takes_ink(Node node) const {
        return !flag(node, "data-ink", "no") && !flag(drawing_.root(), "data-ink", "no");
    }

    // One layer for each run of elements that are inked, or not, alike.
    std::vector<Layer> layers(const std::vector<Node>& nodes, Finish ink, const std::string& language) const {
        std::vector<Layer> result;
        for (auto first = nodes.begin(); first != nodes.end();) {
            const bool inked = takes_ink(*first);
            // The first element matches itself, so each round moves on. Elements inked, inked,
            // plain, inked make three layers; joining the outer ones would change what lies on
            // top.
            const auto last = std::find_if(first, nodes.end(), [&](Node n) { return takes_ink(n) != inked; });
            Excerpt excerpt = drawing_.excerpt({first, last});
            words_.letter(excerpt, language);
            result.push_back({drawing_.markup(std::move(excerpt)), inked ? ink : finish::none});
            first = last;
        }
        return result;
    }

    const Drawing& drawing_;
    Words words_;
    Plan& plan_;
};

}  // namespace

Plan plan_of(const Drawing& drawing) {
    const fs::path& file = drawing.files().front();
    Plan plan{.kind = kind_of(file), .name = file.stem()};
    if (plan.kind == Kind::figure) {
        plan.sprites = animate(drawing);
        return plan;
    }
    // Has to be set before the planner runs, as pages, the background and the floor are measured
    // by it.
    plan.canvas = drawing.canvas();
    plan.stage = rectangle(drawing.root(), "data-stage");
    Planner planner(drawing, plan);
    if (plan.kind == Kind::page) {
        planner.plan_page();
    } else {
        planner.plan_pieces();
    }
    return plan;
}

}  // namespace vael::bake
