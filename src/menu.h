#ifndef ABENTEUER_MENU_H
#define ABENTEUER_MENU_H

#include <allegro.h>

#include <array>

class kv_button;

void showsplash();
void menu();

// The title menu that menu() runs: set up by the constructor (buffer,
// title, music, buttons), taken down by the destructor.
class TitleMenu {
  public:
    TitleMenu();
    ~TitleMenu();
    TitleMenu(const TitleMenu&) = delete;
    TitleMenu& operator=(const TitleMenu&) = delete;

    // Frames until the end button is clicked.
    void run();
    // One frame: the buttons polled, the screen composed, a click acted on
    // and the frame shown. False, without showing it, for the end button.
    bool frame();

  private:
    enum Choice { START = 0, OPTIONS = 1, END = 2, NONE = 3 };
    // The pictures one button was made from, as loaded.
    struct Pictures {
        BITMAP* hover;
        BITMAP* normal;
        BITMAP* pressed;
    };

    void compose();
    void take_over_buffer();
    void draw_pointer();
    Choice clicked();

    BITMAP* buffer;  // the DoubleBuffer composed on, made here or taken over from a game
    BITMAP* title;
    SAMPLE* music;
    std::array<kv_button*, 3> buttons;
    // Kept only for a button that could not copy them: it still uses them.
    std::array<Pictures, 3> lent;
};

#endif
