#pragma once

#include "common/TextFile.h"
#include "listing/Lister.h"
#include "listing/ScanFilter.h"

#include <QString>
#include <QStringList>

#include <span>

// The options of "quarnel list": one table that the parser, --help, the
// manual page and the shell completions are all made from.

// The outputs in the order their failures are reported.
enum class Output { Txt, Htm, Xls, Xlsx, Csv, Json, Save, Append };

// What an option's value is, so completions can offer it.
enum class OptionValue {
    None,       // a switch
    Extensions, // from the catalogue
    Category,   // from the catalogue
    Pattern,    // nothing to offer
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
    const char* choices;   // for OptionValue::Choice, separated by blanks
    OptionGroup group;
    const char* help;      // --help's text, wrapped to its column
    const char* manual;    // the manual page's paragraph, in roff
    bool repeatable = false;
    bool standardOutput = false; // an output that "-" may name
};

struct OptionGroupText {
    OptionGroup group;
    const char* helpHeading;   // "" for none
    const char* manualHeading; // "" for none
    const char* manualIntro;   // roff before the options, or ""
};

namespace ListCommandOptions {

std::span<const CommandOption> table();
std::span<const OptionGroupText> groups();
// The option of an output.
const CommandOption& outputOption(Output output);
constexpr Output kOutputs[] = {Output::Txt,  Output::Htm,  Output::Xls,  Output::Xlsx,
                               Output::Csv,  Output::Json, Output::Save, Output::Append};

// "quarnel --help".
QByteArray usageText();

} // namespace ListCommandOptions

inline const QString kStandardOutput = QStringLiteral("-");

// What a run of "quarnel list" is asked to do.
struct ListCommand {
    bool all = true;
    QString extension;       // the one extension of a single --type
    ScanFilter filter;       // several types, exclusions, hidden folders
    bool noSubfolders = false;
    ListingOptions listing;
    bool german = true;
    bool quiet = false;
    QString txt, htm, xls, xlsx, csv, json, save, append;
    TextFile::TextFormat textFormat;
    QStringList folders;

    // The list document written, by --save or --append.
    QString document() const { return !save.isEmpty() ? save : append; }
    QString& file(Output output);
    const QString& file(Output output) const { return const_cast<ListCommand*>(this)->file(output); }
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
