// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options of "quarnel list", with their texts for --help and the manual
// page. A new option is one line here, read where its value is used; an
// output's option comes with its format.
#include "ListCommandOptions.h"

#include "outputs/OutputFormats.h"

#include <vector>

namespace {

using V = OptionValue;
using G = OptionGroup;

// Holds the options as constant rows and hands them out as one list through table(), with the
// section headings through groups(). The rows before the outputs, one row for each output format,
// the row of --append and the rows after it are joined in that order on the first call. The parser
// registers its options from this list, and --help prints the rows of a group in the same order,
// so moving a row moves its text. A row has no behaviour of its own: its value is fetched by the
// long name, so a name changed here must be changed there too.
const CommandOption kBeforeOutputs[] = {
    // What to list
    {"", "type", ".EXT[,.EXT...]", V::Extensions, "", G::WhatToList,
     "only files with these extensions (letter case\n"
     "ignored); may be given more than once",
     "Only files with these extensions, letter case ignored; may be given more than\n"
     "once.",
     true},
    {"e", "extension", "EXT", V::Extensions, "", G::WhatToList,
     "the same for one extension, with or without its\n"
     "dot (mp3 or .mp3); may be given more than once",
     "The same for one extension, with or without its dot\n"
     ".RB ( mp3 \" or \" .mp3 );\n"
     "may be given more than once.",
     true},
    {"", "category", "NAME", V::Category, "", G::WhatToList,
     "every file type of this category of endungen.ini;\n"
     "may be given more than once",
     "Every file type of this category of the catalogue\n"
     ".RI ( endungen.ini );\n"
     "may be given more than once.",
     true},
    {"", "all", "", V::None, "", G::WhatToList, "every file (the default)", "Every file (the default)."},
    {"E", "exclude", "GLOB", V::Typed, "", G::WhatToList,
     "leave out files and folders whose name matches, as\n"
     "the shell matches ('*.bak', 'node_modules'); a GLOB\n"
     "with a / matches the path below the folder\n"
     "('src/*.o', 'build/' for a folder only); a folder\n"
     "that matches is not entered; repeatable",
     "Leave out files and folders whose name matches, as the shell matches\n"
     ".RB ( '*.bak' \", \" node_modules ).\n"
     "A\n"
     ".I GLOB\n"
     "with a slash matches the path below the listed folder instead, where\n"
     ".B *\n"
     "stays inside one folder\n"
     ".RB ( 'src/*.o' );\n"
     "one that ends in a slash matches folders only\n"
     ".RB ( build/ ).\n"
     "A folder that matches is not entered; may be given more than once.",
     true},
    {"H", "hidden", "", V::None, "", G::WhatToList, "also enter hidden folders (names that begin with .)",
     "Also enter hidden folders (names that begin with a dot)."},
    {"", "files-from", "FILE", V::File, "", G::WhatToList,
     "instead of folders, the files named in FILE (- for\n"
     "standard input), one a line, or NUL-ended with -0",
     "Instead of folders, list the files named in\n"
     ".I FILE\n"
     "(or standard input for\n"
     ".BR \\- ),\n"
     "one name a line, or each ended by a NUL byte with\n"
     ".BR \\-0 ,\n"
     "in the order given, as selected files are listed in the window. A name that\n"
     "is a folder or cannot be looked at is reported and left out."},
    {"", "no-subfolders", "", V::None, "", G::WhatToList, "only each folder's own files, in name order",
     "Only each folder's own files, in name order."},
    {"d", "max-depth", "N", V::Typed, "", G::WhatToList,
     "files at most N folders deep: 1 is the folder's own\n"
     "files, 2 adds those of its subfolders",
     "Files at most\n"
     ".I N\n"
     "folders deep: 1 is the folder's own files, 2 adds those of its subfolders, and\n"
     "so on; 0 lists nothing."},
    {"x", "one-file-system", "", V::None, "", G::WhatToList, "do not enter folders on other file systems",
     "Do not enter folders on other file systems (mounted below the listed folder)."},
    {"L", "follow", "", V::None, "", G::WhatToList,
     "follow links to folders; each folder is entered\n"
     "once, a link back into its own path is reported",
     "Follow links to folders. Each folder is entered once, through the first of its\n"
     "paths the walk reaches; a link to a folder it lies in is a loop, reported on\n"
     "standard error and not followed."},
    {"", "min-size", "SIZE", V::Typed, "", G::WhatToList,
     "only files of at least SIZE: bytes, or a number\n"
     "with k, M, G or T, powers of 1024 (10k, 5M, 2G)",
     "Only files of at least\n"
     ".IR SIZE :\n"
     "bytes, or a number with\n"
     ".BR k ,\n"
     ".BR M ,\n"
     ".B G\n"
     "or\n"
     ".B T\n"
     "for 1,024 bytes, 1,024 kilobytes and so on\n"
     ".RB ( 10k \", \" 5M \", \" 2G )."},
    {"", "max-size", "SIZE", V::Typed, "", G::WhatToList, "only files of at most SIZE",
     "Only files of at most\n"
     ".IR SIZE ."},
    {"", "newer", "DATE|DURATION", V::Typed, "", G::WhatToList,
     "only files last written after DATE (2026-01-01,\n"
     "2026-01-01 12:00) or within DURATION (3d, 12h,\n"
     "30min, 2w, 45s)",
     "Only files last written after\n"
     ".I DATE\n"
     "(local time:\n"
     ".BR 2026\\-01\\-01 \", \" \"2026\\-01\\-01 12:00\" )\n"
     "or within\n"
     ".I DURATION\n"
     "before now (a number with\n"
     ".BR s \", \" min \", \" h \", \" d \" or \" w :\n"
     ".BR 3d \", \" 12h )."},
    {"", "older", "DATE|DURATION", V::Typed, "", G::WhatToList,
     "only files last written before DATE or more than\n"
     "DURATION ago",
     "Only files last written before\n"
     ".I DATE\n"
     "or more than\n"
     ".I DURATION\n"
     "ago."},
    // How entries look
    {"", "details", "", V::None, "", G::HowEntriesLook, "add size, type and date columns",
     "Add size, type and date columns."},
    {"", "full-path", "", V::None, "", G::HowEntriesLook, "show each file's whole path instead of its name",
     "Show each file's whole path instead of its name."},
    {"", "hide-extension", "", V::None, "", G::HowEntriesLook, "leave the extension out of the listed names",
     "Leave the extension out of the listed names."},
    {"", "link", "", V::None, "", G::HowEntriesLook,
     "make each web page entry a link to its file\n"
     "(needs --full-path)",
     "Make each web page entry a link to its file (needs\n"
     ".BR \\-\\-full\\-path )."},
    {"", "lang", "de|en", V::Choice, "de en", G::HowEntriesLook,
     "language of the column headers (default: the\n"
     "window's, from optionen.ini)",
     "Language of the column headers; without it, the window's language, from\n"
     ".IR optionen.ini ."},
};

// After the outputs' own options.
const CommandOption kAppend = {"",
                               "append",
                               "BASE",
                               V::File,
                               "",
                               G::WhatToWrite,
                               "open the list document BASE first, number on from\n"
                               "its last entry, and save it back",
                               "Open the list document\n"
                               ".I BASE\n"
                               "first, number on from its last entry, and save it back; a second run on the\n"
                               "same document, through any of its names, waits for the first. The lock is\n"
                               ".IR NAME .lock\n"
                               "beside the file\n"
                               ".IR BASE .mpl\n"
                               "is; a lock file that is a link, a hard link, no regular file or another\n"
                               "user's is refused and left as it is."};

// These come after the outputs because --print0 shares their group and is to be printed below
// them. It has neither a File value nor an output format, so the loop that collects the outputs
// passes over it. The last row has an empty long name: --help shows it as a bare --, and the
// registration of options skips it. Rows that stop before the repeatable flag leave it false, so
// --encoding given twice is refused.
const CommandOption kAfterOutputs[] = {
    {"0", "print0", "", V::None, "", G::WhatToWrite,
     "end each path of --paths with NUL (for xargs -0);\n"
     "the names of --files-from are NUL-ended too",
     "End each path of\n"
     ".B \\-\\-paths\n"
     "with a NUL byte instead of a line end, so any name passes through\n"
     ".BR \"xargs \\-0\" ;\n"
     "the names read by\n"
     ".B \\-\\-files\\-from\n"
     "are ended by NUL bytes too."},
    // Text of --txt
    {"", "encoding", "windows-1252|utf-8", V::Choice, "windows-1252 utf-8", G::TextOfTxt,
     "default windows-1252 for a file, as the window\n"
     "writes it (text it cannot hold is written as UTF-8\n"
     "with a byte-order mark); utf-8 for standard output",
     "Default windows\\-1252 for a file, as the window writes it (text it cannot\n"
     "hold is written as UTF\\-8 with a byte\\-order mark); utf\\-8 for standard\n"
     "output."},
    {"", "line-ends", "crlf|lf", V::Choice, "crlf lf", G::TextOfTxt, "default crlf for a file, lf for standard output",
     "Default crlf for a file, lf for standard output."},
    {"", "utf8", "", V::None, "", G::TextOfTxt, "short for --encoding utf-8 --line-ends lf",
     "Short for\n"
     ".BR \"\\-\\-encoding utf\\-8 \\-\\-line\\-ends lf\" ."},
    // The others
    {"q", "quiet", "", V::None, "", G::General,
     "no progress (shown on standard error when it is a\n"
     "terminal and TERM is not dumb)",
     "Show no progress."},
    {"h", "help", "", V::None, "", G::General, "show this help and exit", "Show a summary of the options and exit."},
    {"V", "version", "", V::None, "", G::General, "show the version and exit", "Show the version and exit."},
    {"", "", "", V::None, "", G::General, "what follows is a folder, even if it begins with -",
     "What follows is a folder, even if it begins with\n"
     ".BR \\- ."},
};

// Entries are found by their group, not by their place, so their order here does not affect
// --help; usageText() sets that order itself. An empty help heading, as General has, prints no
// heading line, and its options then follow a blank line only. The last two texts are for the
// manual page and carry its markup, so a hyphen of an option is written there with a backslash,
// doubled for C++.
const OptionGroupText kGroups[] = {
    {G::General, "", "", ""},
    {G::WhatToList, "What to list:", "What to list", ""},
    {G::HowEntriesLook, "How entries look:", "How entries look", ""},
    {G::WhatToWrite, "What to write (FILE - is standard output, for --txt, --htm, --csv and --json):", "What to write",
     "A\n"
     ".I FILE\n"
     "of\n"
     ".B \\-\n"
     "is standard output, for\n"
     ".BR \\-\\-txt ,\n"
     ".BR \\-\\-htm ,\n"
     ".B \\-\\-csv\n"
     "and\n"
     ".BR \\-\\-json ."},
    {G::TextOfTxt, "Text of --txt:", "Text of \\-\\-txt", ""},
};

} // namespace

namespace ListCommandOptions {

// The span looks into a vector that lives until the program ends, so a caller may keep it, or a
// pointer to one of its rows. The rows do not change once built, and the parser depends on that:
// it registers the names in one loop and asks for the same names in later ones.
std::span<const CommandOption> table()
{
    // The lambda runs once, on the first call, and the language makes other threads wait until it
    // is done. Building the list at first use also means that this file does not call
    // OutputFormats::all() while global objects are still being set up.
    static const std::vector<CommandOption> options = [] {
        std::vector<CommandOption> all(std::begin(kBeforeOutputs), std::end(kBeforeOutputs));
        // An empty value name makes the option a plain switch, and the parser then sends that
        // output to standard output; with a value name the option takes a file. The format in the
        // last place marks the row as an output and lets the parser ask it whether standard output
        // is allowed. The rows keep pointers to the format's texts, so those must last as long as
        // the table.
        for (const OutputFormat* format : OutputFormats::all())
            all.push_back({"", format->name(), format->valueName(), *format->valueName() ? V::File : V::None, "",
                           G::WhatToWrite, format->help(), format->manual(), false, format});
        // --append belongs to the same group as the outputs and is printed right after them. Its
        // row names no format, which is how the parser tells it from an output: its file goes into
        // the command's append field, and a lone - is refused for it.
        all.push_back(kAppend);
        all.insert(all.end(), std::begin(kAfterOutputs), std::end(kAfterOutputs));
        return all;
    }();
    return options;
}

// The span views a constant array, so it stays valid for the whole run. usageText() goes through
// all entries for each group and prints the heading of every match, so a second entry for one
// group would print a second heading.
std::span<const OptionGroupText> groups()
{
    return kGroups;
}

} // namespace ListCommandOptions
