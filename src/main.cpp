#include <allegro.h>

#include "game.h"
#include "menu.h"

int main() {
    init();
    showsplash();
    menu();
    deinit();
    return 0;
}
END_OF_MAIN()
