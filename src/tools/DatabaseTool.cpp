/*
 * Implements a command-line tool with three commands over the encrypted directory database:
 * export, import and check. RunDatabaseTool turns the arguments into TArgs with Parse and answers
 * a help request or an unknown option with the usage text. It then checks the command and its
 * number of positional arguments and hands off to Export, Import or Check. Each of these writes
 * its messages to the given streams and returns a ToolExit code. Export and Import hold the whole
 * database in memory through TDDirectories; Check only streams and counts it.
 */
#include "tools/DatabaseTool.h"

#include "common/AddressPolicy.h"
#include "store/DirectoriesCsv.h"
#include "store/FileIO.h"
#include "store/TDDirectories.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QString>

#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// Printed to standard output for help, and to the error stream after an unknown option or a wrong
// command.
const char* const Usage =
    "Usage:\n"
    "  tarnwick-db export DATABASE [--csv] [--salvage]\n"
    "      Writes the directories as caret text (or CSV) to standard output.\n"
    "      --salvage writes what can be read of a damaged database.\n"
    "  tarnwick-db import FILE DATABASE [--csv] [--force]\n"
    "      Encrypts caret text or CSV (FILE \"-\" reads standard input) into DATABASE.\n"
    "      A FILE ending in .csv is read as CSV. An existing DATABASE is replaced\n"
    "      only with --force.\n"
    "  tarnwick-db check DATABASE\n"
    "      Tells whether DATABASE decrypts and authenticates, and how many\n"
    "      directories it holds.\n"
    "Exit codes: 0 done, 1 usage, 2 missing or unreadable file, 3 damaged database,\n"
    "  4 database exists (no --force), 5 text that cannot become directories.\n";

// Arguments and paths are bytes in the local 8-bit encoding; Local converts back the same way for
// messages.
QString PathOf(const std::string& arg)
{
    return QString::fromLocal8Bit(arg.data(), static_cast<qsizetype>(arg.size()));
}

// The wording for each load state, shared by export and check messages; the empty string covers a
// value outside the enumeration.
const char* Describe(TDatabaseState state)
{
    switch (state) {
    case TDatabaseState::Intact: return "decrypts and authenticates";
    case TDatabaseState::Missing: return "no such file";
    case TDatabaseState::TooShort:
        return "too short to be a directory database (at least 20 bytes are needed)";
    case TDatabaseState::NotReadable:
        return "fails the password check: the header is damaged, or this is not a directory "
               "database of Tarnwick";
    case TDatabaseState::Damaged:
        return "damaged or cut short: the authentication code does not match";
    }
    return "";
}

// Positional holds the command first, then its file arguments in the order typed.
struct TArgs {
    std::vector<std::string> Positional;
    bool Csv = false;
    bool Force = false;
    bool Salvage = false;
    bool Help = false;
    std::string Unknown; // the first option the tool does not know, as typed
};

std::string Local(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

// The caller's args exclude the program name, but QCommandLineParser::parse skips the first entry,
// so a program name is put in front.
TArgs Parse(const std::vector<std::string>& args)
{
    QStringList arguments{QStringLiteral("tarnwick-db")};
    for (const std::string& arg : args)
        arguments << PathOf(arg);
    QCommandLineParser parser;
    const QCommandLineOption csv(QStringLiteral("csv"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption salvage(QStringLiteral("salvage"));
    // The tool's own help text, not the parser's.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({csv, force, salvage, help});
    // "-xy" is one unknown option, as the user typed it, not two letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    TArgs parsed;
    if (!parser.parse(arguments)) {
        // Named as the user typed it ("--bogus", "-x"); a value given to a
        // switch ("--csv=yes") is no option the tool knows either.
        const QStringList unknown = parser.unknownOptionNames();
        const QString name = unknown.isEmpty() ? QString() : unknown.first();
        // Only the part before any "=" is compared, so "--csv=yes" matches as "--csv", yet the
        // whole argument, value included, is what gets reported.
        for (const QString& argument : arguments.mid(1)) {
            const QString bare = argument.section(QLatin1Char('='), 0, 0);
            if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1
                && (name.isEmpty() ? parser.errorText().contains(QLatin1Char('\'') + bare + QLatin1Char('\''))
                                   : bare == QLatin1Char('-') + name || bare == QStringLiteral("--") + name)) {
                parsed.Unknown = Local(argument);
                break;
            }
        }
        // When no typed argument matched, it falls back to the unknown name with two dashes, or
        // else to the parser's whole error text.
        if (parsed.Unknown.empty())
            parsed.Unknown = name.isEmpty() ? Local(parser.errorText()) : Local(QStringLiteral("--") + name);
    }
    // The switches and positionals are read even after a failed parse; RunDatabaseTool tests Help
    // before Unknown, so a recorded help switch wins over an unknown option.
    parsed.Csv = parser.isSet(csv);
    parsed.Force = parser.isSet(force);
    parsed.Salvage = parser.isSet(salvage);
    parsed.Help = parser.isSet(help);
    for (const QString& positional : parser.positionalArguments())
        parsed.Positional.push_back(Local(positional));
    return parsed;
}

int Export(const TArgs& a, std::ostream& out, std::ostream& err)
{
    // Index 1 exists because RunDatabaseTool accepts export only with exactly two positionals.
    const std::string& database = a.Positional[1];
    TDDirectories directories;
    const TDatabaseState state = directories.LoadFile(PathOf(database));
    if (state == TDatabaseState::Missing) {
        err << "tarnwick-db: " << database << ": no such file\n";
        return ToolExit::FileError;
    }
    if (state != TDatabaseState::Intact) {
        err << "tarnwick-db: " << database << ": " << Describe(state) << "\n";
        // Salvage applies only to Damaged, where LoadFile keeps the text that did decrypt;
        // TooShort and NotReadable always end with exit code Damaged.
        if (!a.Salvage || state != TDatabaseState::Damaged) {
            if (state == TDatabaseState::Damaged)
                err << "tarnwick-db: add --salvage to export the " << directories.Count()
                    << " directories that could be read.\n";
            return ToolExit::Damaged;
        }
        err << "tarnwick-db: exporting the " << directories.Count()
            << " directories that could be read; some may be wrong or missing.\n";
    }
    // The whole text is built in memory before anything is written.
    const std::string text = a.Csv ? DirectoriesToCsv(directories) : directories.ToText();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // A stream that failed anywhere during the write or the flush is reported as a file error.
    if (!out) {
        err << "tarnwick-db: cannot write to standard output\n";
        return ToolExit::FileError;
    }
    return ToolExit::Ok;
}

int Import(const TArgs& a, std::istream& in, std::ostream& out, std::ostream& err)
{
    const std::string& source = a.Positional[1];
    const std::string& database = a.Positional[2];
    std::string text;
    if (source == "-") {
        // Reading to the end of the input sets only eof, so only bad() counts as a failed read.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            err << "tarnwick-db: cannot read standard input\n";
            return ToolExit::FileError;
        }
    } else {
        if (!FileExists(PathOf(source))) {
            err << "tarnwick-db: " << source << ": no such file\n";
            return ToolExit::FileError;
        }
        text = ReadWholeFile(PathOf(source));
    }
    const QString target = PathOf(database);
    // This comes after the source is read, so standard input is consumed even when the tool then
    // refuses with Exists, and before parsing, so bad text in that case is never reported.
    if (FileExists(target) && !a.Force) {
        err << "tarnwick-db: " << database
            << " exists; add --force to replace it (the old database is then lost)\n";
        return ToolExit::Exists;
    }
    if (QFileInfo(target).isDir()) {
        err << "tarnwick-db: " << database << " is a directory\n";
        return ToolExit::FileError;
    }
    // The suffix check is case-insensitive, so "list.CSV" is read as CSV; for "-" the suffix is
    // empty and only --csv selects CSV.
    const bool csv = a.Csv || QFileInfo(PathOf(source)).suffix().compare("csv", Qt::CaseInsensitive) == 0;
    TDDirectories directories;
    try {
        if (csv) {
            DirectoriesFromCsv(text, directories);
        } else {
            // A TImportError from either path ends with BadInput before SaveFile, so the target is
            // left untouched.
            CheckCaretRows(text);
            directories.LoadFromText(text);
        }
    } catch (const TImportError& error) {
        err << "tarnwick-db: " << source << ": " << error.what() << "\n";
        return ToolExit::BadInput;
    }
    // Addresses are data: a row Go to Directory will refuse is named now.
    for (int i = 0; i < directories.Count(); ++i) {
        // A refused address only draws a warning: the row is still saved and the exit code stays
        // Ok. Rows are numbered from 1 in the message.
        const TDDirectory& d = directories.RecordAt(i);
        if (!d.URL.empty() && !AddressPolicy::Navigable(QString::fromLatin1(d.URL.c_str())))
            err << "tarnwick-db: " << source << ": directory " << (i + 1) << " (\"" << d.Title
                << "\"): the address \"" << d.URL
                << "\" is no web (http, https) or local (file) page; the program will not open it\n";
    }
    // A failure here throws TFileError, which RunDatabaseTool turns into FileError.
    directories.SaveFile(target);
    out << "Wrote " << directories.Count() << " directories to " << database << "\n";
    return ToolExit::Ok;
}

int Check(const TArgs& a, std::ostream& out, std::ostream& err)
{
    const std::string& database = a.Positional[1];
    // Streamed through the cipher's buffer and counted: a check of any size
    // holds neither the file nor its directories.
    int64_t count = 0;
    // Only a missing file is reported on the error stream; every other state goes to standard
    // output.
    const TDatabaseState state = TDDirectories::CheckFile(PathOf(database), count);
    if (state == TDatabaseState::Missing) {
        err << "tarnwick-db: " << database << ": no such file\n";
        return ToolExit::FileError;
    }
    if (state == TDatabaseState::Intact) {
        out << database << ": " << Describe(state) << "; " << count << " directories\n";
        return ToolExit::Ok;
    }
    out << database << ": " << Describe(state);
    // For a damaged file the count is of the records decrypted before the authentication code
    // failed.
    if (state == TDatabaseState::Damaged)
        out << "; " << count << " directories could be read";
    out << "\n";
    // TooShort, NotReadable and Damaged all end with exit code Damaged.
    return ToolExit::Damaged;
}

} // namespace

int RunDatabaseTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err)
{
    const TArgs a = Parse(args);
    if (a.Help) {
        out << Usage;
        return ToolExit::Ok;
    }
    if (!a.Unknown.empty()) {
        err << "tarnwick-db: unknown option " << a.Unknown << "\n" << Usage;
        return ToolExit::Usage;
    }
    const std::string command = a.Positional.empty() ? std::string() : a.Positional[0];
    // Import needs the command plus FILE and DATABASE; export and check need the command plus
    // DATABASE. For example, "check a.db b.db" gives three and is a usage error.
    const size_t wanted = command == "import" ? 3 : 2;
    if ((command != "export" && command != "import" && command != "check") || a.Positional.size() != wanted) {
        err << (command.empty() ? std::string("tarnwick-db: no command given\n")
                                : "tarnwick-db: wrong use of \"" + command + "\"\n")
            << Usage;
        return ToolExit::Usage;
    }
    // A TFileError and any other std::exception, such as an out-of-range index or a read error,
    // give the same message form and the FileError code.
    try {
        if (command == "export")
            return Export(a, out, err);
        if (command == "import")
            return Import(a, in, out, err);
        return Check(a, out, err);
    } catch (const TFileError& error) {
        err << "tarnwick-db: " << error.what() << "\n";
        return ToolExit::FileError;
    } catch (const std::exception& error) {
        err << "tarnwick-db: " << error.what() << "\n";
        return ToolExit::FileError;
    }
}
