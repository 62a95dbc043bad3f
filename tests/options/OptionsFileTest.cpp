#include "common/FileError.h"
#include "options/OptionsFile.h"
#include "support/TempTree.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(OptionsFile, CompletesSixteenLinesWithTheDefaultsAndWritesAtOnce)
{
    TempTree t;
    QByteArray sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += QByteArray::number(i % 2) + "\r\n";
    t.file("optionen.ini", sixteen);
    OptionsFile o(t.path("optionen.ini"));
    o.loadOptions();
    o.completeOptionLines();
    EXPECT_EQ(t.read("optionen.ini"), sixteen + "702\r\n480\r\n0\r\n40\r\n600\r\n80\r\n190\r\n120\r\n1\r\n");
    EXPECT_EQ(o.working, o.stored);
}

TEST(OptionsFile, OnlyEmptyDefaultLinesAreFilled)
{
    TempTree t;
    QByteArray lines;
    for (int i = 0; i < 25; ++i)
        lines += (i == 17 ? QByteArray() : i == 16 ? QByteArray("999") : QByteArray("x")) + "\r\n";
    t.file("optionen.ini", lines);
    OptionsFile o(t.path("optionen.ini"));
    o.loadOptions();
    o.completeOptionLines();
    EXPECT_EQ(o.stored.line(16), "999");
    EXPECT_EQ(o.stored.line(17), "480");
    EXPECT_EQ(o.stored.line(24), "x");
}

TEST(OptionsFile, NothingIsWrittenBeforeLoadingAndAFailedWriteKeepsTheCopies)
{
    TempTree t;
    t.file("optionen.ini", "keep\r\n");
    OptionsFile o(t.path("optionen.ini"));
    o.setOptionLine(0, "lost");
    o.saveOptions();
    EXPECT_EQ(t.read("optionen.ini"), QByteArray("keep\r\n"));

    OptionsFile bad(t.path("no-such-folder/optionen.ini"));
    bad.loaded = true;
    bad.working.assign(QStringList{"a"});
    EXPECT_THROW(bad.commitWorkingOptions(), FileError);
    EXPECT_EQ(bad.stored.lines(), QStringList({"a"}));
}
