#include "x_screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

}  // namespace

bool grab_root_window(const std::string& display, int& w, int& h, std::vector<unsigned char>& rgb) {
    std::unique_ptr<::Display, int (*)(::Display*)> d(
        XOpenDisplay(display.empty() ? nullptr : display.c_str()), XCloseDisplay);
    if (!d) return false;
    const Window root = DefaultRootWindow(d.get());
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d.get(), root, &attributes)) return false;
    // XDestroyImage is a macro, not a function to point at.
    const auto destroy = [](XImage* i) { XDestroyImage(i); };
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(d.get(), root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap),
        destroy);
    if (!image || image->bits_per_pixel < 16) return false;
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    w = image->width;
    h = image->height;
    rgb.resize(static_cast<size_t>(w) * h * 3);
    unsigned char* out = rgb.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            *out++ = red.of(pixel);
            *out++ = green.of(pixel);
            *out++ = blue.of(pixel);
        }
    return true;
}

}  // namespace ts
