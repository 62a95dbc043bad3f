// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutputFormat.h"

#include "common/OutputFile.h"

std::unique_ptr<OutputFile> openOutput(const QString& name, QIODevice* standardOutput)
{
    if (name == kStandardOutput && standardOutput)
        return std::make_unique<OutputFile>(*standardOutput, QStringLiteral("standard output"));
    return std::make_unique<OutputFile>(name);
}
