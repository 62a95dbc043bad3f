// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutputFormats.h"

// Each format's one object, defined in its own file. A new format is a new
// file and one line in each list below.
const OutputFormat& textOutput();
const OutputFormat& pageOutput();
const OutputFormat& xlsOutput();
const OutputFormat& xlsxOutput();
const OutputFormat& csvOutput();
const OutputFormat& jsonOutput();
const OutputFormat& documentOutput();
const OutputFormat& pathsOutput();

namespace OutputFormats {

std::span<const OutputFormat* const> all()
{
    // clang-format off
    static const OutputFormat* const formats[] = {
        &textOutput(),
        &pageOutput(),
        &xlsOutput(),
        &xlsxOutput(),
        &csvOutput(),
        &jsonOutput(),
        &documentOutput(),
        &pathsOutput(),
    };
    // clang-format on
    return formats;
}

const OutputFormat* byName(QStringView name)
{
    for (const OutputFormat* format : all())
        if (name == QLatin1String(format->name()))
            return format;
    return nullptr;
}

std::vector<const OutputFormat*> ofSaveChoice(OutputFormat::SaveChoice choice)
{
    std::vector<const OutputFormat*> formats;
    for (const OutputFormat* format : all())
        if (format->saveChoice() == choice)
            formats.push_back(format);
    return formats;
}

} // namespace OutputFormats
