// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the parts of the manual page and the shell completions that come
// from the option table, so they name every option --help names, with the
// same values. Run by the build:
//   quarnel_reference man TEMPLATE OUT    the page, its option markers filled
//   quarnel_reference bash|zsh|fish OUT   a completion script
#include "ListCommandOptions.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstdio>

namespace {

using ListCommandOptions::groups;
using ListCommandOptions::table;

// Generates a manual page or a shell completion script, chosen in main by the first argument. For
// the page, a template is read and its two marker lines give way to entries made from the option
// table; for a shell, fixed script text is joined with pieces made for the options. The makers
// return the whole text and only write() touches the output, so a template that cannot be used
// leaves the output file as it was. Each syntax has its own escaping: here a hyphen becomes "\-",
// which roff prints as a plain minus.
QByteArray roff(const char* text)
{
    return QByteArray(text).replace("-", "\\-");
}

// The entry for a bare "--" is known by its empty long name. Texts that do not apply to an option
// have to be empty strings, not null, since they are read here and below without a test.
bool isEndOfOptions(const CommandOption& o)
{
    return !*o.longName;
}

QByteArray manualEntry(const CommandOption& o)
{
    // .BR and .BI switch the font with each argument and join the arguments without a blank, so
    // the blank has to stand inside quotes. For a short name x, a long name extra and a value FILE
    // the line is .BI "\-x, \-\-extra " FILE, and without the short name .BI \-\-extra " FILE".
    // The value is set in italics, but upright for a Choice.
    QByteArray header;
    if (isEndOfOptions(o))
        header = ".B \\-\\-";
    else if (!*o.valueName && *o.shortName)
        header = ".BR \\-" + roff(o.shortName) + " \", \" \\-\\-" + roff(o.longName);
    else if (!*o.valueName)
        header = ".B \\-\\-" + roff(o.longName);
    else if (*o.shortName)
        header = (o.value == OptionValue::Choice ? ".BR \"\\-" : ".BI \"\\-") + roff(o.shortName) + ", \\-\\-"
               + roff(o.longName) + " \" " + roff(o.valueName);
    else
        header = (o.value == OptionValue::Choice ? ".BR \\-\\-" : ".BI \\-\\-") + roff(o.longName) + " \" "
               + roff(o.valueName) + "\"";
    // The names went through roff(), but the manual text goes in as it is, so the table has to
    // hold it as roff source.
    return ".TP\n" + header + "\n" + o.manual + "\n";
}

QByteArray manualOptions(bool general)
{
    QByteArray text;
    for (const OptionGroupText& g : groups()) {
        // With general set only the General group passes, without it only the others. The two
        // calls in main therefore share out the groups with none printed twice.
        if ((g.group == OptionGroup::General) != general)
            continue;
        if (*g.manualHeading)
            text += QByteArray(".SS ") + g.manualHeading + "\n";
        if (*g.manualIntro)
            text += QByteArray(g.manualIntro) + "\n";
        // Groups come in the order of groups(), and the options within one in the order of the
        // table.
        for (const CommandOption& o : table())
            if (o.group == g.group)
                text += manualEntry(o);
    }
    return text;
}

// Every option a word of its own, as a shell sees them.
QByteArray optionWords(bool withShort)
{
    QList<QByteArray> words;
    for (const CommandOption& o : table()) {
        // This entry would add a bare "--" to the words.
        if (isEndOfOptions(o))
            continue;
        words << "--" + QByteArray(o.longName);
        if (withShort && *o.shortName)
            words << "-" + QByteArray(o.shortName);
    }
    return words.join(' ');
}

// Makes a pattern for a bash case branch, such as "--one|--two". Bash wants at least one pattern
// there, so each kind asked for below needs an option in the table.
QByteArray namesOfKind(OptionValue value)
{
    QList<QByteArray> names;
    for (const CommandOption& o : table())
        if (o.value == value)
            names << "--" + QByteArray(o.longName);
    return names.join('|');
}

// The catalogue the program would read, for the values of --type and
// --category: the user's, a portable copy's beside the program, or the
// installed default.
const char* const kBashCatalogue = R"SH(_quarnel_catalogue()
{
    local program catalogue catalogues=()
    program=$(type -P quarnel 2>/dev/null)
    [[ -n $program ]] && catalogues+=("${program%/*}/endungen.ini")
    catalogues+=("${XDG_CONFIG_HOME:-$HOME/.config}/quarnel/endungen.ini")
    [[ -n $program ]] && catalogues+=("${program%/*}/../share/quarnel/endungen.ini")
    for catalogue in "${catalogues[@]}"; do
        if [[ -r $catalogue ]]; then
            tr -d '\r' <"$catalogue"
            return
        fi
    done
}

# Its extensions, and its categories (every other line).
_quarnel_extensions()
{
    _quarnel_catalogue | grep '^\.[^[:space:]]' | sort -u
}

_quarnel_categories()
{
    _quarnel_catalogue | grep -v '^\.' | grep -v '^[[:space:]]*$' | sort -u
}
)SH";

// Puts the table's options into the gaps of a fixed script. In the script, an option waiting for
// its value is looked at before the search for a bare "--", and folders are offered last. An
// option without a value gets no branch, so the word after it is completed as another option or a
// folder.
QByteArray bashCompletion()
{
    QByteArray choices;
    // Each Choice option needs a branch of its own because its values differ. They are one text of
    // words separated by blanks, set in single quotes, so they must not contain such a quote.
    for (const CommandOption& o : table())
        if (o.value == OptionValue::Choice)
            choices += "        --" + QByteArray(o.longName) + ")\n            COMPREPLY=($(compgen -W '" + o.choices
                     + "' -- \"$cur\"))\n            return ;;\n";
    // Quotes and backslashes in these raw literals reach the script unchanged. For the split at
    // "=", the script tells two cases apart: right after "--type=" the current word is "=" and the
    // option is one word back; once ".mp" is typed, the word before is "=" and the option is two
    // back.
    return QByteArray(R"SH(# bash completion for quarnel: the command, the options of "quarnel list",
# their values and the folders and files they take. Made by the build from
# the program's option table. Uses none of the bash-completion package's
# helpers, so it also works when sourced alone.

# The catalogue the program would read: the user's, a portable copy's beside
# the program, or the installed default.
)SH") + kBashCatalogue
         + R"SH(
_quarnel()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=""
    (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--type=.mp": bash splits the word at "=", so the option is before it.
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=""
    elif [[ $prev == = ]] && (( COMP_CWORD > 1 )); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    # The command, or a list document or a folder for the window.
    if (( COMP_CWORD == 1 )); then
        COMPREPLY=($(compgen -W 'list help --help -h --version -V' -- "$cur"))
        local IFS=$'\n'
        compopt -o filenames 2>/dev/null
        COMPREPLY+=($(compgen -d -- "$cur") $(compgen -f -X '!*.[mM][pP][lL]' -- "$cur"))
        return
    fi
    [[ ${COMP_WORDS[1]} == list ]] || return

    local options=')SH"
         + optionWords(false) + R"SH('

    case $prev in
)SH" + choices
         + R"SH(        )SH" + namesOfKind(OptionValue::Extensions) + R"SH()
            COMPREPLY=($(compgen -W "$(_quarnel_extensions)" -- "$cur"))
            return ;;
        )SH"
         + namesOfKind(OptionValue::Category) + R"SH()
            # A category may hold blanks: each offered whole, quoted for the line.
            local IFS=$'\n' category
            COMPREPLY=()
            for category in $(compgen -W "$(_quarnel_categories)" -- "$cur"); do
                COMPREPLY+=("$(printf '%q' "$category")")
            done
            return ;;
        )SH"
         + namesOfKind(OptionValue::Typed) + R"SH()
            return ;;
        )SH"
         + namesOfKind(OptionValue::File) + R"SH()
            local IFS=$'\n'
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
    esac

    # After "--" only folders follow.
    local i
    for (( i = 2; i < COMP_CWORD; i++ )); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            local IFS=$'\n'
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -d -- "$cur"))
            return
        fi
    done

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    else
        local IFS=$'\n'
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur"))
    fi
}
complete -F _quarnel quarnel
)SH";
}

// The first line of an option's help, for the shells that show one.
QByteArray summary(const CommandOption& o)
{
    // Line breaks turn into blanks first, so the text runs on over them and ends at the first
    // semicolon: "one\ntwo; three" gives "one two". Without a semicolon, or with one at the very
    // start, it stays whole.
    QByteArray text = QByteArray(o.help).replace('\n', ' ');
    const qsizetype cut = text.indexOf(';');
    if (cut > 0)
        text.truncate(cut);
    return text;
}

// Serves two readers: zsh, for which the text stands in single quotes, and _arguments, for which
// brackets and colons divide a spec. A quote cannot be escaped inside single quotes, so the string
// is closed, an escaped quote added and the string opened again: don't becomes don'\''t.
QByteArray zshQuoted(QByteArray text)
{
    return text.replace('\'', "'\\''").replace('[', "\\[").replace(']', "\\]").replace(':', "\\:");
}

QByteArray zshCompletion()
{
    QByteArray specs;
    for (const CommandOption& o : table()) {
        if (isEndOfOptions(o))
            continue;
        QByteArray action;
        // An action has the form ":message:what to offer". The lone blank of the Typed case shows
        // the message and offers nothing; its message comes from the value name, so "KB|MB" reads
        // "kb or mb". None adds no action, which tells _arguments that no value follows.
        switch (o.value) {
        case OptionValue::None: break;
        case OptionValue::Extensions: action = ":extension:_quarnel_extensions"; break;
        case OptionValue::Category: action = ":category:_quarnel_categories"; break;
        case OptionValue::Typed: action = ":" + QByteArray(o.valueName).toLower().replace("|", " or ") + ": "; break;
        case OptionValue::File: action = ":file:_files"; break;
        case OptionValue::Choice: action = QByteArray(":value:(") + o.choices + ")"; break;
        }
        // _arguments offers an option again only if its spec starts with "*", and "=" lets the
        // value follow an equals sign or come as the next word. Both go into the form for options
        // with just a long name.
        const QByteArray repeat = o.repeatable ? "*" : "";
        const QByteArray value = *o.valueName ? "=" : "";
        const QByteArray description = "[" + zshQuoted(summary(o)) + "]";
        // For x and extra this gives '(-x --extra)'{-x,--extra}'[...]'. The list in parentheses
        // keeps either name from being offered once one is there. The braces stand outside the
        // quotes so that zsh expands them into two specs.
        if (*o.shortName)
            specs += "        '(-" + QByteArray(o.shortName) + " --" + o.longName + ")'{-" + o.shortName + ",--"
                   + o.longName + "}'" + description + action + "' \\\n";
        else
            specs += "        '" + repeat + "--" + o.longName + value + description + action + "' \\\n";
    }
    // Each spec ends in a backslash and a line break, which carries the _arguments command on to
    // the folder spec that closes it. Before that, the script drops the program's name from the
    // words, so that "list" takes the command's place and CURRENT goes from 3 to 2 for the first
    // word after it.
    return QByteArray(R"SH(#compdef quarnel
# zsh completion for quarnel, made by the build from the program's option table.

_quarnel_catalogue() {
    local program=${commands[quarnel]} catalogue
    local -a catalogues
    [[ -n $program ]] && catalogues+=("${program:h}/endungen.ini")
    catalogues+=("${XDG_CONFIG_HOME:-$HOME/.config}/quarnel/endungen.ini")
    [[ -n $program ]] && catalogues+=("${program:h}/../share/quarnel/endungen.ini")
    for catalogue in $catalogues; do
        if [[ -r $catalogue ]]; then
            tr -d '\r' <$catalogue
            return
        fi
    done
}

_quarnel_extensions() {
    local -a extensions
    extensions=(${(f)"$(_quarnel_catalogue | grep '^\.[^[:space:]]' | sort -u)"})
    _wanted extensions expl extension compadd -a extensions
}

_quarnel_categories() {
    local -a categories
    categories=(${(f)"$(_quarnel_catalogue | grep -v '^\.' | grep -v '^[[:space:]]*$' | sort -u)"})
    _wanted categories expl category compadd -a categories
}

_quarnel() {
    if (( CURRENT == 2 )); then
        _values command list help --help -h --version -V
        return
    fi
    [[ $words[2] == list ]] || return 1
    shift words
    (( CURRENT-- ))
    _arguments -s -S \
)SH") + specs
         + R"SH(        '*:folder:_files -/'
}

_quarnel "$@"
)SH";
}

// Backslashes are doubled first. The other way round, the one added before a quote would be
// doubled too, and the quote would end the string early: it's has to become it\'s.
QByteArray fishQuoted(QByteArray text)
{
    return "'" + text.replace('\\', "\\\\").replace('\'', "\\'") + "'";
}

// The fixed part switches file names off for the whole command, and offers the subcommands and the
// folders after "list". The loop then adds one complete line for each option, valid only once
// "list" has been typed.
QByteArray fishCompletion()
{
    QByteArray text = R"SH(# fish completion for quarnel, made by the build from the program's option table.

function __quarnel_catalogue
    set -l program (command -s quarnel)
    set -l config $XDG_CONFIG_HOME
    test -n "$config"; or set config $HOME/.config
    set -l catalogues
    test -n "$program"; and set -a catalogues (dirname $program)/endungen.ini
    set -a catalogues $config/quarnel/endungen.ini
    test -n "$program"; and set -a catalogues (dirname $program)/../share/quarnel/endungen.ini
    for catalogue in $catalogues
        if test -r $catalogue
            tr -d '\r' <$catalogue
            return
        end
    end
end

function __quarnel_extensions
    __quarnel_catalogue | grep '^\.[^[:space:]]' | sort -u
end

function __quarnel_categories
    __quarnel_catalogue | grep -v '^\.' | grep -v '^[[:space:]]*$' | sort -u
end

complete -c quarnel -f
complete -c quarnel -n __fish_use_subcommand -a list -d 'list folders into text, a page, workbooks, CSV, JSON'
complete -c quarnel -n __fish_use_subcommand -a help -d 'show the options'
complete -c quarnel -n __fish_use_subcommand -s h -l help -d 'show the options'
complete -c quarnel -n __fish_use_subcommand -s V -l version -d 'show the version'
complete -c quarnel -n '__fish_seen_subcommand_from list' -a '(__fish_complete_directories)'
)SH";
    for (const CommandOption& o : table()) {
        if (isEndOfOptions(o))
            continue;
        QByteArray line = "complete -c quarnel -n '__fish_seen_subcommand_from list'";
        if (*o.shortName)
            line += " -s " + QByteArray(o.shortName);
        line += " -l " + QByteArray(o.longName);
        // -x asks for a value and keeps file names out; -r -F asks for one and brings them back
        // against the general -f. An option x, extra with the choices "a b" ends up as -s x -l
        // extra -x -a 'a b'.
        switch (o.value) {
        case OptionValue::None: break;
        case OptionValue::Extensions: line += " -x -a '(__quarnel_extensions)'"; break;
        case OptionValue::Category: line += " -x -a '(__quarnel_categories)'"; break;
        case OptionValue::Typed: line += " -x"; break;
        case OptionValue::File: line += " -r -F"; break;
        case OptionValue::Choice: line += " -x -a " + fishQuoted(o.choices); break;
        }
        text += line + " -d " + fishQuoted(summary(o)) + "\n";
    }
    return text;
}

// Replaces the whole file. The flush belongs to the test because QFile buffers, and a full disk
// may show only then. After a failure past the opening, the file can be left empty or cut short;
// the result becomes the exit code.
bool write(const char* path, const QByteArray& text)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
        std::fprintf(stderr, "quarnel_reference: cannot write %s\n", path);
        return false;
    }
    return true;
}

// The page's option markers, each a comment line of its own.
const char* const kGeneralMarker = ".\\\" generated: the options of every command\n";
// The line break is part of the marker. The inserted text ends its own last line, so what follows
// in the template still begins in the first column, where roff looks for requests.
const char* const kListMarker = ".\\\" generated: the options of quarnel list\n";

} // namespace

int main(int argc, char** argv)
{
    // Without arguments the word is empty, matches no mode and ends at the usage line.
    const QByteArray what = argc > 1 ? argv[1] : "";
    if (what == "man" && argc == 4) {
        QFile in(QString::fromLocal8Bit(argv[2]));
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "quarnel_reference: cannot read %s\n", argv[2]);
            return 1;
        }
        QByteArray page = in.readAll();
        // Both are checked before the first is replaced, since replace() says nothing when it
        // finds no match and the page would lack its options unnoticed.
        if (!page.contains(kGeneralMarker) || !page.contains(kListMarker)) {
            std::fprintf(stderr, "quarnel_reference: %s lacks the option markers\n", argv[2]);
            return 1;
        }
        page.replace(kGeneralMarker, manualOptions(true));
        page.replace(kListMarker, manualOptions(false));
        return write(argv[3], page) ? 0 : 1;
    }
    if (argc == 3 && (what == "bash" || what == "zsh" || what == "fish"))
        return write(argv[2], what == "bash"  ? bashCompletion()
                              : what == "zsh" ? zshCompletion()
                                              : fishCompletion())
                 ? 0
                 : 1;
    // A wrong number of arguments ends here too, such as "man" without OUT. The code 2 tells a
    // wrong call from a file that could not be read or written, which gives 1.
    std::fprintf(stderr, "usage: quarnel_reference man TEMPLATE OUT | bash|zsh|fish OUT\n");
    return 2;
}
