#include "engine/ini.h"

#define SI_NO_CONVERSION   // UTF-8 passes through as it is,
#define SI_IMPLEMENTATION  // so we need not link the packaged library, which brings all of ICU
#include <SimpleIni.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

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

class Descriptor {
public:
    Descriptor(const fs::path& path, int flags) : number_(::open(path.c_str(), flags | O_CLOEXEC)) {}
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number_ >= 0) ::close(number_);
    }

    explicit operator bool() const { return number_ >= 0; }
    int operator*() const { return number_; }

private:
    int number_;
};

// Never waits for a writer, as opening a pipe would, and reads no more than the bound allows.
std::error_code read_file(const fs::path& path, std::string& bytes) {
    const Descriptor file{path, O_RDONLY | O_NONBLOCK | O_NOCTTY};
    if (!file) return errno_unless(false);
    struct stat status {};
    if (::fstat(*file, &status) != 0) return errno_unless(false);
    if (!S_ISREG(status.st_mode)) return std::make_error_code(std::errc::not_supported);
    if (static_cast<std::uintmax_t>(status.st_size) > IniFile::largest_file) {
        return std::make_error_code(std::errc::file_too_large);
    }
    std::array<char, 4096> block{};
    while (true) {
        const ssize_t count = ::read(*file, block.data(), block.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno_unless(false);
        if (count == 0) return {};
        bytes.append(block.data(), static_cast<std::size_t>(count));
        // It grew while we read.
        if (bytes.size() > IniFile::largest_file) return std::make_error_code(std::errc::file_too_large);
    }
}

constexpr std::string_view draft_ending = ".tmp";

// Each writer has drafts of its own, so that two programs on one folder never write into one file.
fs::path draft_of(const fs::path& path) {
    static std::atomic<int> written = 0;
    return fs::path{path} +=
           "." + std::to_string(getpid()) + "-" + std::to_string(++written) + std::string{draft_ending};
}

// Where the file really is. A player who has linked the save elsewhere keeps the link, and the drafts lie
// beside the file they replace, for a rename cannot leave its file system. A loop of links is left as it
// is: it cannot be read, so it is never written.
fs::path linked_file(const fs::path& path) {
    fs::path file = path;
    std::error_code error;
    for (int link = 0; link < 40 && fs::is_symlink(file, error); ++link) {
        const fs::path target = fs::read_symlink(file, error);
        if (error) break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

// A writer holds its draft locked from just after it is made until it has its new name.
bool is_held(const fs::path& draft) {
    const Descriptor file{draft, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY};
    return file && ::flock(*file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// A draft that nobody holds is its writer's no longer if that writer has gone, or if it is older than any
// writer takes: its number may since have gone to another program, or to this one.
bool is_stale(const fs::directory_entry& draft, pid_t writer) {
    constexpr auto longest_write = std::chrono::minutes{1};
    if (is_held(draft.path())) return false;
    if (writer == getpid() || (::kill(writer, 0) != 0 && errno == ESRCH)) return true;
    std::error_code error;
    const auto written = draft.last_write_time(error);
    return !error && fs::file_time_type::clock::now() - written > longest_write;
}

// The drafts of writers that are no longer running, and the one name that older versions used.
void remove_stale_drafts(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".";
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path{"."};
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator{folder, error}) {
        const std::string name = entry.path().filename().string();
        if (name == path.filename().string() + std::string{draft_ending}) fs::remove(entry.path(), error);
        if (name.size() <= prefix.size() + draft_ending.size() || !name.starts_with(prefix) ||
            !name.ends_with(draft_ending)) {
            continue;
        }
        const std::string_view middle =
            std::string_view{name}.substr(prefix.size(), name.size() - prefix.size() - draft_ending.size());
        pid_t writer = 0;
        const auto [end, bad] = std::from_chars(middle.data(), middle.data() + middle.size(), writer);
        const bool own_form = bad == std::errc{} && end != middle.data() && *end == '-' && writer > 0;
        if (own_form && is_stale(entry, writer)) fs::remove(entry.path(), error);
    }
}

// Writes beside the file and renames, so that a crash or a power loss at any point leaves it wholly old or
// wholly new.
std::error_code replace_file(const fs::path& link, std::string_view bytes, const WriteFault& fault) {
    const fs::path path = linked_file(link);
    const fs::path draft = draft_of(path);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path{"."};
    File file;
    std::optional<Descriptor> held;  // the draft's lock, which outlasts the file's closing until the rename
    std::error_code error;
    const auto attempt = [&](WriteStep step, const auto& action) {
        if (!error && fault) error = fault(step);
        if (!error) error = action();
    };

    attempt(WriteStep::make_folder, [&] {
        std::error_code result;
        fs::create_directories(folder, result);
        return result;
    });
    attempt(WriteStep::create, [&] {
        file.reset(std::fopen(draft.c_str(), "wbx"));
        if (!file) return errno_unless(false);
        held.emplace(::fcntl(fileno(file.get()), F_DUPFD_CLOEXEC, 0));
        return errno_unless(*held && ::flock(**held, LOCK_EX) == 0);
    });
    attempt(WriteStep::write, [&] {
        return errno_unless(std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                            std::fflush(file.get()) == 0);
    });
    attempt(WriteStep::sync, [&] { return errno_unless(fsync(fileno(file.get())) == 0); });
    attempt(WriteStep::close, [&] { return errno_unless(std::fclose(file.release()) == 0); });
    attempt(WriteStep::rename, [&] { return errno_unless(std::rename(draft.c_str(), path.c_str()) == 0); });

    if (error) {
        std::remove(draft.c_str());
        return error;
    }
    // The new name lasts through a loss of power only once the folder is written too. Some file systems
    // cannot sync a folder; the file is whole either way, and the save stands.
    if (!fault || !fault(WriteStep::sync_folder)) {
        if (const Descriptor directory{folder, O_RDONLY | O_DIRECTORY}) fsync(*directory);
    }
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
    Contents() { ini.SetSpaces(false); }

    std::string saved() const {
        std::string bytes;
        ini.Save(bytes);
        return bytes;
    }

    CSimpleIniCaseA ini{/*a_bIsUtf8=*/true};
};

IniFile::IniFile(fs::path path, WriteFault fault)
    : path_(std::move(path)), fault_(std::move(fault)), contents_(std::make_unique<Contents>()) {
    if (path_.empty()) return;
    remove_stale_drafts(linked_file(path_));
    read();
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
        const std::string why = error == std::errc::not_supported ? "it is not a regular file"
                                : error == std::errc::file_too_large
                                    ? "it is larger than " + std::to_string(largest_file) + " bytes"
                                    : error.message();
        report_once(FileTrouble::unreadable, "Cannot read " + path_.string() + ": " + why +
                                                 ". The game starts afresh and leaves the file as it is.");
    }
}

void IniFile::touch(const std::string& section, const std::string& key) const {
    std::string name = section;
    (name += '\n') += key;
    if (!touched_.contains(name)) touched_.insert(std::move(name));
}

double IniFile::number(const std::string& section, const std::string& key, double fallback) const {
    touch(section, key);
    const std::string_view digits = contents_->ini.GetValue(section.c_str(), key.c_str(), "");
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size() && std::isfinite(value) ? value
                                                                                                : fallback;
}

std::string IniFile::text(const std::string& section, const std::string& key,
                          std::string_view fallback) const {
    touch(section, key);
    const char* const value = contents_->ini.GetValue(section.c_str(), key.c_str());
    return std::string{value ? value : fallback};
}

void IniFile::set(const std::string& section, const std::string& key, double value) {
    std::array<char, 32> digits{};  // the shortest form that reads back exactly, in any locale
    const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    set(section, key, std::string_view{digits.data(), end});
}

void IniFile::set(const std::string& section, const std::string& key, std::string_view value) {
    touch(section, key);
    std::string name = section;
    (name += '\n') += key;
    if (!written_.contains(name)) written_.insert(std::move(name));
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
        report_once(FileTrouble::unreadable, "Cannot save to " + path_.string() + ": it could not be read (" +
                                                 unreadable_.message() + ") and is left as it is");
        return false;
    }
    std::string bytes = contents_->saved();
    if (bytes.size() > largest_written) {
        carry_within_bound();
        bytes = contents_->saved();
        if (!std::exchange(told_cut_, true)) {
            std::cerr << "Saving to " << path_.string() << ": it held more than " << (largest_written >> 10)
                      << " KiB, so what of it did not fit and the game does not use is left out\n";
        }
    }
    if (const std::error_code error = replace_file(path_, bytes, fault_)) {
        report_once(FileTrouble::unsaved, "Cannot save to " + path_.string() + ": " + error.message());
        return false;
    }
    changed_ = false;
    return true;
}

void IniFile::carry_within_bound() {
    using Entry = CSimpleIniCaseA::Entry;
    // Comments and sections with nothing in them hold nothing that anyone reads: they go first, all of them.
    const std::string saved = contents_->saved();
    std::string kept;
    for (std::string_view bytes = saved; !bytes.empty();) {
        const std::string_view line = bytes.substr(0, bytes.find('\n'));
        bytes.remove_prefix(std::min(line.size() + 1, bytes.size()));
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == line.npos || (line[start] != ';' && line[start] != '#')) kept.append(line) += '\n';
    }
    contents_ = std::make_unique<Contents>();
    contents_->ini.LoadData(kept);
    CSimpleIniCaseA::TNamesDepend sections;
    contents_->ini.GetAllSections(sections);
    sections.sort(Entry::LoadOrder());
    for (const Entry& section : sections) {
        if (contents_->ini.GetSectionSize(section.pItem) == 0) contents_->ini.Delete(section.pItem, nullptr);
    }

    // Then keys that nobody has asked for, and last those that were read and never written, each time the
    // file's last first.
    struct Line {
        std::string section;
        std::string key;
    };
    std::vector<Line> unasked;
    std::vector<Line> only_read;
    contents_->ini.GetAllSections(sections);
    sections.sort(Entry::LoadOrder());
    for (const Entry& section : sections) {
        CSimpleIniCaseA::TNamesDepend keys;
        contents_->ini.GetAllKeys(section.pItem, keys);
        keys.sort(Entry::LoadOrder());
        for (const Entry& key : keys) {
            const std::string name = std::string{section.pItem} + '\n' + key.pItem;
            if (!touched_.contains(name)) {
                unasked.push_back({section.pItem, key.pItem});
            } else if (!written_.contains(name)) {
                only_read.push_back({section.pItem, key.pItem});
            }
        }
    }
    const std::size_t size = contents_->saved().size();
    std::size_t dropped = 0;
    for (const std::vector<Line>* lines : {&unasked, &only_read}) {
        for (auto line = lines->rbegin(); line != lines->rend() && size > largest_written + dropped; ++line) {
            const char* const value = contents_->ini.GetValue(line->section.c_str(), line->key.c_str(), "");
            dropped += line->key.size() + std::strlen(value) + 2;  // "key=value\n"
            contents_->ini.Delete(line->section.c_str(), line->key.c_str(), /*bRemoveEmpty=*/true);
        }
    }
}

void IniFile::report_once(FileTrouble trouble, const std::string& message) {
    if (std::exchange(reported_, true)) return;
    untold_ = trouble;
    std::cerr << message << '\n';
}

}  // namespace vael
