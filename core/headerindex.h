#ifndef ABENTEUER_HEADERINDEX_H
#define ABENTEUER_HEADERINDEX_H

// Where each header line ("<" at its start) of a data file first stands, so
// that a record is found without reading the file from the top. Built by one
// scan of the file and checked against it at each lookup (size and
// modification time of the path, and the size of the open stream): a file
// that changed is scanned anew.
//
// A lookup answers as find_line does: the first line that is exactly the
// header wins, a carriage return directly before a line feed belongs to the
// line end (a lone one at the very end of the file stays in the line), and
// the stream is left where reading that line would have left it; a header
// that is not there leaves the stream at the end of the file, failed.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <utility>
#include <vector>

class HeaderIndex {
  public:
    // The index of the file at path, which the streams given to find are
    // open on.
    explicit HeaderIndex(std::string path);

    bool find(std::istream& in, const std::string& wanted);

  private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        std::streamoff stream_size = -1;
        bool operator==(const Stamp& o) const;
    };
    bool stamp_now(std::istream& in, Stamp& stamp) const;
    bool build(std::istream& in, std::streamoff size);
    bool line_at(std::istream& in, std::streamoff start, const std::string& wanted) const;
    static void not_found(std::istream& in, std::streamoff size);

    std::string path;
    Stamp stamp;
    bool built = false;
    // (hash of the line, where it starts), sorted by hash, then by place.
    std::vector<std::pair<std::uint64_t, std::streamoff>> headers;
};

// Through the index when there is one, else by find_line.
bool find_header(std::istream& in, const std::string& header, HeaderIndex* index);

#endif
