#pragma once

#include <atomic>
#include <cstddef>

namespace tacta::test {

// Counts operator new calls made on this thread while a CountAllocations lives.
struct CountAllocations {
    CountAllocations();
    ~CountAllocations();
    std::size_t count() const;
};

}  // namespace tacta::test
