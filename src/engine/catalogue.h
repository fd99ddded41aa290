#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/sprite.h"

// What the bake has left beside the program: docs/assets.md describes it.

namespace vael {

struct Placement {
    std::string type;
    Point at;
    Sprite sprite;
    std::optional<int> depth;
    std::optional<Point> size;  // Of a thing that is an area and no picture.
};

struct RoomLayout {
    Point size{screen.width, screen.height};
    Sprite background;
    std::vector<Placement> things;
    std::string manifest;
};

// Reads every manifest in `folder`, and throws a DataError for one that is missing or damaged.
void load_catalogue(const std::string& folder);

// The same in two steps: the manifests are read and parsed on threads of their own from the start, which
// touch nothing but the files and what they read them into, so that the program can open its window
// meanwhile; `load` waits for them and fills the tables. Unless `load` is called, nothing is loaded.
class CatalogueReading {
public:
    explicit CatalogueReading(const std::string& folder);
    CatalogueReading(const CatalogueReading&) = delete;
    CatalogueReading& operator=(const CatalogueReading&) = delete;
    ~CatalogueReading();

    void load();

private:
    struct Readers;
    std::unique_ptr<Readers> readers_;
    std::string folder_;
};
std::string data_file(std::string_view relative_path);

// Throws a DataError unless `file` is there and a regular file, so that a pipe or a device in its place
// cannot stop the game.
void require_regular_file(const std::string& file);

// The whole of a data file, which must be a regular file, so that a pipe cannot stop the game, and no larger
// than `largest` bytes, so that a damaged one cannot fill its memory. Throws a DataError otherwise.
std::string read_data_file(const std::string& file, std::uintmax_t largest);

// A room that nobody has drawn is empty and black.
const RoomLayout& room_layout(std::string_view room);

// The sprites, sounds and paths that the code names and the data lacks.
std::vector<std::string> missing_assets();

}  // namespace vael
