#include "OptionsFile.h"

#include "common/TextFile.h"

namespace {
const char* const kDefaults[] = {"702", "480", "0", "40", "600", "80", "190", "120", "1"}; // lines 16..24
}

QStringList OptionsFile::DefaultLines()
{
    QStringList lines;
    for (const char* d : kDefaults)
        lines.append(QString::fromLatin1(d));
    return lines;
}

void OptionsFile::LoadOptions()
{
    const QStringList lines = TextFile::readLines(path_);
    Memo3.assign(lines);
    Memo7.assign(lines);
    OptionsLoaded = true;
}

void OptionsFile::CompleteOptionLines()
{
    while (Memo3.size() < kLineCount)
        Memo3.append(QString());
    for (int i = 16; i < kLineCount; ++i)
        if (Memo3.line(i).isEmpty())
            Memo3.setLine(i, QString::fromLatin1(kDefaults[i - 16]));
    SaveOptions();
    Memo7.assign(Memo3);
}

void OptionsFile::SaveOptions()
{
    if (!OptionsLoaded)
        return;
    TextFile::writeLines(path_, Memo3.lines());
}

void OptionsFile::CommitWorkingOptions()
{
    Memo3.assign(Memo7);
    SaveOptions();
}

void OptionsFile::CommitStoredOptions()
{
    SaveOptions();
    Memo7.assign(Memo3);
}

void OptionsFile::SetOptionLine(int index, const QString& text)
{
    Memo3.setLine(index, text);
    Memo7.setLine(index, text);
}
