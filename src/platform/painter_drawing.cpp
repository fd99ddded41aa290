// The drawing of one command of a list, a picture, a text, a fill, a tint or a veil, a clip or a surface:
// what it will show and where, made ready, and then laid on the screen's pixels by the painter itself where
// it can, or drawn by SDL.

#include "platform/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/painter_parts.h"
#include "platform/painter_pixels.h"

namespace vael {
using namespace painter_parts;

namespace {

SDL_BlendMode blend_mode(Blend blend) {
    switch (blend) {
    case Blend::add: return SDL_BLENDMODE_ADD;
    case Blend::multiply: return SDL_BLENDMODE_MOD;
    case Blend::normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

void modulate(SDL_Texture* texture, Colour colour, double alpha) {
    SDL_SetTextureColorMod(texture, colour.red, colour.green, colour.blue);
    SDL_SetTextureAlphaMod(texture, alpha_byte(alpha));
}

}  // namespace

// Rounds the edges and not the size, so that pieces which touch leave no seam.
SDL_Rect Painter::in_pixels(const Rect& area) const {
    const double scale = letterbox_.scale;
    const Rect moved = area.moved(offset_);
    const int left = rounded(moved.left * scale);
    const int top = rounded(moved.top * scale);
    return {left, top, rounded(moved.right() * scale) - left, rounded(moved.bottom() * scale) - top};
}

void Painter::paint(const drawn::Picture& picture) {
    if (const auto ready = prepare(picture)) draw(*ready);
}

std::optional<Painter::Prepared> Painter::prepare(const drawn::Picture& picture) {
    const Look& look = picture.look;
    const Rect area = upright_area(picture);
    if (look.angle == 0 && !area.overlaps(canvas_)) return std::nullopt;

    Cached& cached = texture_of(*picture.frame);
    SDL_Rect target = in_pixels(area);
    if (std::abs(look.scale_x) == 1 && std::abs(target.w - cached.width) == 1) target.w = cached.width;
    if (std::abs(look.scale_y) == 1 && std::abs(target.h - cached.height) == 1) target.h = cached.height;
    if (SDL_RectEmpty(&target)) return std::nullopt;

    const int flip =
        (look.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (look.scale_y < 0 ? SDL_FLIP_VERTICAL : 0);
    const bool plain_copy =
        picture.frame->opaque && look.alpha >= 1 && look.angle == 0 && look.blend == Blend::normal;
    // SDL blends a picture below alpha 1 several times slower than one whose alpha is in its pixels, and it
    // scales and mirrors anew at every draw. A picture drawn so twice running is made so once.
    const bool bake_alpha = look.alpha < 1 && look.colour == white && look.blend != Blend::multiply;
    const bool resized = target.w != cached.width || target.h != cached.height;
    // A picture below alpha 1 is laid at its alpha by the painter on the screen's pixels, at about the cost
    // of laying a faded copy: none is made, which for a close-up at full HD took its painting a pass over
    // millions of pixels.
    const bool laid_faded = bake_alpha && look.angle == 0 && !resized && veiling_ == 0 &&
                            look.blend == Blend::normal && screen_pixels() != nullptr;
    // A patch is laid over its first frame on the screen's pixels; drawn any other way, it is made whole.
    const Patch* patch = nullptr;
    Cached* base = nullptr;
    if (cached.patch) {
        SDL_Surface* const pixels = screen_pixels();
        if (plain_copy && flip == 0 && !resized && veiling_ == 0 && pixels &&
            pixels->format->format == SDL_PIXELFORMAT_RGB888) {
            patch = cached.patch.get();
            base = base_of(cached);
            base->last_used = paintings_;
        } else {
            // A sprite whose frames are drawn at another size (a film's, which zooms) is not patched again.
            if (resized) drawn_whole_.insert(cached.patch->base);
            make_whole(cached);
            if (!cached.texture) return std::nullopt;
        }
    }
    // A picture kept as it was decoded is laid by its spans on the screen's pixels, at its alpha and mirrored
    // or not, or brought to another size there as a zoom is; drawn any other way (turned, tinted, veiled,
    // into a layer or a piece), it is made a texture. A room's blood that fades in as a pill takes hold, a
    // million pixels at full HD, was copied into a texture in the painting that first showed it.
    const SDL_Surface* held = nullptr;
    if (cached.held) {
        SDL_Surface* const pixels = screen_pixels();
        // An opaque one is copied where it is drawn plainly, and blended at an alpha of its own, but SDL
        // mirrors it.
        const bool mirrored_opaque = !cached.spans && look.alpha >= 1 && flip != 0 && !resized;
        if (look.angle == 0 && look.blend == Blend::normal && look.colour == white && veiling_ == 0 &&
            !mirrored_opaque && (!resized || (cached.width >= 2 && cached.height >= 2)) && pixels &&
            pixels->format->format == SDL_PIXELFORMAT_RGB888) {
            held = cached.held.get();
        } else if (veiling_ == 0 || look.angle != 0 || look.blend != Blend::normal ||
                   !(look.colour == white)) {
            make_texture(*picture.frame, cached);
        }
        // One that wears the room's veil is shown as its veiled copy, made from its pixels: the purse's
        // panel, under the veil that a document opened from it lays over the room, was made a texture first,
        // 4 to 5 ms at full HD.
    }
    // A patch's first frame, kept as it was decoded, is copied from its pixels.
    if (base && base->held) held = base->held.get();
    const Cached* shown = base ? base : &cached;
    bool baked = false;
    bool stretched = false;
    // SDL would turn it anew at every draw, and allocate as it does. It is turned once for each angle.
    if (look.angle != 0 && look.blend != Blend::multiply) {
        const Variant wanted{picture.frame,
                             target.w,
                             target.h,
                             flip,
                             bake_alpha ? alpha_byte(look.alpha) : Uint8{SDL_ALPHA_OPAQUE},
                             0,
                             -look.angle};
        shown = &turned(*picture.frame, cached, wanted);
        baked = bake_alpha;
        target = turned_bounds(target, wanted.angle);
    } else if (look.angle == 0 && !laid_faded && (!held || resized) &&
               (flip != 0 || resized || bake_alpha || veiling_ != 0)) {
        const Variant wanted{picture.frame,
                             target.w,
                             target.h,
                             flip,
                             bake_alpha ? alpha_byte(look.alpha) : Uint8{SDL_ALPHA_OPAQUE},
                             veiling_};
        // The veil is worn at once. A fade is baked in once it holds still for two frames; until then the
        // picture wears the veil alone and is laid at its alpha. A picture of another size is made so once
        // it has kept that size for a second, and until then brought to it on the screen as it is laid: a
        // zoom has a new size every frame or two at full HD, and every six to twelve at 854 × 480, where a
        // copy made after ten frames showed for a frame or two and held a screen's pixels more (the maze's
        // film made six and peaked with them, and took 6 ms for each).
        stretched = resized && veiling_ == 0 && look.colour == white && look.blend == Blend::normal &&
                    cached.width >= 2 && cached.height >= 2 && screen_pixels() != nullptr;
        // Painted once into a layer or a piece of the room, a picture that is only mirrored is mirrored at
        // once: SDL's software renderer mirrors through its turning, several times slower than it copies.
        const bool once = flip != 0 && !resized && !bake_alpha && SDL_GetRenderTarget(renderer_) != nullptr;
        const int patience = (veiling_ != 0 && !bake_alpha) || once ? 0 : stretched ? frames_to_settle : 2;
        // Nor is one only faded made so there: it is painted once, or a band of it in each of a few
        // paintings, and its faded copy would cost the painting that makes it more than blending it at its
        // alpha.
        const bool faded_once = bake_alpha && !once && flip == 0 && !resized && veiling_ == 0 &&
                                SDL_GetRenderTarget(renderer_) != nullptr;
        if (const Cached* variant =
                faded_once ? nullptr : variant_of(*picture.frame, cached, wanted, patience)) {
            shown = variant;
            baked = bake_alpha;
            stretched = false;
        } else if (veiling_ != 0) {
            Variant veiled_alone = wanted;
            veiled_alone.alpha = SDL_ALPHA_OPAQUE;
            if (const Cached* variant = variant_of(*picture.frame, cached, veiled_alone, 0)) shown = variant;
        }
    }

    // What is shown as it is needs its pixels, or a texture.
    if (shown == &cached && cached.held && !held) make_texture(*picture.frame, cached);
    Prepared ready{.texture = shown->texture.get(),
                   .target = target,
                   .box = target,
                   .mode = plain_copy ? SDL_BLENDMODE_NONE : blend_mode(look.blend),
                   .colour = look.colour,
                   .alpha = baked ? 1 : look.alpha,
                   .stretched = stretched,
                   .patch = patch,
                   .spans = shown == &cached ? cached.spans.get() : nullptr,
                   .held = held};
    const int turn = shown == &cached ? flip : 0;
    if (turn != 0 || (look.angle != 0 && shown == &cached)) {
        ready.angle = -look.angle;
        ready.flip = turn;
        ready.by_sdl = true;
        ready.box = turned_bounds(target, look.angle);
    }
    ready.box = {ready.box.x - 1, ready.box.y - 1, ready.box.w + 2, ready.box.h + 2};
    return ready;
}

void Painter::draw(const Prepared& ready) {
    if (ready.held) {
        if (!ready.stretched || !stretch_on_screen(ready)) {
            if (ready.mode == SDL_BLENDMODE_NONE) {
                copy_on_screen(ready);
            } else {
                blend_on_screen(ready);
            }
        }
        if (ready.patch) patch_on_screen(ready);
        return;
    }
    if (!ready.texture) {
        if (ready.alpha < 1) return veil(ready.target, ready.colour, ready.alpha);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ready.colour.red, ready.colour.green, ready.colour.blue,
                               SDL_ALPHA_OPAQUE);
        SDL_RenderFillRect(renderer_, &ready.target);
        return;
    }
    if (ready.stretched && stretch_on_screen(ready)) return;
    if (blend_on_screen(ready)) return;
    SDL_SetTextureBlendMode(ready.texture, ready.mode);
    modulate(ready.texture, ready.colour, ready.alpha);
    if (!ready.by_sdl) {
        SDL_RenderCopy(renderer_, ready.texture, nullptr, &ready.target);
    } else {
        SDL_RenderCopyEx(renderer_, ready.texture, nullptr, &ready.target, ready.angle, nullptr,
                         static_cast<SDL_RendererFlip>(ready.flip));
    }
    if (ready.patch) patch_on_screen(ready);
}

// Copies the runs of a patch onto the screen's pixels, over its first frame, where they show.
void Painter::patch_on_screen(const Prepared& ready) {
    SDL_Surface* const pixels = screen_pixels();
    SDL_Rect area{};
    if (!pixels || !on_screen(*pixels, ready.target, area)) return;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    const int left = ready.target.x + view.x;
    const int top = ready.target.y + view.y;
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
    const Patch& patch = *ready.patch;
    for (const Patch::Run& run : patch.runs) {
        const int y = top + run.row;
        if (y < area.y || y >= area.y + area.h) continue;
        const int from = std::max(left + run.column, area.x);
        const int to = std::min(left + run.column + run.length, area.x + area.w);
        if (from >= to) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * pixels->pitch);
        std::copy_n(patch.pixels.begin() + static_cast<std::ptrdiff_t>(run.from + (from - left - run.column)),
                    to - from, row + from);
    }
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
}

// Where `target`, in the renderer's viewport, lands on the screen's pixels, within the clip. False where none
// of it does.
bool Painter::on_screen(const SDL_Surface& pixels, SDL_Rect target, SDL_Rect& area) const {
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&target, &clip, &target)) return false;
    }
    const SDL_Rect inside{0, 0, view.w, view.h};
    if (!SDL_IntersectRect(&target, &inside, &target)) return false;
    target.x += view.x;
    target.y += view.y;
    const SDL_Rect whole{0, 0, pixels.w, pixels.h};
    return SDL_IntersectRect(&target, &whole, &area) == SDL_TRUE;
}

// Lays a picture on the screen's pixels by `lay`, if `takes` accepts its texture and the screen's pixels are
// in a form the painter knows: with both locked, it is given the screen, what of it the picture covers there,
// where the whole picture lands, and the picture's pixels. Says whether it was laid, or needed not be, since
// none of it shows; where not, SDL draws it.
template <typename Takes, typename Lays>
bool Painter::lay_on_screen(const Prepared& ready, Takes takes, Lays lay) {
    TextureShape shape{};
    if (ready.held) {
        shape = {ready.held->format->format, SDL_TEXTUREACCESS_STREAMING, ready.held->w, ready.held->h};
    } else if (SDL_QueryTexture(ready.texture, &shape.format, &shape.access, &shape.width, &shape.height) !=
               0) {
        return false;
    }
    if (!takes(shape)) return false;
    SDL_Surface* const pixels = screen_pixels();
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGB888) return false;

    SDL_Rect area{};
    if (!on_screen(*pixels, ready.target, area)) return true;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    const SDL_Rect target{ready.target.x + view.x, ready.target.y + view.y, ready.target.w, ready.target.h};

    void* picture = ready.held ? ready.held->pixels : nullptr;
    int pitch = ready.held ? ready.held->pitch : 0;
    SDL_RenderFlush(renderer_);
    if (!ready.held && SDL_LockTexture(ready.texture, nullptr, &picture, &pitch) != 0) return false;
    const auto unlock = [&] {
        if (!ready.held) SDL_UnlockTexture(ready.texture);
    };
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) {
        unlock();
        return false;
    }
    lay(*pixels, area, target, static_cast<const Uint32*>(picture), pitch / 4, shape);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    unlock();
    return true;
}

// A picture with alpha in its pixels is laid on the screen's pixels here, as SDL would lay it: drawn below
// alpha 1 as it is (a fade, which changes in every frame and so is never made faded), SDL would take its
// generic blitter, the slowest it has; at alpha 1, what is clear or solid four pixels together costs a
// comparison, where SDL weighs every pixel (a film's strips, a figure's cut-out). So is an opaque picture
// below alpha 1, faded or fading. Says whether it did.
bool Painter::blend_on_screen(const Prepared& ready) {
    if (ready.mode != SDL_BLENDMODE_BLEND || !(ready.colour == white) || ready.angle != 0) return false;
    const auto takes = [&ready](const TextureShape& shape) {
        const bool opaque = shape.format == SDL_PIXELFORMAT_RGB888 && ready.alpha < 1;
        return (shape.format == SDL_PIXELFORMAT_ARGB8888 || opaque) &&
               shape.access == SDL_TEXTUREACCESS_STREAMING && shape.width == ready.target.w &&
               shape.height == ready.target.h;
    };
    return lay_on_screen(ready, takes,
                         [&ready](SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target,
                                  const Uint32* picture, int row, const TextureShape& shape) {
                             if (ready.spans) {
                                 lay_spans(pixels, area, target, picture, row, alpha_byte(ready.alpha),
                                           ready.flip, *ready.spans);
                             } else {
                                 blend_over(pixels, area, target, picture, row, alpha_byte(ready.alpha),
                                            ready.flip, shape.format == SDL_PIXELFORMAT_RGB888);
                             }
                         });
}

// An opaque picture kept as it was decoded, drawn plainly, is copied onto the screen's pixels here, as SDL
// would copy its texture.
void Painter::copy_on_screen(const Prepared& ready) {
    const auto takes = [&ready](const TextureShape& shape) {
        return shape.format == SDL_PIXELFORMAT_RGB888 && shape.width == ready.target.w &&
               shape.height == ready.target.h;
    };
    lay_on_screen(ready, takes,
                  [](SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target, const Uint32* picture,
                     int row, const TextureShape& /*shape*/) {
                      for (int y = area.y; y < area.y + area.h; ++y) {
                          std::copy_n(
                              picture + static_cast<std::ptrdiff_t>(y - target.y) * row + (area.x - target.x),
                              area.w,
                              reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels.pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * pixels.pitch) +
                                  area.x);
                      }
                  });
}

// A picture drawn at another size than its own, as a zoom draws it, is brought to that size here as it is
// laid on the screen's pixels, and only where it shows. Says whether it was.
bool Painter::stretch_on_screen(const Prepared& ready) {
    if (ready.angle != 0 || !(ready.colour == white)) return false;
    const auto takes = [](const TextureShape& shape) {
        return (shape.format == SDL_PIXELFORMAT_ARGB8888 || shape.format == SDL_PIXELFORMAT_RGB888) &&
               shape.access == SDL_TEXTUREACCESS_STREAMING && shape.width >= 2 && shape.height >= 2;
    };
    return lay_on_screen(ready, takes,
                         [this, &ready](SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target,
                                        const Uint32* picture, int row, const TextureShape& shape) {
                             find_skips(ready, area, {target.x - ready.target.x, target.y - ready.target.y},
                                        shape.width, shape.height);
                             stretch_over(pixels, area, target, picture, row, shape.width, shape.height,
                                          alpha_byte(ready.alpha), ready.flip,
                                          shape.format == SDL_PIXELFORMAT_RGB888, sampling_);
                             sampling_.skipping = false;
                         });
}

namespace {

// a / b rounded up, for b above 0.
long long rounded_up(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// The columns of a picture of `length` drawn `shown` wide from `left`, where both pixels sampled lie among
// its columns from `first` to before `end`, a pixel in from either side.
std::pair<int, int> sampled_within(int first, int end, int left, int shown, int length) {
    const long long twice = 2LL * length;
    const long long from = rounded_up((2LL * first + 1) * shown - length, twice) + 1;
    const long long to = rounded_up((2LL * end - 1) * shown - length, twice) - 1;
    return {static_cast<int>(left + from), static_cast<int>(left + to)};
}

// What two sorted lists of pieces have in common.
void common_to(const std::vector<std::pair<int, int>>& first, const std::vector<std::pair<int, int>>& second,
               std::vector<std::pair<int, int>>& both) {
    both.clear();
    std::size_t one = 0;
    std::size_t other = 0;
    while (one < first.size() && other < second.size()) {
        const int from = std::max(first[one].first, second[other].first);
        const int to = std::min(first[one].second, second[other].second);
        if (from < to) both.emplace_back(from, to);
        (first[one].second < second[other].second ? one : other) += 1;
    }
}

// The runs of a row of a picture that are solid, or with `clear`, what lies between all its runs.
void runs_of(const Spans& spans, int row, int width, bool clear, std::vector<std::pair<int, int>>& found) {
    found.clear();
    int next = 0;
    for (std::size_t run = spans.rows[static_cast<std::size_t>(row)];
         run < spans.rows[static_cast<std::size_t>(row) + 1]; ++run) {
        const Spans::Run& it = spans.runs[run];
        if (clear) {
            if (it.column > next) found.emplace_back(next, it.column);
            next = std::max(next, it.column + it.length);
        } else if (it.solid) {
            if (!found.empty() && found.back().second == it.column) {
                found.back().second += it.length;
            } else {
                found.emplace_back(it.column, it.column + it.length);
            }
        }
    }
    if (clear && next < width) found.emplace_back(next, width);
}

}  // namespace

// What of `area`, on the screen's pixels (`shift` from the renderer's viewport), need not be laid by a
// picture that is zoomed: where a later picture laid plainly at alpha 1, or a fill, covers it solid, and
// where the picture itself is clear. The visitor at her window zooms a panel, the window over it and a figure
// in front, all over the whole screen, and most of each is hidden or clear.
void Painter::find_skips(const Prepared& ready, const SDL_Rect& area, SDL_Point shift, int width,
                         int height) {
    Sampling& sampling = sampling_;
    sampling.skipping = false;
    if (!painting_ || drawing_ >= painting_->size() || drawing_ >= covered_.size() || area.h <= 0) return;
    std::vector<std::array<int, 3>>& pieces = sampling.pieces;
    pieces.clear();
    const int first_row = area.y - shift.y;
    const int end_row = first_row + area.h;
    // Pieces of the rows of a picture, sampled or not, in the renderer's viewport.
    const auto add_rows = [&](const SDL_Rect& target, int picture_width, int picture_height,
                              const Spans& spans, bool clear) {
        const bool sized = target.w != picture_width || target.h != picture_height;
        const int from = std::max(target.y, first_row);
        const int to = std::min(target.y + target.h, end_row);
        int held_top = -2;
        for (int y = from; y < to; ++y) {
            if (!sized) {
                runs_of(spans, y - target.y, picture_width, clear, sampling.both);
                for (const auto& [left, right] : sampling.both)
                    pieces.push_back({y, target.x + left, target.x + right});
                continue;
            }
            // The rows of the screen between the same two of the picture have the same pieces, and the next
            // two share one with these.
            const int top = sampled(y - target.y, target.h, picture_height, false).first;
            if (top != held_top) {
                if (top == held_top + 1) {
                    std::swap(sampling.first_runs, sampling.second_runs);
                } else {
                    runs_of(spans, top, picture_width, clear, sampling.first_runs);
                }
                runs_of(spans, top + 1, picture_width, clear, sampling.second_runs);
                common_to(sampling.first_runs, sampling.second_runs, sampling.both);
                std::size_t kept = 0;
                for (const auto& [left, right] : sampling.both) {
                    const auto [begin, end] = sampled_within(left, right, target.x, target.w, picture_width);
                    if (begin < end) sampling.both[kept++] = {begin, end};
                }
                sampling.both.resize(kept);
                held_top = top;
            }
            for (const auto& [begin, end] : sampling.both) pieces.push_back({y, begin, end});
        }
    };
    const auto add_box = [&](const SDL_Rect& box) {
        for (int y = std::max(box.y + 1, first_row); y < std::min(box.y + box.h - 1, end_row); ++y)
            pieces.push_back({y, box.x + 1, box.x + box.w - 1});
    };
    if (ready.spans && ready.flip == 0) add_rows(ready.target, width, height, *ready.spans, true);
    for (std::size_t index = drawing_ + 1; index < painting_->size() && index < covered_.size(); ++index) {
        if (covered_[index] == grouped) continue;
        const drawn::Command& command = (*painting_)[index];
        if (const auto* fill = std::get_if<drawn::Fill>(&command)) {
            if (fill->alpha >= 1) add_box(in_pixels(fill->area));
            continue;
        }
        const auto* shown = std::get_if<drawn::Picture>(&command);
        if (!shown) continue;
        const Look& look = shown->look;
        if (look.angle != 0 || look.alpha < 1 || look.blend != Blend::normal || look.scale_x <= 0 ||
            look.scale_y <= 0 || !(look.colour == white))
            continue;
        const auto kept = pictures_.find(shown->frame->file);
        if (kept == pictures_.end() || kept->second.patch) continue;
        const Cached& cached = kept->second;
        SDL_Rect target = in_pixels(upright_area(*shown));
        if (look.scale_x == 1 && std::abs(target.w - cached.width) == 1) target.w = cached.width;
        if (look.scale_y == 1 && std::abs(target.h - cached.height) == 1) target.h = cached.height;
        if (target.y >= end_row || target.y + target.h <= first_row) continue;
        if (shown->frame->opaque) {
            add_box(target);
        } else if (cached.spans && cached.width >= 2 && cached.height >= 2) {
            add_rows(target, cached.width, cached.height, *cached.spans, false);
        }
    }
    if (pieces.empty()) return;
    // Each row's pieces together, in the order of their rows (every piece lies in one of the area's), and
    // then each row's in order across: a sort of them all took more than finding them.
    const auto rows = static_cast<std::size_t>(area.h);
    std::vector<std::size_t>& starts = sampling.piece_rows;
    starts.assign(rows + 1, 0);
    for (const auto& found : pieces) ++starts[static_cast<std::size_t>(found[0] - first_row) + 1];
    for (std::size_t row = 0; row < rows; ++row) starts[row + 1] += starts[row];
    std::vector<std::pair<int, int>>& in_rows = sampling.in_rows;
    in_rows.resize(pieces.size());
    for (const auto& found : pieces)
        in_rows[starts[static_cast<std::size_t>(found[0] - first_row)]++] = {found[1], found[2]};
    // Each row's start has moved on to the next's: the row before it begins where it began.
    for (std::size_t row = rows; row > 0; --row) starts[row] = starts[row - 1];
    starts[0] = 0;
    sampling.skips.clear();
    sampling.skip_rows.assign(rows + 1, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        sampling.skip_rows[row] = sampling.skips.size();
        const auto first = in_rows.begin() + static_cast<std::ptrdiff_t>(starts[row]);
        const auto last = in_rows.begin() + static_cast<std::ptrdiff_t>(starts[row + 1]);
        std::sort(first, last);
        const std::size_t begins = sampling.skips.size();
        for (auto piece = first; piece != last; ++piece) {
            const int from = piece->first + shift.x;
            const int to = piece->second + shift.x;
            if (from >= to) continue;
            if (sampling.skips.size() > begins && from <= sampling.skips.back().second) {
                sampling.skips.back().second = std::max(sampling.skips.back().second, to);
            } else {
                sampling.skips.emplace_back(from, to);
            }
        }
    }
    sampling.skip_rows.back() = sampling.skips.size();
    sampling.skipping = !sampling.skips.empty();
}

void Painter::paint(const drawn::Text& text) {
    if (const auto ready = prepare(text)) draw(*ready);
}

std::optional<Painter::Prepared> Painter::prepare(const drawn::Text& text) {
    const Cached& cached = texture_of(text.text);
    if (!cached.texture) return std::nullopt;

    SDL_Rect target = in_pixels({text.at.x, text.at.y});
    target.w = rounded(cached.width * text.style.scale);
    target.h = rounded(cached.height * text.style.scale);
    if (text.style.align == Align::centre) target.x -= target.w / 2;
    if (text.style.align == Align::right) target.x -= target.w;
    // Its letters are white, and take their colour as they are drawn.
    return Prepared{.texture = cached.texture.get(),
                    .target = target,
                    .box = target,
                    .colour = veiling_ != 0 ? veiled(text.style.colour, veiling_) : text.style.colour,
                    .alpha = text.style.alpha};
}

void Painter::paint(const drawn::Fill& fill) { draw(prepare(fill)); }

Painter::Prepared Painter::prepare(const drawn::Fill& fill) {
    const SDL_Rect target = in_pixels(fill.area);
    return {.target = target,
            .box = target,
            .colour = veiling_ != 0 ? veiled(fill.colour, veiling_) : fill.colour,
            .alpha = fill.alpha};
}

void Painter::paint(const drawn::Tint& tint) {
    // On the screen's own pixels it is stained here, as SDL would but faster.
    if (SDL_Surface* pixels = screen_pixels()) {
        SDL_RenderFlush(renderer_);
        SDL_Rect area = letterbox_.area;
        if (clip_) {
            const SDL_Rect clip{clip_->x + area.x, clip_->y + area.y, clip_->w, clip_->h};
            SDL_IntersectRect(&area, &clip, &area);
        }
        const SDL_Rect whole{0, 0, pixels->w, pixels->h};
        if (!SDL_IntersectRect(&area, &whole, &area)) return;
        if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
        stain(*pixels, area, tint.factor);
        if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer_, tint.factor.red, tint.factor.green, tint.factor.blue, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer_, nullptr);
}

// The software renderer blends a texture several times faster than a plain rectangle, so this lays tiles.
// They are opaque and carry the alpha as a whole, which it blends twice as fast as a picture with alpha in
// each pixel. (Streaming, since SDL would pack a still opaque texture and take its black for holes.)
void Painter::veil(const SDL_Rect& area, Colour colour, double alpha) {
    constexpr int side = 128;
    if (!tile_) {
        tile_ = sdl::own(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, side, side),
            "make a texture");
        SDL_SetTextureBlendMode(tile_.get(), SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect whole = in_pixels(canvas_);
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&area, &whole, &visible)) return;
    // On the screen's own pixels it is laid here, as SDL lays the tiles in less than half the time.
    if (SDL_Surface* const pixels = screen_pixels();
        pixels && pixels->format->format == SDL_PIXELFORMAT_RGB888) {
        SDL_Rect laid{};
        if (!on_screen(*pixels, visible, laid)) return;
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
        veil_over(*pixels, laid, colour, alpha_byte(alpha));
        if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
        return;
    }

    // The whole tile is of one colour, so a veil like the last needs nothing new.
    const Uint32 pixel = Uint32{SDL_ALPHA_OPAQUE} << 24 | colour.red << 16 | colour.green << 8 | colour.blue;
    SDL_SetTextureAlphaMod(tile_.get(), alpha_byte(alpha));
    if (pixel != tile_pixel_ || tile_pixels_.empty()) {
        tile_pixel_ = pixel;
        tile_pixels_.assign(static_cast<std::size_t>(side) * side, pixel);
        SDL_UpdateTexture(tile_.get(), nullptr, tile_pixels_.data(), side * static_cast<int>(sizeof pixel));
    }
    for (int y = 0; y < visible.h; y += side) {
        for (int x = 0; x < visible.w; x += side) {
            const SDL_Rect part{0, 0, std::min(side, visible.w - x), std::min(side, visible.h - y)};
            const SDL_Rect target{visible.x + x, visible.y + y, part.w, part.h};
            SDL_RenderCopy(renderer_, tile_.get(), &part, &target);
        }
    }
}

void Painter::paint(const drawn::BeginClip& clip) {
    if (clip_) paint(drawn::EndClip{});
    clip_ = in_pixels(clip.area);
    SDL_RenderSetClipRect(renderer_, &*clip_);
    unclipped_ = canvas_;
    const double left = std::max(canvas_.left, clip.area.left);
    const double top = std::max(canvas_.top, clip.area.top);
    canvas_ = {left, top, std::max(0.0, std::min(canvas_.right(), clip.area.right()) - left),
               std::max(0.0, std::min(canvas_.bottom(), clip.area.bottom()) - top)};
}

void Painter::paint(const drawn::EndClip& /*clip*/) {
    if (!clip_) return;
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    canvas_ = unclipped_;
}

void Painter::paint(const drawn::BeginSurface& surface) {
    if (!surface_) {
        const SDL_Rect size = in_pixels(screen);
        surface_ = sdl::own(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.w, size.h),
            "make a surface");
    }
    SDL_SetRenderTarget(renderer_, surface_.get());
    SDL_SetRenderDrawColor(renderer_, surface.ground.red, surface.ground.green, surface.ground.blue,
                           SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
}

void Painter::paint(const drawn::EndSurface& surface) {
    const SDL_Rect target = in_pixels(screen);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(surface_.get(), blend_mode(surface.blend));
    SDL_RenderCopy(renderer_, surface_.get(), nullptr, &target);
}

}  // namespace vael
