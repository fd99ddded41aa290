// What the painter holds, and when it lets go: pictures expected and decoded ahead, made textures a part at
// a time, kept within the bounds and let go of as they go stale or a room ends; frames held as patches over
// their sprite's first; and the copies of a picture faded, scaled, mirrored, veiled or turned.

#include "platform/painter.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/catalogue.h"
#include "engine/text.h"
#include "platform/painter_parts.h"
#include "platform/painter_pixels.h"

namespace vael {
using namespace painter_parts;

// What is kept, or on its way into a texture, is not decoded again; that the game expects it keeps it.
void Painter::expect(const SpriteFrame& frame, const Letterbox& letterbox) {
    if (letterbox.scale != letterbox_.scale || typeface_scale_ == 0) ready_for(letterbox);
    // What is said while the next room's exit is taken is kept as this room lets go of its pictures.
    if (next_room_expected_ + a_moment >= paintings_) for_next_room_.insert(frame.file);
    if (letterbox.scale == letterbox_.scale) {
        if (upload_ && upload_->frame->file == frame.file) {
            upload_->expected = paintings_;
            upload_->guess = false;
            return;
        }
        if (const auto kept = pictures_.find(frame.file); kept != pictures_.end()) {
            kept->second.expected = paintings_;
            kept->second.expected_frame = &frame;
            kept->second.guess = false;
            return;
        }
    }
    decoder_.expect(frame, letterbox.scale, paintings_);
}

void Painter::forget_expected() {
    decoder_.forget(paintings_);
    if (upload_ && upload_->expected < paintings_) upload_.reset();
    std::erase_if(pictures_, [this](const auto& entry) {
        return entry.second.ahead && entry.second.expected < paintings_;
    });
}

// The frames that are likely to follow one that has just shown for the first time: the next few, and the one
// before, for a sprite that plays back and forth.
void Painter::expect_neighbours(const SpriteFrame& frame) {
    index_sprites();
    const auto found = sprite_of_frame_.find(&frame);
    if (found == sprite_of_frame_.end()) return;
    const auto& [frames, index] = found->second;
    const std::size_t count = frames->size();
    constexpr std::size_t ahead = 3;
    const auto guess = [this](const SpriteFrame& likely) {
        if (!pictures_.contains(likely.file)) decoder_.expect(likely, letterbox_.scale, paintings_, true);
    };
    for (std::size_t step = 1; step <= std::min(ahead, count - 1); ++step)
        guess((*frames)[(index + step) % count]);
    if (count > ahead + 1) guess((*frames)[(index + count - 1) % count]);
}

void Painter::index_sprites() {
    if (!sprite_of_frame_.empty() && Sprite::entries().size() == sprites_indexed_) return;
    sprite_of_frame_.clear();
    for (const auto& [name, entry] : Sprite::entries()) {
        if (!entry.data) continue;
        const std::vector<SpriteFrame>& frames = entry.data->frames;
        for (std::size_t index = 0; index < frames.size(); ++index)
            sprite_of_frame_.emplace(&frames[index], std::pair{&frames, index});
    }
    sprites_indexed_ = Sprite::entries().size();
}

void Painter::expect_next_room() {
    if (next_room_expected_ + a_moment < paintings_) {
        for_next_room_.clear();
        next_room_since_ = paintings_;
    }
    next_room_expected_ = paintings_;
}

void Painter::end_room() {
    ending_room_ = true;
    // What the next room expects as it begins is for it too.
    expect_next_room();
}

void Painter::release_pictures() {
    const Timed timed{"let go of the room's pictures"};
    ending_room_ = false;
    // Only what was expected since the exit was taken, and only if it was last said a moment ago: a walk to a
    // door that was called off leaves nothing behind.
    if (next_room_expected_ + a_moment < paintings_) return release_all();
    next_room_expected_ = std::numeric_limits<long>::min();
    decoder_.forget(next_room_since_);
    std::map<std::string, Cached> kept;
    for (auto& [file, cached] : pictures_) {
        // A patch needs its sprite's first frame, which the next room may not want.
        if (for_next_room_.contains(file) && !cached.patch) kept.emplace(file, std::move(cached));
    }
    std::optional<Upload> upload;
    if (upload_ && for_next_room_.contains(upload_->frame->file)) upload = std::move(upload_);
    for_next_room_.clear();
    drop_textures();
    pictures_ = std::move(kept);
    upload_ = std::move(upload);
}

void Painter::release_everything() {
    release_all();
    drop_layers();
    letting_go_.clear();
}

// What a room change let go of is freed a share in each painting, the largest first: freed at once, a room's
// pictures took the painting in which it ended 5 to 12 ms at full HD, most of it giving their pages back.
void Painter::free_a_share() {
    if (letting_go_.empty()) return;
    const Timed timed{"freed pictures let go of"};
    const double share = 2.0 * letterbox_.area.w * letterbox_.area.h;
    for (double freed = 0; !letting_go_.empty() && freed < share; letting_go_.pop_back())
        freed += letting_go_.back().pixels();
#ifdef __GLIBC__
    // The pictures give their own pages back as they go; what the room held among the allocator's pages (the
    // smaller pictures, the spans, the copies, the lists) stays with it as free memory, and the next room
    // comes on top of it: over the test scenes at full HD that was 4 to 8 MiB at the peak. Once the last is
    // freed, that goes back too, on a thread of its own, since it takes 0.5 to 2.5 ms.
    using namespace std::chrono_literals;
    if (letting_go_.empty() && (!trimming_.valid() || trimming_.wait_for(0s) == std::future_status::ready))
        trimming_ = std::async(std::launch::async, [] { malloc_trim(0); });
#endif
}

void Painter::release_all() {
    next_room_expected_ = std::numeric_limits<long>::min();
    ending_room_ = false;
    for_next_room_.clear();
    decoder_.forget_all();
    drop_textures();
}

void Painter::drop_textures() {
    upload_.reset();
    for (auto& [file, cached] : pictures_) letting_go_.push_back(std::move(cached));
    for (auto& [variant, cached] : variants_) letting_go_.push_back(std::move(cached));
    std::ranges::sort(letting_go_, {}, &Cached::pixels);
    pictures_.clear();
    let_go_.fill(0);
    texts_.clear();
    variants_.clear();
    asked_.clear();
    surface_.reset();
    tile_.reset();
    tile_pixel_ = 0;
    // The layers' textures are kept for the next room, which begins with a layer as well: made anew, each
    // cost a fault for every page of it, 6 to 9 ms at full HD, in the next room's first paintings. The one
    // that the next layer is painted into is the spare, so that one texture is as good as two.
    forget_layers();
    bakes_.clear();
    pending_.reset();
    last_.clear();
    shown_.reset();
    alike_ends_ = {};
    broken_ = -frames_to_grow;
    held_ = false;
    last_veil_.reset();
    veil_frames_ = 0;
}

// What the layers hold is forgotten; their textures are kept, while the screen keeps its size, for the next
// layers to be painted into.
void Painter::forget_layers() {
    if (!spare_.texture) std::swap(layer_, spare_);
    for (Layer* layer : {&layer_, &spare_})
        *layer = {.texture = std::move(layer->texture), .margin = layer->margin};
    layered_since_kept_ = false;
}

// The layers' textures go as well: the screen has changed its size, or the renderer has lost them.
void Painter::drop_layers() {
    layer_ = {};
    spare_ = {};
    pending_.reset();
}

double Painter::pixels_held() const {
    double pixels = decoder_.held();
    for (const Layer* layer : {&layer_, &spare_}) {
        int width = 0;
        int height = 0;
        if (layer->texture && SDL_QueryTexture(layer->texture.get(), nullptr, nullptr, &width, &height) == 0)
            pixels += 1.0 * width * height;
    }
    for (const auto& [file, cached] : pictures_) pixels += cached.pixels();
    for (const auto& [variant, cached] : variants_) pixels += cached.width * cached.height;
    if (upload_) pixels += 2.0 * upload_->pixels->w * upload_->pixels->h;
    return pixels;
}

void Painter::forget_unused() {
    const bool room_ended = ending_room_;
    if (room_ended) release_pictures();
    free_a_share();
    decoder_.forget(paintings_ - expected_lifetime);
    std::erase_if(texts_,
                  [this](const auto& entry) { return entry.second.last_used + text_lifetime < paintings_; });

    std::erase_if(asked_, [this](const auto& entry) { return entry.second.second + 1 < paintings_; });
    if (drawn_whole_.size() > 64) drawn_whole_.clear();
    if (whole_frames_.size() > 64) whole_frames_.clear();
    // A picture that turns leaves a trail of angles behind it.
    std::erase_if(variants_, [this](const auto& entry) {
        return entry.first.angle != 0 && entry.second.last_used + text_lifetime < paintings_;
    });

    // Bakes are kept a while after they leave the screen, so that a view that goes to and fro need not paint
    // them again, but no more than fill a few screens, nor more than the pictures kept and held ahead leave
    // of all that the painter may hold: what the game expects next comes before a piece that may come back.
    constexpr long bake_lifetime = 90;
    std::erase_if(bakes_, [this](const Bake& bake) { return bake.last_used + bake_lifetime < paintings_; });
    const Holdings held = holdings();
    double baked = held.baked;
    const double room_for_bakes =
        std::min(bake_screens * letterbox_.area.w * letterbox_.area.h,
                 most_held() - (held.kept - held.came_back) - decoder_.held() - held.made_ahead);
    // Where the pictures that show fill the sum themselves, the pieces go, but for those in this painting.
    while (baked > room_for_bakes && !bakes_.empty()) {
        const auto stalest = std::ranges::min_element(bakes_, {}, &Bake::last_used);
        if (stalest->last_used == paintings_) break;
        baked -= stalest->width * stalest->height;
        bakes_.erase(stalest);
    }

    // The layers' textures that a room change kept go where the next room paints pieces of the room and has
    // begun no layer of its own: a room that scrolls (the maze) has none, and its pieces take their room.
    if (!layered_since_kept_ && !bakes_.empty()) drop_layers();
    // A layer that has not come back in a few seconds is not likely to: it is forgotten, and its texture kept
    // for the next one, since a new texture of a screen's size costs a fault for each page of it as it is
    // first cleared. The bounds leave room for the layer and the one before.
    constexpr long spare_lifetime = 90;
    if (!pending_ && !spare_.commands.empty() && paintings_ - spare_since_ > spare_lifetime) {
        spare_.commands.clear();
        spare_.veil.reset();
    }
    // A picture made a texture ahead is not yet shown: it belongs with what is decoded ahead, and stays until
    // it shows, or until it is let go of as a picture decoded ahead would be, unsaid for so long. Said again
    // it stays: the inventory, said in every frame while she walked to a thing to pick up, was let go of as
    // she got there, 600 paintings after it was made ready.
    std::erase_if(pictures_, [this](const auto& entry) {
        return entry.second.ahead &&
               std::max(entry.second.last_used, entry.second.expected) + expected_lifetime < paintings_;
    });
    // A patch is small beside the decoding it spares: it stays for as long as its first frame does.
    std::erase_if(pictures_,
                  [this](const auto& entry) { return entry.second.patch && !base_of(entry.second); });
    const auto [pixels, ahead] = let_go_of_stale(0);
    // The painting in which a room ended has done the next room's beginning as well: what waits decoded is
    // made a texture from the next painting on, behind the next room's fade.
    if (!room_ended) make_ready_ahead(pixels, ahead);
    if (painting_log().on) log_holdings();
    ++paintings_;
}

// Tells the painting log what is held, kind by kind, for the benchmarks to see where the memory goes.
void Painter::log_holdings() const {
    enum Kind {
        kept,
        came_back,
        as_decoded,
        patches,
        made_ahead,
        decoded_ahead,
        bakes,
        layers,
        variants,
        texts,
        others,
        kinds
    };
    static constexpr std::array<const char*, kinds> names{
        "pictures kept",      "came back", "kept as decoded", "patches", "made ahead", "decoded ahead",
        "pieces of the room", "layers",    "variants",        "texts",   "surfaces"};
    std::array<double, kinds> pixels{};
    const auto of_texture = [](SDL_Texture* texture) {
        int width = 0;
        int height = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        return 1.0 * width * height;
    };
    for (const auto& [file, cached] : pictures_) {
        const Kind kind = cached.ahead       ? made_ahead
                          : cached.patch     ? patches
                          : cached.came_back ? came_back
                          : cached.held      ? as_decoded
                                             : kept;
        pixels[kind] += cached.pixels();
    }
    if (upload_) pixels[made_ahead] += 2.0 * upload_->pixels->w * upload_->pixels->h;
    pixels[decoded_ahead] = decoder_.held();
    for (const Bake& bake : bakes_) pixels[bakes] += 1.0 * bake.width * bake.height;
    pixels[layers] = of_texture(layer_.texture.get()) + of_texture(spare_.texture.get());
    for (const auto& [variant, cached] : variants_) pixels[variants] += 1.0 * cached.width * cached.height;
    for (const auto& [text, cached] : texts_) pixels[texts] += 1.0 * cached.width * cached.height;
    pixels[others] = of_texture(surface_.get()) + of_texture(tile_.get());
    std::vector<PaintingLog::Holding>& held = painting_log().held;
    held.clear();
    for (int kind = 0; kind < kinds; ++kind) held.push_back({names[kind], pixels[kind]});
}

// A still frame is not painted again, and a film's shot may hold one for a second or more while its next
// frame waits decoded: it goes on being made a texture meanwhile.
void Painter::between_paintings() {
    free_a_share();
    if (ending_room_) return release_pictures();
    const Holdings held = holdings();
    const double ahead = decoder_.held() + held.made_ahead;
    make_ready_ahead(held.kept - std::min(held.came_back, room_for_what_came_back(held, ahead)), ahead, true);
}

bool Painter::was_let_go(const std::string& file) const {
    return std::ranges::find(let_go_, std::hash<std::string>{}(file)) != let_go_.end();
}

// A figure's frame that was let go of to make room and then came back (her walk, or a creature that loops,
// where the room's own pictures fill the bounds) would be let go of again before it came round, and decoded
// at every turn. It is spared from the bounds in what the rest of what the painter holds, with `ahead`
// pixels held ahead, leaves of the one sum: as the next room is decoded ahead, or the pieces of the room
// fill, it gives way. A backdrop is not spared: a film's loop of them would hold as much as the maze's
// pieces.
double Painter::room_for_what_came_back(const Holdings& held, double ahead) const {
    return std::max(0.0, most_held() - held.baked - (held.kept - held.came_back) - ahead);
}

double Painter::most_held() const { return screens_held * letterbox_.area.w * letterbox_.area.h; }

bool Painter::came_back(const SpriteFrame& frame) const {
    const double scale = letterbox_.scale;
    return frame.rect.width * scale * frame.rect.height * scale <=
               largest_figure * letterbox_.area.w * letterbox_.area.h &&
           was_let_go(frame.file);
}

// Makes what waits decoded a texture, a part of it at a time, and gives the decoder what room is left, with
// `pixels` kept and `ahead` held ahead.
void Painter::make_ready_ahead(double pixels, double ahead, bool between) {
    const double held_bound = bounds().second;
    // A picture decoded ahead is made a texture before it first shows, a part of it in each painting, while
    // all that is held keeps within the bound on both together (which it moves from one to the other): the
    // painting that first shows a large picture would otherwise copy it whole as well, 5 to 10 ms at full HD,
    // and a film's shot begins with several.
    const auto kept = [this](const SpriteFrame& frame) { return pictures_.contains(frame.file); };
    const SpriteFrame* next = upload_ ? nullptr : decoder_.ready(letterbox_.scale, kept);
    const double scale = letterbox_.scale;
    // Beyond the bound, one that comes in as a patch over a first frame that is kept still comes in, for that
    // makes room: a frame of the yard's night is 2.4 million pixels decoded and a tenth of that as a patch.
    std::unique_ptr<const Patch> patch;
    if (next && pixels + ahead > held_bound) {
        if (!whole_frames_.contains(next) && first_held(*next)) {
            decoder_.with_ready(*next, scale,
                                [&](const Decoded& decoded) { patch = patch_for(*next, *decoded.pixels); });
            if (!patch) whole_frames_.insert(next);
        }
        if (!patch) next = nullptr;
    }
    if (next && !patch) {
        // Held twice while it is made a texture: what came back gives way to the second copy first.
        double coming = 0;
        decoder_.with_ready(*next, scale, [&coming](const Decoded& decoded) {
            coming = decoded.pixels->w * decoded.pixels->h;
        });
        // But not what the screen shows: between paintings, a film's frame that held for a second was let go
        // of for the second copy of a picture of a later moment, and decoded again as the next painting
        // showed it still (the maze's way out, 25 ms at full HD).
        let_go_of_stale(0, coming, between);
    }
    if (next) begin_upload(*next, std::move(patch));
    constexpr double pixels_a_painting = 1e6;
    // Behind a fade, a painting that has made its share of textures already makes no more.
    if (upload_ && (!hidden_ || made_ <= 0))
        go_on_uploading(std::max(1, static_cast<int>(pixels_a_painting / upload_->pixels->w)));
    // What is decoded ahead makes do with what the pictures kept leave of the two bounds, less what is made a
    // texture ahead (held twice while it is made), so that all the painter holds stays within them. What the
    // game expects may have that up to the bound on what is decoded ahead; a guess only that bound less what
    // is made a texture ahead. With no room left, a picture that the game expects is still decoded ahead once
    // nothing else is held; a guess waits for room.
    double made_ahead = upload_ ? 2.0 * upload_->pixels->w * upload_->pixels->h : 0;
    for (const auto& [file, cached] : pictures_) {
        if (cached.ahead) made_ahead += cached.pixels();
    }
    const double full_ahead =
        std::min(ahead_screens * letterbox_.area.w * letterbox_.area.h, most_pixels_ahead);
    // Nor more than the rest leave of the one sum: what the game expects and finds no room has what came
    // back, and the pieces of the room, give way to it first (`let_go_of_stale`), and is decoded once they
    // have.
    double held_all = 0;
    for (const auto& [file, cached] : pictures_) {
        if (!cached.ahead) held_all += cached.pixels();
    }
    for (const auto& [variant, cached] : variants_) held_all += cached.width * cached.height;
    for (const Bake& bake : bakes_) held_all += bake.width * bake.height;
    const double room = std::min(held_bound - pixels, most_held() - held_all);
    const std::pair ahead_bound{std::clamp(room - made_ahead, 0.0, full_ahead),
                                std::clamp(std::min(room, full_ahead) - made_ahead, 0.0, full_ahead)};
    if (ahead_bound != ahead_bound_) {
        ahead_bound_ = ahead_bound;
        decoder_.set_bound(ahead_bound.first, ahead_bound.second);
    }
}

// What may be kept, and that with what is decoded ahead.
std::pair<double, double> Painter::bounds() const {
    const double screen = letterbox_.area.w * letterbox_.area.h;
    const double budget = std::min(screens_kept * screen, most_pixels_kept);
    return {budget, budget + std::min(ahead_screens * screen, most_pixels_ahead)};
}

Painter::Holdings Painter::holdings() const {
    Holdings held{.made_ahead = upload_ ? 2.0 * upload_->pixels->w * upload_->pixels->h : 0};
    for (const auto& [file, cached] : pictures_) {
        (cached.ahead ? held.made_ahead : held.kept) += cached.pixels();
        if (cached.came_back && !cached.ahead) held.came_back += cached.pixels();
    }
    for (const auto& [variant, cached] : variants_) held.kept += cached.width * cached.height;
    for (const Bake& bake : bakes_) held.baked += 1.0 * bake.width * bake.height;
    return held;
}

// Lets go of the pictures and copies shown longest ago until what is kept, with `coming` pixels more, is
// within its bound, and what came back within what the rest leave of the one sum: but not what showed a
// moment ago while all that is held stays within both bounds together and the sum, nor anything this painting
// has shown. Gives what is then kept, and what is held ahead.
std::pair<double, double> Painter::let_go_of_stale(double coming, double made_twice, bool between) {
    // Between paintings the screen still shows the last.
    const long on_screen = between ? paintings_ - 1 : paintings_;
    const auto [budget, held_bound] = bounds();
    const Holdings held = holdings();
    double all_kept = held.kept;
    double made_ahead = held.made_ahead;
    double came_back = held.came_back;
    const double waiting = decoder_.waiting();
    // What came back has what the rest leave of the one sum, the picture that the game waits for among the
    // rest; what is kept, as the bounds count it, is what is not so spared.
    double spared = 0;
    double pixels = 0;
    const auto count = [&](double ahead) {
        spared = room_for_what_came_back({.kept = all_kept, .came_back = came_back, .baked = held.baked},
                                         ahead + waiting + made_twice);
        pixels = all_kept - std::min(came_back, spared);
    };
    count(decoder_.held() + made_ahead);
    // What was made a texture ahead on a guess gives way to what the game expects, as a guess decoded does.
    if (waiting > 0 && pixels + coming + decoder_.held() + made_ahead + waiting > held_bound) {
        std::erase_if(pictures_, [&made_ahead](const auto& entry) {
            if (!entry.second.ahead || !entry.second.guess) return false;
            made_ahead -= entry.second.pixels();
            return true;
        });
    }
    double ahead = decoder_.held() + made_ahead;
    // The guesses that wait decoded give way to what the game expects before anything kept does.
    double firm = waiting > 0 ? ahead - decoder_.guessed() : ahead;
    count(firm);
    // A picture that the game says will show again (the kitten's first frame, which is its third too) counts
    // as shown when it said so.
    // What came back is not let go of while all of it is spared: that would make no room.
    const auto last_used = [&came_back, &spared](const auto& entry) {
        return entry.second.ahead || entry.second.patch || (entry.second.came_back && came_back <= spared)
                   ? std::numeric_limits<long>::max()
                   : std::max(entry.second.last_used, entry.second.expected);
    };
    bool guesses_held = true;
    // What the game expects and the decoder has no room for has it made by letting go of what is stale,
    // even while what is kept is within its own bound: a stale picture may be wanted again, the one expected
    // will be.
    // And what came back beyond what the rest leave it goes, the frame shown longest ago first.
    while (pixels + coming > budget || (waiting > 0 && pixels + coming + firm + waiting > held_bound) ||
           came_back > spared) {
        const auto picture = std::ranges::min_element(pictures_, {}, last_used);
        const auto variant = std::ranges::min_element(variants_, {}, last_used);
        const bool take_variant =
            variant != variants_.end() &&
            (picture == pictures_.end() || variant->second.last_used <= last_used(*picture));
        if (!take_variant &&
            (picture == pictures_.end() || last_used(*picture) == std::numeric_limits<long>::max()))
            break;
        const Cached& stalest = take_variant ? variant->second : picture->second;
        if (stalest.last_used >= on_screen) break;
        // A faded, mirrored or scaled copy is made again from its picture in one pass, with nothing to
        // decode. What showed a moment ago gives way to what the game says will show, which waits for room.
        const long shown = take_variant ? stalest.last_used : last_used(*picture);
        if (!take_variant && shown + a_moment >= paintings_ && came_back <= spared &&
            pixels + coming + firm + waiting <= held_bound)
            break;
        // And a guess gives way to what the game says will show again.
        if (!take_variant && stalest.expected > stalest.last_used && guesses_held) {
            guesses_held = false;
            decoder_.forget_guesses();
            std::erase_if(pictures_, [&made_ahead](const auto& entry) {
                if (!entry.second.ahead || !entry.second.guess) return false;
                made_ahead -= entry.second.pixels();
                return true;
            });
            ahead = decoder_.held() + made_ahead;
            firm = waiting > 0 ? ahead - decoder_.guessed() : ahead;
            count(firm);
            continue;
        }
        all_kept -= stalest.pixels();
        if (take_variant) {
            variants_.erase(variant);
        } else {
            // What the game says will show again is decoded ahead again, once there is room.
            if (stalest.expected > stalest.last_used && stalest.expected_frame)
                decoder_.expect(*stalest.expected_frame, letterbox_.scale, stalest.expected);
            if (stalest.came_back) came_back -= stalest.pixels();
            let_go_[let_go_next_++ % let_go_.size()] = std::hash<std::string>{}(picture->first);
            pictures_.erase(picture);
        }
        count(firm);
    }
    return {pixels, ahead};
}

Painter::Cached Painter::cache(SDL_Surface& surface, int access) {
    Cached made = texture_for(surface, access);
    SDL_UpdateTexture(made.texture.get(), nullptr, surface.pixels, surface.pitch);
    return made;
}

// A texture for the surface's pixels, which are not yet in it.
Painter::Cached Painter::texture_for(const SDL_Surface& surface, int access) {
    auto texture = sdl::own(
        SDL_CreateTexture(renderer_, surface.format->format, access, surface.w, surface.h), "make a texture");
    if (SDL_ISPIXELFORMAT_ALPHA(surface.format->format))
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return {std::move(texture), surface.w, surface.h};
}

// Takes a picture that waits decoded, to be made a texture ahead a part in each painting; or keeps it as a
// patch, which needs no texture.
void Painter::begin_upload(const SpriteFrame& frame, std::unique_ptr<const Patch> patch) {
    // What follows a guess made ready ahead is guessed only once it shows: guesses would else go on begetting
    // guesses of a sprite that is gone, and hold what the game expects out.
    const bool guess = decoder_.guessed(frame, letterbox_.scale);
    Decoded decoded = decoder_.take(frame, letterbox_.scale);
    if (!patch) patch = patch_for(frame, *decoded.pixels);
    if (patch) {
        Cached& kept = pictures_[frame.file] = {.width = decoded.pixels->w, .height = decoded.pixels->h};
        kept.patch = std::move(patch);
        kept.last_used = kept.expected = paintings_;
        kept.ahead = true;
        kept.guess = guess;
        if (!guess) expect_neighbours(frame);
        return;
    }
    Cached made{.width = decoded.pixels->w, .height = decoded.pixels->h};
    // Kept as it was decoded, it needs no texture, but it comes in at the pace of one, so that what is
    // guessed ahead leaves as much room to what the game expects as it did. A room's background, made a
    // texture ahead behind its fade, cost that painting 8 to 9 ms at full HD to allocate and clear it.
    if (!kept_as_decoded(frame, decoded)) {
        const Timed timed{"made a texture ahead", frame.file};
        made = texture_for(*decoded.pixels, SDL_TEXTUREACCESS_STREAMING);
    }
    made.spans = std::move(decoded.spans);
    upload_ = Upload{&frame, std::move(decoded.pixels), std::move(made), 0, paintings_, guess};
}

// Copies the next rows of the picture being made a texture ahead, `rows` of them or all, and keeps it once it
// is whole.
void Painter::go_on_uploading(int rows) {
    Upload& upload = *upload_;
    const Timed timed{"part of a picture made a texture ahead", upload.frame->file};
    SDL_Surface& from = *upload.pixels;
    const int count = std::min(rows, from.h - upload.rows_done);
    const SDL_Rect part{0, upload.rows_done, from.w, count};
    made_ += 1.0 * from.w * count;
    // A picture to be kept as it was decoded has no texture to fill.
    if (upload.made.texture) {
        SDL_UpdateTexture(upload.made.texture.get(), &part,
                          static_cast<const std::uint8_t*>(from.pixels) +
                              static_cast<std::ptrdiff_t>(upload.rows_done) * from.pitch,
                          from.pitch);
    }
    upload.rows_done += count;
    if (upload.rows_done < from.h) return;
    const SpriteFrame& frame = *upload.frame;
    if (!upload.made.texture) upload.made.held = std::move(upload.pixels);
    Cached& kept = pictures_[frame.file] = std::move(upload.made);
    kept.last_used = paintings_;
    kept.expected = upload.expected;
    kept.ahead = true;
    kept.guess = upload.guess;
    const bool guess = upload.guess;
    upload_.reset();
    if (!guess) expect_neighbours(frame);
}

// Pictures are brought to the window's scale once, so that drawing one is mostly a plain copy.
Painter::Cached& Painter::texture_of(const SpriteFrame& frame) {
    if (upload_ && upload_->frame->file == frame.file) go_on_uploading(upload_->pixels->h);
    auto found = pictures_.find(frame.file);
    // A patch whose first frame has been let go of is decoded again.
    if (found != pictures_.end() && found->second.patch && !base_of(found->second)) {
        pictures_.erase(found);
        found = pictures_.end();
    }
    if (found == pictures_.end()) {
        const Timed timed{"picture", frame.file};
        made_ += pixels_of(frame.rect);
        // What is stale is let go of before a picture comes in, and not only once the painting is done: one
        // that shows many pictures for the first time would hold them all beside the stale ones.
        const double scale = letterbox_.scale;
        // A frame that may come in as a patch keeps the first frame that it would be laid over, and is small.
        Cached* const first = first_held(frame);
        if (first) first->last_used = paintings_;
        let_go_of_stale(first ? 0 : frame.rect.width * scale * frame.rect.height * scale);
        Decoded picture = [&] {
            const Timed taking{"of which taken", frame.file};
            const Waited waiting;
            return decoder_.take(frame, scale);
        }();
        Cached made;
        if (auto patch = patch_for(frame, *picture.pixels)) {
            made = {.width = picture.pixels->w, .height = picture.pixels->h};
            made.patch = std::move(patch);
        } else if (kept_as_decoded(frame, picture)) {
            made = held_as_decoded(std::move(picture));
        } else {
            // Streaming, so that its variants can be made from its pixels.
            made = cache(*picture.pixels, SDL_TEXTUREACCESS_STREAMING);
            made.spans = std::move(picture.spans);
        }
        made.came_back = came_back(frame);
        found = pictures_.emplace(frame.file, std::move(made)).first;
        expect_neighbours(frame);
    }
    Cached& cached = found->second;
    // Made a texture ahead, it shows only now: its neighbours were guessed long ago, if at all.
    if (cached.ahead) {
        cached.came_back = came_back(frame);
        expect_neighbours(frame);
    }
    cached.last_used = paintings_;
    cached.ahead = false;
    return cached;
}

// Frames of a loop that fills the screen may differ from the first in a few strokes: held whole, each would
// be decoded again at every turn once they do not all fit beside what shows with them. A frame that differs
// from its sprite's first in no more than this share of its pixels is held as the runs that differ, while the
// first is held whole.
constexpr double most_patched = 0.125;
constexpr int fewest_pixels_patched = 200'000;

std::unique_ptr<const Painter::Patch> Painter::patch_for(const SpriteFrame& frame,
                                                         const SDL_Surface& decoded) {
    const int width = decoded.w;
    const int height = decoded.h;
    Cached* const base = first_held(frame);
    if (!base || decoded.format->format != SDL_PIXELFORMAT_RGB888 || base->width != width ||
        base->height != height) {
        return nullptr;
    }
    void* base_pixels = nullptr;
    int pitch = 0;
    if (!lock_pixels(*base, base_pixels, pitch)) return nullptr;
    const Timed timed{"patch", frame.file};
    auto patch = std::make_unique<Patch>();
    patch->base = &sprite_of_frame_.at(&frame).first->front();
    const auto most = static_cast<std::size_t>(most_patched * width * height);
    // Runs less than this far apart are one: a run costs more to lay than a few pixels.
    constexpr int gap = 8;
    bool small = true;
    for (int y = 0; y < height && small; ++y) {
        const auto* was = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(base_pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * pitch);
        const auto* now = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(decoded.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * decoded.pitch);
        int begin = -1;
        int end = -1;
        const auto close_run = [&] {
            if (begin < 0) return;
            patch->runs.push_back({y, begin, end - begin, patch->pixels.size()});
            patch->pixels.insert(patch->pixels.end(), now + begin, now + end);
            small = patch->pixels.size() <= most;
        };
        for (int x = 0; x < width; ++x) {
            // Only the colour: the fourth byte of an opaque picture means nothing.
            if (((was[x] ^ now[x]) & 0xffffffU) == 0) continue;
            if (begin >= 0 && x - end > gap) {
                close_run();
                begin = -1;
            }
            if (begin < 0) begin = x;
            end = x + 1;
        }
        close_run();
    }
    unlock_pixels(*base);
    if (!small) return nullptr;
    patch->pixels.shrink_to_fit();
    patch->runs.shrink_to_fit();
    return patch;
}

// Whether a picture is kept as it was decoded, with no texture until it is drawn otherwise than on the
// screen's pixels: one laid by its spans, and a large opaque one, copied from its pixels (a background).
bool Painter::kept_as_decoded(const SpriteFrame& frame, const Decoded& decoded) const {
    return retains_ && (decoded.spans ||
                        (frame.opaque && decoded.pixels->w * decoded.pixels->h >= fewest_pixels_spanned));
}

// A large picture with alpha, kept as it was decoded: a texture would cost its pixels again, zeroed and then
// copied, for a figure whose frames each show once.

Painter::Cached Painter::held_as_decoded(Decoded decoded) {
    Cached made{.width = decoded.pixels->w, .height = decoded.pixels->h};
    made.spans = std::move(decoded.spans);
    made.held = std::move(decoded.pixels);
    return made;
}

// Drawn otherwise than laid on the screen's pixels by its spans, a picture kept as it was decoded is made a
// texture, once, and its pixels go into it.
void Painter::make_texture(const SpriteFrame& frame, Cached& held) {
    const Timed timed{"made a texture", frame.file};
    Cached made = cache(*held.held, SDL_TEXTUREACCESS_STREAMING);
    held.texture = std::move(made.texture);
    held.held.reset();
}

// The first frame of the frame's sprite, held whole, if the frame is large and might be held as a patch over
// it.
Painter::Cached* Painter::first_held(const SpriteFrame& frame) {
    const double scale = letterbox_.scale;
    if (!frame.opaque || frame.rect.width * scale * frame.rect.height * scale < fewest_pixels_patched)
        return nullptr;
    index_sprites();
    const auto found = sprite_of_frame_.find(&frame);
    if (found == sprite_of_frame_.end() || found->second.second == 0) return nullptr;
    const SpriteFrame& first = found->second.first->front();
    if (!first.opaque || first.rect != frame.rect || drawn_whole_.contains(&first)) return nullptr;
    const auto held = pictures_.find(first.file);
    return held != pictures_.end() && (held->second.texture || held->second.held) ? &held->second : nullptr;
}

// The first frame that a patch is laid over, if it is held whole.
Painter::Cached* Painter::base_of(const Cached& patched) {
    const auto found = pictures_.find(patched.patch->base->file);
    if (found == pictures_.end() || (!found->second.texture && !found->second.held)) return nullptr;
    return &found->second;
}

// The pixels of a picture held whole, kept as it was decoded or in its texture, which is locked meanwhile.
bool Painter::lock_pixels(Cached& whole, void*& pixels, int& pitch) {
    if (whole.held) {
        pixels = whole.held->pixels;
        pitch = whole.held->pitch;
        return true;
    }
    return SDL_LockTexture(whole.texture.get(), nullptr, &pixels, &pitch) == 0;
}

void Painter::unlock_pixels(Cached& whole) {
    if (!whole.held) SDL_UnlockTexture(whole.texture.get());
}

// Where a patch cannot be laid on the screen's pixels (in a layer, faded, scaled or mirrored), its frame is
// made whole again from the first, with nothing to decode.
void Painter::make_whole(Cached& patched) {
    const Timed timed{"made whole", patched.patch->base->file};
    Cached& base = *base_of(patched);
    base.last_used = paintings_;
    void* from = nullptr;
    int from_pitch = 0;
    if (!lock_pixels(base, from, from_pitch)) return;
    auto texture = sdl::own(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                              patched.width, patched.height),
                            "make a texture");
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    void* to = nullptr;
    int to_pitch = 0;
    if (SDL_LockTexture(texture.get(), nullptr, &to, &to_pitch) != 0) {
        unlock_pixels(base);
        return;
    }
    const auto row = [](void* pixels, int pitch, int y) {
        return reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                         static_cast<std::ptrdiff_t>(y) * pitch);
    };
    for (int y = 0; y < patched.height; ++y)
        std::copy_n(row(from, from_pitch, y), patched.width, row(to, to_pitch, y));
    for (const Patch::Run& run : patched.patch->runs) {
        std::copy_n(patched.patch->pixels.begin() + static_cast<std::ptrdiff_t>(run.from), run.length,
                    row(to, to_pitch, run.row) + run.column);
    }
    SDL_UnlockTexture(texture.get());
    unlock_pixels(base);
    patched.texture = std::move(texture);
    patched.patch.reset();
}

const Painter::Cached& Painter::texture_of(const std::string& text) {
    // Kept by the line as it is set, which a change of language may change.
    const std::optional<std::string> set = typeset(text);
    const std::string& line = set ? *set : text;
    Cached& cached = texts_[line];
    if (!cached.texture) {
        if (const auto surface = typeface().render(line)) cached = cache(*surface);
    }
    cached.last_used = paintings_;
    return cached;
}

// Made once it has been wanted in `patience` paintings running, or at once for none.
const Painter::Cached* Painter::variant_of(const SpriteFrame& frame, const Cached& plain,
                                           const Variant& wanted, int patience) {
    if (const auto made = variants_.find(wanted); made != variants_.end()) {
        made->second.last_used = paintings_;
        return &made->second;
    }
    if (patience > 0) {
        auto& [since, until] = asked_.try_emplace(wanted, paintings_, paintings_).first->second;
        if (until < paintings_ - 1) since = paintings_;
        until = paintings_;
        if (paintings_ - since + 1 < patience) return nullptr;
        asked_.erase(wanted);
    }
    const Timed timed{"variant", frame.file};
    made_ += 1.0 * wanted.width * wanted.height;

    // A picture kept as it was decoded has its pixels at hand.
    void* pixels = plain.held ? plain.held->pixels : nullptr;
    int pitch = plain.held ? plain.held->pitch : 0;
    if (!plain.held && SDL_LockTexture(plain.texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const Uint32 format = frame.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    const bool baked = wanted.alpha != SDL_ALPHA_OPAQUE;
    // A large picture is held no more than twice while its copy is made, and three times if it is scaled: the
    // copy is written straight into its texture where the renderer lets it be, the software renderer's.
    sdl::Owned<SDL_Surface> sized;
    const Uint32* from = static_cast<const Uint32*>(pixels);
    int from_row = pitch / 4;
    if (wanted.width != plain.width || wanted.height != plain.height) {
        const sdl::Owned<SDL_Surface> source{
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, plain.width, plain.height, 32, pitch, format)};
        sized = sdl::own(SDL_CreateRGBSurfaceWithFormat(0, wanted.width, wanted.height, 32, format),
                         "make a picture");
        SDL_SoftStretchLinear(source.get(), nullptr, sized.get(), nullptr);
        from = static_cast<const Uint32*>(sized->pixels);
        from_row = sized->pitch / 4;
    }
    const Uint32 made_format = baked ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format;
    // With the software renderer, so that one drawn at an alpha of its own can be laid by the painter.
    const int access = retains_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    auto texture = sdl::own(SDL_CreateTexture(renderer_, made_format, access, wanted.width, wanted.height),
                            "make a texture");
    sdl::Owned<SDL_Surface> result;
    void* made_pixels = nullptr;
    int made_pitch = 0;
    if (access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_LockTexture(texture.get(), nullptr, &made_pixels, &made_pitch) != 0) {
        result = sdl::own(SDL_CreateRGBSurfaceWithFormat(0, wanted.width, wanted.height, 32, made_format),
                          "make a picture");
        made_pixels = result->pixels;
        made_pitch = result->pitch;
    }
    auto* to = static_cast<Uint32*>(made_pixels);
    const int to_row = made_pitch / 4;
    for (int y = 0; y < wanted.height; ++y) {
        const int source_y = (wanted.flip & SDL_FLIP_VERTICAL) != 0 ? wanted.height - 1 - y : y;
        if (!baked) {
            // Mirrored, scaled or veiled: a row at a time, and the veil laid over them after.
            const Uint32* row = from + static_cast<std::ptrdiff_t>(source_y) * from_row;
            Uint32* into = to + static_cast<std::ptrdiff_t>(y) * to_row;
            if ((wanted.flip & SDL_FLIP_HORIZONTAL) != 0) {
                std::reverse_copy(row, row + wanted.width, into);
            } else {
                std::copy_n(row, wanted.width, into);
            }
            continue;
        }
        for (int x = 0; x < wanted.width; ++x) {
            const int source_x = (wanted.flip & SDL_FLIP_HORIZONTAL) != 0 ? wanted.width - 1 - x : x;
            Uint32 pixel = from[source_y * from_row + source_x];
            if (baked) {
                // As SDL modulates a picture's alpha when it draws one.
                const Uint32 alpha = frame.opaque ? SDL_ALPHA_OPAQUE : pixel >> 24;
                pixel = (pixel & 0xffffffU) | (alpha * wanted.alpha / SDL_ALPHA_OPAQUE) << 24;
            }
            if (wanted.veil != 0) pixel = veiled(pixel, wanted.veil);
            to[y * to_row + x] = pixel;
        }
    }
    if (!baked && wanted.veil != 0) {
        const sdl::Owned<SDL_Surface> made{SDL_CreateRGBSurfaceWithFormatFrom(
            made_pixels, wanted.width, wanted.height, 32, made_pitch, made_format)};
        if (made) {
            const auto veil = [&](int shift) { return static_cast<Uint8>(wanted.veil >> shift); };
            veil_over(*made, {0, 0, wanted.width, wanted.height}, {veil(16), veil(8), veil(0)}, veil(24));
        }
    }
    if (!plain.held) SDL_UnlockTexture(plain.texture.get());
    if (result) {
        SDL_UpdateTexture(texture.get(), nullptr, result->pixels, result->pitch);
    } else {
        SDL_UnlockTexture(texture.get());
    }
    if (SDL_ISPIXELFORMAT_ALPHA(made_format)) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Cached& made = variants_[wanted] = {std::move(texture), wanted.width, wanted.height};
    made.last_used = paintings_;
    return &made;
}

// Turned as SDL turns a picture, with each pixel sampled between its four nearest, and made at once: a turned
// picture is seldom still for long. The edges fade into the transparent corners.
const Painter::Cached& Painter::turned(const SpriteFrame& frame, const Cached& plain, const Variant& wanted) {
    if (const auto made = variants_.find(wanted); made != variants_.end()) {
        made->second.last_used = paintings_;
        return made->second;
    }
    const Timed timed{"turned", frame.file};
    const SDL_Rect target{0, 0, wanted.width, wanted.height};
    const SDL_Rect bounds = turned_bounds(target, wanted.angle);
    auto result =
        sdl::own(SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 32, SDL_PIXELFORMAT_ARGB8888),
                 "make a picture");
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(plain.texture.get(), nullptr, &pixels, &pitch) == 0) {
        const auto* from = static_cast<const Uint32*>(pixels);
        const int from_row = pitch / 4;
        const int width = plain.width;
        const int height = plain.height;
        const auto sample = [&](int x, int y) -> Uint32 {
            if (x < 0 || y < 0 || x >= width || y >= height) return 0;
            const Uint32 pixel = from[y * from_row + x];
            return frame.opaque ? pixel | 0xff000000U : pixel;
        };
        const double radians = wanted.angle * std::numbers::pi / 180;
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        // From a pixel of the result back to the picture: turned back, mirrored, then brought to its size.
        const double across =
            1.0 * width / wanted.width * ((wanted.flip & SDL_FLIP_HORIZONTAL) != 0 ? -1 : 1);
        const double down = 1.0 * height / wanted.height * ((wanted.flip & SDL_FLIP_VERTICAL) != 0 ? -1 : 1);
        const double middle_x = wanted.width / 2.0 - bounds.x;
        const double middle_y = wanted.height / 2.0 - bounds.y;
        // In 256ths of a pixel, whose middles are whole numbers.
        constexpr double unit = 256;
        const auto fixed = [](double value) { return static_cast<long>(std::floor(value * unit + 0.5)); };
        const long step_x = fixed(cosine * across);
        const long step_y = fixed(-sine * down);
        auto* to = static_cast<Uint32*>(result->pixels);
        const int to_row = result->pitch / 4;
        for (int y = 0; y < bounds.h; ++y) {
            const double dy = y + 0.5 - middle_y;
            const double dx = 0.5 - middle_x;
            long source_x = fixed((cosine * dx + sine * dy) * across + width / 2.0 - 0.5);
            long source_y = fixed((cosine * dy - sine * dx) * down + height / 2.0 - 0.5);
            Uint32* row = to + static_cast<std::ptrdiff_t>(y) * to_row;
            for (int x = 0; x < bounds.w; ++x, source_x += step_x, source_y += step_y) {
                const long left = source_x >> 8;
                const long top = source_y >> 8;
                if (left < -1 || top < -1 || left >= width || top >= height) continue;
                const auto right_share = static_cast<Uint32>(source_x & 0xff) >> 1;
                const auto lower_share = static_cast<Uint32>(source_y & 0xff) >> 1;
                const std::array<Uint32, 4> four{
                    sample(static_cast<int>(left), static_cast<int>(top)),
                    sample(static_cast<int>(left) + 1, static_cast<int>(top)),
                    sample(static_cast<int>(left), static_cast<int>(top) + 1),
                    sample(static_cast<int>(left) + 1, static_cast<int>(top) + 1)};
                if ((four[0] | four[1] | four[2] | four[3]) >> 24 == 0) continue;
                const std::array<Uint32, 4> shares{
                    (128 - right_share) * (128 - lower_share), right_share * (128 - lower_share),
                    (128 - right_share) * lower_share, right_share * lower_share};
                // Colours are weighed by their alpha, so that the transparent corners do not darken the edge.
                Uint32 alpha = 0;
                std::array<Uint32, 3> channels{};
                for (std::size_t corner = 0; corner < 4; ++corner) {
                    const Uint32 weight = shares[corner] * (four[corner] >> 24);
                    alpha += weight;
                    for (std::size_t channel = 0; channel < 3; ++channel)
                        channels[channel] += weight * (four[corner] >> (16 - 8 * channel) & 0xff);
                }
                // 16384 is the whole of the four shares.
                const Uint32 shown = (alpha * wanted.alpha / SDL_ALPHA_OPAQUE + 8192) >> 14;
                if (shown == 0) continue;
                Uint32 pixel = shown << 24;
                for (std::size_t channel = 0; channel < 3; ++channel)
                    pixel |= std::min(255U, (channels[channel] + alpha / 2) / alpha) << (16 - 8 * channel);
                row[x] = pixel;
            }
        }
        SDL_UnlockTexture(plain.texture.get());
    }
    Cached& made = variants_[wanted] = cache(*result);
    made.last_used = paintings_;
    return made;
}

}  // namespace vael
