/*
 * Reads an SVG file together with style.svg and whatever other files its references name, and
 * joins them into one space of ids. The constructor first loads, which parses a file and records
 * its ids under a prefix, and then links, which rewrites references to those ids and may load more
 * files. After that the drawing is only read: excerpt() copies chosen nodes along with all that
 * they and the CSS refer to, and markup() turns such a copy into SVG text. Errors in a source are
 * thrown as Mistake.
 */
#include "art/drawing.h"

#include <utility>

#include "art/mistake.h"

namespace vael::bake {
namespace {

// Indices into documents_ and files_, fixed by the order of the constructor's first two loads.
constexpr std::size_t own_file = 0, style_file = 1;

// The id "lamp" stays as it is in the drawing itself and becomes "file2-lamp" in the file at index
// 2.
std::string id_prefix(std::size_t file) {
    return file == own_file ? "" : "file" + std::to_string(file) + '-';
}

// A sketch outside the assets borrows the style of the project it is looked at from.
fs::path style_for(const fs::path& file) {
    // For a/b/c.svg this is a/style.svg. The path is made absolute first because a bare file name
    // has no parents to climb to.
    const fs::path beside = fs::absolute(file).parent_path().parent_path() / "style.svg";
    return fs::exists(beside) ? beside : "assets/style.svg";
}

// Replaces the id in each url(#id) with what `change` makes of it.
std::string change_urls(std::string text, const std::function<std::string(const std::string&)>& change) {
    constexpr std::string_view opening = "url(#";
    // After a replacement the search goes on from the start of the new id. Without a closing
    // bracket the length is cut at the end of the text, so all the rest counts as the id.
    for (auto at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        at += opening.size();
        const auto length = text.find(')', at) - at;
        text.replace(at, length, change(text.substr(at, length)));
    }
    return text;
}

void parse(pugi::xml_document& document, const fs::path& file, const std::string& where) {
    const std::string text = read_file(file);
    // By default pugixml drops text that is only white space; the extra flag keeps it.
    const auto result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        const auto line = 1 + std::ranges::count(text.substr(0, result.offset), '\n');
        throw Mistake(where + "bad XML on line " + std::to_string(line) + ": " + result.description());
    }
    if (!is(document.document_element(), "svg")) throw Mistake(where + "the root is not <svg>");
    for (const Node node : elements(document)) {
        if (is(node, "feTurbulence")) {
            throw Mistake(where + describe(node) + ": no noise filters, the baker lays the tremble and wash");
        }
        std::set<std::string_view> names;
        for (pugi::xml_attribute attribute : node.attributes()) {
            // Renamed before the check, so that an element with both spellings counts as having
            // href twice, and before drop_foreign_markup, which would remove the name for its
            // colon.
            if (attribute.name() == std::string_view("xlink:href")) attribute.set_name("href");
            if (!names.insert(attribute.name()).second) {
                throw Mistake(where + describe(node) + " has two attributes " + attribute.name());
            }
        }
    }
}

// Editors leave notes in namespaces of their own, which an excerpt does not declare.
void drop_foreign_markup(Node root) {
    // Declarations such as xmlns:xlink count as foreign too, while xml:space stays.
    const auto foreign = [](std::string_view name) {
        return name.find(':') != std::string_view::npos && !name.starts_with("xml:");
    };
    remove_all(root, [&](Node node) { return foreign(node.name()); });
    for (Node node : elements(root)) {
        // A copy of the list, since attributes are removed while it is walked.
        const std::vector<pugi::xml_attribute> attributes(node.attributes_begin(), node.attributes_end());
        for (const auto attribute : attributes) {
            if (foreign(attribute.name())) node.remove_attribute(attribute);
        }
    }
}

// What a <use> shows of a piece or a puppet: the first frame, the first variants, no masks.
void put_at_rest(Node copy) {
    copy.remove_attribute("data-variant");
    // Later frames are only marked here and removed together below. Removing them at once would
    // leave dead handles in the list for frames nested inside them.
    for (const Node frame : find_all(copy, of_class("frame"))) {
        if (frame != copy && frame != frame.parent().find_child(of_class("frame")))
            set(frame, "data-later", "");
    }
    remove_all(copy, [](Node node) { return has_class(node, "mask") || node.attribute("data-later"); });
    const std::vector<Node> parts = elements(copy);
    // From last to first, so that the parts inside a variant have had their turn before
    // keep_variant removes it from its parent.
    std::for_each(parts.rbegin(), parts.rend(), [](Node part) { keep_variant(part); });
}

// A blur costs as much as the whole picture. Faint copies strewn on a spiral look the same.
void soften(Node shadow) {
    constexpr int copies = 16;
    constexpr double spread_x = 7, spread_y = 4.5, golden_angle = 2.39996;
    Node group = wrap_in_group(shadow);
    const double opacity = shadow.attribute("opacity").as_double(1);
    shadow.remove_attribute("opacity");
    // Laid over each other, the copies must add up to half the shadow's opacity. For opacity 1
    // each gets 1 - 0.5^(1/16), about 0.042, and sixteen of them cover 0.5.
    add_style(shadow, "fill-opacity:" + number_text(1 - std::pow(1 - opacity / 2, 1.0 / copies)));
    for (int i = 0; i < copies; ++i) {
        // The square root spreads the copies evenly over the area instead of crowding them in the
        // middle: the radius goes from 0.18 to 0.98 of the spread. The shift stands before the
        // shadow's own transform, so that transform neither turns nor scales it.
        const double radius = std::sqrt((i + 0.5) / copies), angle = i * golden_angle;
        set(group.append_copy(shadow), "transform",
            "translate(" + number_text(spread_x * radius * std::cos(angle)) + ' ' +
                number_text(spread_y * radius * std::sin(angle)) + ") " + get(shadow, "transform"));
    }
    // Whatever uses the shadow must get all of it.
    if (shadow.attribute("id")) set(group, "id", get(shadow, "id"));
    // Removed last, because every copy is taken from it.
    group.remove_child(shadow);
}

}  // namespace

// Children without data-variant always stay. With no name given, the first variant met sets it,
// and all children of that name are kept: of a, b, a both a's remain. A name that no child has
// removes every variant.
void keep_variant(Node part, std::string name) {
    const std::vector<Node> children(part.begin(), part.end());
    for (const Node child : children) {
        if (!child.attribute("data-variant")) continue;
        if (name.empty()) name = get(child, "data-variant");
        if (get(child, "data-variant") != name) part.remove_child(child);
    }
}

// definitions() and body() find these two groups as the first and the last child, so nothing may
// be added before the one or after the other.
Excerpt::Excerpt() {
    Node all = document_.append_child("g");
    all.append_child("defs");
    all.append_child("g");
}

Drawing::Drawing(const fs::path& file) {
    load(file);
    load(style_for(file));
    // Linking a file may load more. The style's rules come first and the drawing's own last, to win.
    link(documents_[style_file].document_element(), files_[style_file], id_prefix(style_file));
    // link() appends to css_, so it is emptied between the steps to keep the three parts apart
    // until they are joined in order.
    const std::string shared_css = std::exchange(css_, "");
    link(root(), file, id_prefix(own_file));
    const std::string own_css = std::exchange(css_, "");
    // The size is read anew on each pass, because linking one file can add others to the end. The
    // path is passed as a copy, since such an addition may move the elements of files_.
    for (std::size_t i = style_file + 1; i < files_.size(); ++i) {
        link(documents_[i].document_element(), fs::path(files_[i]), id_prefix(i));
    }
    css_ = shared_css + css_ + own_css;
}

// Returns the prefix of the file's ids.
std::string Drawing::load(const fs::path& file) {
    // One form for every spelling of a path, so that a file is loaded once.
    const fs::path path = fs::weakly_canonical(file);
    // For a new file this is the size of files_, which is the index it is about to get.
    const std::size_t index = std::ranges::find(files_, path) - files_.begin();
    const std::string prefix = id_prefix(index);
    // This also ends the chase when two files refer to each other.
    if (index < files_.size()) return prefix;

    const std::string where = index == own_file ? "" : "in " + path.string() + ": ";
    files_.push_back(path);
    parse(documents_.emplace_back(), path, where);
    // Done before the ids are gathered, so that by_id_ holds no node that is then removed.
    drop_foreign_markup(documents_.back());
    for (const Node node : find_all(documents_.back(), [](Node n) { return n.attribute("id"); })) {
        const std::string id = get(node, "id");
        // Two files may share an id, as the prefix keeps them apart; within one file a repeat is
        // refused.
        if (!by_id_.emplace(prefix + id, node).second) throw Mistake(where + "duplicate id " + id);
        set(node, "id", prefix + id);
    }
    return prefix;
}

void Drawing::link(Node root, const fs::path& file, const std::string& prefix) {
    for (const Node node : elements(root)) {
        if (is(node, "use") && !node.attribute("href")) throw Mistake(describe(node) + " has no href");
        if (is(node, "style")) {
            for (const Node text : node.children()) css_ += link_urls(text.value(), prefix);
        }
        for (pugi::xml_attribute attribute : node.attributes()) {
            // The href of an image names a picture, not an element, so it is not looked up.
            const bool is_href = attribute.name() == std::string_view("href") && !is(node, "image");
            const std::string value = attribute.value();
            attribute.set_value(
                (is_href ? link_href(value, file, prefix) : link_urls(value, prefix)).c_str());
        }
        if (const std::string grade = get(node, "data-grade"); !grade.empty()) {
            if (grade != "insane") throw Mistake(describe(node) + ": unknown grade " + grade);
            // The id is written with its prefix already, so this comes after the loop that adds
            // prefixes.
            add_style(node, "filter:url(#" + id_prefix(style_file) + grade + ')');
        }
    }
}

std::string Drawing::link_urls(std::string text, const std::string& prefix) const {
    return change_urls(std::move(text), [&](const std::string& id) {
        // A group called "lamp" does not hide the shared gradient of that name.
        for (const std::string& linked : {prefix + id, id_prefix(style_file) + id}) {
            if (by_id_.contains(linked) && !is_drawn(by_id_.at(linked))) return linked;
        }
        throw Mistake("url(#" + id + ") names no gradient, pattern, clip or filter");
    });
}

std::string Drawing::link_href(const std::string& href, const fs::path& file, const std::string& prefix) {
    const auto hash = href.find('#');
    if (hash == std::string::npos) throw Mistake("href=\"" + href + "\" has no #id");
    const std::string id = href.substr(hash + 1);
    if (hash == 0) {
        // Unlike in link_urls, a drawn element will do here. The file's own ids are tried before
        // those of the style.
        for (const std::string& linked : {prefix + id, id_prefix(style_file) + id}) {
            if (by_id_.contains(linked)) return '#' + linked;
        }
    } else if (const fs::path other = file.parent_path() / href.substr(0, hash); fs::exists(other)) {
        // The other file is sought beside the one that refers to it. It is only loaded here; the
        // constructor's last loop links it.
        if (const std::string linked = load(other) + id; by_id_.contains(linked)) return '#' + linked;
    }
    throw Mistake("href=\"" + href + "\" in " + file.filename().string() + " names nothing");
}

Rect Drawing::canvas() const {
    if (!root().attribute("viewBox")) {
        return {0, 0, root().attribute("width").as_int(854), root().attribute("height").as_int(480)};
    }
    const std::vector<double> box = numbers(root(), "viewBox", 4);
    // Rounded outwards to whole pixels: the viewBox "10.5 0 100 50" gives left 10 and right 111.
    return {round_down(box[0]), round_down(box[1]), round_up(box[0] + box[2]), round_up(box[1] + box[3])};
}

std::vector<Node> Drawing::drawn_children() const {
    std::vector<Node> children;
    std::copy_if(root().begin(), root().end(), std::back_inserter(children), is_drawn);
    return children;
}

Excerpt Drawing::excerpt(const std::vector<Node>& nodes) const {
    Excerpt excerpt;
    // What is set on the root is inherited by every piece.
    const std::set<std::string_view> roots_own{"xmlns", "id", "viewBox", "width", "height"};
    for (const pugi::xml_attribute attribute : root().attributes()) {
        if (!roots_own.contains(attribute.name())) excerpt.body().append_copy(attribute);
    }
    for (const Node node : nodes) excerpt.body().append_copy(node);
    std::set<std::string> defined;
    // Used only to visit the ids; the text it returns is dropped. The CSS goes whole into every
    // excerpt's markup, so what it names must be defined even if no chosen node uses it.
    change_urls(css_, [&](const std::string& id) { return define(id, excerpt.definitions(), defined), id; });
    define_references(excerpt.body(), excerpt.definitions(), defined);
    return excerpt;
}

void Drawing::define(const std::string& id, Node definitions, std::set<std::string>& defined) const {
    // Noted before its references are followed, so that elements that refer to each other do not
    // recurse without end.
    if (!defined.insert(id).second) return;
    const Node copy = definitions.append_copy(by_id_.at(id));
    // Done before the references are followed, so that nothing is copied for frames and variants
    // that are not shown.
    put_at_rest(copy);
    // An inner element that is referred to itself gets a definition of its own, so keeping its id
    // here would make two of it.
    for (Node inner : elements(copy)) {
        if (inner != copy) inner.remove_attribute("id");
    }
    define_references(copy, definitions, defined);
}

void Drawing::define_references(Node user, Node definitions, std::set<std::string>& defined) const {
    for (const Node node : elements(user)) {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const char* value = attribute.value();
            // A link to a picture has no leading # and needs no definition.
            if (attribute.name() == std::string_view("href") && value[0] == '#') {
                define(value + 1, definitions, defined);
            }
            change_urls(value, [&](const std::string& id) { return define(id, definitions, defined), id; });
        }
    }
}

std::string Drawing::markup(Excerpt excerpt) const {
    const auto is_shadow = [](Node node) { return has_class(node, "cast"); };
    const std::vector<Node> shadows = find_all(excerpt.all(), is_shadow);
    // Inner shadows first: soften() replaces the node it is given, and with it any shadow inside
    // that is still on the list.
    std::for_each(shadows.rbegin(), shadows.rend(), soften);
    excerpt.definitions().prepend_child("style").text().set(css_.c_str());
    // Percentages are of the drawing's canvas, whatever part of it is rendered.
    Node all = excerpt.all();
    all.set_name("svg");
    set(all, "width", std::to_string(canvas().width()));
    set(all, "height", std::to_string(canvas().height()));
    set(all, "overflow", "visible");
    return to_text(all);
}

}  // namespace vael::bake
