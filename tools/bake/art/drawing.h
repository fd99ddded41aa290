#pragma once

#include <deque>
#include <map>
#include <set>

#include "art/geometry.h"
#include "art/xml.h"
#include "cache/files.h"

namespace vael::bake {

// Some elements of a drawing, copied so that they can be posed and lettered, with all they refer to.
class Excerpt {
public:
    Excerpt();
    Node all() const { return document_.first_child(); }
    Node definitions() const { return all().first_child(); }
    Node body() const { return all().last_child(); }

private:
    pugi::xml_document document_;
};

// An SVG source, checked, and linked with style.svg and the other sources that it uses.
class Drawing {
public:
    explicit Drawing(const fs::path& file);

    Node root() const { return documents_.front().document_element(); }
    Rect canvas() const;
    const std::string& css() const { return css_; }
    const std::vector<fs::path>& files() const { return files_; }  // all that were read
    std::vector<Node> drawn_children() const;

    Excerpt excerpt(const std::vector<Node>& nodes) const;

    // The excerpt as markup that needs nothing else, ready for render().
    std::string markup(Excerpt excerpt) const;

private:
    std::string load(const fs::path& file);
    void link(Node root, const fs::path& file, const std::string& prefix);
    std::string link_urls(std::string text, const std::string& prefix) const;
    std::string link_href(const std::string& href, const fs::path& file, const std::string& prefix);
    void define(const std::string& id, Node definitions, std::set<std::string>& defined) const;
    void define_references(Node user, Node definitions, std::set<std::string>& defined) const;

    std::deque<pugi::xml_document> documents_;
    std::vector<fs::path> files_;
    std::map<std::string, Node> by_id_;  // the ids of other files carry a prefix
    std::string css_;
};

// Of a part's alternatives, removes all but the named ones, or all but the first.
void keep_variant(Node part, std::string name = "");

}  // namespace vael::bake
