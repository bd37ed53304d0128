/*
 * Sets up, shows the splash and runs the title menu; bad_alloc skips deinit.
 */
#include <allegro.h>

#include <new>

#include "game.h"
#include "menu.h"

int main() {
    try {
        init();
        showsplash();
        menu();
        deinit();
    } catch (const std::bad_alloc&) {
        fail_out_of_memory();
    }
    return 0;
}
END_OF_MAIN()
