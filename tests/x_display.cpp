#include "x_display.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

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

// A connection to one display, with a segment of memory that the server
// shares with this process: the server writes a screenshot straight into it
// instead of through its socket, and the segment stays for the next one. A
// test polls a screen ten times a second; a fresh connection and two fresh
// megabytes for each read cost more than the game being watched. Keys go
// and the pointer go through the same connection, as the server's XTest
// extension takes them from xdotool, without a program started for each.
class Connection {
  public:
    explicit Connection(const std::string& name) : d(XOpenDisplay(name.c_str())) {
        if (!d) return;
        root = DefaultRootWindow(d);
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, root, &a)) return;
        width = a.width;
        height = a.height;
        visual = a.visual;
        depth = a.depth;
        attach_segment();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (!d) return;
        if (shared) XShmDetach(d, &segment);
        XCloseDisplay(d);
        if (shared) shmdt(segment.shmaddr);
    }

    bool open() const { return d && width > 0; }

    int w() const { return width; }
    int h() const { return height; }

    // The rectangle, already cut to the root window, as an image that the
    // deleter releases.
    std::unique_ptr<XImage, void (*)(XImage*)> read(int x, int y, int w, int h) {
        if (shared) {
            std::unique_ptr<XImage, void (*)(XImage*)> image(
                XShmCreateImage(d, visual, depth, ZPixmap, segment.shmaddr, &segment, w, h),
                release_shared);
            if (image && XShmGetImage(d, root, image.get(), x, y, AllPlanes)) return image;
        }
        return {XGetImage(d, root, x, y, w, h, AllPlanes, ZPixmap), release_own};
    }

    // Presses or releases the key that gives the keysym, with Shift where
    // the keysym is the key's second; false when no key gives it alone or
    // with Shift.
    bool key(KeySym sym, bool down) {
        const KeyCode code = XKeysymToKeycode(d, sym);
        if (code == 0) return false;
        const bool shifted = XkbKeycodeToKeysym(d, code, 0, 0) != sym;
        if (shifted && XkbKeycodeToKeysym(d, code, 0, 1) != sym) return false;
        const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
        if (shifted && down) XTestFakeKeyEvent(d, shift, True, CurrentTime);
        XTestFakeKeyEvent(d, code, down, CurrentTime);
        if (shifted && !down) XTestFakeKeyEvent(d, shift, False, CurrentTime);
        XSync(d, False);
        return true;
    }

    // Moves the pointer to (x, y) of the screen; presses or releases its
    // first button.
    void pointer_to(int x, int y) {
        XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
        XSync(d, False);
    }
    void button(bool down) {
        XTestFakeButtonEvent(d, 1, down, CurrentTime);
        XSync(d, False);
    }

  private:
    // The segment is marked for removal as soon as both sides hold it, so
    // that it goes with them whatever ends this process.
    void attach_segment() {
        if (!XShmQueryExtension(d)) return;
        const size_t bytes = static_cast<size_t>(width) * height * 4;
        segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment.shmid < 0) return;
        segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
            shmctl(segment.shmid, IPC_RMID, nullptr);
            return;
        }
        // A server that cannot reach the segment (on another machine, say)
        // refuses it with an error, which would otherwise end the program:
        // then screenshots come through the socket. The error handler is the
        // whole program's: one thread at a time sets it.
        static std::mutex handler;
        const std::lock_guard<std::mutex> lock(handler);
        attach_refused = false;
        XErrorHandler before = XSetErrorHandler([](::Display*, XErrorEvent*) {
            attach_refused = true;
            return 0;
        });
        XShmAttach(d, &segment);
        XSync(d, False);
        XSetErrorHandler(before);
        shmctl(segment.shmid, IPC_RMID, nullptr);
        shared = !attach_refused;
        if (!shared) shmdt(segment.shmaddr);
    }
    static thread_local bool attach_refused;
    // XDestroyImage frees the pixels too; those of the segment are not its.
    static void release_shared(XImage* i) {
        i->data = nullptr;
        XDestroyImage(i);
    }
    static void release_own(XImage* i) { XDestroyImage(i); }

    ::Display* d;
    Window root = 0;
    int width = 0, height = 0, depth = 0;
    Visual* visual = nullptr;
    XShmSegmentInfo segment{};
    bool shared = false;
};

thread_local bool Connection::attach_refused = false;

// Each thread keeps its own connections: Xlib's connections are not shared
// between threads here.
thread_local std::map<std::string, std::unique_ptr<Connection>> connections;

std::string resolved(const std::string& display) {
    if (!display.empty()) return display;
    const char* env = std::getenv("DISPLAY");
    return env ? env : "";
}

Connection* connection_for(const std::string& display) {
    const std::string name = resolved(display);
    std::unique_ptr<Connection>& c = connections[name];
    if (!c || !c->open()) c = std::make_unique<Connection>(name);
    return c->open() ? c.get() : nullptr;
}

// The keysym of a Latin-1 character is its code.
KeySym keysym_of(char c) { return static_cast<unsigned char>(c); }

bool send_key(const std::string& display, KeySym sym, bool down) {
    Connection* c = connection_for(display);
    return c && c->key(sym, down);
}

}  // namespace

bool type_char(const std::string& display, char c) {
    return send_key(display, keysym_of(c), true) && send_key(display, keysym_of(c), false);
}

bool key_down(const std::string& display, const char* name) {
    return send_key(display, XStringToKeysym(name), true);
}

bool key_up(const std::string& display, const char* name) {
    return send_key(display, XStringToKeysym(name), false);
}

bool tap_key(const std::string& display, const char* name) {
    return key_down(display, name) && key_up(display, name);
}

bool move_pointer(const std::string& display, int x, int y) {
    Connection* c = connection_for(display);
    if (c) c->pointer_to(x, y);
    return c != nullptr;
}

bool press_button(const std::string& display, bool down) {
    Connection* c = connection_for(display);
    if (c) c->button(down);
    return c != nullptr;
}

void forget_display(const std::string& display) { connections.erase(resolved(display)); }

bool grab_root_window(const std::string& display, int& x, int& y, int& w, int& h,
                      std::vector<uint32_t>& pixels) {
    Connection* connection = connection_for(display);
    if (!connection) return false;
    if (w == 0) {
        x = y = 0;
        w = connection->w();
        h = connection->h();
    }
    const int x1 = std::min(x + w, connection->w()), y1 = std::min(y + h, connection->h());
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= x1 || y >= y1) return false;
    const auto image = connection->read(x, y, x1 - x, y1 - y);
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
