// abenteuer-text [FOLDER]: the game in a terminal, in the world of FOLDER
// (default: the current folder).

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <iostream>

#include "charset.h"
#include "textgame.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const Charset charset(nl_langinfo(CODESET));
    if (argc > 2) {
        std::cerr << charset.to_terminal("Aufruf: abenteuer-text [ORDNER]") << "\n";
        return 2;
    }
    if (argc == 2 && chdir(argv[1]) != 0) {
        std::cerr << charset.to_terminal(
                         "Konnte den Ordner nicht \xf6"
                         "ffnen: ")
                  << argv[1] << "\n";
        return 1;
    }
    return play_text_game({std::cin, std::cout, std::cerr, charset, isatty(0) == 1});
}
