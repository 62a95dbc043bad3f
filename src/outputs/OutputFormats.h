// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "OutputFormat.h"

#include <span>

namespace OutputFormats {

// Every format, in the order the command lists its options and reports
// their failures.
std::span<const OutputFormat* const> all();
// The format of a name ("txt"), or nullptr.
const OutputFormat* byName(QStringView name);
// The formats one of the window's save choices offers, its first the one a
// name without a known extension gets.
std::vector<const OutputFormat*> ofSaveChoice(OutputFormat::SaveChoice choice);

} // namespace OutputFormats
