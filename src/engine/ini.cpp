#include "engine/ini.h"

#define SI_NO_CONVERSION   // UTF-8 passes through as it is,
#define SI_IMPLEMENTATION  // so we need not link the packaged library, which brings all of ICU
#include <SimpleIni.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <utility>

namespace vael {
namespace {

namespace fs = std::filesystem;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::error_code errno_unless(bool succeeded) {
    return succeeded ? std::error_code{} : std::error_code{errno, std::generic_category()};
}

std::error_code read_file(const fs::path& path, std::string& bytes) {
    const File file{std::fopen(path.c_str(), "rb")};
    if (!file) return errno_unless(false);
    std::array<char, 4096> block{};
    while (const std::size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        bytes.append(block.data(), count);
    }
    return errno_unless(std::ferror(file.get()) == 0);
}

// Writes beside the file and renames, so that a crash at any point leaves it wholly old or wholly new.
std::error_code replace_file(const fs::path& path, std::string_view bytes, const WriteFault& fault) {
    const fs::path draft = fs::path{path} += ".tmp";
    File file;
    std::error_code error;
    const auto attempt = [&](WriteStep step, const auto& action) {
        if (!error && fault) error = fault(step);
        if (!error) error = action();
    };

    attempt(WriteStep::make_folder, [&] {
        std::error_code result;
        if (path.has_parent_path()) fs::create_directories(path.parent_path(), result);
        return result;
    });
    attempt(WriteStep::create, [&] {
        file.reset(std::fopen(draft.c_str(), "wb"));
        return errno_unless(file != nullptr);
    });
    attempt(WriteStep::write, [&] {
        return errno_unless(std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                            std::fflush(file.get()) == 0);
    });
    attempt(WriteStep::sync, [&] { return errno_unless(fsync(fileno(file.get())) == 0); });
    attempt(WriteStep::close, [&] { return errno_unless(std::fclose(file.release()) == 0); });
    attempt(WriteStep::rename, [&] { return errno_unless(std::rename(draft.c_str(), path.c_str()) == 0); });

    if (error) std::remove(draft.c_str());
    return error;
}

// The parser stops at a zero byte, and takes an unclosed "[name" for the start of a section.
// Either would hide the sound lines that follow.
std::string without_junk(std::string_view bytes) {
    std::string kept;
    while (!bytes.empty()) {
        const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
        bytes.remove_prefix(std::min(line.size() + 1, bytes.size()));
        const bool unclosed = line.find('[') != line.npos && line.find(']') == line.npos;
        if (!unclosed && line.find('\0') == line.npos) kept.append(line) += '\n';
    }
    return kept;
}

}  // namespace

struct IniFile::Contents {
    CSimpleIniCaseA ini{/*a_bIsUtf8=*/true};
};

IniFile::IniFile(fs::path path, WriteFault fault)
    : path_(std::move(path)), fault_(std::move(fault)), contents_(std::make_unique<Contents>()) {
    contents_->ini.SetSpaces(false);
    if (!path_.empty()) read();
}

IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;
IniFile::~IniFile() = default;

void IniFile::read() {
    std::string bytes;
    const std::error_code error = read_file(path_, bytes);
    if (!error) {
        contents_->ini.LoadData(without_junk(bytes));
    } else if (error != std::errc::no_such_file_or_directory) {
        unreadable_ = error;
    }
}

double IniFile::number(const std::string& section, const std::string& key, double fallback) const {
    const std::string_view digits = contents_->ini.GetValue(section.c_str(), key.c_str(), "");
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size() && std::isfinite(value) ? value
                                                                                                : fallback;
}

std::string IniFile::text(const std::string& section, const std::string& key,
                          std::string_view fallback) const {
    const char* const value = contents_->ini.GetValue(section.c_str(), key.c_str());
    return std::string{value ? value : fallback};
}

void IniFile::set(const std::string& section, const std::string& key, double value) {
    std::array<char, 32> digits{};  // the shortest form that reads back exactly, in any locale
    const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    set(section, key, std::string_view{digits.data(), end});
}

void IniFile::set(const std::string& section, const std::string& key, std::string_view value) {
    const char* const old = contents_->ini.GetValue(section.c_str(), key.c_str());
    if (old && value == old) return;
    contents_->ini.SetValue(section.c_str(), key.c_str(), std::string{value}.c_str());
    changed_ = true;
}

void IniFile::erase_section(const std::string& section) {
    if (contents_->ini.Delete(section.c_str(), nullptr)) changed_ = true;
}

bool IniFile::commit() {
    if (!changed_ || path_.empty()) return true;
    if (unreadable_) {
        report_once("it could not be read (" + unreadable_.message() + ") and is left as it is");
        return false;
    }
    std::string bytes;
    contents_->ini.Save(bytes);
    if (const std::error_code error = replace_file(path_, bytes, fault_)) {
        report_once(error.message());
        return false;
    }
    changed_ = false;
    return true;
}

void IniFile::report_once(const std::string& reason) {
    if (std::exchange(reported_, true)) return;
    std::cerr << "Cannot save to " << path_.string() << ": " << reason << '\n';
}

}  // namespace vael
