// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramArguments.h"

#include "common/BuildInfo.h"
#include "common/FileNames.h"

#include <sys/stat.h>

namespace {

// The toolkit's own window options, with or without a value, which the
// window takes.
bool isWindowOption(const QString& argument, bool& takesValue)
{
    static const QStringList withValue = {QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
                                          QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
                                          QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
                                          QStringLiteral("-qwindowtitle"),    QStringLiteral("-style"),
                                          QStringLiteral("-stylesheet"),      QStringLiteral("-display"),
                                          QStringLiteral("-session"),         QStringLiteral("-geometry")};
    static const QStringList plain = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                      QStringLiteral("-nograb"), QStringLiteral("-dograb"), QStringLiteral("-sync")};
    takesValue = withValue.contains(argument);
    return takesValue || plain.contains(argument);
}

} // namespace

// Copies the arguments in order and leaves out each window option together with its value: "-style
// fusion list" gives just "list".
std::optional<QStringList> withoutWindowOptions(const QStringList& arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool takesValue = false;
        if (isWindowOption(arguments[i], takesValue)) {
            // The increment steps over the value, whatever it looks like. When the option was the
            // last argument there is no value, and the whole result is nullopt.
            if (takesValue && ++i >= arguments.size())
                return std::nullopt;
            continue;
        }
        rest << arguments[i];
    }
    return rest;
}

bool namesListDocument(const QString& argument)
{
    // The ending counts in any case, so "A.MPL" matches, but a leading minus makes the argument an
    // option.
    return argument.endsWith(QLatin1String(".mpl"), Qt::CaseInsensitive) && !argument.startsWith(u'-');
}

QString programVersion()
{
    return BuildInfo::kVersion;
}

// No arguments at all give false, so a caller that got true may take the first argument.
bool isBatchCommand(const QStringList& arguments)
{
    const std::optional<QStringList> rest = withoutWindowOptions(arguments);
    if (!rest)
        return true; // a usage error, told by the command
    if (rest->isEmpty())
        return false;
    // Both tests look at the disk: a lone "music.mpl" that does not exist is neither document nor
    // folder and so goes to the command line.
    return documentToOpen(arguments).isEmpty() && folderToOpen(arguments).isEmpty();
}

QString folderToOpen(const QStringList& arguments)
{
    const std::optional<QStringList> rest = withoutWindowOptions(arguments);
    if (!rest || rest->size() != 1)
        return QString();
    const QString& name = rest->first();
    // Only the bare words are kept for the command; a folder called "list" can still be opened as
    // "./list".
    if (name.startsWith(u'-') || name == QLatin1String("list") || name == QLatin1String("help"))
        return QString();
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as one. A failed call gives the
    // empty answer, like a name that is no folder.
    if (::stat(encodeFileName(name).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QString();
    return name;
}

QString documentToOpen(const QStringList& arguments)
{
    const std::optional<QStringList> rest = withoutWindowOptions(arguments);
    if (!rest || rest->size() != 1 || !namesListDocument(rest->first()))
        return QString();
    struct stat st;
    // Only a regular file is a document; a folder named "x.mpl" is left for folderToOpen.
    if (::stat(encodeFileName(rest->first()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    return rest->first();
}
