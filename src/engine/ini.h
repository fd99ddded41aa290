#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace vael {

// The steps by which a file is replaced without ever being half written.
enum class WriteStep { make_folder, create, write, sync, close, rename };

// Asked before each step; an error that it returns is taken for that step's. It lets tests break the disk.
using WriteFault = std::function<std::error_code(WriteStep)>;

// What the player should be told of, beside standard error.
enum class FileTrouble {
    none,
    unreadable,  // so the game started afresh, and leaves the file as it is
    unsaved,     // the last commit failed; the next tries again
};

// An INI file, read once. From then on memory is the authority: a disk that fails costs the player
// nothing until the program ends.
class IniFile {
public:
    // Far above any real file. A larger one, or one that is no regular file (a pipe, a device), is not read
    // and never replaced.
    static constexpr std::size_t largest_file = 1 << 20;
    // What is written stays within this, so that no commit costs the game a noticeable pause. Keys that
    // nobody has asked for are carried in the order in which the file had them, as many as fit.
    static constexpr std::size_t largest_written = 64 << 10;

    // With an empty path nothing is read or stored. Drafts that a killed writer left beside it are removed.
    explicit IniFile(std::filesystem::path path = {}, WriteFault fault = {});
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;
    ~IniFile();

    // A value that is missing, or is not a finite number, reads as the fallback.
    double number(const std::string& section, const std::string& key, double fallback) const;
    std::string text(const std::string& section, const std::string& key, std::string_view fallback) const;

    void set(const std::string& section, const std::string& key, double value);
    void set(const std::string& section, const std::string& key, std::string_view value);
    void erase_section(const std::string& section);

    // Stores what has changed. On failure the old file stays whole, the first failure is reported on
    // standard error, and the next commit tries again.
    bool commit();

    // The trouble that was reported on standard error, handed over once.
    FileTrouble take_trouble() { return std::exchange(untold_, FileTrouble::none); }
    const std::filesystem::path& path() const { return path_; }

private:
    struct Contents;

    void read();
    void touch(const std::string& section, const std::string& key) const;
    // Lets go of keys that nobody has asked for, the file's last first, until it is smaller by the excess.
    void carry_within(std::size_t excess);
    void report_once(FileTrouble trouble, const std::string& message);

    std::filesystem::path path_;
    WriteFault fault_;
    std::unique_ptr<Contents> contents_;
    mutable std::set<std::string, std::less<>> touched_;  // the keys that were read or written
    std::error_code unreadable_;  // there is a file that we could not read, so we must not replace it
    bool changed_ = false;
    bool reported_ = false;
    FileTrouble untold_ = FileTrouble::none;
};

}  // namespace vael
