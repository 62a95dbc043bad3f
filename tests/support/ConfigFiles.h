// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The settings files delivered beside the program, as the build places them.
inline QByteArray configFile(const char* name)
{
    QFile f(QStringLiteral(QUARNEL_SOURCE_DIR "/config/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
