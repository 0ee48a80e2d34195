// Start-up and close of the main window with good, missing and damaged
// directory databases.
#include "TestSupport.h"

#include "store/DataFileCipher.h"
#include "shell/FMain.h"
#include "toolkit/MessageBox.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds an encrypted database of `count` records, each one line of caret-separated fields ending
// in CRLF; the fifth field is n % 10 and the sixth n * 3, so record 12 would carry 2 and 36.
std::string DatabaseOf(int count)
{
    std::string text;
    for (int n = 0; n < count; ++n)
        text += "^Dir " + std::to_string(n) + "^http://d" + std::to_string(n) + ".example/^Cat^Free^"
                + std::to_string(n % 10) + "^" + std::to_string(n * 3) + "^extra^\r\n";
    return EncryptData(text);
}

// Starts the window on `dir`, answers what it shows with OK, closes it.
std::vector<TShownMessage> StartAndClose(const TTempAppDir& dir, int* listed = nullptr,
                                         QString* status = nullptr)
{
    // Any script left by an earlier test is cleared, then four OK answers are queued so up to four
    // message boxes during start-up and close are answered instead of waiting.
    TMessageBox::ClearScript();
    for (int i = 0; i < 4; ++i)
        TMessageBox::SetNextAnswer(MsgResult::OK);
    {
        TMainOptions options;
        options.AppDir = dir.Path();
        options.ArmStartupTimer = false;
        // Built but never shown; the row count and status text are read straight after
        // construction, before the close.
        TfrmMain window(options);
        if (listed)
            *listed = Find<QTableView>(window, "lvwItems")->model()->rowCount();
        if (status)
            *status = Find<QLabel>(window, "stpItems")->text();
        // The close inside the block, before the window is destroyed, is what writes the database
        // back.
        window.close();
    }
    // The recorded messages are copied out before the script is cleared again, so the next call
    // starts clean.
    std::vector<TShownMessage> shown = TMessageBox::Shown();
    TMessageBox::ClearScript();
    return shown;
}

} // namespace

TEST(DirectoriesStartup, GoodDatabaseIsListedAndWrittenBack)
{
    TTempAppDir dir;
    dir.Write("Directories.dat", DatabaseOf(3));
    int listed = -1;
    QString status;
    // A sound database produces no message at all.
    EXPECT_TRUE(StartAndClose(dir, &listed, &status).empty());
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(status, "3 directories listed");
    std::string plain;
    ASSERT_TRUE(DecryptData(dir.Read("Directories.dat"), plain));
    // The file written at close decrypts, and its first line matches the first record byte for
    // byte, trailing extra field included.
    EXPECT_EQ(plain.substr(0, plain.find("\r\n")), "^Dir 0^http://d0.example/^Cat^Free^0^0^extra^");
    // A clean run leaves neither a .sim file nor a damaged copy behind.
    EXPECT_FALSE(dir.Exists("Directories.sim"));
    EXPECT_FALSE(dir.Exists("Directories.damaged.dat"));

    TTempAppDir none;
    EXPECT_TRUE(StartAndClose(none, &listed, &status).empty());
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(status, "0 directories listed");
    // With no database the window lists nothing, and the close still writes an empty encrypted
    // database of 20 bytes.
    EXPECT_EQ(none.Read("Directories.dat").size(), 20u);
}

TEST(DirectoriesStartup, DamagedDatabasesAreKeptAndExplained)
{
    const std::string good = DatabaseOf(30);
    std::string header = good;
    // XOR with 0x10 flips one bit, at offset 9 in one copy and offset 200 in the other, so each
    // differs from the good file by a single bit.
    header[9] = static_cast<char>(header[9] ^ 0x10);
    std::string body = good;
    body[200] = static_cast<char>(body[200] ^ 0x10);
    // Each case gives the bytes to start from, a phrase the warning must contain and the rows
    // expected, or -1 where the count is not checked.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Says;
        int Listed;
    } cases[] = {
        {"damaged header", header, "password check", 0},
        {"damaged body", body, "authentication code", 30},
        {"truncated", good.substr(0, good.size() / 2), "authentication code", -1},
        {"zero bytes", "", "too short", 0},
    };
    for (const auto& c : cases) {
        TTempAppDir dir;
        dir.Write("Directories.dat", c.Bytes);
        int listed = -1;
        const std::vector<TShownMessage> shown = StartAndClose(dir, &listed);
        // Each damaged file must produce exactly one warning, naming what failed and the file name
        // of the kept copy.
        ASSERT_EQ(shown.size(), 1u) << c.Name;
        EXPECT_EQ(shown[0].Kind, mkWarning);
        EXPECT_TRUE(shown[0].Text.contains(QString::fromLatin1(c.Says))) << c.Name;
        EXPECT_TRUE(shown[0].Text.contains("Directories.damaged.dat")) << c.Name;
        // A damaged header lists nothing, while a body with one flipped bit still lists all 30
        // records.
        if (c.Listed >= 0) {
            EXPECT_EQ(listed, c.Listed) << c.Name;
        }
        // The original bytes survive the close; the new database is whole.
        ASSERT_TRUE(dir.Exists("Directories.damaged.dat")) << c.Name;
        // The kept copy holds exactly the bytes that were written before start-up.
        EXPECT_EQ(dir.Read("Directories.damaged.dat"), c.Bytes) << c.Name;
        std::string plain;
        EXPECT_TRUE(DecryptData(dir.Read("Directories.dat"), plain)) << c.Name;
        EXPECT_FALSE(dir.Exists("Directories.sim")) << c.Name;

        // The next start finds a sound database and says nothing.
        EXPECT_TRUE(StartAndClose(dir).empty()) << c.Name;
        // The second start leaves the first copy byte for byte as it was.
        EXPECT_EQ(dir.Read("Directories.damaged.dat"), c.Bytes) << c.Name;
        // A sound database must not produce a second copy.
        EXPECT_FALSE(dir.Exists("Directories.damaged-2.dat")) << c.Name;
    }
}

TEST(DirectoriesStartup, EarlierCopiesAreNeverReplaced)
{
    TTempAppDir dir;
    // An earlier copy already holds the first name, so the new copy must go to the -2 name while
    // the old one keeps its content.
    dir.Write("Directories.damaged.dat", "an earlier copy");
    dir.Write("Directories.dat", "damaged");
    const std::vector<TShownMessage> shown = StartAndClose(dir);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Text.contains("Directories.damaged-2.dat"));
    EXPECT_EQ(dir.Read("Directories.damaged.dat"), "an earlier copy");
    EXPECT_EQ(dir.Read("Directories.damaged-2.dat"), "damaged");
    // The replacement database is the same 20-byte empty one written when no file existed.
    EXPECT_EQ(dir.Read("Directories.dat").size(), 20u);
}

TEST(DirectoriesStartup, UnreadableDatabaseIsNeverWrittenOver)
{
    TTempAppDir dir;
    // A directory in the database's place cannot be read as a file; this is reported as an error
    // rather than a warning, and the directory is left in place.
    ASSERT_TRUE(QDir(dir.Path()).mkdir("Directories.dat"));
    const std::vector<TShownMessage> shown = StartAndClose(dir);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, mkError);
    EXPECT_TRUE(QFileInfo(dir.File("Directories.dat")).isDir());
}

TEST(DirectoriesStartup, OneDirectoryAndHeaderClicksInTheWindow)
{
    TTempAppDir dir;
    dir.Write("Directories.dat", DatabaseOf(1));
    int listed = -1;
    QString status;
    EXPECT_TRUE(StartAndClose(dir, &listed, &status).empty());
    // The status text keeps the same wording for a single record.
    EXPECT_EQ(status, "1 directories listed");

    dir.Write("Directories.dat", DatabaseOf(12)); // PR n % 10: rows 0..9, then 10 and 11 again 0 and 1
    TMainOptions options;
    options.AppDir = dir.Path();
    options.ArmStartupTimer = false;
    TfrmMain window(options);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QHeaderView* header = Find<QTableView>(window, "lvwItems")->horizontalHeader();
    // The middle of section 3, the PR column, in header viewport coordinates, so the click lands
    // on that section.
    const QPoint onPR(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onPR);
    QAbstractItemModel* model = Find<QTableView>(window, "lvwItems")->model();
    auto prAt = [&](int row) { return model->index(row, 3).data().toString(); };
    EXPECT_EQ(prAt(0), "0");
    // After one click the PR values run ascending: a "0" comes first and the "9" last of the 12
    // rows.
    EXPECT_EQ(prAt(11), "9");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onPR);
    // A second click on the same section reverses the order and the indicator.
    EXPECT_EQ(prAt(0), "9");
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The collection, and so the saved file, keeps its order.
    EXPECT_EQ(window.Directories().RecordAt(0).Title, "Dir 0");
    // The status count is unchanged by sorting.
    EXPECT_EQ(Find<QLabel>(window, "stpItems")->text(), "12 directories listed");
    window.close();
}
