/*
 * Searches, reads and edits SVG elements through pugixml handles. The searches share one recursive
 * walk, collect, which lists matches parents first, and remove_all depends on that order. For the
 * attribute helpers a missing attribute reads as empty text, which add_style and numbers build on.
 * Text that should be numbers but is not ends in a Mistake that names the element by way of
 * describe.
 */
#include "art/xml.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "art/mistake.h"

namespace vael::bake {
namespace {

// Tests a node before its children, so a parent precedes its descendants in `found`. A match does
// not stop the descent.
void collect(Node node, const NodeTest& test, std::vector<Node>& found) {
    if (node.type() == pugi::node_element && test(node)) found.push_back(node);
    for (const Node child : node.children()) collect(child, test, found);
}

}  // namespace

std::vector<Node> find_all(Node root, const NodeTest& test) {
    std::vector<Node> found;
    collect(root, test, found);
    return found;
}

std::vector<Node> elements(Node root) {
    return find_all(root, [](Node) { return true; });
}

void remove_all(Node root, const NodeTest& test) {
    const std::vector<Node> doomed = find_all(root, test);
    // Backwards, so that children go before their parents.
    std::for_each(doomed.rbegin(), doomed.rend(), [&](Node node) {
        if (node != root) node.parent().remove_child(node);
    });
}

bool is(Node node, std::string_view tag) { return node.name() == tag; }

bool is_drawn(Node node) {
    constexpr std::array tags{"g",    "use",      "path",    "rect", "circle", "ellipse",
                              "line", "polyline", "polygon", "text", "image",  "svg"};
    return std::ranges::any_of(tags, [&](const char* tag) { return is(node, tag); });
}

bool has_class(Node node, std::string_view name) {
    const pugi::xml_attribute classes = node.attribute("class");
    // The spaces padded on both sides let only whole names match: in "ab abc", "abc" is found but
    // "bc" is not.
    return classes && (' ' + std::string(classes.value()) + ' ').find(' ' + std::string(name) + ' ') !=
                          std::string::npos;
}

NodeTest of_class(std::string name) {
    return [name = std::move(name)](Node node) { return has_class(node, name); };
}

std::string get(Node node, const char* attribute) { return node.attribute(attribute).value(); }

void set(Node node, const char* attribute, const std::string& value) {
    pugi::xml_attribute existing = node.attribute(attribute);
    (existing ? existing : node.append_attribute(attribute)).set_value(value.c_str());
}

void add_style(Node node, const std::string& declarations) {
    // Appended last, since the later of two declarations of a property wins.
    const std::string style = get(node, "style");
    set(node, "style", style.empty() ? declarations : style + ';' + declarations);
}

Node wrap_in_group(Node node) {
    // The group takes the node's place before the node moves into it, which keeps the drawing
    // order among the siblings.
    Node group = node.parent().insert_child_before("g", node);
    group.append_move(node);
    return group;
}

std::vector<double> numbers(Node node, const char* attribute, std::size_t count) {
    std::string text = get(node, attribute);
    std::ranges::replace(text, ',', ' ');
    std::istringstream in(text);
    std::vector<double> values;
    for (double value = 0; in >> value;) values.push_back(value);
    // Reading stops at the first thing that is no number, and only the end of the text counts as
    // success: "1,2" gives 1 and 2, while "1 2;" throws. A missing attribute gives an empty list,
    // which passes if `count` is 0.
    if (!in.eof() || (count != 0 && values.size() != count)) {
        throw Mistake(describe(node) + ": " + attribute + "=\"" + get(node, attribute) + "\" should be " +
                      (count != 0 ? std::to_string(count) + " number(s)" : "numbers"));
    }
    return values;
}

std::string number_text(double value) {
    std::ostringstream out;
    out << value + 0.0;  // no "-0"
    return out.str();
}

std::string describe(Node node) {
    std::string tag = std::string("<") + node.name() + '>';
    // Climbs to the nearest id: a path without one, in a group called hat, becomes "<path> in
    // hat".
    for (Node named = node; named; named = named.parent()) {
        if (named.attribute("id")) return named == node ? get(node, "id") : tag + " in " + get(named, "id");
    }
    return tag;
}

std::string to_text(Node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return std::move(out).str();
}

}  // namespace vael::bake
