/*
 * Poses a drawn figure frame by frame, as the .toml beside it directs, and gives one SpritePlan
 * per animation. The Puppet constructor reads the table, indexes the parts by id and works out the
 * named poses, so mistakes there show before any frame is made. For an animation, keys_of turns
 * rows into keys with complete poses, pose_at blends them for a frame, and strike applies the
 * result to a fresh excerpt. Only excerpts are altered, not the drawing.
 */
#include "art/puppet.h"

#include "art/table.h"

namespace vael::bake {
namespace {

// How one part departs from the drawing; the defaults change nothing. The turn is in degrees, as
// SVG's rotate takes it.
struct PartPose {
    double turn = 0, x = 0, y = 0, scale_x = 1, scale_y = 1, alpha = 1;
    std::string show;  // a variant, "none", or empty for the first
};

// Serves both as the names a table may use and as the fields that between blends. A number missing
// here would be refused in tables and stand still between keys.
const std::map<std::string_view, double PartPose::*> pose_numbers{{"turn", &PartPose::turn},
                                                                  {"x", &PartPose::x},
                                                                  {"y", &PartPose::y},
                                                                  {"scale_x", &PartPose::scale_x},
                                                                  {"scale_y", &PartPose::scale_y},
                                                                  {"alpha", &PartPose::alpha}};

using Pose = std::map<std::string, PartPose>;  // parts that are left out are as drawn
using Names = std::set<std::string_view>;

struct Key {
    double at;
    Pose pose;
    bool linear;  // on the way to the next key
};

[[noreturn]] void fail(const toml::node& where, const std::string& what) {
    throw Mistake("line " + std::to_string(where.source().begin.line) + " of its .toml: " + what);
}

// A whole number is accepted where a double is asked for, so turn = 10 works as well as 10.0.
template <class Value>
Value value_of(const toml::node& node, std::string_view name) {
    if (const auto value = node.value<Value>()) return *value;
    fail(node, std::string(name) + " has the wrong kind of value");
}

template <class Value>
Value setting(const toml::table& table, std::string_view name, const Value& otherwise) {
    return table.contains(name) ? value_of<Value>(*table.get(name), name) : otherwise;
}

const toml::table& table_of(const toml::node& node) {
    if (!node.is_table()) fail(node, "a table is needed here");
    return *node.as_table();
}

void allow_only(const toml::table& table, const Names& names) {
    for (const auto& [name, value] : table) {
        if (!names.contains(name.str())) fail(value, "unknown setting " + std::string(name.str()));
    }
}

// Whether a setting with two values has the second.
bool is_second(const toml::table& table, const char* name, const std::string& first,
               const std::string& second, bool otherwise) {
    const std::string value = setting(table, name, otherwise ? second : first);
    if (value != first && value != second) fail(table, std::string(name) + " is " + first + " or " + second);
    return value == second;
}

// Blends the numbers only; show stays that of the earlier key until the next key is reached.
Pose between(const Key& from, const Key& to, double share) {
    // Eases in and out: a share of 0.25 becomes 0.0625 times 2.5, or 0.15625, while 0, 0.5 and 1
    // stay as they are.
    if (!from.linear) share = share * share * (3 - 2 * share);
    Pose pose = from.pose, goal = to.pose;
    // Parts that only the goal names start as drawn. The goal[part] below does the same for parts
    // the goal lacks, so they move back to how they were drawn.
    for (const auto& [part, unused] : goal) pose.try_emplace(part);
    for (auto& [part, now] : pose) {
        for (const auto& [name, number] : pose_numbers) {
            now.*number = std::lerp(now.*number, goal[part].*number, share);
        }
    }
    return pose;
}

Pose pose_at(const std::vector<Key>& keys, double frame, int frames, bool loop) {
    // Finds the first key after the frame, so a key exactly on the frame counts as passed and is
    // shown unblended.
    const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::at);
    if (next != keys.begin() && next != keys.end()) {
        const Key& last = *std::prev(next);
        return between(last, *next, (frame - last.at) / (next->at - last.at));
    }
    const Key &first = keys.front(), &last = keys.back();
    if (!loop) return next == keys.begin() ? first.pose : last.pose;
    // Here the frame lies between the last key and the first of the next round. With keys at 2 and
    // 8 in 10 frames the gap is 4: frame 9 is 1 past the last key, a share of 0.25, and frame 1
    // counts as 1 - 8 + 10 = 3, a share of 0.75.
    const double since_last = frame - last.at + (next == keys.begin() ? frames : 0);
    // The gap is zero only with keys at both 0 and the frame count, and then each frame has a key
    // on either side and returns above.
    return between(last, first, since_last / (first.at + frames - last.at));
}

// SVG applies the list from the right: the pivot goes to 0, 0, the part is scaled, turned and put
// back, then comes its drawn transform, then the pose's shift. With a pivot of 10, 20 and a scale
// of 2, the point 11, 20 lands on 12, 20 before that transform.
void move_part(Node part, const PartPose& pose) {
    const auto pair = [](double x, double y) { return '(' + number_text(x) + ' ' + number_text(y) + ") "; };
    const auto pivot = part.attribute("data-pivot") ? numbers(part, "data-pivot", 2) : std::vector{0.0, 0.0};
    set(part, "transform",
        "translate" + pair(pose.x, pose.y) + get(part, "transform") + " translate" +
            pair(pivot[0], pivot[1]) + "rotate(" + number_text(pose.turn) + ") scale" +
            pair(pose.scale_x, pose.scale_y) + "translate" + pair(-pivot[0], -pivot[1]));
    // Multiplies the drawn opacity rather than replacing it: 0.5 at an alpha of 0.5 gives 0.25.
    if (pose.alpha < 1)
        set(part, "opacity", number_text(pose.alpha * part.attribute("opacity").as_double(1)));
}

void strike(Node part, const Pose& pose) {
    const auto found = pose.find(get(part, "id"));
    if (found == pose.end()) {
        keep_variant(part);
    } else if (const PartPose& own = found->second;
               own.show == "none" || own.alpha <= 0 || own.scale_x * own.scale_y == 0) {
        part.parent().remove_child(part);
        return;
    } else {
        keep_variant(part, own.show);
        move_part(part, own);
    }
    // The list is copied, and only after the variant is settled, because a child may remove itself
    // during the loop.
    for (const Node child : std::vector<Node>(part.begin(), part.end())) strike(child, pose);
}

class Puppet {
public:
    explicit Puppet(const Drawing& drawing)
        : drawing_(drawing), table_(read_table(table_beside(drawing.files().front()))) {
        allow_only(table_, {"poses", "animations", "scale", "mirror", "mask"});
        for (const Node top : drawing.drawn_children()) {
            for (const Node part : find_all(top, [](Node node) { return node.attribute("id"); })) {
                // These nodes belong to the drawing and are only asked about names and variants;
                // strike finds its parts in an excerpt by id.
                parts_[get(part, "id")] = part;
            }
        }
        // Even a pose that nothing uses yet must be right.
        for (const auto& [name, pose] : section("poses")) named_pose(pose, std::string(name.str()));
    }

    std::vector<SpritePlan> animations() const {
        // toml++ walks a table by sorted name, so the positions in the file bring back the written
        // order.
        std::map<toml::source_position, SpritePlan> in_order;
        for (const auto& [name, animation] : section("animations")) {
            in_order[name.source().begin] = sprite(std::string(name.str()), table_of(animation));
        }
        std::vector<SpritePlan> sprites;
        for (auto& [position, plan] : in_order) sprites.push_back(std::move(plan));
        return sprites;
    }

private:
    // A missing section reads as an empty table, which is static because a reference to it is
    // returned.
    const toml::table& section(std::string_view name) const {
        static const toml::table nothing;
        return table_.contains(name) ? table_of(*table_.get(name)) : nothing;
    }

    Pose named_pose(const toml::node& user, const std::string& name, std::size_t depth = 0) const {
        const toml::table& poses = section("poses");
        if (!poses.contains(name)) fail(user, "unknown pose " + name);
        // A chain without a loop is no longer than the number of poses. Two poses that come from
        // each other reach depth 3 and fail.
        if (depth > poses.size()) fail(user, "the pose " + name + " comes from itself");
        const toml::table& table = table_of(*poses.get(name));
        Pose pose;
        if (const toml::node* from = table.get("from")) {
            pose = named_pose(*from, value_of<std::string>(*from, "from"), depth + 1);
        }
        return adjusted(std::move(pose), table, {"from"});
    }

    Pose adjusted(Pose pose, const toml::table& table, const Names& not_parts) const {
        for (const auto& [key, value] : table) {
            if (not_parts.contains(key.str())) continue;
            const std::string part(key.str());
            if (!parts_.contains(part)) fail(value, "unknown part " + part);
            if (value.is_table()) {
                for (const auto& [field, amount] : *value.as_table()) adjust(pose, part, field.str(), amount);
            } else {
                // Short forms: arm = 30 turns the part, while arm = "fist" or arm = false sets
                // what it shows.
                adjust(pose, part, value.is_number() ? "turn" : "show", value);
            }
        }
        return pose;
    }

    void adjust(Pose& pose, const std::string& part, std::string_view field, const toml::node& value) const {
        if (pose_numbers.contains(field)) {
            pose[part].*pose_numbers.at(field) = value_of<double>(value, field);
        } else if (field != "show") {
            fail(value, part + " has no " + std::string(field));
        } else if (value.is_boolean()) {
            // true means the first variant again, which undoes a false taken over from an earlier
            // pose.
            pose[part].show = value.value_or(true) ? "" : "none";
        } else {
            const std::string variant = value_of<std::string>(value, part);
            if (variant != "none" &&
                !parts_.at(part).find_child_by_attribute("data-variant", variant.c_str())) {
                fail(value, part + " has no variant " + variant);
            }
            pose[part].show = variant;
        }
    }

    std::vector<Key> keys_of(const toml::table& animation, int frames) const {
        const toml::array* rows = animation["keys"].as_array();
        if (rows == nullptr || rows->empty()) fail(animation, "an animation needs keys");
        const bool linear = is_second(animation, "ease", "smooth", "linear", false);
        std::vector<Key> keys;
        for (const toml::node& node : *rows) {
            const toml::table& row = table_of(node);
            const double at = setting(row, "at", 0.0);
            // Strictly rising times keep the divisions in pose_at away from zero. As a missing at
            // means 0, only the first key can go without one.
            if (at < 0 || at > frames || (!keys.empty() && at <= keys.back().at)) {
                fail(row, "the key at " + number_text(at) + " is out of order or outside the frames");
            }
            // A key carries on from the one before, so a row needs only what changes. Naming a
            // pose starts from that pose and drops what earlier keys had set.
            Pose pose = keys.empty() ? Pose{} : keys.back().pose;
            if (row.contains("pose")) pose = named_pose(row, setting<std::string>(row, "pose", ""));
            keys.push_back({at, adjusted(std::move(pose), row, {"at", "pose", "ease"}),
                            is_second(row, "ease", "smooth", "linear", linear)});
        }
        return keys;
    }

    // Where her feet stand in the sprite: a figure that fills a picture of its own has its origin at the
    // picture's corner. Without it the origin lies between the feet.
    static Point feet(const toml::table& animation) {
        const toml::node* node = animation.get("feet");
        if (node == nullptr) return {};
        const toml::array* at = node->as_array();
        if (at == nullptr || at->size() != 2 || !(*at)[0].is_integer() || !(*at)[1].is_integer()) {
            fail(*node, "feet is two whole numbers, x and y");
        }
        return {-static_cast<int>(*(*at)[0].value<std::int64_t>()),
                -static_cast<int>(*(*at)[1].value<std::int64_t>())};
    }

    SpritePlan sprite(const std::string& name, const toml::table& animation) const {
        allow_only(animation, {"frames", "keys", "loop", "ease", "mask", "scale", "mirror", "feet"});
        const int frames = setting(animation, "frames", 1);
        if (frames < 1) fail(animation, name + " needs a frame");
        const std::vector<Key> keys = keys_of(animation, frames);
        const bool loop = setting(animation, "loop", false);
        // Scale, mirror and mask are looked for in the animation first, then at the top of the
        // table.
        const double scale = setting(animation, "scale", setting(table_, "scale", 1.0));
        const bool mirror = setting(animation, "mirror", setting(table_, "mirror", false));
        const bool drawn_mask =
            is_second(animation, "mask", "box", "drawn", is_second(table_, "mask", "box", "drawn", false));
        const Finish ink = get(drawing_.root(), "data-ink") == "no" ? finish::none : finish::figure;

        SpritePlan plan{.name = name, .id = name, .origin = feet(animation), .box_mask = !drawn_mask};
        for (int frame = 0; frame < frames; ++frame) {
            // Each frame starts from a new excerpt, because strike removes parts that the next
            // frame may need.
            Excerpt excerpt = drawing_.excerpt(drawing_.drawn_children());
            strike(excerpt.body(), pose_at(keys, frame, frames, loop));
            // Sizes the whole figure after its parts are posed, so the numbers in poses stay in
            // the drawing's units. Mirrored at a scale of 2 about 0, 0, x = 10 lands on -20.
            move_part(excerpt.body(), {.scale_x = mirror ? -scale : scale, .scale_y = scale});
            plan.frames.push_back({.layers = {{drawing_.markup(std::move(excerpt)), ink}}});
        }
        return plan;
    }

    const Drawing& drawing_;
    toml::table table_;
    std::map<std::string, Node> parts_;
};

}  // namespace

std::vector<SpritePlan> animate(const Drawing& figure) { return Puppet(figure).animations(); }

}  // namespace vael::bake
