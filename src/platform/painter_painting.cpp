// The painting of a draw list: what has stayed the same from frame to frame painted once into a layer, a
// screen that still holds the last painting only repaired, the pieces of a room that scrolls painted as they
// come near, and behind a fade what lies behind it made ready.

#include "platform/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "platform/painter_parts.h"
#include "platform/painter_pixels.h"

namespace vael {
using namespace painter_parts;

namespace {

// Where the layer is painted from: the view at rest, which is (0, 0) but in a room whose view follows
// someone. There a layer holds only until the view moves further than a shake would take it.
Point layer_origin(Point shift) {
    return std::abs(shift.x) <= shake_room && std::abs(shift.y) <= shake_room ? Point{} : shift;
}

// What a command lays over whole, hiding all that lies beneath it there, if it does: a solid fill, or an
// opaque picture laid plainly.
std::optional<Rect> hiding_area(const drawn::Command& command) {
    if (const auto* fill = std::get_if<drawn::Fill>(&command))
        return fill->alpha >= 1 ? std::optional{fill->area} : std::nullopt;
    const auto* picture = std::get_if<drawn::Picture>(&command);
    if (!picture || !picture->frame->opaque || picture->look.alpha < 1 || picture->look.angle != 0 ||
        picture->look.blend != Blend::normal) {
        return std::nullopt;
    }
    return upright_area(*picture);
}

bool hides_everything(const drawn::Command& command) {
    const std::optional<Rect> area = hiding_area(command);
    return area && area->left <= 0 && area->top <= 0 && area->right() >= screen.width &&
           area->bottom() >= screen.height;
}

bool begins_group(const drawn::Command& command) {
    return std::holds_alternative<drawn::BeginSurface>(command) ||
           std::holds_alternative<drawn::BeginBake>(command) ||
           std::holds_alternative<drawn::BeginClip>(command);
}

bool ends_group(const drawn::Command& command) {
    return std::holds_alternative<drawn::EndSurface>(command) ||
           std::holds_alternative<drawn::EndBake>(command) || std::holds_alternative<drawn::EndClip>(command);
}

// The last command that hides all before it, if there is one.
std::optional<std::size_t> backdrop_of(const DrawList& picture) {
    std::optional<std::size_t> backdrop;
    bool in_group = false;
    for (std::size_t index = 0; index < picture.size(); ++index) {
        const drawn::Command& command = picture[index];
        if (begins_group(command)) in_group = true;
        if (ends_group(command)) in_group = false;
        if (!in_group && hides_everything(command)) backdrop = index;
    }
    return backdrop;
}

Point shift_of(const drawn::Command& command) {
    return std::visit(
        [](const auto& drawn) {
            if constexpr (requires { drawn.shift; }) {
                return drawn.shift;
            } else {
                return Point{};
            }
        },
        command);
}

// The same but for a shake of the view.
bool alike(const drawn::Command& first, const drawn::Command& second) {
    if (first.index() != second.index()) return false;
    if (const auto* picture = std::get_if<drawn::Picture>(&first)) {
        const auto& other = std::get<drawn::Picture>(second);
        return picture->frame == other.frame && picture->look == other.look &&
               picture->at + picture->shift == other.at + other.shift;
    }
    if (const auto* text = std::get_if<drawn::Text>(&first)) {
        const auto& other = std::get<drawn::Text>(second);
        return text->text == other.text && text->style == other.style &&
               text->at + text->shift == other.at + other.shift;
    }
    if (const auto* fill = std::get_if<drawn::Fill>(&first)) {
        const auto& other = std::get<drawn::Fill>(second);
        return fill->colour == other.colour && fill->alpha == other.alpha &&
               fill->area.moved(fill->shift) == other.area.moved(other.shift);
    }
    return first == second;
}

// As it would be drawn with the view at rest.
drawn::Command unshifted(drawn::Command command) {
    std::visit(
        [](auto& drawn) {
            if constexpr (requires { drawn.shift; }) {
                if constexpr (requires { drawn.area; }) {
                    drawn.area = drawn.area.moved(drawn.shift);
                } else {
                    drawn.at = drawn.at + drawn.shift;
                }
                drawn.shift = {};
            }
        },
        command);
    return command;
}

// A faint veil over the whole screen, with nothing between it and `from` but what can wear it: pictures of
// their own colours, fills and text. The layer can hold it, and what lies between wears it: a veil over a
// picture over the ground is the veiled picture over the veiled ground, whatever the picture's alpha.
std::optional<std::size_t> veil_after(const DrawList& picture, std::size_t from) {
    for (std::size_t index = from; index < picture.size(); ++index) {
        const drawn::Command& command = picture[index];
        if (const auto* fill = std::get_if<drawn::Fill>(&command)) {
            const Rect& area = fill->area;
            const bool whole = area.left <= 0 && area.top <= 0 && area.right() >= screen.width &&
                               area.bottom() >= screen.height;
            if (whole && fill->alpha < 1) return index;
            continue;
        }
        if (std::holds_alternative<drawn::Text>(command)) continue;
        const auto* shown = std::get_if<drawn::Picture>(&command);
        if (!shown || shown->look.blend != Blend::normal || shown->look.angle != 0 ||
            !(shown->look.colour == white))
            return std::nullopt;
    }
    return std::nullopt;
}

// Two veils over the whole screen look the same wherever they lie.
bool same_veil(const drawn::Command& first, const drawn::Command& second) {
    const auto& one = std::get<drawn::Fill>(first);
    const auto& other = std::get<drawn::Fill>(second);
    return one.colour == other.colour && one.alpha == other.alpha;
}

Uint32 veil_pixel(const drawn::Command& veil) {
    const auto& fill = std::get<drawn::Fill>(veil);
    return Uint32{alpha_byte(fill.alpha)} << 24 | fill.colour.red << 16 | fill.colour.green << 8 |
           fill.colour.blue;
}

// Surfaces, bakes and clips stay out of the layer.
bool on_surface(const drawn::Command& command) {
    return std::holds_alternative<drawn::BeginSurface>(command) ||
           std::holds_alternative<drawn::EndSurface>(command) ||
           std::holds_alternative<drawn::BeginBake>(command) ||
           std::holds_alternative<drawn::EndBake>(command) ||
           std::holds_alternative<drawn::BeginClip>(command) ||
           std::holds_alternative<drawn::EndClip>(command);
}

}  // namespace

void Painter::paint(const DrawList& picture, const Letterbox& letterbox) {
    // The window's pixels are the renderer's again, and SDL may make them anew.
    if (screen_ahead_.front().valid()) {
        const Waited waiting;
        for (std::future<void>& band : screen_ahead_) band.get();
    }
    shown_once_ = true;
    if (letterbox.scale != letterbox_.scale || scaled_ < 0) {
        drop_textures();
        drop_layers();
        // A typeface opened ahead for another scale is of no use.
        if (typeface_scale_ != letterbox.scale) {
            if (typeface_ahead_.valid()) typeface_ahead_.get();
            const Timed timed{"opened the typeface"};
            typeface_.emplace(letterbox.scale);
            typeface_scale_ = letterbox.scale;
        }
        scaled_ = paintings_;
        const double full_ahead =
            std::min(ahead_screens * letterbox.area.w * letterbox.area.h, most_pixels_ahead);
        ahead_bound_ = {full_ahead, full_ahead};
        decoder_.set_bound(full_ahead);
    }
    if (!SDL_RectEquals(&letterbox.area, &letterbox_.area)) shown_.reset();
    letterbox_ = letterbox;
    // Kept until the new scale's first painting, which lets go of the rest.
    decoder_.forget_other_scales(letterbox.scale);

    const std::optional<std::size_t> backdrop = backdrop_of(picture);
    made_ = 0;
    unbaked_.clear();
    hidden_ = backdrop && *backdrop > 0 && std::holds_alternative<drawn::Fill>(picture[*backdrop]);
    SDL_RenderSetViewport(renderer_, &letterbox.area);
    canvas_ = screen;
    offset_ = {};
    veil_at_.reset();
    // What this painting shows counts as shown before any picture comes in, which lets go of what is stale:
    // and what the layer holds with it, which is not drawn while the layer holds, but is wanted again as soon
    // as the layer is made anew (a room's background would otherwise be the first picture let go, and decoded
    // again whenever something in front of it changed).
    // Only what can show: nothing behind the backdrop, and nothing off the screen.
    // Behind the black of a fade, what it hides counts as shown too, for it shows again as the fade lifts:
    // her room's background, shown in the room's first painting and let go of while its fade held black, was
    // decoded again as the fade lifted.
    // What the pieces of the room in view are painted from counts as shown too, though a piece that is held
    // draws none of it: the pieces that come into view next are painted from the same pictures. The maze's
    // ground, in every piece of it, was let go of between two pieces, and taken and made a texture again for
    // each, 3 to 4 ms at full HD. A room draws its pieces of a few pictures again and again, so each is
    // looked for once.
    const Rect seen{-shake_room, -shake_room, screen.width + 2 * shake_room, screen.height + 2 * shake_room};
    bool in_bake = false;
    bool bake_shows = false;
    std::array<const SpriteFrame*, 16> in_pieces{};
    std::size_t pieces_drew = 0;
    for (std::size_t index = hidden_ ? 0 : backdrop.value_or(0); index < picture.size(); ++index) {
        const drawn::Command& command = picture[index];
        if (const auto* opening = std::get_if<drawn::BeginBake>(&command)) {
            in_bake = true;
            bake_shows = opening->area.overlaps(seen);
            continue;
        }
        if (std::holds_alternative<drawn::EndBake>(command)) in_bake = false;
        const auto* shown = std::get_if<drawn::Picture>(&command);
        if (!shown) continue;
        if (in_bake) {
            const auto drew = in_pieces.begin() + static_cast<std::ptrdiff_t>(pieces_drew);
            if (!bake_shows || std::find(in_pieces.begin(), drew, shown->frame) != drew) continue;
            if (pieces_drew < in_pieces.size()) in_pieces[pieces_drew++] = shown->frame;
        }
        if (in_bake || shown->look.angle != 0 || upright_area(*shown).overlaps(seen)) {
            if (const auto kept = pictures_.find(shown->frame->file); kept != pictures_.end()) {
                kept->second.last_used = paintings_;
                if (kept->second.patch) {
                    if (Cached* base = base_of(kept->second)) base->last_used = paintings_;
                }
            }
        }
    }
    std::size_t rest = paint_layer(picture, backdrop.value_or(0));
    const bool layered = held_;
    if (hidden_) ready_behind(picture, *backdrop);
    // With no layer, a backdrop copied as it is stands in for one: where the screen still shows it as the
    // last painting left it, only what changed over it is painted again. The yard's night changes in every
    // other painting, and what moves over it in every fourth; a copy of the whole screen cost the paintings
    // between.
    std::optional<Prepared> ground;
    if (!layered && retains_ && backdrop && rest == *backdrop) {
        if (const auto* shown = std::get_if<drawn::Picture>(&picture[rest])) ground = prepare(*shown);
        if (ground && ((!ground->texture && !ground->held) || ground->mode != SDL_BLENDMODE_NONE ||
                       ground->by_sdl || ground->stretched || !screen_pixels())) {
            ground.reset();
        }
        if (ground) ++rest;
    }
    const bool simple = std::ranges::all_of(picture.begin() + static_cast<std::ptrdiff_t>(rest),
                                            picture.end(), [](const drawn::Command& command) {
                                                return std::holds_alternative<drawn::Picture>(command) ||
                                                       std::holds_alternative<drawn::Text>(command) ||
                                                       std::holds_alternative<drawn::Fill>(command);
                                            });
    if (ground && !simple) {
        ground.reset();
        --rest;
    }
    const bool over = layered || ground;  // what follows lies over a layer or a ground
    find_covered(picture, rest);
    const Uint32 veil = layer_.veil ? veil_pixel(*layer_.veil) : 0;
    // What lies over a layer is made ready first: where each thing lands tells what has changed on the
    // screen.
    prepared_.clear();
    if (over && simple) {
        for (std::size_t index = rest; index < picture.size(); ++index) {
            veiling_ = veil_at_ && index < *veil_at_ ? veil : 0;
            std::optional<Prepared> ready;
            if ((!veil_at_ || index != *veil_at_) && !covered(index)) {
                std::visit(
                    [&](const auto& command) {
                        if constexpr (requires { prepare(command); }) ready = prepare(command);
                    },
                    picture[index]);
            }
            prepared_.push_back(ready);
        }
        veiling_ = 0;
    }
    const Shown now{layered ? layer_.painted : -1,
                    layered ? layer_target_ : SDL_Rect{},
                    rest,
                    veil_at_,
                    ground ? std::get<drawn::Picture>(picture[rest - 1]).frame : nullptr,
                    ground ? ground->target : SDL_Rect{}};
    painting_ = &picture;
    if (retains_ && over && simple && shown_ && *shown_ == now && repair(picture, rest, ground)) {
        painting_ = nullptr;
        last_ = picture;
        remember_boxes();
        forget_unused();
        return;
    }

    SDL_RenderSetViewport(renderer_, nullptr);
    if ((!backdrop && !pieces_cover_screen(picture)) || letterbox.has_bars) {
        const Timed timed{"cleared the screen"};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &letterbox.area);
    if (layered) copy_painted(layer_.texture.get(), layer_target_);
    if (ground) draw(*ground);
    if (over && simple) {
        for (std::size_t index = 0; index < prepared_.size(); ++index) {
            drawing_ = rest + index;
            if (prepared_[index]) draw(*prepared_[index]);
        }
    } else {
        for (std::size_t index = rest; index < picture.size(); ++index) {
            drawing_ = index;
            if ((veil_at_ && index == *veil_at_) || covered(index)) continue;
            veiling_ = veil_at_ && index < *veil_at_ ? veil : 0;
            if (std::holds_alternative<drawn::BeginBake>(picture[index])) {
                index = paint_bake(picture, index);
                continue;
            }
            std::visit([this](const auto& command) { paint(command); }, picture[index]);
        }
    }
    if (clip_) paint(drawn::EndClip{});
    painting_ = nullptr;
    veiling_ = 0;
    bake_ahead(picture);
    last_ = picture;
    if (over && simple) {
        shown_ = now;
        remember_boxes();
    } else {
        shown_.reset();
    }
    forget_unused();
}

// Marks what a later picture or fill hides whole, from `from` on, so that it is not painted: a film's zoom or
// fade under the opaque shot that has come over it. Only what lies in no group, and is hidden by what lies in
// none, since a clip or a surface changes what shows. In pixels, each side a pixel further either way, since
// a picture of its own size is drawn a pixel wider or narrower than its place would round to.
void Painter::find_covered(const DrawList& picture, std::size_t from) {
    covered_.assign(picture.size(), grouped);
    int depth = 0;
    for (std::size_t index = from; index < picture.size(); ++index) {
        const drawn::Command& command = picture[index];
        if (begins_group(command)) {
            ++depth;
        } else if (ends_group(command)) {
            depth = std::max(depth - 1, 0);
        } else if (depth == 0) {
            covered_[index] = alone;
        }
    }
    // The largest few that hide something: a film has one or two, a room seldom any.
    constexpr std::size_t kept = 4;
    std::array<SDL_Rect, kept> hiding{};
    const SDL_Rect view{0, 0, letterbox_.area.w, letterbox_.area.h};
    const auto grown = [&view](SDL_Rect box, int by) {
        box = {box.x - by, box.y - by, box.w + 2 * by, box.h + 2 * by};
        SDL_Rect inside{};
        return SDL_IntersectRect(&box, &view, &inside) ? inside : SDL_Rect{};
    };
    const auto area_of = [](const SDL_Rect& box) { return long{box.w} * box.h; };
    for (std::size_t index = picture.size(); index-- > from;) {
        if (covered_[index] != alone) continue;
        const drawn::Command& command = picture[index];
        std::optional<Rect> lies;
        if (const auto* fill = std::get_if<drawn::Fill>(&command)) lies = fill->area;
        if (const auto* shown = std::get_if<drawn::Picture>(&command); shown && shown->look.angle == 0)
            lies = upright_area(*shown);
        if (!lies) continue;
        const SDL_Rect box = grown(in_pixels(*lies), 1);
        if (SDL_RectEmpty(&box)) continue;
        const auto holds = [&box](const SDL_Rect& over) {
            return !SDL_RectEmpty(&over) && box.x >= over.x && box.y >= over.y &&
                   box.x + box.w <= over.x + over.w && box.y + box.h <= over.y + over.h;
        };
        if (std::ranges::any_of(hiding, holds)) {
            covered_[index] = hidden;
            continue;
        }
        const std::optional<Rect> hides = hiding_area(command);
        if (!hides) continue;
        const SDL_Rect over = grown(in_pixels(*hides), -1);
        SDL_Rect* smallest = std::ranges::min_element(hiding, {}, area_of);
        if (area_of(over) > area_of(*smallest)) *smallest = over;
    }
}

bool Painter::covered(std::size_t index) const {
    return index < covered_.size() && covered_[index] == hidden;
}

void Painter::remember_boxes() {
    shown_boxes_.clear();
    for (const std::optional<Prepared>& ready : prepared_)
        shown_boxes_.push_back(ready ? ready->box : SDL_Rect{});
}

// The screen still holds the last painting, over the same layer: only where something changed is painted
// again, the layer first and then whatever lies there. Says whether it did; when most of the screen has
// changed, painting it whole is cheaper.
bool Painter::repair(const DrawList& picture, std::size_t rest, const std::optional<Prepared>& ground) {
    changed_.clear();
    const auto add = [this](const SDL_Rect& box) {
        if (!SDL_RectEmpty(&box)) changed_.push_back(box);
    };
    for (std::size_t index = rest; index < std::max(picture.size(), last_.size()); ++index) {
        const bool now = index < picture.size();
        const bool before = index < last_.size();
        if (now && before && picture[index] == last_[index]) continue;
        if (before) add(shown_boxes_[index - rest]);
        if (now && prepared_[index - rest]) add(prepared_[index - rest]->box);
    }
    // Boxes that overlap or nearly touch are painted as one.
    constexpr int near = 8;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t first = 0; first < changed_.size() && !merged; ++first) {
            for (std::size_t second = first + 1; second < changed_.size() && !merged; ++second) {
                SDL_Rect grown = changed_[first];
                grown = {grown.x - near, grown.y - near, grown.w + 2 * near, grown.h + 2 * near};
                if (!SDL_HasIntersection(&grown, &changed_[second])) continue;
                SDL_UnionRect(&changed_[first], &changed_[second], &changed_[first]);
                changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(second));
                merged = true;
            }
        }
    }
    const SDL_Rect whole{0, 0, letterbox_.area.w, letterbox_.area.h};
    long area = 0;
    for (SDL_Rect& box : changed_) {
        SDL_IntersectRect(&box, &whole, &box);
        area += long{box.w} * box.h;
    }
    if (area * 2 > long{whole.w} * whole.h) return false;

    for (const SDL_Rect& box : changed_) {
        if (SDL_RectEmpty(&box)) continue;
        SDL_RenderSetClipRect(renderer_, &box);
        if (ground) {
            draw(*ground);
        } else {
            copy_painted(layer_.texture.get(), layer_target_);
        }
        for (std::size_t index = 0; index < prepared_.size(); ++index) {
            drawing_ = rest + index;
            const std::optional<Prepared>& ready = prepared_[index];
            if (ready && SDL_HasIntersection(&ready->box, &box)) draw(*ready);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void Painter::repaint_all() { shown_.reset(); }

// The pixels that SDL's software renderer draws into, when it draws on the screen and they are in a form that
// `stain` knows.
SDL_Surface* Painter::screen_pixels() const {
    if (!retains_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Window* const window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* const pixels = window ? SDL_GetWindowSurface(window) : screen_;
    if (!pixels || pixels->format->BytesPerPixel != 4) return nullptr;
    const Uint32 format = pixels->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_BGR888 ? pixels : nullptr;
}

// Copies a texture painted into (a layer, a piece of the room), opaque and at its own size, to `target` on
// the screen, as SDL would copy it. SDL copies eight bytes at a time where the rows of the two do not begin
// alike in sixteen, as a shake or a view that scrolls leaves them, several times slower than a plain copy of
// each row; read out of the texture straight into the screen's pixels, each row is copied whole.
void Painter::copy_painted(SDL_Texture* texture, const SDL_Rect& target) {
    SDL_Surface* const pixels = screen_pixels();
    int width = 0;
    int height = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    SDL_GetTextureBlendMode(texture, &mode);
    if (!pixels || width != target.w || height != target.h || mode != SDL_BLENDMODE_NONE) {
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        return;
    }
    // Where it shows, in the viewport, which is the letterbox, and inside the clip.
    SDL_Rect shown{0, 0, letterbox_.area.w, letterbox_.area.h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&shown, &clip, &shown)) return;
    }
    if (!SDL_IntersectRect(&shown, &target, &shown)) return;
    const SDL_Rect part{shown.x - target.x, shown.y - target.y, shown.w, shown.h};
    const int x = letterbox_.area.x + shown.x;
    const int y = letterbox_.area.y + shown.y;
    if (x < 0 || y < 0 || x + shown.w > pixels->w || y + shown.h > pixels->h) {
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        return;
    }
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) {
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        return;
    }
    SDL_SetRenderTarget(renderer_, texture);
    const bool read = SDL_RenderReadPixels(renderer_, &part, pixels->format->format,
                                           static_cast<std::uint8_t*>(pixels->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * pixels->pitch +
                                               static_cast<std::ptrdiff_t>(x) * 4,
                                           pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    if (!read) SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

bool Painter::layer_holds(const DrawList& picture, std::size_t start) const {
    return begins_with(layer_, picture, start);
}

// Whether the picture, from `start` on, begins with what the layer holds, and the layer can show it so.
bool Painter::begins_with(const Layer& layer, const DrawList& picture, std::size_t start) {
    const std::vector<drawn::Command>& held = layer.commands;
    if (!layer.texture || layer.start != start || held.empty() || start + held.size() > picture.size()) {
        return false;
    }
    const Point shift = shift_of(picture[start]);
    const Point moved = shift - layer.origin;
    if (std::abs(moved.x) > shake_room || std::abs(moved.y) > shake_room) return false;
    for (std::size_t index = 0; index < held.size(); ++index) {
        const drawn::Command& command = picture[start + index];
        if (!alike(command, held[index]) || !(shift_of(command) == shift)) return false;
    }
    if (!layer.veil) return true;
    const std::optional<std::size_t> veil = veil_after(picture, start + held.size());
    return veil && same_veil(picture[*veil], *layer.veil);
}

// Paints the layer, made anew if what it should hold has changed, and says where the rest begins.
std::size_t Painter::paint_layer(const DrawList& picture, std::size_t start) {
    // What two frames in a row begin with is likely to stay: rooms are mostly still.
    const Point shift = start < picture.size() ? shift_of(picture[start]) : Point{};
    std::size_t end = start;
    while (end < picture.size() && end < last_.size() && alike(picture[end], last_[end]) &&
           !on_surface(picture[end]) && shift_of(picture[end]) == shift) {
        ++end;
    }
    // A layer being painted in parts goes on while the picture begins with what it holds, and is the layer
    // once it is whole.
    if (pending_ && !begins_with(spare_, picture, spare_.start)) {
        pending_.reset();
        spare_.commands.clear();
    }
    if (pending_) go_on_with_layer(picture);
    bool holds = layer_holds(picture, start);
    // The layer before the last comes back as often: a lamp that flickers changes the veil for a few frames.
    if (!holds && spare_.texture && !pending_) {
        std::swap(layer_, spare_);
        holds = layer_holds(picture, start);
        if (!holds) std::swap(layer_, spare_);
        if (holds) spare_since_ = paintings_;
    }
    const std::size_t held = holds ? start + layer_.commands.size() : start;
    alike_ends_[static_cast<std::size_t>(paintings_ % frames_to_grow)] = end;
    if (!holds && std::exchange(held_, false)) broken_ = paintings_;
    // Soon after a layer broke, a new one holds only what has stayed a while: a picture that changes every
    // other frame would otherwise have it made anew in every other frame.
    if (!holds && paintings_ - broken_ < frames_to_grow)
        end = std::min(end, *std::ranges::min_element(alike_ends_));
    // Nor is a new layer made of what changed in the painting before: a loop that shows each of its pictures
    // twice would have one made at every turn, for the one painting that it holds.
    if (!holds) {
        end = std::min(
            end, alike_ends_[static_cast<std::size_t>((paintings_ + frames_to_grow - 1) % frames_to_grow)]);
    }
    // A layer grows only by what has stayed a while, or a picture that changes every other frame would have
    // it made anew in every frame.
    if (holds && end > held) {
        steady_end_ = growing_++ == 0 ? end : std::min(steady_end_, end);
        if (growing_ < frames_to_grow || steady_end_ <= held) end = held;
    } else {
        growing_ = 0;
    }
    // A veil goes on the layer once it has stayed the same a while: one whose colour or alpha changes is laid
    // afresh in every frame.
    const auto steady_veil = [&](std::size_t from) {
        std::optional<std::size_t> veil = veil_after(picture, from);
        if (veil && (!last_veil_ || !same_veil(picture[*veil], *last_veil_) || veil_frames_ < frames_to_grow))
            veil.reset();
        return veil;
    };
    const auto remember_veil = [&](std::size_t from) {
        const std::optional<std::size_t> veil = veil_after(picture, from);
        const bool same = veil && last_veil_ && same_veil(picture[*veil], *last_veil_);
        veil_frames_ = same ? veil_frames_ + 1 : 0;
        last_veil_ = veil ? std::optional{unshifted(picture[*veil])} : std::nullopt;
    };
    if (end > held && end - start >= worth_a_layer && !pending_) {
        growing_ = 0;
        holds = build_layer(picture, start, end, steady_veil(end)) || holds;
    } else if (holds && !layer_.veil && !pending_) {
        if (const auto veil = steady_veil(held)) build_layer(picture, start, held, veil);
    }
    if (!holds) {
        remember_veil(start);
        return start;
    }
    remember_veil(start + layer_.commands.size());
    held_ = true;
    if (layer_.veil) veil_at_ = veil_after(picture, start + layer_.commands.size());

    const int margin = layer_.margin;
    const SDL_Rect whole = in_pixels(screen);
    const Point moved = layer_.origin - shift;
    layer_target_ = {rounded(moved.x * letterbox_.scale) - margin,
                     rounded(moved.y * letterbox_.scale) - margin, whole.w + 2 * margin,
                     whole.h + 2 * margin};
    return start + layer_.commands.size();
}

// The pixels of an area of the screen.
double Painter::pixels_of(const Rect& area) const {
    return area.width * area.height * letterbox_.scale * letterbox_.scale;
}

// A room that scrolls draws the pieces that are about to come into view as well, beyond the screen's edges or
// its clip's: those that it holds none of yet are painted ahead, in a painting that has made nothing of its
// own, the nearest first, so that the painting that brings them into view only lays them down. Painted as
// they came into view, the maze's took the painting 1.5 to 6 ms each at full HD, and its first frame 51 ms of
// its own time. What each will cost is counted before it is painted, as a part of a layer counts it, and one
// that would take the painting beyond a screen of pixels copied waits for the next: two of the maze's in one
// painting, a screen of pixels blended each, took it to 17 and 18 ms. One whose pictures are still being
// decoded waits for them.
void Painter::bake_ahead(const DrawList& picture) {
    if (made_ > 0) return unbaked_.clear();
    std::ranges::sort(unbaked_);
    const double most = 1.0 * letterbox_.area.w * letterbox_.area.h;
    double cost = 0;
    for (const auto& [how_far, begin] : unbaked_) {
        const std::size_t end = bake_end(picture, begin);
        if (held_bake(picture, begin, end)) continue;
        bool ready = true;
        for (std::size_t index = begin + 1; index < end; ++index) {
            const auto* shown = std::get_if<drawn::Picture>(&picture[index]);
            if (shown && !at_hand(*shown->frame)) {
                decoder_.expect(*shown->frame, letterbox_.scale, paintings_);
                ready = false;
            }
        }
        if (!ready) continue;
        const double painting = piece_cost(picture, begin, end);
        if (cost > 0 && cost + painting > most) break;
        bake_of(picture, begin, end, "piece of the room ahead");
        cost += painting;
    }
    unbaked_.clear();
}

// Behind the black of a fade that hides everything before it (as a room begins) the paintings show little,
// and what lies behind is made ready in them, a part in each: the textures of its pictures, made ahead as
// pictures decoded ahead are; then the layer that the room will begin with, and the pieces of the room in
// view. The painting that shows the room again pays for none of it.
void Painter::ready_behind(const DrawList& picture, std::size_t backdrop) {
    const Timed timed{"made ready behind a fade"};
    if (pending_) return;  // a part of the layer is this painting's share
    const bool layered = layer_holds(picture, 0) || begins_with(spare_, picture, 0);
    // What the layer would hold: what has stayed the same since the painting before.
    std::size_t end = 0;
    while (!layered && end < backdrop && end < last_.size() && alike(picture[end], last_[end]) &&
           !on_surface(picture[end]) && shift_of(picture[end]) == shift_of(picture[0])) {
        ++end;
    }
    const Rect seen{-shake_room, -shake_room, screen.width + 2 * shake_room, screen.height + 2 * shake_room};
    bool ready = true;
    for (std::size_t index = 0; index < backdrop; ++index) {
        if (std::holds_alternative<drawn::BeginBake>(picture[index])) index = bake_end(picture, index);
        if (index >= backdrop) break;
        const auto* shown = std::get_if<drawn::Picture>(&picture[index]);
        if (!shown || (shown->look.angle == 0 && !upright_area(*shown).overlaps(seen))) continue;
        if (!ready_ahead(*shown->frame) && index < end) ready = false;
    }
    if (!ready) return;
    if (end >= worth_a_layer) {
        // A layer's texture, where one is to be made, takes a painting of its own.
        if (made_ == 0 || (spare_.texture && spare_.margin == layer_margin()))
            build_layer(picture, 0, end, std::nullopt);
        return;
    }
    // About half a screen of pixels in a painting, a piece of the room counted as the blending that it takes.
    const double most = 0.5 * letterbox_.area.w * letterbox_.area.h;
    Rect clip = screen;  // what shows of it: the screen, or a clip's area
    for (std::size_t index = 0; index < backdrop && made_ < most; ++index) {
        const drawn::Command& command = picture[index];
        if (const auto* opening = std::get_if<drawn::BeginClip>(&command)) clip = opening->area;
        if (std::holds_alternative<drawn::EndClip>(command)) clip = screen;
        const auto* opening = std::get_if<drawn::BeginBake>(&command);
        if (!opening) continue;
        const std::size_t bake_ends = bake_end(picture, index);
        const bool shows = opening->area.overlaps(screen) && opening->area.overlaps(clip);
        if (shows && !held_bake(picture, index, bake_ends)) {
            // Its pictures are made textures ahead first, as the room's are, or at least decoded: the maze's
            // first piece waited for its ground to be decoded, 10 ms at full HD, in the painting that painted
            // it.
            bool ready = true;
            for (std::size_t inside = index + 1; inside < bake_ends; ++inside) {
                const auto* shown = std::get_if<drawn::Picture>(&picture[inside]);
                if (shown && !ready_ahead(*shown->frame) &&
                    !decoder_.decoded(*shown->frame, letterbox_.scale) &&
                    (!upload_ || upload_->frame != shown->frame))
                    ready = false;
            }
            if (ready) bake_of(picture, index, bake_ends);
        }
        index = bake_ends;
    }
    // The texture that the next layer will be painted into is made behind the fade too, in a painting that
    // has made nothing else, once the room's layer is whole or where the room has none yet: a room whose
    // first layer waits for its view to settle, or whose layer is made anew in the middle of a visit, paid
    // for it then. A room that scrolls paints pieces of the room instead.
    const bool scrolls = std::ranges::any_of(
        picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(backdrop),
        [](const drawn::Command& command) { return std::holds_alternative<drawn::BeginBake>(command); });
    if (made_ == 0 && layer_part_at_ != paintings_ && scaled_ != paintings_ && !spare_.texture && !scrolls &&
        (layered || !layer_.texture))
        make_layer_texture(spare_);
}

// Has a picture that is to show made a texture ahead, a part in each painting, once it waits decoded and all
// that is held keeps within the bounds; or has it decoded ahead. Says whether it is a texture already.
bool Painter::ready_ahead(const SpriteFrame& frame) {
    if (frame.file.empty() || pictures_.contains(frame.file)) return true;
    const double scale = letterbox_.scale;
    if (!decoder_.decoded(frame, scale)) {
        if (!upload_ || upload_->frame != &frame) decoder_.expect(frame, scale, paintings_);
        return false;
    }
    const auto [pixels, ahead] = let_go_of_stale(0);
    if (!upload_ && pixels + ahead <= bounds().second) begin_upload(frame);
    // About half a screen of pixels in a painting: many small pictures, or a part of a large one.
    const double most = 0.5 * letterbox_.area.w * letterbox_.area.h;
    if (upload_ && upload_->frame == &frame && made_ < most)
        go_on_uploading(std::max(1, static_cast<int>((most - made_) / upload_->pixels->w)));
    return pictures_.contains(frame.file);
}

// Begins a layer in the spare's texture, the layer before the last, and paints as much of it as one painting
// should. Says whether it is whole, and so the layer: a layer of many pictures, painted at once, would make
// the painting that begins it several times as long as the rest.
bool Painter::build_layer(const DrawList& picture, std::size_t start, std::size_t end,
                          std::optional<std::size_t> veil) {
    const bool made = !spare_.texture || spare_.margin != layer_margin();
    if (made) make_layer_texture(spare_);
    layered_since_kept_ = true;
    spare_.start = start;
    spare_.commands.clear();
    for (std::size_t index = start; index < end; ++index)
        spare_.commands.push_back(unshifted(picture[index]));
    spare_.veil.reset();
    if (veil) spare_.veil = unshifted(picture[*veil]);
    spare_.origin = layer_origin(shift_of(picture[start]));
    pending_ = 0;
    pending_cleared_ = false;
    pending_rows_ = 0;
    veil_readying_ = -1;
    // A new texture the size of the screen costs a fault for each of its pages, 6 to 9 ms at full HD: the
    // first part waits for the next painting, behind a fade as well, where a painting makes the room's
    // pictures ready too. A film's first layer began with both in one painting.
    if (made) return false;
    return go_on_with_layer(picture);
}

// How far a layer reaches beyond each edge of the screen, in pixels.
int Painter::layer_margin() const { return Real{shake_room * letterbox_.scale}.ceil(); }

// Makes a layer's texture, the size of the screen and its margin. What it costs counts as made in this
// painting.
void Painter::make_layer_texture(Layer& layer) {
    const Timed timed{"made a layer's texture"};
    const int margin = layer_margin();
    const SDL_Rect whole = in_pixels(screen);
    layer.texture = sdl::own(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                               whole.w + 2 * margin, whole.h + 2 * margin),
                             "make a layer");
    SDL_SetTextureBlendMode(layer.texture.get(), SDL_BLENDMODE_NONE);
    layer.margin = margin;
    made_ += 1.0 * (whole.w + 2 * margin) * (whole.h + 2 * margin);
}

// About what painting a command into a layer costs, in pixels copied: SDL blends a picture with alpha in its
// pixels, or one below alpha 1, scaled or turned, several times slower than it copies an opaque one, and one
// below alpha 1 through its generic blitter, twice as slow again.
double layer_cost(const drawn::Command& command, double scale) {
    constexpr double blending = baking_cost;
    const auto shown = [scale](const Rect& area) {
        const double width = std::min(area.right(), screen.width) - std::max(area.left, 0.0);
        const double height = std::min(area.bottom(), screen.height) - std::max(area.top, 0.0);
        return std::max(0.0, width) * std::max(0.0, height) * scale * scale;
    };
    if (const auto* picture = std::get_if<drawn::Picture>(&command)) {
        const Look& look = picture->look;
        const bool copied = picture->frame->opaque && look.alpha >= 1 && look.angle == 0 &&
                            look.blend == Blend::normal && look.scale_x == 1 && look.scale_y == 1;
        return shown(upright_area(*picture)) * (copied ? 1 : look.alpha < 1 ? 2 * blending : blending);
    }
    if (const auto* fill = std::get_if<drawn::Fill>(&command))
        return shown(fill->area) * (fill->alpha < 1 ? blending : 1);
    return 0;
}

// Whether a picture is drawn at its own size, upright: SDL lays a band of it, clipped, as it lays those rows
// of all of it.
bool unscaled(const Look& look) {
    return look.angle == 0 && std::abs(look.scale_x) == 1 && std::abs(look.scale_y) == 1;
}

// Whether a picture is painted as a plain copy of its pixels: opaque, at its own size, upright, at alpha 1.
bool copied_plainly(const drawn::Picture& picture) {
    const Look& look = picture.look;
    return picture.frame->opaque && look.alpha >= 1 && look.angle == 0 && look.blend == Blend::normal &&
           look.colour == white && look.scale_x == 1 && look.scale_y == 1;
}

// Whether a picture with alpha in its pixels is laid as its spans are: at its own size, mirrored or not,
// upright, untinted, at any alpha.
bool laid_by_spans(const drawn::Picture& picture) {
    const Look& look = picture.look;
    return !picture.frame->opaque && look.angle == 0 && look.blend == Blend::normal && look.colour == white &&
           unscaled(look);
}

// What making a picture ready to be painted into a layer costs beyond painting it, in pixels copied: one that
// waits decoded, or is kept as it was decoded, is copied into a texture of its own, which is allocated and
// cleared first; but a large opaque one copied plainly is copied into the layer from its own pixels.
double Painter::readying_cost(const drawn::Picture& picture) const {
    const SpriteFrame& frame = *picture.frame;
    const auto found = pictures_.find(frame.file);
    if (found != pictures_.end() && !found->second.held && !found->second.patch) return 0;
    const double pixels = pixels_of(frame.rect);
    if (retains_ && copied_plainly(picture) && pixels >= fewest_pixels_spanned &&
        (found == pictures_.end() || !found->second.spans)) {
        return 0;
    }
    // Nor one with alpha in its pixels kept so, which is laid into it by its spans.
    if (retains_ && laid_by_spans(picture) && pixels >= fewest_pixels_spanned &&
        (found == pictures_.end() || (found->second.held && found->second.spans))) {
        return 0;
    }
    return 2 * pixels;
}

// What painting a piece of the room costs, in pixels copied: its clearing, and each thing in it within the
// piece, as a part of a layer counts it, with the texture that a picture not yet held makes.
double Painter::piece_cost(const DrawList& picture, std::size_t begin, std::size_t end) const {
    const Rect area = std::get<drawn::BeginBake>(picture[begin]).area;
    const auto within = [&area, this](const Rect& drawn) {
        const double left = std::max(area.left, drawn.left);
        const double top = std::max(area.top, drawn.top);
        const double width = std::min(area.right(), drawn.right()) - left;
        const double height = std::min(area.bottom(), drawn.bottom()) - top;
        return width > 0 && height > 0 ? pixels_of({left, top, width, height}) : 0.0;
    };
    double cost = pixels_of(area);
    for (std::size_t index = begin + 1; index < end; ++index) {
        const drawn::Command& command = picture[index];
        if (const auto* shown = std::get_if<drawn::Picture>(&command)) {
            const double blending = copied_plainly(*shown)  ? 1
                                    : shown->look.alpha < 1 ? 2 * baking_cost
                                                            : baking_cost;
            cost += within(upright_area(*shown)) * blending + readying_cost(*shown);
        } else if (const auto* fill = std::get_if<drawn::Fill>(&command)) {
            cost += within(fill->area) * (fill->alpha < 1 ? baking_cost : 1);
        }
    }
    return cost;
}

// Paints a command into the layer being made. A large opaque picture kept as it was decoded and copied
// plainly (a room's background) is copied into it from its pixels, within the clip: making it a texture
// first cost the part as much again, and the faults of its fresh pages. One with alpha in its pixels kept so
// (a room's blood, a stain) is laid into it by its spans, as on the screen.
void Painter::paint_in_layer(const drawn::Command& command) {
    const auto* shown = std::get_if<drawn::Picture>(&command);
    if (shown && retains_ && laid_by_spans(*shown) && upright_area(*shown).overlaps(canvas_) &&
        lay_in_layer(*shown)) {
        return;
    }
    if (shown && retains_ && copied_plainly(*shown) && upright_area(*shown).overlaps(canvas_)) {
        Cached& cached = texture_of(*shown->frame);
        SDL_Rect target = in_pixels(upright_area(*shown));
        if (std::abs(target.w - cached.width) == 1) target.w = cached.width;
        if (std::abs(target.h - cached.height) == 1) target.h = cached.height;
        SDL_Texture* const layer = SDL_GetRenderTarget(renderer_);
        int width = 0;
        int height = 0;
        if (cached.held && !cached.spans && layer && target.w == cached.width && target.h == cached.height &&
            SDL_QueryTexture(layer, nullptr, nullptr, &width, &height) == 0) {
            SDL_Rect within{0, 0, width, height};
            if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &within);
            SDL_Rect area{};
            if (SDL_IntersectRect(&target, &within, &area)) {
                const SDL_Surface& from = *cached.held;
                SDL_RenderFlush(renderer_);
                SDL_UpdateTexture(layer, &area,
                                  static_cast<const std::uint8_t*>(from.pixels) +
                                      static_cast<std::ptrdiff_t>(area.y - target.y) * from.pitch +
                                      static_cast<std::ptrdiff_t>(area.x - target.x) * 4,
                                  from.pitch);
            }
            return;
        }
    }
    std::visit([this](const auto& drawn) { paint(drawn); }, command);
}

// Lays a picture with alpha in its pixels, kept as it was decoded, into the layer being made by its spans, a
// few rows of the layer at a time read, laid over and written back, within the clip. Says whether it did; a
// picture with a texture is drawn into the layer by SDL. Made a texture there, a room's blood of 1.8 million
// pixels at full HD cost the part that took it 8.5 to 10 ms, most of it the faults of the texture's fresh
// pages, as the pill took hold.
bool Painter::lay_in_layer(const drawn::Picture& picture) {
    Cached& cached = texture_of(*picture.frame);
    SDL_Rect target = in_pixels(upright_area(picture));
    if (std::abs(target.w - cached.width) == 1) target.w = cached.width;
    if (std::abs(target.h - cached.height) == 1) target.h = cached.height;
    SDL_Texture* const layer = SDL_GetRenderTarget(renderer_);
    int width = 0;
    int height = 0;
    if (!cached.held || !cached.spans || !layer || target.w != cached.width || target.h != cached.height ||
        SDL_QueryTexture(layer, nullptr, nullptr, &width, &height) != 0) {
        return false;
    }
    SDL_Rect within{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &within);
    SDL_Rect area{};
    if (!SDL_IntersectRect(&target, &within, &area)) return true;
    const Look& look = picture.look;
    const int flip =
        (look.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (look.scale_y < 0 ? SDL_FLIP_VERTICAL : 0);
    // A few rows at a time, so that what is read of the layer takes little beside it.
    constexpr int rows_at_once = 32;
    layer_rows_.resize(static_cast<std::size_t>(area.w) * rows_at_once);
    const int pitch = area.w * 4;
    const sdl::Owned<SDL_Surface> rows{SDL_CreateRGBSurfaceWithFormatFrom(
        layer_rows_.data(), area.w, rows_at_once, 32, pitch, SDL_PIXELFORMAT_RGB888)};
    if (!rows) return false;
    const SDL_Surface& from = *cached.held;
    SDL_RenderFlush(renderer_);
    for (int y = area.y; y < area.y + area.h; y += rows_at_once) {
        const SDL_Rect part{area.x, y, area.w, std::min(rows_at_once, area.y + area.h - y)};
        if (SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_RGB888, layer_rows_.data(), pitch) != 0)
            return false;
        lay_spans(*rows, {0, 0, part.w, part.h}, {target.x - part.x, target.y - part.y, target.w, target.h},
                  static_cast<const Uint32*>(from.pixels), from.pitch / 4, alpha_byte(look.alpha), flip,
                  *cached.spans);
        SDL_UpdateTexture(layer, &part, layer_rows_.data(), pitch);
    }
    return true;
}

// Paints the next part of the layer being made, and makes it the layer once it is whole (the layer it
// replaces is kept as the spare, in case it comes back). Says whether it did.
bool Painter::go_on_with_layer(const DrawList& picture) {
    const Timed timed{"part of a layer"};
    layer_part_at_ = paintings_;
    Layer& made = spare_;
    const std::size_t start = made.start;
    const Point shift = shift_of(picture[start]);
    const Point moved = shift - made.origin;
    const double in_game = made.margin / letterbox_.scale;
    offset_ = moved + Point{in_game, in_game};
    canvas_ = {-in_game - moved.x, -in_game - moved.y, screen.width + 2 * in_game,
               screen.height + 2 * in_game};
    SDL_SetRenderTarget(renderer_, made.texture.get());
    int width = 0;
    int height = 0;
    SDL_QueryTexture(made.texture.get(), nullptr, nullptr, &width, &height);
    // A screen and a half of pixels copied, or a third of a screen blended, in a painting; behind a fade, a
    // screen, for the painting makes textures as well. What each command will cost is counted before it is
    // painted, the textures it makes with it, and one that would take the part beyond its share waits for
    // the next; one that costs more than a share alone is painted a band of rows in each part. The first
    // part clears the layer, and the last lays its veil over it: both count as well.
    const double most = (hidden_ ? 1.0 : 1.5) * letterbox_.area.w * letterbox_.area.h;
    double cost = 0;
    if (!pending_cleared_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
        pending_cleared_ = true;
        cost += 1.0 * width * height;
    }
    // Paints a command, or the next band of its rows where all of it would cost more than `share`, and
    // counts what that cost. Says whether it is painted whole.
    const auto paint_part = [&](const drawn::Command& command, double painting, double share) {
        const auto* laid = std::get_if<drawn::Picture>(&command);
        const bool in_bands =
            pending_rows_ > 0 || (painting > share && (std::holds_alternative<drawn::Fill>(command) ||
                                                       (laid && unscaled(laid->look))));
        const double before = made_;
        if (!in_bands) {
            paint_in_layer(command);
            cost += painting + made_ - before;
            return true;
        }
        // At least a sixteenth of the layer a band, or what is left of it.
        const int rows = std::min(
            std::max(static_cast<int>(height * std::max(share, 0.0) / painting), std::max(1, height / 16)),
            height - pending_rows_);
        const SDL_Rect band{0, pending_rows_, width, rows};
        SDL_RenderSetClipRect(renderer_, &band);
        paint_in_layer(command);
        SDL_RenderSetClipRect(renderer_, nullptr);
        cost += painting * rows / height + made_ - before;
        pending_rows_ += rows;
        if (pending_rows_ < height) return false;
        pending_rows_ = 0;
        return true;
    };
    std::size_t& next = *pending_;
    while (next < made.commands.size()) {
        const drawn::Command& command = picture[start + next];
        // A picture not decoded yet is never waited for: it is expected, and comes in a later part. Behind a
        // fade, a part waits for its pictures to be made textures ahead.
        const auto* shown = std::get_if<drawn::Picture>(&command);
        const bool seen = shown && (shown->look.angle != 0 || upright_area(*shown).overlaps(canvas_));
        if (seen && !at_hand(*shown->frame)) {
            decoder_.expect(*shown->frame, letterbox_.scale, paintings_);
            break;
        }
        const double painting = std::max(1.0, layer_cost(command, letterbox_.scale));
        const double readying = seen && pending_rows_ == 0 ? readying_cost(*shown) : 0;
        const double share = most - cost - readying;
        // One that fits in a part of its own waits for it; a larger one begins its bands at once.
        if (cost > 0 && (share <= 0 || (painting > share && painting <= most))) break;
        if (!paint_part(command, painting, share)) break;
        ++next;
    }
    bool whole = next == made.commands.size();
    if (whole && made.veil && veil_readying_ < 0) {
        if (const auto veil = veil_after(picture, start + made.commands.size())) {
            const drawn::Command& laid = picture[*veil];
            const double painting = layer_cost(laid, letterbox_.scale);
            if (cost > 0 && (cost >= most || (cost + painting > most && painting <= most))) {
                whole = false;
            } else {
                whole = paint_part(laid, painting, most - cost);
            }
        }
        if (whole) veil_readying_ = 0;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, &letterbox_.area);
    offset_ = {};
    canvas_ = screen;
    spare_since_ = paintings_;
    if (whole && made.veil && !ready_to_wear(picture, start + made.commands.size(), *made.veil, cost == 0))
        return false;
    if (!whole) return false;
    pending_.reset();
    made.painted = ++layers_painted_;
    std::swap(layer_, spare_);
    return true;
}

// What lies over a layer with a veil, and under the veil, wears it once the layer shows: each picture there
// is shown as its veiled copy. Those copies are made before the layer shows, one in each painting that makes
// nothing else (`may_make`), and a few paintings at most, for a figure that moves wants a new one in each.
// Made as the layer first showed, the purse's panel's, under the veil of a document opened from it, cost that
// painting 4 to 6 ms at full HD. Says whether they are made.
bool Painter::ready_to_wear(const DrawList& picture, std::size_t from, const drawn::Command& veil,
                            bool may_make) {
    constexpr int most_paintings = 4;
    const std::optional<std::size_t> laid = veil_after(picture, from);
    if (!laid || veil_readying_ >= most_paintings) return true;
    if (!may_make) return false;
    ++veil_readying_;
    veiling_ = veil_pixel(veil);
    const double before = made_;
    for (std::size_t index = from; index < *laid && made_ == before; ++index) {
        const auto* shown = std::get_if<drawn::Picture>(&picture[index]);
        if (shown && at_hand(*shown->frame)) prepare(*shown);
    }
    veiling_ = 0;
    return made_ == before;
}

// Whether the picture is held, or can be had without decoding it.
bool Painter::at_hand(const SpriteFrame& frame) const {
    if (frame.file.empty() || pictures_.contains(frame.file)) return true;
    // Behind a fade, only a texture: a picture is made one ahead, a part in each painting.
    return !hidden_ && ((upload_ && upload_->frame == &frame) || decoder_.decoded(frame, letterbox_.scale));
}

// The first painting at a new scale opened its typeface there, 5.5 to 6 ms at full HD, and the game's very
// first painting faulted in the pages of the window's pixels as well, while the pictures it showed were still
// being decoded: the first frame at a first start took 36 ms. They are made ready beside the decoding, as
// soon as the game says what will show at that scale.
void Painter::ready_for(const Letterbox& letterbox) {
    if (letterbox.scale == typeface_scale_) return;
    if (typeface_ahead_.valid()) typeface_ahead_.get();
    typeface_scale_ = letterbox.scale;
    typeface_ahead_ = std::async(std::launch::async, [scale = letterbox.scale] { return Typeface{scale}; });
    // Until the window first shows, nothing but the painter touches its pixels, and it waits for them. A
    // band of rows on each of a few threads: the pages fault in side by side.
    if (shown_once_ || screen_ahead_.front().valid()) return;
    SDL_Surface* const pixels = screen_pixels();
    if (!pixels || SDL_MUSTLOCK(pixels)) return;
    const int bands = static_cast<int>(screen_ahead_.size());
    for (int band = 0; band < bands; ++band) {
        screen_ahead_[static_cast<std::size_t>(band)] =
            std::async(std::launch::async,
                       [pixels, first = pixels->h * band / bands, end = pixels->h * (band + 1) / bands] {
                           for (int y = first; y < end; ++y) {
                               std::memset(static_cast<std::uint8_t*>(pixels->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * pixels->pitch,
                                           0, static_cast<std::size_t>(pixels->w) * 4);
                           }
                       });
    }
}

// The typeface at the screen's scale, once it is open.
const Typeface& Painter::typeface() {
    if (typeface_ahead_.valid()) {
        const Waited waiting;
        typeface_.emplace(typeface_ahead_.get());
    }
    return *typeface_;
}

// Finds the bake that holds the same, or paints it, and lays it down. Says where the bake's commands end.
std::size_t Painter::paint_bake(const DrawList& picture, std::size_t begin) {
    const std::size_t end = bake_end(picture, begin);
    const auto& opening = std::get<drawn::BeginBake>(picture[begin]);
    if (!opening.area.overlaps(canvas_)) {
        // Not in view yet: it may be painted ahead.
        if (Bake* held = held_bake(picture, begin, end)) {
            held->last_used = paintings_;
        } else {
            unbaked_.emplace_back(gap(opening.area, canvas_), begin);
        }
        return end;
    }
    Bake& found = bake_of(picture, begin, end);
    found.last_used = paintings_;
    const SDL_Rect corner = in_pixels({opening.area.left, opening.area.top});
    const SDL_Rect target{corner.x, corner.y, found.width, found.height};
    copy_painted(found.texture.get(), target);
    return end;
}

std::size_t Painter::bake_end(const DrawList& picture, std::size_t begin) {
    std::size_t end = begin + 1;
    while (end < picture.size() && !std::holds_alternative<drawn::EndBake>(picture[end])) ++end;
    return end;
}

// The bake that holds what the picture draws between `begin` and `end`, if there is one.
Painter::Bake* Painter::held_bake(const DrawList& picture, std::size_t begin, std::size_t end) {
    const auto& opening = std::get<drawn::BeginBake>(picture[begin]);
    const Rect in_room = opening.area.moved(opening.shift);
    const auto holds_these = [&](const Bake& bake) {
        if (bake.area != in_room || bake.commands.size() != end - begin - 1) return false;
        for (std::size_t index = begin + 1; index < end; ++index) {
            if (!alike(picture[index], bake.commands[index - begin - 1])) return false;
        }
        return true;
    };
    const auto found = std::ranges::find_if(bakes_, holds_these);
    return found == bakes_.end() ? nullptr : &*found;
}

// A piece whose size is no whole number of pixels is made a pixel larger, so that pieces side by side leave
// no gap between them wherever their edges round to.
int Painter::piece_pixels(double length) const {
    const double exact = length * letterbox_.scale;
    return Real{exact}.ceil() + (Real{exact} == std::round(exact) ? 0 : 1);
}

// Whether the pieces of the room that lie outside any clip or surface cover the whole screen between them, so
// that nothing of the last painting can show through: the maze's do, and clearing the screen under them first
// wrote a screen of pixels in every painting, a fifteenth of its painting.
bool Painter::pieces_cover_screen(const DrawList& picture) {
    covering_.clear();
    int depth = 0;
    for (const drawn::Command& command : picture) {
        if (const auto* opening = std::get_if<drawn::BeginBake>(&command); opening && depth == 0) {
            const SDL_Rect corner = in_pixels({opening->area.left, opening->area.top});
            covering_.push_back(
                {corner.x, corner.y, piece_pixels(opening->area.width), piece_pixels(opening->area.height)});
        }
        if (begins_group(command)) ++depth;
        if (ends_group(command)) depth = std::max(0, depth - 1);
    }
    if (covering_.empty()) return false;
    const int width = letterbox_.area.w;
    const int height = letterbox_.area.h;
    // What is covered changes only where a piece begins or ends: a gap would begin at the top of the screen
    // or where a piece ends, and run across some row there.
    const auto row_covered = [&](int row) {
        spanning_.clear();
        for (const SDL_Rect& piece : covering_) {
            if (piece.y <= row && row < piece.y + piece.h) spanning_.emplace_back(piece.x, piece.x + piece.w);
        }
        std::ranges::sort(spanning_);
        int reached = 0;
        for (const auto& [left, right] : spanning_) {
            if (left > reached) return false;
            reached = std::max(reached, right);
        }
        return reached >= width;
    };
    if (!row_covered(0)) return false;
    for (const SDL_Rect& piece : covering_) {
        const int below = piece.y + piece.h;
        if (below >= 0 && below < height && !row_covered(below)) return false;
    }
    return true;
}

// The bake that holds what the picture draws between `begin` and `end`, painted now if there is none.
Painter::Bake& Painter::bake_of(const DrawList& picture, std::size_t begin, std::size_t end,
                                const char* what) {
    if (Bake* held = held_bake(picture, begin, end)) return *held;
    const auto& opening = std::get<drawn::BeginBake>(picture[begin]);
    const Timed timed{what};
    made_ += baking_cost * pixels_of(opening.area);
    const Rect in_room = opening.area.moved(opening.shift);
    Bake fresh;
    fresh.area = in_room;
    fresh.width = piece_pixels(in_room.width);
    fresh.height = piece_pixels(in_room.height);
    fresh.texture = sdl::own(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                               fresh.width, fresh.height),
                             "make a piece of the room");
    SDL_SetTextureBlendMode(fresh.texture.get(), SDL_BLENDMODE_NONE);
    for (std::size_t index = begin + 1; index < end; ++index)
        fresh.commands.push_back(unshifted(picture[index]));

    SDL_Texture* const before = SDL_GetRenderTarget(renderer_);
    const Point offset = offset_;
    const Rect canvas = canvas_;
    const Uint32 veiling = veiling_;
    SDL_SetRenderTarget(renderer_, fresh.texture.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    offset_ = Point{} - opening.area.corner();
    canvas_ = opening.area;
    veiling_ = 0;
    for (std::size_t index = begin + 1; index < end; ++index) {
        if (!on_surface(picture[index]))
            std::visit([this](const auto& command) { paint(command); }, picture[index]);
    }
    SDL_SetRenderTarget(renderer_, before);
    if (!before) SDL_RenderSetViewport(renderer_, &letterbox_.area);
    if (clip_) SDL_RenderSetClipRect(renderer_, &*clip_);
    offset_ = offset;
    canvas_ = canvas;
    veiling_ = veiling;
    fresh.last_used = paintings_;
    return *bakes_.insert(bakes_.end(), std::move(fresh));
}

}  // namespace vael
