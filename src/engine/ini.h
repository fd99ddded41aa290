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

// The steps by which a file is replaced without ever being half written. The folder's sync, after the rename,
// makes the new name last through a loss of power; an error there costs nothing of the file, which is whole.
enum class WriteStep { make_folder, create, write, sync, close, rename, sync_folder };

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
    // What is written stays within this, so that no commit costs the game a noticeable pause. What the file
    // had and this run has not written is carried as far as it fits: comments and empty sections not at all
    // then, and of the keys first those that nobody has asked for, in the order in which the file had them;
    // standard error says so, naming the file.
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
    // Lets go of what this run has not written, until what is written again fits within the bound.
    void carry_within_bound();
    void report_once(FileTrouble trouble, const std::string& message);

    std::filesystem::path path_;
    WriteFault fault_;
    std::unique_ptr<Contents> contents_;
    mutable std::set<std::string, std::less<>> touched_;  // the keys that were read or written
    std::set<std::string, std::less<>> written_;
    std::error_code unreadable_;  // there is a file that we could not read, so we must not replace it
    bool changed_ = false;
    bool reported_ = false;
    bool told_cut_ = false;  // that what the file held is cut to the bound, which is said once
    FileTrouble untold_ = FileTrouble::none;
};

}  // namespace vael
