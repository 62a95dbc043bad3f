// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// Prepares the heap for lists of a million entries: all threads allocate
// from two heaps, and the first bytes of the main one (up to the given size)
// ask the system for huge pages, so that filling the views does not pay a
// page fault for every four kilobytes of fresh memory. Only address space is set aside; memory is
// taken as it is used. Call once, before any thread starts.
void prepareHeapForLargeLists(std::size_t bytes);

// Gives the pages of freed memory back to the system. A listing frees its
// holders while the views grow; without this the process would keep both.
// Giving back costs time (the pages are faulted in again when used), so only
// lists from kLargeList entries on do it.
void returnFreedMemory();
constexpr long kLargeList = 1L << 18;
