#include <allegro.h>

#include "game.h"

int main() {
    init();
    deinit();
    return 0;
}
END_OF_MAIN()
