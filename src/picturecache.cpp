#include "picturecache.h"

#include <sys/stat.h>

#include <iterator>
#include <list>
#include <string>

#include "worldfiles.h"

namespace {

// The only place a picture file is decoded: through the checks that every
// world file passes before the library reads it.
BITMAP* decode_picture(const char* path) { return load_picture(path); }

// What tells one version of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && seconds == o.seconds &&
               nanoseconds == o.nanoseconds;
    }
};

bool stamp_of(const char* path, FileStamp& stamp) {
    struct stat st;
    if (stat(path, &st) != 0) return false;
    stamp = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    return true;
}

std::size_t pixel_bytes(BITMAP* b) {
    return std::size_t(b->w) * std::size_t(b->h) * std::size_t((bitmap_color_depth(b) + 7) / 8);
}

BITMAP* copy_of(BITMAP* picture) {
    BITMAP* copy = create_bitmap_ex(bitmap_color_depth(picture), picture->w, picture->h);
    if (copy) blit(picture, copy, 0, 0, 0, 0, picture->w, picture->h);
    return copy;
}

struct Entry {
    std::string path;
    FileStamp stamp;
    BITMAP* picture;
    std::size_t bytes;
};

// Most recently used first.
class PictureCache {
  public:
    ~PictureCache() { clear(); }

    // A copy of the decoded picture for the caller; null for a missing or
    // undecodable file.
    BITMAP* copy(const char* path) {
        FileStamp stamp;
        auto found = find(path);
        if (!stamp_of(path, stamp)) {
            if (found != entries.end()) drop(found);
            return nullptr;
        }
        if (found != entries.end()) {
            if (found->stamp == stamp) {
                entries.splice(entries.begin(), entries, found);
                return copy_of(found->picture);
            }
            drop(found);
        }
        return add(path, stamp);
    }

    std::size_t bytes() const { return total; }

    void clear() {
        while (!entries.empty()) drop(entries.begin());
    }

  private:
    std::list<Entry>::iterator find(const char* path) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->path == path) return it;
        return entries.end();
    }

    void drop(std::list<Entry>::iterator it) {
        total -= it->bytes;
        destroy_bitmap(it->picture);
        entries.erase(it);
    }

    BITMAP* add(const char* path, const FileStamp& stamp) {
        BITMAP* picture = decode_picture(path);
        if (!picture) return nullptr;
        const std::size_t size = pixel_bytes(picture);
        // One too large to keep is the caller's as it is.
        if (size > kPictureCacheBytes) return picture;
        while (total + size > kPictureCacheBytes) drop(std::prev(entries.end()));
        entries.push_front(Entry{path, stamp, picture, size});
        total += size;
        return copy_of(picture);
    }

    std::list<Entry> entries;
    std::size_t total = 0;
};

PictureCache& cache() {
    static PictureCache kept;
    return kept;
}

}  // namespace

BITMAP* picture_copy(const char* path) { return cache().copy(path); }

std::size_t picture_cache_bytes() { return cache().bytes(); }

void clear_picture_cache() { cache().clear(); }
