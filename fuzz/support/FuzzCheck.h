#pragma once

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

// A property the reader must keep whatever the input: on failure the input is
// a finding, so the process stops the way libFuzzer records a crash.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace tacta::fuzz {

inline QByteArray bytes(const unsigned char* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace tacta::fuzz
