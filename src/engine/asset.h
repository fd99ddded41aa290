#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vael {

// The baked data is missing or damaged. The message names the file.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& problem) : runtime_error(file + ": " + problem) {}
};

// A handle to a sprite, a sound or a path: cheap to copy, and valid before the data has been loaded.
template <class Handle, class Data>
class Asset {
public:
    struct Entry {
        std::string name;
        std::optional<Data> data;
        bool named_in_code = false;
    };

    // For a name that is put together at run time. Write a fixed one as a literal (`"spr_eye"_sprite`),
    // which is checked against the data when the game starts.
    static Handle named(std::string_view name) {
        Handle handle;
        handle.entry_ = &entry(name);
        return handle;
    }

    static std::map<std::string, Entry, std::less<>>& entries() {
        static std::map<std::string, Entry, std::less<>> all;
        return all;
    }

    static Entry& entry(std::string_view name) {
        const auto found = entries().find(name);
        if (found != entries().end()) return found->second;
        return entries().emplace(name, Entry{std::string{name}}).first->second;
    }

    std::string_view name() const { return entry_ ? std::string_view{entry_->name} : ""; }
    bool baked() const { return entry_ && entry_->data; }
    const Data& data() const {
        static const Data nothing{};
        return baked() ? *entry_->data : nothing;
    }

    explicit operator bool() const { return entry_ != nullptr; }
    bool operator==(const Asset&) const = default;

private:
    const Entry* entry_ = nullptr;
};

template <std::size_t size>
struct AssetName {
    constexpr AssetName(const char (&literal)[size]) { std::copy_n(literal, size, text); }
    char text[size]{};
};

// Initialised before `main` for every asset literal in the program, whether or not its code ever runs.
template <class Handle, AssetName name>
inline const bool asset_is_named = (Handle::entry(name.text).named_in_code = true);

template <class Handle, AssetName name>
Handle asset_literal() {
    static_cast<void>(&asset_is_named<Handle, name>);
    static const Handle handle = Handle::named(name.text);
    return handle;
}

}  // namespace vael
