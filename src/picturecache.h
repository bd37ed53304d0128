#ifndef ABENTEUER_PICTURECACHE_H
#define ABENTEUER_PICTURECACHE_H

// Decoded pictures kept by path, so that a screen drawn again and again does
// not decode the same files again and again. Each use compares the file with
// what was decoded (device, inode, size and modification time): a changed
// file is decoded anew, a removed one is forgotten and gives null, exactly as
// a fresh decoding would.

#include <allegro.h>

#include <cstddef>

// A copy of the picture at path, the caller's to destroy_bitmap; null when
// the file is missing or cannot be decoded.
BITMAP* picture_copy(const char* path);

// At most this many bytes of decoded pixels stay kept; the least recently
// used pictures go first.
constexpr std::size_t kPictureCacheBytes = std::size_t{32} << 20;
// The bytes of decoded pixels kept now.
std::size_t picture_cache_bytes();
// Releases every kept picture (before the library shuts down).
void clear_picture_cache();

#endif
