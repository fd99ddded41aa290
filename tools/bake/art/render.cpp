/*
 * Draws SVG markup into images, or measures it, through librsvg and cairo. Both ways go through
 * parse, which wraps the markup in a document of its own, so a caller passes elements without a
 * root. Errors from the library come out as Mistake.
 */
#include "art/render.h"

#include <librsvg/rsvg.h>

#include "art/mistake.h"

namespace vael::bake {
namespace {

using Handle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

void check(GError* error) {
    if (error == nullptr) return;
    // The message belongs to the error, so it is copied before the error is freed.
    const std::string message = error->message;
    g_error_free(error);
    throw Mistake(message);
}

// Scaling comes first and the shift second, so left and top count scaled pixels: at scale 2 with
// left 100, x = 60 becomes 120 and lands on 20.
Handle parse(const std::string& markup, Rect pixels, double scale) {
    using std::to_string;
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + to_string(pixels.width()) +
                            R"(" height=")" + to_string(pixels.height()) + R"("><g transform="translate()" +
                            to_string(-pixels.left) + ' ' + to_string(-pixels.top) + ") scale(" +
                            to_string(scale) + ")\">" + markup + "</g></svg>";
    GError* error = nullptr;
    // On failure the handle is null, which unique_ptr leaves alone, and check throws.
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
                  g_object_unref);
    check(error);
    return handle;
}

void draw(const std::string& markup, Rect pixels, double scale, cairo_t* pen) {
    // Has the document's own size, so that nothing is scaled a second time.
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixels.width()),
                                 static_cast<double>(pixels.height())};
    GError* error = nullptr;
    rsvg_handle_render_document(parse(markup, pixels, scale).get(), pen, &viewport, &error);
    check(error);
}

}  // namespace

Rect extent_of(const std::string& markup) {
    const RsvgRectangle viewport{0, 0, 1, 1};
    RsvgRectangle ink{};
    GError* error = nullptr;
    rsvg_handle_get_geometry_for_layer(parse(markup, {0, 0, 1, 1}, 1).get(), nullptr, &viewport, &ink,
                                       nullptr, &error);
    check(error);
    if (ink.width <= 0 || ink.height <= 0) return {};
    // The measure leaves out how far a blur spreads.
    constexpr int blur_reach = 40;
    const bool blurred = markup.find("<feGaussianBlur") != std::string::npos;
    const Rect extent{round_down(ink.x), round_down(ink.y), round_up(ink.x + ink.width),
                      round_up(ink.y + ink.height)};
    return extent.grown(blurred ? blur_reach : 1);
}

Image render(const std::string& markup, Rect pixels, double scale) {
    Image image(pixels);
    if (!pixels.empty()) draw(markup, pixels, scale, pen_on(image).get());
    return image;
}

}  // namespace vael::bake
