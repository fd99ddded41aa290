/*
 * Fills the asset tables from the manifests that a folder's index.txt lists. The constructor reads
 * the index and starts threads that only parse; `load` waits for them and then enters the results
 * in the tables on the calling thread, in index order. Asset handles point at table entries, which
 * may exist before their data does, so loading fills entries in place. Problems in the files are
 * thrown as a `DataError` that names the file.
 */
#include "engine/catalogue.h"

#include <malloc.h>
#include <toml++/toml.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <vector>

#include "engine/path.h"
#include "engine/sound.h"

namespace vael {
namespace {

std::string data_folder;

// Gives rooms the same table by name that sprites, sounds and paths have.
class Layout : public Asset<Layout, RoomLayout> {};

// Reads one manifest into the asset tables.
class Manifest {
public:
    explicit Manifest(std::string file) : file_(std::move(file)) {}

    // Touches nothing but the manifest, so that manifests can be read side by side.
    void read() {
        try {
            root_ = toml::parse(read_data_file(file_, largest_manifest), file_);
        } catch (const toml::parse_error& error) {
            throw DataError(file_, std::string{error.description()});
        }
    }

    // Into the tables, one manifest at a time.
    void load() {
        // A manifest of no bytes parses without error, so it is caught here.
        if (root_.empty()) throw DataError(file_, "is empty");
        load_section<Sprite>("sprites", &Manifest::sprite);
        load_section<Sound>("sounds", &Manifest::sound);
        load_section<PathAsset>("paths", &Manifest::path);
        load_section<Layout>("rooms", &Manifest::room);
    }

private:
    using Node = toml::node_view<const toml::node>;

    static constexpr std::uintmax_t largest_manifest = 8 << 20;  // the largest is under 100 KiB

    template <class Handle, class Data>
    void load_section(std::string_view section, Data (Manifest::*read)(Node) const) {
        const toml::table* entries = root_[section].as_table();
        // A manifest need not have every section.
        if (!entries) return;
        for (const auto& [name, node] : *entries) {
            // Set before anything is read, so that `fail` can name the entry at fault.
            reading_ = name.str();
            auto& entry = Handle::entry(reading_);
            // The entry itself may well exist already, made by a literal or by a room that names
            // it. Only data that is already there means that two manifests define the same name.
            if (entry.data) fail("is also made from another source");
            entry.data = (this->*read)(Node{node});
        }
    }

    [[noreturn]] void fail(const std::string& problem) const {
        throw DataError(file_, reading_ + " " + problem);
    }

    template <class T>
    T value(Node node) const {
        const std::optional<T> found = node.value<T>();
        if (!found) fail("lacks a value");
        return *found;
    }

    double number(Node node) const {
        constexpr double far_beyond_any_room = 100000;
        const auto found = value<double>(node);
        // Written as a negated comparison so that NaN, which TOML allows, fails too: a plain test
        // for too large a number would let it through.
        if (!(std::abs(found) < far_beyond_any_room)) fail("has an absurd number");
        return found;
    }

    const toml::array& list(Node node) const {
        if (!node.is_array()) fail("lacks a list");
        return *node.as_array();
    }

    Point point(Node node) const { return {number(node[0]), number(node[1])}; }
    Rect rect(Node node) const {
        return {number(node[0]), number(node[1]), number(node[2]), number(node[3])};
    }

    Rect whole_rect(Node node) const {
        const Rect found = rect(node);
        // Only the size must be whole; the corner may lie at a fraction. A width of 12.5 is
        // refused.
        if (found.width != std::floor(found.width) || found.height != std::floor(found.height)) {
            fail("has a box that is not whole pixels");
        }
        return found;
    }

    SpriteData sprite(Node node) const {
        SpriteData sprite{.home = point(node["home"]),
                          .bounds = rect(node["bounds"]),
                          .box = whole_rect(node["box"]),
                          .mask_file = node["mask"].value_or("")};
        for (const toml::node& element : list(node["frames"])) {
            const Node frame{element};
            // A frame without a file becomes an empty one instead of being dropped, so the frames
            // after it keep their numbers.
            sprite.frames.push_back(frame["file"]
                                        ? SpriteFrame{value<std::string>(frame["file"]), rect(frame["rect"]),
                                                      frame["opaque"].value_or(false)}
                                        : SpriteFrame{});
        }
        return sprite;
    }

    SoundData sound(Node node) const { return {value<std::string>(node["file"]), number(node["seconds"])}; }

    Path path(Node node) const {
        std::vector<Point> points;
        for (const toml::node& element : list(node["points"])) points.push_back(point(Node{element}));
        // Must come before the closing step, which takes the first point. A closed path of a, b, c
        // is stored as a, b, c, a.
        if (points.empty()) fail("has no points");
        if (node["closed"].value_or(false)) points.push_back(points.front());
        return Path{points};
    }

    Sprite optional_sprite(Node node) const {
        // The sprite may come from a manifest that is loaded later, as the handle only needs the
        // entry. A name met here does not count as named in code, so `missing_assets` does not
        // list it.
        return node ? Sprite::named(value<std::string>(node)) : Sprite{};
    }

    RoomLayout room(Node node) const {
        RoomLayout layout{point(node["size"]), optional_sprite(node["background"]), {}, file_};
        for (const toml::node& element : list(node["things"])) {
            const Node thing{element};
            layout.things.push_back({value<std::string>(thing["type"]), point(thing["at"]),
                                     optional_sprite(thing["sprite"]), thing["depth"].value<int>()});
            if (thing["size"]) layout.things.back().size = point(thing["size"]);
        }
        return layout;
    }

    std::string file_;
    toml::table root_;
    std::string reading_;
};

template <class Handle>
void list_missing(std::vector<std::string>& names) {
    for (const auto& [name, entry] : Handle::entries()) {
        if (entry.named_in_code && !entry.data) names.push_back(name);
    }
}

}  // namespace

// Reading them is most of the time the game takes to start, so a few threads share it. A damaged manifest is
// reported as if they had been read in order.
struct CatalogueReading::Readers {
    static constexpr std::size_t count = 4;

    std::vector<Manifest> manifests;
    std::vector<std::exception_ptr> errors;
    // Declared last and so destroyed first: a future from `std::async` waits for its thread, which
    // still uses the two vectors above.
    std::vector<std::future<void>> read;
};

CatalogueReading::CatalogueReading(const std::string& folder) {
    // This folder is already the current one. With no readers made, `load` does nothing either.
    if (folder == data_folder) return;
    const std::string index_file = folder + "/index.txt";
    constexpr std::uintmax_t largest_index = 1 << 20;  // a few KiB
    std::istringstream index{read_data_file(index_file, largest_index)};
    readers_ = std::make_unique<Readers>();
    folder_ = folder;
    for (std::string line; std::getline(index, line);) {
        if (line.ends_with('\r')) line.pop_back();  // written on another system
        if (!line.empty()) readers_->manifests.emplace_back(folder + "/" + line);
    }
    // Sized before any thread starts. Each thread then writes only to its own manifests and error
    // slots, and neither vector grows, so no lock is needed.
    readers_->errors.resize(readers_->manifests.size());
    for (std::size_t reader = 0; reader < Readers::count; ++reader) {
        readers_->read.push_back(std::async(std::launch::async, [readers = readers_.get(), reader] {
            // The threads take turns through the list: with 10 manifests, reader 0 has 0, 4 and 8,
            // and reader 3 has 3 and 7.
            for (std::size_t index = reader; index < readers->manifests.size(); index += Readers::count) {
                try {
                    readers->manifests[index].read();
                } catch (...) {
                    // Kept by index and not thrown through the future, so that one damaged
                    // manifest does not stop the thread's others from being read.
                    readers->errors[index] = std::current_exception();
                }
            }
        }));
    }
}

CatalogueReading::~CatalogueReading() {
    if (!readers_) return;
    for (std::future<void>& reader : readers_->read) {
        // `load` has already used up the futures if it ran and then threw, and waiting on a spent
        // one is not allowed.
        if (reader.valid()) reader.wait();
    }
}

void CatalogueReading::load() {
    if (!readers_) return;
    for (std::future<void>& reader : readers_->read) reader.get();
    data_folder = folder_;
    for (std::size_t index = 0; index < readers_->manifests.size(); ++index) {
        // The first error in index order is the one reported. If manifests 2 and 5 are damaged, 0
        // and 1 are in the tables by the time that 2's error is thrown.
        if (readers_->errors[index]) std::rethrow_exception(readers_->errors[index]);
        readers_->manifests[index].load();
    }
    readers_.reset();
#ifdef __GLIBC__
    // The readers' memory stays with their threads' arenas unless it is handed back.
    malloc_trim(0);
#endif
}

void require_regular_file(const std::string& file) {
    namespace fs = std::filesystem;
    // With an error code, a failed lookup does not throw a filesystem exception; its status counts
    // as not existing and is reported as a `DataError` below.
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) throw DataError(file, "cannot be opened");
    if (!fs::is_regular_file(status)) throw DataError(file, "is not a regular file");
}

std::string read_data_file(const std::string& file, std::uintmax_t largest) {
    require_regular_file(file);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw DataError(file, "cannot be opened: " + error.message());
    // Checked before the buffer is made, so an oversized file costs no memory. A file of exactly
    // the limit passes.
    if (size > largest) {
        throw DataError(file,
                        "is larger than " + std::to_string(largest) + " bytes, far more than it could be");
    }
    std::string bytes(size, '\0');
    std::ifstream input{file, std::ios::binary};
    // Asks for the full size, so a file that cannot be opened or has shrunk since it was measured
    // fails here.
    if (!input.read(bytes.data(), static_cast<std::streamsize>(size)))
        throw DataError(file, "cannot be read");
    return bytes;
}

void load_catalogue(const std::string& folder) { CatalogueReading{folder}.load(); }

std::string data_file(std::string_view relative_path) {
    // Relative to the folder of the latest `load`, which must have run first.
    return data_folder + "/" + std::string{relative_path};
}

// An unknown room gives an empty layout, not an error.
const RoomLayout& room_layout(std::string_view room) { return Layout::named(room).data(); }

// Means something only after loading, since until then every asset literal lacks its data. Rooms
// are not included.
std::vector<std::string> missing_assets() {
    std::vector<std::string> names;
    list_missing<Sprite>(names);
    list_missing<Sound>(names);
    list_missing<PathAsset>(names);
    return names;
}

}  // namespace vael
