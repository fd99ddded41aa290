/*
 * Keeps finished bakes in folders named by a SHA-256 of their key, and copies the right one into
 * the data folder. A bake runs under a lock for its key, writes into a side folder and is renamed
 * into place only when complete, so an entry that exists is a whole one.
 */
#include "cache/cache.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <system_error>

namespace vael::bake {
namespace {

std::string digest(const CacheKey& key) {
    std::string all = key.recipe;
    for (const fs::path& input : key.inputs) {
        const std::string content = read_file(input);
        // The size before each content marks where it ends, so different sets of files cannot run
        // together into the same text.
        all += '\n' + input.filename().string() + '\n' + std::to_string(content.size()) + '\n' + content;
    }
    const std::unique_ptr<gchar, decltype(&g_free)> hex(
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(all.data()),
                                    all.size()),
        g_free);
    return hex.get();
}

// The system lets go of it even if the process is killed.
class FileLock {
public:
    // Waits until any other holder lets go. O_CLOEXEC keeps programs started meanwhile from
    // inheriting the descriptor, and with it the lock.
    explicit FileLock(const fs::path& file) : file_(open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (file_ < 0 || flock(file_, LOCK_EX) != 0) {
            throw std::system_error(errno, std::generic_category(), "cannot lock " + file.string());
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { close(file_); }

private:
    int file_;
};

}  // namespace

void bake_cached(const fs::path& cache, const CacheKey& key, const fs::path& data,
                 const std::function<void(const fs::path&)>& bake) {
    const std::string name = digest(key);
    const fs::path entry = cache / name;
    fs::create_directories(cache);
    const FileLock lock(cache / (name + ".lock"));
    // Asked under the lock, so a build that waited finds the entry the other one made.
    if (!fs::exists(entry)) {
        const fs::path unfinished = cache / (name + ".unfinished");
        // Left behind by a bake that threw or was killed.
        fs::remove_all(unfinished);
        fs::create_directory(unfinished);
        bake(unfinished);
        // The entry is named by the digest taken before baking, so it must still hold afterwards.
        if (digest(key) != name) throw std::runtime_error("a source changed while it was baked: build again");
        fs::rename(unfinished, entry);
    }
    fs::create_directories(data);
    fs::copy(entry, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace vael::bake
