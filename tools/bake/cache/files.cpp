/*
 * Reads and writes whole files as bytes, in binary mode so that line ends stay as they are.
 */
#include "cache/files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vael::bake {

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void write_file(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    // Closed before the test, because buffered bytes may fail to reach the disk only now.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace vael::bake
