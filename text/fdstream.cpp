/*
 * Buffers bytes and writes them to the descriptor when the buffer is full or on sync, keeping the
 * first failed write's errno for write_error to report.
 */
#include "fdstream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool FdOutput::drain() {
    const char* from = pbase();
    while (failure == 0 && from < pptr()) {
        const ssize_t done = write(fd, from, static_cast<size_t>(pptr() - from));
        if (done < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as EIO so the loop cannot spin. After a failure, later
        // drains write nothing and only reset the buffer.
        if (done <= 0)
            failure = done < 0 ? errno : EIO;
        else
            from += done;
    }
    setp(buffer, buffer + sizeof buffer);
    return failure == 0;
}

FdOutput::int_type FdOutput::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int FdOutput::sync() { return drain() ? 0 : -1; }

std::string write_error(const std::ostream& stream) {
    const auto* fd = dynamic_cast<const FdOutput*>(stream.rdbuf());
    return std::strerror(fd && fd->error() != 0 ? fd->error() : EIO);
}
