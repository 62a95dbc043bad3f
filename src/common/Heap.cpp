// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Heap.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// The heap's set-up is the GNU C library's and Linux's; with another C
// library or kernel the defaults serve, slower on huge lists but the same.
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/mman.h>

void prepareHeapForLargeLists(std::size_t bytes)
{
#if defined(__GLIBC__)
    constexpr std::size_t kChunk = std::size_t(16) << 20; // below the size malloc maps on its own
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

    // Reader threads make the texts that the listing later frees. With a
    // heap per thread their room stays behind in the readers' heaps while
    // the views grow in another; with one heap the readers wait on its lock.
    // Two heaps keep the peak of one and the speed of many.
    mallopt(M_ARENA_MAX, 2);
    // Blocks up to 32 MB come from the heap; the heap keeps what is freed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);

    // Grow the heap by the given size, mark that range for huge pages and
    // give it back to malloc, which hands it out from then on.
    std::vector<void*> chunks;
    chunks.reserve(bytes / kChunk + 1);
    for (std::size_t got = 0; got < bytes; got += kChunk) {
        void* chunk = std::malloc(kChunk);
        if (!chunk)
            break; // the system grants less: fewer huge pages, nothing else changes
        chunks.push_back(chunk);
    }
    if (chunks.size() > 1) {
        std::uintptr_t from = reinterpret_cast<std::uintptr_t>(chunks.front());
        std::uintptr_t to = reinterpret_cast<std::uintptr_t>(chunks.back()) + kChunk;
        if (from < to) { // one block of address space, as the heap grows upwards
            from = (from + kHugePage - 1) & ~(kHugePage - 1);
            to &= ~(kHugePage - 1);
#if defined(MADV_HUGEPAGE)
            if (from < to)
                madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
        }
    }
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it)
        std::free(*it);
#else
    (void)bytes;
#endif
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
