/*
 * Writes three texts about the command-line tool from the table of registered commands: a usage
 * list, a roff manual page and a bash completion script. Each writer takes its own sorted copy of
 * the table, streams fixed text with the commands filled in, and flushes at the end. The first two
 * print a command's usage text for people to read, while the completion writer parses it with
 * optionsOf to learn the options and what may follow them. The wording of a usage text therefore
 * steers completion: N, KEY, FILE and names ending in DIR act as placeholders.
 */
#include "cli/cli_docs.h"

#include "cli/cli_command.h"
#include "windows/print_catalogue.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The data folders a --folder N names: the sample folder and the firm folders.
constexpr int kFolderCount = 11;

// Commands register during static initialisation, whose order across source files the language
// leaves open; sorting by words makes the output the same for every build. A list that is a prefix
// of another sorts first, so {"db"} comes before {"db", "copy"}.
QList<CliCommand> sortedCommands()
{
    // A copy, because the registered table is const and has to stay as it is.
    QList<CliCommand> commands = CliRegistration::commands();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand &a, const CliCommand &b) { return a.words < b.words; });
    return commands;
}

// What the shell offers after an option.
struct OptionValues
{
    // None stands both for a plain switch and for a value nothing can be offered for; the
    // completion script gets no branch for it.
    enum Kind { None, Words, Files, Folders } kind = None;
    // Used only with the kind Words.
    QStringList words;
};

// The options of a usage text ("--folder N [--force]"), each with what its
// value is: the literal words it names ("--lang GER|ENG", "--mode single |
// --mode all"), the folder numbers, the print keys, a file or a folder.
QMap<QString, OptionValues> optionsOf(const QString &usage)
{
    QMap<QString, OptionValues> options;
    // Group 1 is the option, group 2 its value if one follows. The value may not begin with a
    // bracket, a bar or a hyphen, so in "--folder N [--force]" the first match gives N and the
    // second, --force, gives an empty value.
    static const QRegularExpression option(
        u"(--[a-z][a-z-]*)(?:\\s+([^\\s\\[\\]|-][^\\s\\[\\]]*))?"_s);
    for (auto it = option.globalMatch(usage); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The lookup inserts the entry even for a switch, so the keys list every option of the
        // usage. An option named twice shares one entry: "--mode single" and "--mode all" together
        // collect single and all.
        OptionValues &values = options[m.captured(1)];
        const QString value = m.captured(2);
        if (value.isEmpty())
            continue;
        // The option name is tested too, since N after --limit or --offset is any number and not a
        // data folder.
        if (value == u"N"_s && m.captured(1) == u"--folder"_s) {
            values.kind = OptionValues::Words;
            for (int n = 1; n <= kFolderCount; ++n)
                values.words << QString::number(n);
        } else if (value == u"KEY"_s && m.captured(1) == u"--source"_s) {
            values.kind = OptionValues::Words;
            values.words << StandalonePrintSources::keys();
        } else if (value == u"FILE"_s) {
            values.kind = OptionValues::Files;
        } else if (value.endsWith(u"DIR"_s)) {
            values.kind = OptionValues::Folders;
        } else if (value.contains(u'|') || value.at(0).isLower()) {
            // Lower-case text counts as a literal word to type. An upper-case placeholder such as
            // ID matches no branch and stays None.
            values.kind = OptionValues::Words;
            values.words << value.split(u'|');
        }
    }
    return options;
}

QString roff(QString text)
{
    // Backslashes go first; done after the hyphens, this would also rewrite the backslashes that
    // the hyphen step puts in. "--out" becomes "\-\-out".
    text.replace(u'\\', u"\\e"_s);
    text.replace(u'-', u"\\-"_s);
    // A line that starts with a dot or an apostrophe is a roff request and would vanish from the
    // page; the zero-width \& in front makes it text.
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(u"\\&"_s);
    return text;
}

// Joins words for a compgen -W list inside single quotes. Nothing is escaped, so a word must hold
// neither a space nor a single quote. Duplicates occur because several commands can share a first
// word and several usages an option.
QString shellWords(QStringList words)
{
    words.removeDuplicates();
    return words.join(u' ');
}

} // namespace

namespace CliDocs {

void writeUsage(QTextStream &out)
{
    out << "usage: ftconfig-cli [--data-root DIR] COMMAND ...\n\n"
           "Without --data-root the data root is the one the path file VARENO-Path.cfg names:\n"
           "that of the working directory, else that of $XDG_CONFIG_HOME/ftconfig\n"
           "(~/.config/ftconfig).\n\ncommands:\n";
    for (const CliCommand &c : sortedCommands())
        out << "  " << c.words.join(u' ') << (c.usage.isEmpty() ? "" : " ") << c.usage << "\n      "
            << c.summary << '\n';
    out << "  help [--man | --bash-completion]\n"
           "      this list; or the manual page (roff) or the bash completion made from it\n";
    out.flush();
}

void writeManPage(QTextStream &out)
{
    // FT_VERSION has to be a macro that expands to a string literal, as it is joined to its
    // neighbours at compile time.
    out << ".\\\" Made by \"ftconfig-cli help --man\" from the tool's table of commands.\n"
        << ".TH FTCONFIG\\-CLI 1 \"\" \"FT Config " FT_VERSION "\" \"User Commands\"\n"
        << ".SH NAME\n"
        << "ftconfig\\-cli \\- command\\-line tool of FT Config, the configuration of the "
           "cost calculation\n"
        << ".SH SYNOPSIS\n"
        << ".B ftconfig\\-cli\n"
        << "[\\fB\\-\\-data\\-root\\fR \\fIDIR\\fR] \\fICOMMAND\\fR [\\fIARGUMENTS\\fR]\n"
        << ".SH DESCRIPTION\n"
        << "Reads, checks and writes the data root of FT Config without a window: the basic "
           "configuration files of the calculation, the databases of the data folders, the "
           "accounts and settings. Commands that report print JSON on standard output; "
           "messages go to standard error.\n"
        << ".PP\n"
        << "Without \\fB\\-\\-data\\-root\\fR the data root is the folder that the path file "
           "\\fIVARENO\\-Path.cfg\\fR names: the one in the working directory, else the one in "
           "\\fI$XDG_CONFIG_HOME/ftconfig\\fR (by default \\fI~/.config/ftconfig\\fR). A path "
           "file that names a folder that does not exist is an error.\n"
        << ".PP\n"
        << "\\fIN\\fR of \\fB\\-\\-folder\\fR is the number of a data folder: 1 to " << kFolderCount
        << ".\n"
        << ".SH COMMANDS\n";
    // After .TP the next line is the tag and what follows is the indented body. Usage and summary
    // each start on a line of their own, so roff needs its guard against a leading dot for both.
    for (const CliCommand &c : sortedCommands()) {
        out << ".TP\n.B " << roff(c.words.join(u' '));
        if (!c.usage.isEmpty())
            out << "\n" << roff(c.usage);
        out << "\n" << roff(c.summary) << "\n";
    }
    out << ".TP\n.B help\n[\\-\\-man | \\-\\-bash\\-completion]\n"
        << "The list of commands; with \\fB\\-\\-man\\fR this page, with "
           "\\fB\\-\\-bash\\-completion\\fR the completion script for bash.\n"
        << ".SH PRINT SOURCES\n"
        << "The keys that \\fBprint \\-\\-source\\fR takes:\n";
    for (const QString &key : StandalonePrintSources::keys())
        out << ".br\n" << roff(key) << "\n";
    out << ".SH EXIT STATUS\n"
        << "0 when the command did its work, 1 when it failed (the reason on standard error), "
           "2 for a call that is not understood.\n"
        << ".SH FILES\n"
        << ".TP\n.I VARENO\\-Path.cfg\n"
        << "Line 2 names the data root.\n"
        << ".TP\n.I /usr/share/ftconfig\n"
        << "The sources of a new data root (see \\fBinit\\-dataroot \\-\\-sources\\fR); the tool "
           "carries the same sources inside.\n"
        << ".SH SEE ALSO\n"
        << ".BR ftconfig (1)\n";
    out.flush();
}

// Gathers the command words and options of the whole table first, then emits the script in the
// order bash runs it: the value of the previous option, the command words, and last the options of
// the command found.
void writeBashCompletion(QTextStream &out)
{
    const QList<CliCommand> commands = sortedCommands();
    // help is not taken from the table, so it is added by hand here and again in the options
    // branch near the end.
    QStringList firstWords{u"help"_s};
    QMap<QString, QStringList> secondWords;
    QMap<QString, OptionValues> allOptions;
    for (const CliCommand &c : commands) {
        firstWords << c.words.first();
        if (c.words.size() > 1)
            secondWords[c.words.first()] << c.words.at(1);
        const QMap<QString, OptionValues> options = optionsOf(c.usage);
        for (auto it = options.begin(); it != options.end(); ++it) {
            // An option is merged over all commands, because the script looks at the previous word
            // alone and not at the command. A command that names no value for it does not erase
            // the kind found in another; otherwise the later command in sorted order decides.
            OptionValues &known = allOptions[it.key()];
            if (it->kind != OptionValues::None)
                known.kind = it->kind;
            known.words << it->words;
        }
    }

    // _init_completion and _filedir belong to the bash-completion package; the first fills cur,
    // prev, words and cword, which the rest of the script reads.
    out << "# bash completion for ftconfig-cli, made by \"ftconfig-cli help --bash-completion\"\n"
           "# from the tool's table of commands.\n"
           "_ftconfig_cli()\n{\n"
           "    local cur prev words cword\n"
           "    _init_completion || return\n\n"
           "    case $prev in\n"
           "        --data-root)\n            _filedir -d\n            return\n            ;;\n";
    for (auto it = allOptions.begin(); it != allOptions.end(); ++it) {
        if (it->kind == OptionValues::None)
            continue;
        out << "        " << it.key() << ")\n";
        if (it->kind == OptionValues::Words)
            out << "            COMPREPLY=($(compgen -W '" << shellWords(it->words)
                << "' -- \"$cur\"))\n";
        else if (it->kind == OptionValues::Files)
            out << "            _filedir\n";
        else
            out << "            _filedir -d\n";
        out << "            return\n            ;;\n";
    }
    // The loop skips --data-root with its folder and stops at the first other option. For
    // "--data-root /d init account-template --x" it leaves command=(init account-template), which
    // matches neither 0 nor 1 and goes on to the options.
    out << "    esac\n\n"
           "    # The command words typed so far, without --data-root and its folder.\n"
           "    local i command=()\n"
           "    for ((i = 1; i < cword; i++)); do\n"
           "        case ${words[i]} in\n"
           "            --data-root) ((i++)) ;;\n"
           "            -*) break ;;\n"
           "            *) command+=(\"${words[i]}\") ;;\n"
           "        esac\n"
           "    done\n\n"
           "    case ${#command[@]} in\n"
           "        0)\n"
           "            if [[ $cur == -* ]]; then\n"
           "                COMPREPLY=($(compgen -W '--data-root' -- \"$cur\"))\n"
           "            else\n"
           "                COMPREPLY=($(compgen -W '"
        << shellWords(firstWords)
        << "' -- \"$cur\"))\n"
           "            fi\n"
           "            return\n"
           "            ;;\n"
           "        1)\n"
           "            case ${command[0]} in\n";
    // A first word without second words gets no branch here, so its command falls through to the
    // options.
    for (auto it = secondWords.begin(); it != secondWords.end(); ++it)
        out << "                " << it.key() << ")\n                    COMPREPLY=($(compgen -W '"
            << shellWords(*it) << "' -- \"$cur\"))\n                    return\n"
            << "                    ;;\n";
    out << "            esac\n"
           "            ;;\n"
           "    esac\n\n"
           "    local options=\n"
           "    case \"${command[*]:0:2}\" in\n";
    // Longer command words first, so that "db copy" is not taken for "db".
    QList<CliCommand> byLength = commands;
    // A stable sort keeps the alphabetical order among commands of equal length.
    std::stable_sort(
        byLength.begin(), byLength.end(),
        [](const CliCommand &a, const CliCommand &b) { return a.words.size() > b.words.size(); });
    for (const CliCommand &c : byLength) {
        const QString key = c.words.join(u' ');
        // A one-word command also matches with anything after a space, since its second word may
        // be an argument, as in "bulk-update 3=12". The space in the pattern keeps "export" from
        // matching "export-xls".
        out << "        \"" << key << "\""
            << (c.words.size() == 1 ? u" | \""_s + key + u" \"*"_s : QString()) << ") options='"
            << QStringList(optionsOf(c.usage).keys()).join(u' ') << "' ;;\n";
    }
    out << "        help*) options='--man --bash-completion' ;;\n"
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "    else\n"
           "        _filedir\n"
           "    fi\n"
           "} &&\n"
           "    complete -F _ftconfig_cli ftconfig-cli\n";
    out.flush();
}

} // namespace CliDocs
