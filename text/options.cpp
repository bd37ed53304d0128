/*
 * Fills Options from the arguments in one pass. --help and --version set flags. --width and
 * --transcript take a value, either after '=' or as the next argument. The one argument that is
 * not an option becomes the folder, and after "--" every argument counts as a folder. The first
 * error stops parsing and comes back as a WrongArgument with its reason and the argument
 * concerned.
 */
#include "options.h"

#include <cstdlib>

const char* const kUsage = "Aufruf: abenteuer-text [--width N|auto] [--transcript DATEI] [ORDNER]";
const char* const kHelp =
    "Spielt Abenteuer als Textzeilen im Terminal, in der Welt im ORDNER\n"
    "(ohne ORDNER: im aktuellen Ordner).\n"
    "\n"
    "  --width N            jeden Text an Wortgrenzen auf N Spalten umbrechen\n"
    "  --width auto         auf die Breite des Terminals umbrechen\n"
    "  --transcript DATEI   in DATEI schreiben, was ein Durchlauf aus einer\n"
    "                       Datei ausgibt: Eingaben nach ihrer Frage\n"
    "  --help               diese Hilfe zeigen\n"
    "  --version            die Version zeigen\n"
    "\n"
    "Im Spiel zeigt \"hilfe\" die Befehle, \"ende\" beendet es.\n"
    "Beendigungsstatus: 0 Spiel beendet, 1 Welt nicht spielbar, 2 falscher\n"
    "Aufruf, 3 Ausgabe nicht schreibbar. Mehr in abenteuer-text(6).";

namespace {

// The most columns a width may ask for; wider is no wrapping at all.
const unsigned long kWidestWidth = 100000;

// "auto" follows the terminal. Otherwise the value must be all digits from 1 to kWidestWidth: "80"
// gives 80 and clears an earlier auto, while "+80", " 80", "80x" and "0" are refused. The
// leading-digit test matters because strtoul would accept a sign or spaces.
std::optional<WrongArgument> read_width(const std::string& value, Options& options) {
    if (value == "auto") {
        options.terminal_width = true;
        return std::nullopt;
    }
    char* end = nullptr;
    const unsigned long width = std::strtoul(value.c_str(), &end, 10);
    if (value.empty() || value[0] < '0' || value[0] > '9' || *end != '\0' || width == 0 ||
        width > kWidestWidth)
        return WrongArgument{"Die Breite ist eine Zahl von 1 bis 100000 oder auto: ", value};
    options.width = width;
    options.terminal_width = false;
    return std::nullopt;
}

std::optional<WrongArgument> read_value(const std::string& name, const std::string& value,
                                        Options& options) {
    // Only the two names takes_value accepts reach here, so anything other than --width is
    // --transcript. An empty value, as in "--transcript=", is refused.
    if (name == "--width") return read_width(value, options);
    if (value.empty()) return WrongArgument{"Die Option --transcript braucht einen Dateinamen", ""};
    options.transcript = value;
    return std::nullopt;
}

bool takes_value(const std::string& name) { return name == "--width" || name == "--transcript"; }

}  // namespace

std::optional<WrongArgument> parse_options(const std::vector<std::string>& args, Options& options) {
    bool options_end = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!options_end && arg == "--") {
            options_end = true;
        } else if (!options_end && arg == "--help") {
            options.help = true;
        } else if (!options_end && arg == "--version") {
            options.version = true;
        } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
            // For "--width=80" the name is "--width" and the value "80". Without '=', the next
            // argument is consumed as the value, even one starting with '-'.
            const size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            if (!takes_value(name)) return WrongArgument{"Unbekannte Option: ", arg};
            if (equals == std::string::npos && i + 1 == args.size())
                return WrongArgument{"Diese Option braucht einen Wert: ", name};
            const std::string value =
                equals == std::string::npos ? args[++i] : arg.substr(equals + 1);
            if (auto wrong = read_value(name, value, options)) return wrong;
        } else if (options.folder) {
            return WrongArgument{"Nur ein ORDNER, nicht auch: ", arg};
        } else {
            options.folder = arg;
        }
    }
    return std::nullopt;
}
