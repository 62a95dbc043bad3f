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
    o.LoadOptions();
    o.CompleteOptionLines();
    EXPECT_EQ(t.read("optionen.ini"), sixteen + "702\r\n480\r\n0\r\n40\r\n600\r\n80\r\n190\r\n120\r\n1\r\n");
    EXPECT_EQ(o.Memo7, o.Memo3);
}

TEST(OptionsFile, OnlyEmptyDefaultLinesAreFilled)
{
    TempTree t;
    QByteArray lines;
    for (int i = 0; i < 25; ++i)
        lines += (i == 17 ? QByteArray() : i == 16 ? QByteArray("999") : QByteArray("x")) + "\r\n";
    t.file("optionen.ini", lines);
    OptionsFile o(t.path("optionen.ini"));
    o.LoadOptions();
    o.CompleteOptionLines();
    EXPECT_EQ(o.Memo3.line(16), "999");
    EXPECT_EQ(o.Memo3.line(17), "480");
    EXPECT_EQ(o.Memo3.line(24), "x");
}

TEST(OptionsFile, NothingIsWrittenBeforeLoadingAndAFailedWriteKeepsTheCopies)
{
    TempTree t;
    t.file("optionen.ini", "keep\r\n");
    OptionsFile o(t.path("optionen.ini"));
    o.SetOptionLine(0, "lost");
    o.SaveOptions();
    EXPECT_EQ(t.read("optionen.ini"), QByteArray("keep\r\n"));

    OptionsFile bad(t.path("no-such-folder/optionen.ini"));
    bad.OptionsLoaded = true;
    bad.Memo7.assign(QStringList{"a"});
    EXPECT_THROW(bad.CommitWorkingOptions(), FileError);
    EXPECT_EQ(bad.Memo3.lines(), QStringList({"a"}));
}
