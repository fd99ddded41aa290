/*
 * Turns drawing calls into commands appended to the world's picture in call order, so later ones
 * lie on top. The drawing origin is subtracted from each place and stored beside it as the shift.
 * An alpha or strength of nil records nothing, and larger ones are capped at 1. Surfaces, bakes
 * and clips are pairs of markers around whatever their callback records.
 */
#include "engine/draw.h"

#include "engine/world.h"

namespace vael {

void expect_sprite(Sprite sprite, Real frame) {
    const std::vector<SpriteFrame>& frames = sprite.data().frames;
    if (!frames.empty()) platform().display.expect(frames[static_cast<std::size_t>(sprite.frame_at(frame))]);
}

void expect_room() { world().expect_what_shows(); }

void expect_room(const Room& next) { world().expect_what_shows(next); }

void forget_expected() { platform().display.forget_expected(); }

void draw_sprite(Sprite sprite, Real frame, Point at, const Look& look) {
    const std::vector<SpriteFrame>& frames = sprite.data().frames;
    // Real compares within a millionth, so an alpha that has faded to 0.0000005 counts as 0.
    if (frames.empty() || Real{look.alpha} <= 0) return;
    const SpriteFrame& shown = frames[static_cast<std::size_t>(sprite.frame_at(frame))];
    if (shown.file.empty()) return;

    // The command points at the frame and holds no copy, so the sprite's frames must stay in place
    // while the list is in use.
    drawn::Picture picture{&shown, at - world().drawing_origin(), look, world().drawing_origin()};
    picture.look.alpha = std::min(look.alpha, 1.0);
    world().picture.emplace_back(picture);
}

void draw_text(std::string_view text, Point at, const TextStyle& style) {
    if (text.empty() || Real{style.alpha} <= 0) return;
    drawn::Text line{std::string{text}, at - world().drawing_origin(), style, world().drawing_origin()};
    line.style.alpha = std::min(style.alpha, 1.0);
    world().picture.emplace_back(std::move(line));
}

void draw_rect(const Rect& area, Colour colour, double alpha) {
    if (Real{alpha} <= 0) return;
    world().picture.emplace_back(drawn::Fill{area.moved(Point{} - world().drawing_origin()), colour,
                                             std::min(alpha, 1.0), world().drawing_origin()});
}

void draw_tint(Colour colour, double strength) {
    if (Real{strength} <= 0) return;
    // Runs from 255, which changes nothing, to the colour's own level: at strength 0.5 a level of
    // 0 gives 127.5, cut to 127.
    const auto toward = [strength](std::uint8_t level) {
        return static_cast<std::uint8_t>(std::lerp(255, level, std::min(strength, 1.0)));
    };
    world().picture.emplace_back(
        drawn::Tint{{toward(colour.red), toward(colour.green), toward(colour.blue)}});
}

void draw_surface(Colour ground, Blend blend, const std::function<void()>& paint) {
    world().picture.emplace_back(drawn::BeginSurface{ground});
    // Runs at once, so its commands land between the two markers.
    paint();
    world().picture.emplace_back(drawn::EndSurface{blend});
}

void draw_baked(const Rect& area, const std::function<void()>& paint) {
    const Point origin = world().drawing_origin();
    world().picture.emplace_back(drawn::BeginBake{area.moved(Point{} - origin), origin});
    paint();
    world().picture.emplace_back(drawn::EndBake{});
}

void draw_clipped(const Rect& area, const std::function<void()>& paint) {
    const Point origin = world().drawing_origin();
    world().picture.emplace_back(drawn::BeginClip{area.moved(Point{} - origin), origin});
    paint();
    world().picture.emplace_back(drawn::EndClip{});
}

}  // namespace vael
