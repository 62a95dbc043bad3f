// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cerrno>
#include <cstring>

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

// The system's text for an errno value.
inline QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a write failed or stopped short: the device's own reason, or where it
// has none ("Unknown error" after a short write) the system's, taken from
// errno right after the write (a full disk by default).
inline QString writeFailureReason(const QString& deviceReason, int savedErrno)
{
    // Qt's own texts may be translated into the window's language.
    if (!deviceReason.isEmpty() && deviceReason != QLatin1String("Unknown error")
        && deviceReason != QCoreApplication::translate("QIODevice", "Unknown error"))
        return deviceReason;
    return systemReason(savedErrno ? savedErrno : ENOSPC);
}

// A file that could not be read or written. The window turns it into a
// message naming the file and the reason.
class FileError : public std::runtime_error {
public:
    FileError(QString path, QString reason)
        : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()), path_(std::move(path)),
          reason_(std::move(reason))
    {
    }

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};
