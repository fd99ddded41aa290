#pragma once

#include "art/plan.h"

// Pictures for the artist's eye. The game uses none of this.
namespace vael::bake {

struct PreviewOptions {
    std::vector<std::string> hide, only;  // ids
    std::string language = "ENG";
    std::size_t frame = 0;
    bool guides = false;
    bool small = false;  // at the game's own size
};

// A room with its placed things, or a sheet with its sprites where they were drawn.
Image preview(Plan plan, const PreviewOptions& options);

// Every frame of the named sprites, or of all.
Image contact_sheet(Plan plan, const std::vector<std::string>& names);

}  // namespace vael::bake
