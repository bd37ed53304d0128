#include "x_screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ts {

namespace {

// The shift that brings a colour mask's lowest bit to bit 0, and the
// mask's width, so that any true-colour layout reads as 8 bits a channel.
struct Channel {
    explicit Channel(unsigned long mask) : mask(mask) {
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
    }
    unsigned char of(unsigned long pixel) const {
        if (bits == 0) return 0;
        const unsigned long value = (pixel & mask) >> shift;
        return bits >= 8 ? static_cast<unsigned char>(value >> (bits - 8))
                         : static_cast<unsigned char>(value * 255 / ((1ul << bits) - 1));
    }
    unsigned long mask;
    int shift = 0, bits = 0;
};

// Whether the image's pixels are already 0x..RRGGBB words in this
// machine's byte order, as on any 24-bit true-colour Xvfb: then rows are
// copied as they are, instead of a call per pixel.
bool native_layout(const XImage& image) {
    const bool little_endian_host = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    return image.bits_per_pixel == 32 && (image.byte_order == LSBFirst) == little_endian_host &&
           image.red_mask == 0xff0000 && image.green_mask == 0xff00 && image.blue_mask == 0xff;
}

}  // namespace

bool grab_root_window(const std::string& display, int& x, int& y, int& w, int& h,
                      std::vector<uint32_t>& pixels) {
    std::unique_ptr<::Display, int (*)(::Display*)> d(
        XOpenDisplay(display.empty() ? nullptr : display.c_str()), XCloseDisplay);
    if (!d) return false;
    const Window root = DefaultRootWindow(d.get());
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d.get(), root, &attributes)) return false;
    if (w == 0) {
        x = y = 0;
        w = attributes.width;
        h = attributes.height;
    }
    // A whole screen is two megabytes through the server's socket: a test
    // that polls for a line of text reads only that line.
    const int x1 = std::min(x + w, attributes.width), y1 = std::min(y + h, attributes.height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= x1 || y >= y1) return false;
    // XDestroyImage is a macro, not a function to point at.
    const auto destroy = [](XImage* i) { XDestroyImage(i); };
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(d.get(), root, x, y, x1 - x, y1 - y, AllPlanes, ZPixmap), destroy);
    if (!image || image->bits_per_pixel < 16) return false;
    w = image->width;
    h = image->height;
    pixels.resize(static_cast<size_t>(w) * h);
    if (native_layout(*image)) {
        // memcpy, not a copy of the range: the sanitizers' memmove goes a
        // byte at a time.
        for (int j = 0; j < h; ++j)
            std::memcpy(&pixels[static_cast<size_t>(j) * w],
                        image->data + static_cast<size_t>(j) * image->bytes_per_line,
                        static_cast<size_t>(w) * sizeof(uint32_t));
        return true;
    }
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const unsigned long pixel = XGetPixel(image.get(), i, j);
            pixels[static_cast<size_t>(j) * w + i] =
                uint32_t{red.of(pixel)} << 16 | uint32_t{green.of(pixel)} << 8 | blue.of(pixel);
        }
    return true;
}

}  // namespace ts
