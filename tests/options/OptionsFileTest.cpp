// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FileError.h"
#include "options/OptionsFile.h"
#include "support/TempTree.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Each test builds its own optionen.ini in a temporary tree, points an OptionsFile at it and
// compares two things: the bytes on disk, and the object's line copies working and stored. Where a
// file is to be completed, loadOptions() comes before completeOptionLines(). The last test needs
// no file and checks how OptionLines turns the text of a line into a switch, a language or a
// number. Line numbers count from zero throughout.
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
    // loadOptions() was not called, so saving now would replace the user's file with lines that
    // were never read from it.
    o.setOptionLine(OptionLine::FontColour, "lost");
    o.saveOptions();
    EXPECT_EQ(t.read("optionen.ini"), QByteArray("keep\r\n"));

    // The folder is not created, so the write must fail.
    OptionsFile bad(t.path("no-such-folder/optionen.ini"));
    bad.loaded = true;
    bad.working.assign(QStringList{"a"});
    EXPECT_THROW(bad.commitWorkingOptions(), FileError);
    // The new line has reached stored although the write threw.
    EXPECT_EQ(bad.stored.toStringList(), QStringList({"a"}));
}

// Each line reads its text by its own rule; the file's numbers are the
// contract with files users already have.
TEST(OptionLines, EachLineReadsByItsOwnRule)
{
    struct Case {
        int number;
        OptionLine line;
        bool onForOne, onForZero, onForEmpty, onForOther;
    };
    const Case cases[] = {
        {4, OptionLine::TableWithoutLines, true, false, false, false},
        {5, OptionLine::PageBackground, true, false, false, false},
        {7, OptionLine::TableBackground, true, false, false, false},
        {9, OptionLine::InfoWhenNoneFound, true, false, true, true},
        {10, OptionLine::HideExtension, true, false, true, true},
        {11, OptionLine::ShowFullPath, true, false, true, true},
        {12, OptionLine::LinkToFiles, true, false, true, true},
        {14, OptionLine::ShowDetails, true, false, true, true},
        {15, OptionLine::InfoCountAndTime, true, false, true, true},
        {18, OptionLine::WindowNotNormal, true, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptionLines::number(c.line), c.number);
        const std::pair<const char*, bool> texts[] = {
            {"1", c.onForOne}, {"0", c.onForZero}, {"", c.onForEmpty}, {" 1", c.onForOther}};
        for (const auto& [text, on] : texts) {
            // A read from a wrong line would find "-" and give one answer for all four texts, yet
            // each case expects both on and off.
            LineList lines(QStringList(30, QStringLiteral("-")));
            lines.setLine(c.number, QString::fromLatin1(text));
            EXPECT_EQ(OptionLines::isOn(lines, c.line), on) << "line " << c.number << " '" << text << "'";
        }
    }

    LineList lines(QStringList(25, QString()));
    EXPECT_FALSE(OptionLines::isGerman(lines));
    OptionLines::setGerman(lines, true);
    EXPECT_EQ(lines.line(13), "0");
    EXPECT_TRUE(OptionLines::isGerman(lines));

    // Blanks around a number are accepted, but a unit after it, as in "12px" below, is not.
    lines.setLine(22, QStringLiteral(" 190 "));
    EXPECT_EQ(OptionLines::wholeNumber(lines, OptionLines::columnWidth(3)), 190);
    lines.setLine(23, QStringLiteral("12px"));
    try {
        OptionLines::wholeNumber(lines, OptionLine::DateColumnWidth);
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "a bad number was read";
    } catch (const OptionLines::BadLine& e) {
        EXPECT_EQ(e.line, 23);
        EXPECT_EQ(e.text, "12px");
    }
}
