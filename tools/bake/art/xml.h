#pragma once

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vael::bake {

using Node = pugi::xml_node;
using NodeTest = std::function<bool(Node)>;

// `root` and the elements within it that pass the test, in the order of the file.
std::vector<Node> find_all(Node root, const NodeTest& test);
std::vector<Node> elements(Node root);
void remove_all(Node root, const NodeTest& test);  // but never `root`

bool is(Node node, std::string_view tag);
bool is_drawn(Node node);  // as against definitions, styles and comments
bool has_class(Node node, std::string_view name);
NodeTest of_class(std::string name);

std::string get(Node node, const char* attribute);
void set(Node node, const char* attribute, const std::string& value);
void add_style(Node node, const std::string& declarations);  // they win over classes and attributes
Node wrap_in_group(Node node);

// The numbers in an attribute, of which there must be `count` if that is given.
std::vector<double> numbers(Node node, const char* attribute, std::size_t count = 0);
std::string number_text(double value);

std::string describe(Node node);  // for messages
std::string to_text(Node node);

}  // namespace vael::bake
