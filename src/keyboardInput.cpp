#include "keyboardInput.h"

#include <cstdlib>

#include "defs.h"

namespace {

// A line in plain mode ends by itself at this many characters.
const std::size_t PLAIN_LIMIT = 31;

const int CODE_BACKSPACE = 8;
const int CODE_ENTER = 13;
const int CODE_ESCAPE = 27;

// Where and how the typed text is echoed. Every character moves the cursor
// by the width of "a", whatever its own width.
struct Echo {
    int y;
    int start_x;
    int cursor_x;
    int step;
    int color;
    FONT* f;

    void draw(const char* text, int x, int c) const { textout_ex(screen, f, text, x, y, c, -1); }
    void put(char ch, int c) {
        const char text[2] = {ch, '\0'};
        draw(text, cursor_x, c);
    }
};

// The screen as it was when the editor started, to take back erased
// characters in plain mode.
class SavedScreen {
  public:
    SavedScreen() : copy(create_bitmap(screen->w, screen->h)) {
        if (!copy) return;
        clear_bitmap(copy);
        blit(screen, copy, 0, 0, 0, 0, screen->w, screen->h);
    }
    ~SavedScreen() { discard(); }
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

    // Without a copy (no memory for it) the screen stays as it is.
    void restore() const {
        if (copy) blit(copy, screen, 0, 0, 0, 0, screen->w, screen->h);
    }
    void discard() {
        if (copy) destroy_bitmap(copy);
        copy = nullptr;
    }

  private:
    BITMAP* copy;
};

// The character of the next key in the buffer. Keys that give none
// (cursor and function keys) come as 0.
int read_code() { return readkey() & 0xff; }

std::string plain_line(Echo& echo, const SavedScreen& saved) {
    std::string text;
    while (text.size() < PLAIN_LIMIT) {
        const int code = read_code();
        if (code == 0) continue;
        if (code == CODE_ENTER) break;
        if (code == CODE_ESCAPE) {
            clear_keybuf();
            return "";
        }
        if (code == CODE_BACKSPACE) {
            if (text.empty()) continue;
            text.pop_back();
            echo.cursor_x -= echo.step;
            // Putting the old screen back removes the erased glyph whatever
            // lies beneath it; the rest is drawn again as one string.
            saved.restore();
            echo.draw(text.c_str(), echo.start_x, echo.color);
            clear_keybuf();
            continue;
        }
        text.push_back(static_cast<char>(code));
        echo.put(text.back(), echo.color);
        echo.cursor_x += echo.step;
    }
    clear_keybuf();
    return text;
}

// A star for each character; Backspace paints the last star over in black.
std::string masked_line(Echo& echo) {
    std::string text;
    for (;;) {
        const int code = read_code();
        if (code == 0) continue;
        if (code == CODE_ENTER) break;
        if (code == CODE_ESCAPE) {
            text.clear();
            break;
        }
        if (code == CODE_BACKSPACE) {
            if (!text.empty()) {
                echo.cursor_x -= echo.step;
                echo.put('*', makecol(0, 0, 0));
                text.pop_back();
            }
            clear_keybuf();
            continue;
        }
        echo.put('*', echo.color);
        text.push_back(static_cast<char>(code));
        echo.cursor_x += echo.step;
    }
    clear_keybuf();
    return text;
}

[[noreturn]] void fail_no_memory(const Echo& echo) {
    // Background 1, not -1: the message must stand out on any screen.
    textout_ex(screen, echo.f, "F E H L E R ! ! ! &0x007", 10, 10, echo.color, 1);
    std::exit(-1);
}

}  // namespace

std::string eingabe(int y, int x, int mode, int color, FONT* f) {
    Echo echo{y, x, x, text_length(f, "a"), color, f};
    SavedScreen saved;
    clear_keybuf();
    if (mode == 0) return masked_line(echo);
    try {
        return plain_line(echo, saved);
    } catch (...) {
        // exit() runs no destructors, so the copy goes first.
        saved.discard();
        fail_no_memory(echo);
    }
}

int getKeyState(int k) {
    // Last seen state per key, 1 = down; one table for the whole program.
    static int keyState[KEY_MAX] = {};
    if (k < 0 || k >= KEY_MAX) return KEY_UNCHANGED;
    const int down = key[k] ? 1 : 0;
    if (down == keyState[k]) return KEY_UNCHANGED;
    keyState[k] = down;
    return down ? KEY_PRESSED : KEY_RELEASED;
}
