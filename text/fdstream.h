#ifndef ABENTEUER_TEXT_FDSTREAM_H
#define ABENTEUER_TEXT_FDSTREAM_H

// Output to a file descriptor that remembers why a write failed, so that a
// full disk, a closed output or a reader gone away can be named.

#include <ostream>
#include <streambuf>
#include <string>

class FdOutput : public std::streambuf {
  public:
    explicit FdOutput(int fd) : fd(fd) { setp(buffer, buffer + sizeof buffer); }
    ~FdOutput() override { sync(); }
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;
    // errno of the first failed write; 0 while every write went through.
    int error() const { return failure; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool drain();

    int fd;
    int failure = 0;
    char buffer[4096];
};

// The message that a write to standard output failed, before its reason.
const char* const kCannotWrite = "Konnte die Ausgabe nicht schreiben: ";

// Why a write to the stream failed, in the locale's words.
std::string write_error(const std::ostream& stream);

#endif
