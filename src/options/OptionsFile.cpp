#include "OptionsFile.h"

#include "common/SettingsFolder.h"
#include "common/TextFile.h"

namespace {
const char* const kDefaults[] = {"702", "480", "0", "40", "600", "80", "190", "120", "1"}; // lines 16..24
}

QStringList OptionsFile::defaultLines()
{
    QStringList lines;
    for (const char* d : kDefaults)
        lines.append(QString::fromLatin1(d));
    return lines;
}

void OptionsFile::loadOptions()
{
    const QStringList lines = readSettingsFile(path_);
    stored.assign(lines);
    working.assign(lines);
    loaded = true;
}

void OptionsFile::completeOptionLines()
{
    while (stored.size() < kLineCount)
        stored.append(QString());
    for (int i = 16; i < kLineCount; ++i)
        if (stored.line(i).isEmpty())
            stored.setLine(i, QString::fromLatin1(kDefaults[i - 16]));
    saveOptions();
    working.assign(stored);
}

void OptionsFile::saveOptions()
{
    if (!loaded || writesStopped)
        return;
    TextFile::writeLines(path_, stored.lines());
}

void OptionsFile::commitWorkingOptions()
{
    stored.assign(working);
    saveOptions();
}

void OptionsFile::commitStoredOptions()
{
    saveOptions();
    working.assign(stored);
}

void OptionsFile::setOptionLine(int index, const QString& text)
{
    stored.setLine(index, text);
    working.setLine(index, text);
}
