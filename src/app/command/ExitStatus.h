// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What "quarnel list" tells its caller, as the manual page and --help name it.
enum class ExitStatus : int {
    Success = 0,
    // An output could not be written, the document of --append could not be
    // read, or help could not be written.
    NotWritten = 1,
    UsageError = 2,
    // Written, but without what could not be read.
    Incomplete = 3,
};

constexpr int exitCode(ExitStatus status)
{
    return int(status);
}
