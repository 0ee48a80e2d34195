// The settings file: defaults, values written through and read back, the
// changed signal, and writes that fail.
#include "TestSupport.h"

#include "store/Settings.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(Settings, ValuesAreWrittenThroughReadBackAndAnnouncedOnceEach)
{
    TTempAppDir dir;
    dir.Write("Tarnwick.ini", "[Other]\nKept=1\n[Fill]\nUnknown=yes\n");
    TSettings settings(dir.Path());
    EXPECT_EQ(settings.Value(TSetting::FillMode).toString(), "smart");
    EXPECT_TRUE(settings.Value(TSetting::Language).toString().isEmpty());
    EXPECT_TRUE(settings.Value(TSetting::WindowGeometry).toByteArray().isEmpty());

    QSignalSpy changed(&settings, &TSettings::Changed);
    EXPECT_TRUE(settings.SetValue(TSetting::FillMode, QStringLiteral("rules")));
    EXPECT_TRUE(settings.SetValue(TSetting::FillMode, QStringLiteral("rules"))); // no change
    EXPECT_TRUE(settings.SetValues({{TSetting::Language, QStringLiteral("de")},
                                    {TSetting::WindowGeometry, QByteArray("\x01\x00\xff", 3)}}));
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed[0][0].value<TSetting>(), TSetting::FillMode);
    EXPECT_EQ(changed[1][0].value<TSetting>(), TSetting::Language);
    EXPECT_EQ(changed[2][0].value<TSetting>(), TSetting::WindowGeometry);

    const std::string file = dir.Read("Tarnwick.ini");
    EXPECT_NE(file.find("[General]\nLanguage=de\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Mode=rules"), std::string::npos) << file;
    EXPECT_NE(file.find("Kept=1"), std::string::npos) << file;
    EXPECT_NE(file.find("Unknown=yes"), std::string::npos) << file;

    const TSettings again(dir.Path());
    EXPECT_EQ(again.Value(TSetting::FillMode).toString(), "rules");
    EXPECT_EQ(again.Value(TSetting::Language).toString(), "de");
    EXPECT_EQ(again.Value(TSetting::WindowGeometry).toByteArray(), QByteArray("\x01\x00\xff", 3));

    // In memory only: nothing to write, nothing fails.
    TSettings memory{QString()};
    EXPECT_TRUE(memory.SetValue(TSetting::FillMode, QStringLiteral("rules")));
    EXPECT_EQ(memory.Value(TSetting::FillMode).toString(), "rules");
    EXPECT_TRUE(memory.Path().isEmpty());
}

TEST(Settings, AWriteThatFailsIsReturnedAndTheValueHoldsForTheRun)
{
    TTempAppDir dir;
    // The data folder is gone: it is not made again behind the user's back.
    TSettings gone(dir.File("gone/"));
    QSignalSpy changed(&gone, &TSettings::Changed);
    const TResult<> missing = gone.SetValue(TSetting::FillMode, QStringLiteral("rules"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().Message.contains(dir.File("gone/Tarnwick.ini"))) << missing.error().Message.toStdString();
    EXPECT_TRUE(missing.error().Message.contains("missing"));
    EXPECT_FALSE(QDir(dir.File("gone")).exists());
    EXPECT_EQ(gone.Value(TSetting::FillMode).toString(), "rules");
    EXPECT_EQ(changed.count(), 1);

    // The file's name is taken by a folder: the write fails, as a full or
    // read-only disk would make it.
    ASSERT_TRUE(QDir(dir.Path()).mkdir("Tarnwick.ini"));
    TSettings blocked(dir.Path());
    const TResult<> unwritable = blocked.SetValue(TSetting::Language, QStringLiteral("fr"));
    ASSERT_FALSE(unwritable);
    EXPECT_TRUE(unwritable.error().Message.contains(dir.File("Tarnwick.ini")));
    EXPECT_EQ(blocked.Value(TSetting::Language).toString(), "fr");
}
