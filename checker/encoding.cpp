#include "encoding.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "datafile.h"

namespace fs = std::filesystem;

namespace {

const Cp1252Character kCp1252[] = {
    {0x80, 0x20AC, "euro sign", "EUR"},
    {0x82, 0x201A, "low single quote", "'"},
    {0x84, 0x201E, "low double quote", "\""},
    {0x85, 0x2026, "ellipsis", "..."},
    {0x91, 0x2018, "opening single quote", "'"},
    {0x92, 0x2019, "closing single quote", "'"},
    {0x93, 0x201C, "opening double quote", "\""},
    {0x94, 0x201D, "closing double quote", "\""},
    {0x96, 0x2013, "en dash", "-"},
    {0x97, 0x2014, "em dash", "-"},
};

const Cp1252Character* by_code_point(char32_t c) {
    for (const Cp1252Character& k : kCp1252)
        if (k.code_point == c) return &k;
    return nullptr;
}

char32_t decode(std::string_view s, std::string::size_type i, int length) {
    const auto byte = [&](int k) { return static_cast<unsigned char>(s[i + k]); };
    char32_t c = byte(0) & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) c = (c << 6) | (byte(k) & 0x3F);
    return c;
}

// What a character of the text becomes, and how many of its bytes that
// takes; false when it has no Latin-1 form.
bool convert_at(std::string_view bytes, std::string::size_type i, std::string& to,
                std::string::size_type& used) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int length = utf8_sequence(bytes, i);
    used = length ? length : 1;
    const char32_t c = length ? decode(bytes, i, length) : lead;
    if (c == 0xA0) {
        to = " ";
    } else if (!length) {
        const Cp1252Character* k = cp1252_character(lead);
        to = k ? k->instead : std::string(1, bytes[i]);
    } else if (c > 0xA0 && c <= 0xFF) {
        to = std::string(1, static_cast<char>(c));
    } else if (const Cp1252Character* k = by_code_point(c)) {
        to = k->instead;
    } else {
        to = std::string(bytes.substr(i, length));
        return false;
    }
    return true;
}

}  // namespace

const Cp1252Character* cp1252_character(unsigned char byte) {
    for (const Cp1252Character& k : kCp1252)
        if (k.byte == byte) return &k;
    return nullptr;
}

int utf8_sequence(std::string_view s, std::string::size_type i) {
    const auto byte = [&](std::string::size_type k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                : 0;
    if (length == 0 || i + length > s.size()) return 0;
    for (int k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

Conversion to_latin1(std::string_view bytes) {
    Conversion result;
    const std::string_view bom = "\xEF\xBB\xBF";
    std::string::size_type i = 0;
    if (bytes.substr(0, bom.size()) == bom) {
        i = bom.size();
        result.changed = result.lines = 1;
    }
    int line = 1, last_changed_line = i ? 1 : 0;
    std::string to;
    for (std::string::size_type used = 0; i < bytes.size(); i += used) {
        const bool converted = convert_at(bytes, i, to, used);
        if (!converted && !result.failed_line) {
            result.failed_line = line;
            result.failed = to;
        }
        if (used > 1 || to != bytes.substr(i, 1)) {
            ++result.changed;
            if (last_changed_line != line) ++result.lines;
            last_changed_line = line;
        }
        result.text += to;
        line += bytes[i] == '\n';
    }
    return result;
}

namespace {

// The file's bytes, or nothing when it cannot be read as a world's text.
bool read_whole(const std::string& path, std::string& bytes, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        err << "abenteuer-check: " << path << " is no file\n";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kLargestDataFile) {
        err << "abenteuer-check: " << path << " is larger than a world's text file can be\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (!in || in.peek() != std::ifstream::traits_type::eof()) {
        err << "abenteuer-check: " << path << " cannot be read\n";
        return false;
    }
    return true;
}

// Writes the bytes beside the file, then keeps the old file as backup and
// puts the new one in its place: at no moment is the file half written.
bool replace_keeping(const std::string& path, const std::string& backup, const std::string& bytes,
                     std::ostream& err) {
    const std::string fresh = path + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) {
            err << "abenteuer-check: cannot write " << fresh << "; nothing was changed\n";
            fs::remove(fresh);
            return false;
        }
    }
    std::error_code ec;
    fs::permissions(fresh, fs::status(path).permissions(), ec);
    fs::create_hard_link(path, backup, ec);
    if (ec) fs::copy_file(path, backup, ec);
    if (!ec) fs::rename(fresh, path, ec);
    if (ec) {
        err << "abenteuer-check: cannot replace " << path << " (" << ec.message()
            << "); nothing was changed\n";
        fs::remove(fresh, ec);
        return false;
    }
    return true;
}

}  // namespace

int fix_encoding(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string bytes;
    if (!read_whole(path, bytes, err)) return 2;
    const Conversion c = to_latin1(bytes);
    if (c.failed_line) {
        err << "abenteuer-check: " << path << ":" << c.failed_line << ": the character \""
            << c.failed << "\" has no Latin-1 form, and the game cannot show it: write it "
            << "differently and convert again. Nothing was written.\n";
        return 2;
    }
    if (c.changed == 0) {
        out << path << ": nothing to convert, the file is Latin-1 already.\n";
        return 0;
    }
    const std::string backup = path + ".orig";
    std::error_code ec;
    if (fs::exists(fs::symlink_status(backup, ec))) {
        err << "abenteuer-check: " << backup << " is there already, from an earlier "
            << "conversion: move it away first. Nothing was written.\n";
        return 2;
    }
    if (!replace_keeping(path, backup, c.text, err)) return 2;
    out << path << ": converted " << c.changed << (c.changed == 1 ? " character" : " characters")
        << " on " << c.lines << (c.lines == 1 ? " line" : " lines")
        << " to Latin-1; the old file is kept as " << backup << ".\n";
    return 0;
}
