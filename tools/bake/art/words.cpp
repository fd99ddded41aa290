/*
 * Puts the words of one language into the data-text elements of an excerpt, sized and broken to
 * fit the place each declares. Words collects the texts from the tables beside the drawing's
 * files; letter then tries sizes from the designed one downwards, wrapping the text anew at each,
 * until one fits. Widths are measured with cairo in a fixed font, and the breaks are written out
 * as tspans. A text that is missing or has to shrink too far ends in a Mistake.
 */
#include "art/words.h"

#include <glib.h>

#include <optional>

#include "art/image.h"
#include "art/table.h"

namespace vael::bake {
namespace {

constexpr double default_font_size = 12, least_font_size = 7, shrink_step = 0.25;
// A text shrunk further than this beside its designed size reads as squeezed beside the other languages.
constexpr double least_share_of_size = 0.85;
constexpr double line_spacing = 1.25;

bool is_worded(Node node) { return node.attribute("data-text"); }

// Widths are taken to grow in step with the size, so a caller multiplies this by any size.
double width_at_size_one(const std::string& text) {
    constexpr double size = 256;  // large, so that hinting does not count
    Image scrap({0, 0, 1, 1});
    const Pen pen = pen_on(scrap);
    cairo_select_font_face(pen.get(), "LXGW WenKai", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(pen.get(), size);
    cairo_text_extents_t extents{};
    cairo_text_extents(pen.get(), text.c_str(), &extents);
    return extents.x_advance / size;
}

// The two lists win over all else: a space may not begin a stretch, so several in a row stay with
// the word before. A hyphen allows a break only before a letter, so well-known can part and -5
// cannot.
bool may_break_between(gunichar before, gunichar after) {
    constexpr std::u32string_view never_first = U" ，。、！？：；）》」』】”’…—,.!?:;)",
                                  never_last = U"（《「『【“‘(";
    if (never_first.find(after) != never_first.npos || never_last.find(before) != never_last.npos)
        return false;
    return before == ' ' || (before == '-' && g_unichar_isalpha(after)) || g_unichar_iswide(before) ||
           g_unichar_iswide(after);
}

// The stretches that stay together, each with the spaces or the line feed after it.
std::vector<std::string> unbreakable_runs(const std::string& text) {
    std::vector<std::string> runs;
    gunichar before = '\n';
    for (const char* at = text.c_str(); *at != 0; at = g_utf8_next_char(at)) {
        const gunichar letter = g_utf8_get_char(at);
        // A line feed ends its run and opens one only after another line feed: a, two line feeds
        // and b give three runs.
        if (before == '\n' || (letter != '\n' && may_break_between(before, letter))) runs.emplace_back();
        runs.back().append(at, static_cast<const char*>(g_utf8_next_char(at)));
        before = letter;
    }
    return runs;
}

std::string trimmed(const std::string& line) { return line.substr(0, line.find_last_not_of(" \n") + 1); }

std::optional<double> declared(const std::string& declarations, const std::string& property) {
    // The last declaration wins, as in CSS. atof stops at the unit, so 12px reads as 12.
    const auto at = declarations.rfind(property);
    if (at == std::string::npos) return {};
    return std::atof(declarations.c_str() + declarations.find(':', at) + 1);
}

// A length that the node has or inherits, from a style, a plain class rule or an attribute.
std::optional<double> inherited(Node node, const std::string& property, const std::string& css) {
    if (!node) return {};
    // The order follows CSS: a style beats a rule, a rule beats an attribute, and only then does
    // the parent count.
    if (const auto value = declared(get(node, "style"), property)) return value;
    std::optional<double> by_class;
    for (auto open = css.find('{'); open != std::string::npos; open = css.find('{', open + 1)) {
        // Only the last name before the brace is matched: .title as a class, text as an element. A
        // later rule that matches replaces an earlier one.
        const auto end = css.find_last_not_of(" \n", open - 1) + 1;
        const auto start = css.find_last_of(". \n}", end - 1) + 1;
        const std::string name = css.substr(start, end - start);
        if (!(start > 0 && css[start - 1] == '.' ? has_class(node, name) : is(node, name))) continue;
        if (const auto value = declared(css.substr(open, css.find('}', open) - open), property))
            by_class = value;
    }
    if (by_class) return by_class;
    if (const auto attribute = node.attribute(property.c_str())) return attribute.as_double();
    return inherited(node.parent(), property, css);
}

void write_lines(Node text, const std::vector<std::string>& lines, double size, double first_baseline) {
    text.remove_children();
    add_style(text, "font-size:" + number_text(size) + "px");
    double y = first_baseline;
    for (const std::string& line : lines) {
        const Node span = text.append_child("tspan");
        set(span, "x", text.attribute("x").as_string("0"));
        set(span, "y", number_text(y));
        span.text().set(line.c_str());
        y += size * line_spacing;
    }
}

}  // namespace

std::vector<std::string> wrap(const std::string& text, double width,
                              const std::function<double(const std::string&)>& measure) {
    std::vector<std::string> lines;
    for (const std::string& run : unbreakable_runs(text)) {
        // Trailing spaces are not measured, and a run wider than the place gets a line to itself,
        // which letter has to check for. If each character measures 1, "red ball up" at width 8
        // becomes "red ball" and "up".
        if (lines.empty() || lines.back().ends_with('\n') || measure(trimmed(lines.back() + run)) > width) {
            lines.emplace_back();
        }
        lines.back() += run;
    }
    // Trimming waits until now, because the line feed at a line's end is what marks it as closed.
    std::ranges::transform(lines, lines.begin(), trimmed);
    return lines;
}

bool has_words(const Excerpt& excerpt) { return !find_all(excerpt.all(), is_worded).empty(); }

Words::Words(const Drawing& drawing) : css_(drawing.css()) {
    // A drawing that is used from another source brings its words along; the user's own come first.
    for (const fs::path& file : drawing.files()) {
        const toml::table table = read_table(table_beside(file));
        for (const auto& [key, row] : table) {
            for (const char* language : languages) {
                if (const auto text = toml::node_view(row)[language].value<std::string>()) {
                    // emplace keeps an entry that is already there, so earlier files win. A
                    // language left out of a row is noticed only when letter looks for it.
                    by_key_and_language_.emplace(std::pair(std::string(key.str()), language), *text);
                }
            }
        }
    }
}

void Words::letter(Excerpt& excerpt, const std::string& language) const {
    for (const Node text : find_all(excerpt.all(), is_worded)) letter(text, language);
}

void Words::letter(Node text, const std::string& language) const {
    const std::string key = get(text, "data-text");
    const auto words = by_key_and_language_.find({key, language});
    if (words == by_key_and_language_.end()) throw Mistake("no text [" + key + "] in " + language);

    // Every text has a place to fit, so that no language can run past the paper, cloth or button under it.
    if (!text.attribute("data-width") || !text.attribute("data-height")) {
        throw Mistake("the text [" + key + "] has no place: give it data-width and data-height");
    }
    const double width = text.attribute("data-width").as_double();
    const double height = text.attribute("data-height").as_double();
    const double spacing = inherited(text, "letter-spacing", css_).value_or(0);
    const double designed = inherited(text, "font-size", css_).value_or(default_font_size);
    // The place begins a designed size above the first baseline, and it stays where it is as a text shrinks.
    const double baseline = text.attribute("y").as_double(), bottom = baseline - designed + height;
    double size = designed;
    const auto measure = [&](const std::string& line) {
        return width_at_size_one(line) * size +
               spacing * static_cast<double>(g_utf8_strlen(line.c_str(), -1));
    };
    // Runs at least once, so a text designed below the least size is still tried as designed.
    do {
        const std::vector<std::string> lines = wrap(words->second, width, measure);
        const double below_first = size * line_spacing * (static_cast<double>(lines.size()) - 1);
        if (size + below_first <= height &&
            std::ranges::all_of(lines, [&](auto& line) { return measure(line) <= width; })) {
            // For a designed size of 20, a fit at 17 passes and one at 16.75 does not.
            if (size < designed * least_share_of_size) {
                throw Mistake("the text [" + key + "] is squeezed in " + language + ": " + number_text(size) +
                              " of " + number_text(designed) + " pixels");
            }
            // The first line moves up only if the last would pass the bottom. With y 100, a
            // designed size of 20 and a height of 44, the bottom is 124; two lines first fit at
            // 19.5, needing 19.5 + 24.375, and start at 99.625.
            return write_lines(text, lines, size, std::min(baseline, bottom - below_first));
        }
        size -= shrink_step;
    } while (size >= least_font_size);
    throw Mistake("the text [" + key + "] cannot fit in " + language);
}

}  // namespace vael::bake
