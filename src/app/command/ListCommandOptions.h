// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/TextFile.h"
#include "listing/Lister.h"
#include "listing/ScanFilter.h"
#include "outputs/OutputFormat.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <span>

// The options of "quarnel list": one table that the parser, --help, the
// manual page and the shell completions are all made from.

// What an option's value is, so completions can offer it.
enum class OptionValue {
    None,       // a switch
    Extensions, // from the catalogue
    Category,   // from the catalogue
    Typed,      // a glob, a number, a size, a date: nothing to offer
    File,       // an output file
    Choice,     // one of the words of `choices`
};

// Where --help and the manual page put an option.
enum class OptionGroup { WhatToList, HowEntriesLook, WhatToWrite, TextOfTxt, General };

struct CommandOption {
    const char* shortName; // "" when there is none
    const char* longName;  // "" for "--" itself, which ends the options
    const char* valueName; // "" for a switch; as --help shows it
    OptionValue value;
    const char* choices; // for OptionValue::Choice, separated by blanks
    OptionGroup group;
    const char* help;   // --help's text, wrapped to its column
    const char* manual; // the manual page's paragraph, in roff
    bool repeatable = false;
    const OutputFormat* output = nullptr; // for an output's option
};

struct OptionGroupText {
    OptionGroup group;
    const char* helpHeading;   // "" for none
    const char* manualHeading; // "" for none
    const char* manualIntro;   // roff before the options, or ""
};

namespace ListCommandOptions {

// The options in the order --help lists them; an output's option comes
// from its format.
std::span<const CommandOption> table();
std::span<const OptionGroupText> groups();

// "quarnel --help".
QByteArray usageText();

} // namespace ListCommandOptions

// What a run of "quarnel list" is asked to do.
struct ListCommand {
    bool all = true;
    QString extension; // the one extension of a single --type
    ScanFilter filter; // several types, exclusions, hidden folders
    bool noSubfolders = false;
    ListingOptions listing;
    bool german = true;
    bool languageGiven = false; // by --lang; else the window's, from the options file
    bool quiet = false;
    // The file of each output asked for, by its format's name ("txt").
    QHash<QString, QString> outputs;
    // The list document that is read first and written back.
    QString append;
    TextFile::TextFormat textFormat;
    bool nulTerminated = false; // the paths of --paths and the names of --files-from end with NUL
    QStringList folders;
    QString filesFrom; // a file naming the files to list, or "-"

    QString output(const char* format) const { return outputs.value(QLatin1String(format)); }
    // The file a format writes, empty when it is not asked for; the list
    // document's format writes the document of --append too.
    QString fileFor(const OutputFormat* format) const;
    // The list document written, by --save or --append.
    QString document() const
    {
        const QString save = output("save");
        return !save.isEmpty() ? save : append;
    }
};

struct UsageError {
    QString message;
};

struct ParsedArguments {
    enum class What { List, Help, Version } what = What::List;
    ListCommand command;
};

// The arguments after "list"; the catalogue beside appDir gives the
// categories. Throws UsageError.
ParsedArguments parseListArguments(const QStringList& arguments, const QString& appDir);
