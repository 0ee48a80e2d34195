/*
 * Runs the database tool in-process through RunDatabaseTool, with string streams as its standard
 * input, output and error, and once more as the built executable through QProcess. Each test
 * writes text or database files into a fresh TTempAppDir and runs import, check or export on them.
 * It then checks the ToolExit code and words in the captured output. Exported text must match the
 * imported text byte for byte, and the program's own TDDirectories loader must accept what the
 * tool wrote. Damaged, missing, oversized and malformed inputs each get their own exit code, and a
 * failed import leaves no target file.
 */
#include "TestSupport.h"

#include "tools/DatabaseTool.h"
#include "store/DirectoriesCsv.h"
#include "store/FileIO.h"
#include "store/UGeneral.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Exit code and all text the tool wrote to standard output and standard error in one run.
struct TRun {
    int Code;
    std::string Out;
    std::string Err;
};

// Calls the tool without starting a process, with `input` as its standard input, so its output can
// be compared exactly; the streams live only for this call and their text is copied out.
TRun Tool(std::vector<std::string> args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunDatabaseTool(args, in, out, err);
    return {code, out.str(), err.str()};
}

std::string Path(const TTempAppDir& dir, const char* name)
{
    return dir.File(name).toStdString();
}

// Three records in the caret format: each line opens and ends with a caret, separates seven fields
// with carets and ends in CRLF. The second record carries a comma and quotes, so CSV export has to
// quote it and double them. The third has every field empty.
const std::string CaretText = "^Alpha^http://a.example/submit^Arts^Free^4^1200^^\r\n"
                              "^Beta, Inc.^http://b.example/^News^Paid^^^kept \"quoted\"^\r\n"
                              "^^^^^^^^\r\n";

} // namespace

TEST(DatabaseTool, ImportCheckExportRoundTrip)
{
    TTempAppDir dir;
    dir.Write("list.txt", CaretText);
    // The command line the build uses for the starter database.
    TRun run = Tool({"import", Path(dir, "list.txt"), Path(dir, "Directories.dat"), "--force"});
    ASSERT_EQ(run.Code, ToolExit::Ok) << run.Err;
    // The import reports how many records it wrote.
    EXPECT_NE(run.Out.find("3 directories"), std::string::npos);

    run = Tool({"check", Path(dir, "Directories.dat")});
    EXPECT_EQ(run.Code, ToolExit::Ok);
    EXPECT_NE(run.Out.find("decrypts and authenticates; 3 directories"), std::string::npos) << run.Out;

    run = Tool({"export", Path(dir, "Directories.dat")});
    EXPECT_EQ(run.Code, ToolExit::Ok);
    // Export must give back the input byte for byte, carets and CRLFs included.
    EXPECT_EQ(run.Out, CaretText);

    // The program loads what the tool wrote.
    TDDirectories loaded;
    // LoadAll takes the directory, and the only database in it is the Directories.dat the tool
    // just wrote.
    ASSERT_EQ(loaded.LoadAll(dir.Path()), TDatabaseState::Intact);
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.RecordAt(1).Extra, "kept \"quoted\"");

    run = Tool({"export", "--csv", Path(dir, "Directories.dat")});
    EXPECT_EQ(run.Code, ToolExit::Ok);
    // CSV export adds a header row. "Beta, Inc." is quoted for its comma, each quote in Extra is
    // doubled, and empty fields stay empty between commas.
    EXPECT_EQ(run.Out, "Title,URL,Category,Type,PageRank,AlexaRank,Extra\r\n"
                       "Alpha,http://a.example/submit,Arts,Free,4,1200,\r\n"
                       "\"Beta, Inc.\",http://b.example/,News,Paid,,,\"kept \"\"quoted\"\"\"\r\n"
                       ",,,,,,\r\n");

    // CSV back in (from standard input) gives the same database text.
    run = Tool({"import", "-", Path(dir, "again.dat"), "--csv"}, run.Out);
    // "-" as the source reads standard input, here the CSV just exported; --csv chooses the CSV
    // reader because "-" has no .csv name to go by.
    ASSERT_EQ(run.Code, ToolExit::Ok) << run.Err;
    EXPECT_EQ(Tool({"export", Path(dir, "again.dat")}).Out, CaretText);
}

TEST(DatabaseTool, NeverOverwritesWithoutForce)
{
    TTempAppDir dir;
    dir.Write("list.txt", CaretText);
    dir.Write("Directories.dat", "precious");
    // Without --force an existing target gives ToolExit::Exists, the error names the option, and
    // the old bytes are kept.
    TRun run = Tool({"import", Path(dir, "list.txt"), Path(dir, "Directories.dat")});
    EXPECT_EQ(run.Code, ToolExit::Exists);
    EXPECT_NE(run.Err.find("--force"), std::string::npos);
    EXPECT_EQ(dir.Read("Directories.dat"), "precious");
    run = Tool({"import", Path(dir, "list.txt"), Path(dir, "Directories.dat"), "--force"});
    EXPECT_EQ(run.Code, ToolExit::Ok);
    EXPECT_EQ(Tool({"export", Path(dir, "Directories.dat")}).Out, CaretText);
}

TEST(DatabaseTool, DamagedAndMissingFiles)
{
    TTempAppDir dir;
    dir.Write("list.txt", CaretText);
    // No --force is needed because Directories.dat does not exist yet.
    ASSERT_EQ(Tool({"import", Path(dir, "list.txt"), Path(dir, "Directories.dat")}).Code, ToolExit::Ok);
    const std::string good = dir.Read("Directories.dat");
    std::string body = good;
    // One bit flipped at offset 15 ("body") and one at offset 8 ("header") give the two kinds of
    // damage that the checks below tell apart.
    body[15] = static_cast<char>(body[15] ^ 1);
    dir.Write("body.dat", body);
    std::string header = good;
    header[8] = static_cast<char>(header[8] ^ 1);
    dir.Write("header.dat", header);
    dir.Write("empty.dat", "");

    TRun run = Tool({"check", Path(dir, "body.dat")});
    EXPECT_EQ(run.Code, ToolExit::Damaged);
    // For body damage the check blames the authentication code yet still reads all 3 records,
    // which is what lets --salvage export them.
    EXPECT_NE(run.Out.find("authentication code"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("3 directories could be read"), std::string::npos) << run.Out;
    run = Tool({"export", Path(dir, "body.dat")});
    EXPECT_EQ(run.Code, ToolExit::Damaged);
    EXPECT_EQ(run.Out, "");
    // A plain export refuses damaged data, writes nothing to standard output and points to
    // --salvage.
    EXPECT_NE(run.Err.find("--salvage"), std::string::npos);
    run = Tool({"export", Path(dir, "body.dat"), "--salvage"});
    EXPECT_EQ(run.Code, ToolExit::Ok);
    // Salvage prints the 3 records as 3 CRLF-terminated lines.
    EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 3);

    run = Tool({"check", Path(dir, "header.dat")});
    EXPECT_EQ(run.Code, ToolExit::Damaged);
    EXPECT_NE(run.Out.find("password check"), std::string::npos);
    // Header damage fails the password check, and salvage cannot get past that, so it still exits
    // Damaged.
    EXPECT_EQ(Tool({"export", Path(dir, "header.dat"), "--salvage"}).Code, ToolExit::Damaged);
    run = Tool({"check", Path(dir, "empty.dat")});
    EXPECT_EQ(run.Code, ToolExit::Damaged);
    // An empty file counts as Damaged ("too short"), not as a FileError.
    EXPECT_NE(run.Out.find("too short"), std::string::npos);

    run = Tool({"check", Path(dir, "missing.dat")});
    // A missing file is a FileError rather than Damaged, and its reason goes to standard error.
    EXPECT_EQ(run.Code, ToolExit::FileError);
    EXPECT_NE(run.Err.find("no such file"), std::string::npos);
    EXPECT_EQ(Tool({"export", Path(dir, "missing.dat")}).Code, ToolExit::FileError);
    EXPECT_EQ(Tool({"import", Path(dir, "missing.txt"), Path(dir, "new.dat")}).Code, ToolExit::FileError);
    // A failed import must not create its target.
    EXPECT_FALSE(dir.Exists("new.dat"));
    // A target inside a directory that does not exist is a FileError too.
    EXPECT_EQ(Tool({"import", Path(dir, "list.txt"), Path(dir, "no/such/dir.dat")}).Code, ToolExit::FileError);
}

TEST(DatabaseTool, BadTextAndBadUse)
{
    TTempAppDir dir;
    // Each case gives a file name, its text and words its error must contain. nul.txt is built
    // with an explicit length of 11 (5 bytes for the first line, 6 for the second) so that its
    // embedded NUL byte reaches the file.
    const struct {
        const char* Name;
        std::string Text;
        const char* Says;
    } bad[] = {
        {"open.csv", "Title,URL\r\n\"never closed,x\r\n", "never closed"},
        {"wide.csv", "a,b,c,d,e,f,g,h\r\n", "at most 7"},
        {"caret.csv", "ok,x\r\n\"a^b\",x\r\n", "Row 2, field Title"},
        {"break.csv", "\"a\r\nb\",x\r\n", "line break"},
        {"after.csv", "\"a\"b,x\r\n", "closing quote"},
        {"nul.txt", std::string("^a^\r\n^b\0^\r\n", 11), "Line 2"},
    };
    // Each case must fail with BadInput, name its problem and leave no out.dat. All cases share
    // the name out.dat, so a file left by one case would also fail every later case.
    for (const auto& b : bad) {
        dir.Write(b.Name, b.Text);
        const TRun run = Tool({"import", Path(dir, b.Name), Path(dir, "out.dat")});
        EXPECT_EQ(run.Code, ToolExit::BadInput) << b.Name;
        EXPECT_NE(run.Err.find(b.Says), std::string::npos) << b.Name << ": " << run.Err;
        EXPECT_FALSE(dir.Exists("out.dat")) << b.Name;
    }
    // A .csv name reads as CSV; the header row is optional; short rows are padded.
    dir.Write("short.csv", "One,http://one/\nTwo\n\n");
    // short.csv has LF endings and no header. "Two" alone is padded to seven fields, and the empty
    // last line makes no record, so the export holds two rows.
    ASSERT_EQ(Tool({"import", Path(dir, "short.csv"), Path(dir, "out.dat")}).Code, ToolExit::Ok);
    EXPECT_EQ(Tool({"export", Path(dir, "out.dat")}).Out, "^One^http://one/^^^^^^\r\n^Two^^^^^^^\r\n");

    // No arguments, an unknown command and a missing target are all Usage errors.
    EXPECT_EQ(Tool({}).Code, ToolExit::Usage);
    EXPECT_EQ(Tool({"frobnicate", "x"}).Code, ToolExit::Usage);
    EXPECT_EQ(Tool({"import", "only-one"}).Code, ToolExit::Usage);
    for (const char* option : {"--bogus", "-xy", "--csv=yes"}) {
        const TRun run = Tool({"check", "a", option});
        EXPECT_EQ(run.Code, ToolExit::Usage) << option;
        // rfind at position 0 can only match at the start, so this checks that the error begins
        // with the program name and the option, followed by the usage text.
        EXPECT_EQ(run.Err.rfind(std::string("tarnwick-db: unknown option ") + option + "\nUsage:", 0), 0u) << run.Err;
    }
    const TRun help = Tool({"--help"});
    // --help is not an error: it exits Ok and prints the usage, the export command included, to
    // standard output.
    EXPECT_EQ(help.Code, ToolExit::Ok);
    EXPECT_NE(help.Out.find("tarnwick-db export"), std::string::npos);
}

TEST(DatabaseTool, TheBuiltProgram)
{
    // Uses the real executable, which must sit beside the test binary; without it the test is
    // skipped rather than failed.
    const QString program = QCoreApplication::applicationDirPath() + "/tarnwick-db";
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "tarnwick-db is not built beside the tests";
    TTempAppDir dir;
    dir.Write("list.txt", CaretText);
    QProcess tool;
    tool.start(program, {"import", dir.File("list.txt"), dir.File("Directories.dat"), "--force"});
    // One QProcess is reused: each start follows a finished run, and 30 seconds bounds each run so
    // that a hang fails the test.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    tool.start(program, {"export", dir.File("Directories.dat")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardOutput().toStdString(), CaretText);
    tool.start(program, {"check", dir.File("missing.dat")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    // The process exit code carries the same ToolExit values as the in-process call.
    EXPECT_EQ(tool.exitCode(), ToolExit::FileError);
    EXPECT_TRUE(tool.readAllStandardError().contains("no such file"));
}

TEST(DatabaseTool, CaretRowsWithTextOutsideTheFieldsAreRefusedLikeCsvRows)
{
    TTempAppDir dir;
    for (const char* bad : {"^A^http://a.example/^^^^^^\r\nlead^B^http://b.example/^\r\n",
                            "^A^http://a.example/^^^^^^\r\n^B^u^c^t^1^2^x^eighth^\r\n"}) {
        dir.Write("bad.txt", bad);
        const TRun run = Tool({"import", Path(dir, "bad.txt"), Path(dir, "Directories.dat"), "--force"});
        EXPECT_EQ(run.Code, ToolExit::BadInput) << bad;
        EXPECT_NE(run.Err.find("Line 2 holds text outside the 7 fields"), std::string::npos) << run.Err;
        EXPECT_FALSE(dir.Exists("Directories.dat"));
    }
    // Empty pieces after the seventh field are only carets: nothing is lost.
    dir.Write("ok.txt", "^A^javascript:alert(1)^c^t^1^2^x^^^^\r\n^B^https://b.example/^\r\n");
    // The carets after Extra make only empty pieces, so the row is accepted.
    const TRun run = Tool({"import", Path(dir, "ok.txt"), Path(dir, "Directories.dat")});
    ASSERT_EQ(run.Code, ToolExit::Ok) << run.Err;
    // A row the program will not open is named.
    EXPECT_NE(run.Err.find("directory 1 (\"A\"): the address \"javascript:alert(1)\""), std::string::npos) << run.Err;
    // B's https address gives no warning.
    EXPECT_EQ(run.Err.find("\"B\""), std::string::npos) << run.Err;
}

TEST(DatabaseTool, FilesPastSaneSizesAreRefusedFromTheirHeader)
{
    // A device that never ends fails its header check at once.
    TRun run = Tool({"check", "/dev/zero"});
    EXPECT_EQ(run.Code, ToolExit::Damaged);
    EXPECT_NE(run.Out.find("password check"), std::string::npos) << run.Out;

    // A good header on a file far past any database: refused before it is read.
    TTempAppDir dir;
    dir.Write("list.txt", CaretText);
    ASSERT_EQ(Tool({"import", Path(dir, "list.txt"), Path(dir, "big.dat")}).Code, ToolExit::Ok);
    QFile big(dir.File("big.dat"));
    // Growing the file past MaxDataFileBytes keeps its good header. The refusal must therefore
    // come from the size alone, as a FileError that names the limit.
    ASSERT_TRUE(big.resize(MaxDataFileBytes + 1)); // sparse: no disk space taken
    run = Tool({"check", Path(dir, "big.dat")});
    EXPECT_EQ(run.Code, ToolExit::FileError);
    EXPECT_NE(run.Err.find("larger than 512 MB"), std::string::npos) << run.Err;
}
