#pragma once
// The program's settings, kept in Tarnwick.ini (QSettings' INI format) in the
// data folder. Every key, with its section and default, is listed once, in
// Settings.cpp; a value is read by its TSetting and written through at once.
// Other sections and keys of the file are kept as they are.

#include "store/Result.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>
#include <initializer_list>
#include <utility>

enum class TSetting {
    WindowGeometry, // [MainWindow] Geometry: the main window's size and place
    WindowSplitter, // [MainWindow] Splitter: the split between the list and the browser
    FillMode,       // [Fill] Mode: "smart" or "rules"
    Language,       // [General] Language: the language of the user interface; empty: the system's
    Count
};

class TSettings : public QObject {
    Q_OBJECT
public:
    static constexpr const char* FileName = "Tarnwick.ini";

    // Reads the file in `dataFolder` (with its trailing separator); empty
    // keeps the settings in memory only.
    explicit TSettings(const QString& dataFolder, QObject* parent = nullptr);

    // The value the file holds, else the key's default.
    QVariant Value(TSetting key) const;
    // Takes the value at once (it holds for this run whatever happens) and
    // writes it to the file. The error says why the file was not written:
    // the data folder is gone, or the file cannot be written.
    [[nodiscard]] TResult<> SetValue(TSetting key, const QVariant& value);
    // Several values in one write of the file.
    [[nodiscard]] TResult<> SetValues(std::initializer_list<std::pair<TSetting, QVariant>> values);

    // The file's path; empty when the settings live in memory only.
    QString Path() const { return FPath; }
    // The key's name in the file, "Section/Key" ("Key" for [General]).
    static QString KeyName(TSetting key);

signals:
    // A value changed, written to the file or not.
    void Changed(TSetting key);

private:
    [[nodiscard]] TResult<> Write(std::initializer_list<std::pair<TSetting, QVariant>> values);

    QString FPath;
    std::array<QVariant, static_cast<size_t>(TSetting::Count)> FValues;
};
