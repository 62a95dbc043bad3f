// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options lines with their start-up application: optionen.ini loaded,
// the stored style applied to the page head, the file completed and written.
//
// Input: the bytes of optionen.ini.
#include "FuzzSupport.h"

#include "common/FileError.h"
#include "options/OptionsFile.h"
#include "views/PageStyle.h"
#include "views/PageTemplate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> scratch;
QString optionsPath;

bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

void checkStyle(const QStringList& options)
{
    const QStringList head = pageHeadLines();
    QStringList page = head;
    try {
        PageStyle::applyStoredStyle(page, options);
    } catch (const OptionLines::BadLine& e) {
        // Only the number lines are refused, with their own text, and the
        // page stays as it was.
        FUZZ_CHECK(e.line == 0 || e.line == 1 || e.line == 3 || e.line == 6 || e.line == 8);
        const QString found = e.line < options.size() ? options[e.line] : QString();
        FUZZ_CHECK_EQ(e.text, found);
        FUZZ_CHECK(!isNumber(found));
        FUZZ_CHECK_EQ(page, head);
        return;
    }
    // Only the style lines change, each stays one line, and the style comes
    // from the options alone.
    FUZZ_CHECK(page.size() == head.size());
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (i != PageStyle::kColorLine && i != PageStyle::kSizeLine && i != PageStyle::kFaceLine
            && i != PageStyle::kBodyLine && i != PageStyle::kTableLine)
            FUZZ_CHECK_EQ(page[i], head[i]);
        FUZZ_CHECK(!page[i].contains(u'\r') && !page[i].contains(u'\n'));
    }
    QStringList again = page;
    PageStyle::applyStoredStyle(again, options);
    FUZZ_CHECK_EQ(again, page);
}

void checkCompletion(const QByteArray& bytes)
{
    {
        QFile file(optionsPath);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    OptionsFile options(optionsPath);
    // Before loading nothing is written.
    options.saveOptions();
    FUZZ_CHECK(QFile(optionsPath).size() == bytes.size());

    options.loadOptions();
    const QStringList loaded = options.stored.toStringList();
    FUZZ_CHECK_EQ(loaded, Fuzz::linesOf(bytes));
    FUZZ_CHECK_EQ(options.working.toStringList(), loaded);
    checkStyle(loaded);

    try {
        options.completeOptionLines();
    } catch (const FileError& e) {
        Fuzz::fail(qPrintable(QStringLiteral("the options file could not be written: ") + e.reason()), __FILE__,
                   __LINE__);
    }
    // Lines with a default that were empty or missing get it; every other
    // line stays as it was, and the file holds what the copies hold.
    const QStringList done = options.stored.toStringList();
    FUZZ_CHECK(done.size() == std::max<qsizetype>(loaded.size(), OptionsFile::kLineCount));
    for (qsizetype i = 0; i < done.size(); ++i) {
        const QString before = i < loaded.size() ? loaded[i] : QString();
        const auto line = OptionLine(i);
        if (i < OptionsFile::kLineCount && OptionLines::hasDefault(line) && before.isEmpty())
            FUZZ_CHECK_EQ(done[i], OptionLines::defaultText(line));
        else
            FUZZ_CHECK_EQ(done[i], before);
    }
    FUZZ_CHECK_EQ(options.working.toStringList(), done);
    FUZZ_CHECK_EQ(TextFile::readLines(optionsPath), done);

    // Loaded again, as at the next start, it needs nothing more.
    OptionsFile next(optionsPath);
    next.loadOptions();
    FUZZ_CHECK_EQ(next.stored.toStringList(), done);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::useGermanLocale();
    // Every input is written as a real file: on a memory file system where there is one.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists()
                           ? QStringLiteral("/dev/shm/quarnel-fuzz-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/quarnel-fuzz-XXXXXX");
    scratch = std::make_unique<QTemporaryDir>(base);
    if (!scratch->isValid())
        Fuzz::fail("no scratch folder for optionen.ini", __FILE__, __LINE__);
    optionsPath = scratch->filePath(QStringLiteral("optionen.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkCompletion(Fuzz::bytesOf(data, size));
    return 0;
}
