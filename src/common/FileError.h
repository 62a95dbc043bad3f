#pragma once

#include <QString>
#include <stdexcept>

// A file that could not be read or written. The window turns it into a
// message naming the file and the reason.
class FileError : public std::runtime_error {
public:
    FileError(QString path, QString reason)
        : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
          path_(std::move(path)), reason_(std::move(reason)) {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};
