/*
 * Turns the trouble that the save file has noted into a notice of three lines: two from the table,
 * then the file's path.
 */
#include "text/save_notice.h"

#include "core/save.h"
#include "text/table.h"

namespace vael {
namespace {

constexpr TextTable save_notice{"save_notice"};

}  // namespace

std::optional<std::string> take_save_notice() {
    const FileTrouble trouble = save_file().take_trouble();
    if (trouble == FileTrouble::none) return std::nullopt;
    // Any trouble but unreadable is told as unsaved.
    const std::string row = trouble == FileTrouble::unreadable ? "unreadable" : "unsaved";
    std::string notice{save_notice[row + ".1"]};
    ((notice += '\n') += save_notice[row + ".2"]) += '\n';
    return notice += save_file().path().string();
}

}  // namespace vael
