/*
 * Holds each setting's value in memory, first from a per-key table of defaults and then from the
 * INI file when a path is given, and writes changes straight back to that file. The table of names
 * and defaults is indexed by TSetting, so its entries must follow the enum's order and count.
 * SetValues updates memory and emits Changed before writing, so a failed write still leaves the
 * new value in force for this run.
 */
#include "store/Settings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

struct TKeyInfo {
    const char* Name;
    QVariant Default;
};

// Every key of Tarnwick.ini. QSettings keeps the keys of no group in [General].
const std::array<TKeyInfo, static_cast<size_t>(TSetting::Count)>& Keys()
{
    static const std::array<TKeyInfo, static_cast<size_t>(TSetting::Count)> keys{{
        {"MainWindow/Geometry", QByteArray()},
        {"MainWindow/Splitter", QByteArray()},
        {"Fill/Mode", QStringLiteral("smart")},
        {"Language", QString()},
    }};
    return keys;
}

const TKeyInfo& Info(TSetting key)
{
    return Keys()[static_cast<size_t>(key)];
}

} // namespace

TSettings::TSettings(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , FPath(dataFolder.isEmpty() ? QString() : dataFolder + QLatin1String(FileName))
{
    // Defaults go in first, so a key the file lacks keeps its default.
    for (size_t k = 0; k < FValues.size(); ++k)
        FValues[k] = Keys()[k].Default;
    if (FPath.isEmpty())
        return;
    const QSettings file(FPath, QSettings::IniFormat);
    for (size_t k = 0; k < FValues.size(); ++k) {
        const QString name = QLatin1String(Keys()[k].Name);
        if (file.contains(name))
            FValues[k] = file.value(name);
    }
}

QString TSettings::KeyName(TSetting key)
{
    return QLatin1String(Info(key).Name);
}

QVariant TSettings::Value(TSetting key) const
{
    return FValues[static_cast<size_t>(key)];
}

TResult<> TSettings::SetValue(TSetting key, const QVariant& value)
{
    return SetValues({{key, value}});
}

TResult<> TSettings::SetValues(std::initializer_list<std::pair<TSetting, QVariant>> values)
{
    for (const auto& [key, value] : values) {
        QVariant& held = FValues[static_cast<size_t>(key)];
        // An equal value emits no Changed, yet it is still written below.
        if (held == value)
            continue;
        held = value;
        emit Changed(key);
    }
    // Every given pair is written, not only those that changed.
    return Write(values);
}

TResult<> TSettings::Write(std::initializer_list<std::pair<TSetting, QVariant>> values)
{
    // Settings kept in memory only have no file, so this counts as success.
    if (FPath.isEmpty())
        return {};
    // QSettings would create a data folder that has gone.
    const QString folder = QFileInfo(FPath).path();
    if (!QFileInfo(folder).isDir())
        return Failure(QStringLiteral("The settings could not be saved in %1: the data folder %2 is missing.")
                           .arg(FPath, folder));
    QSettings file(FPath, QSettings::IniFormat);
    for (const auto& [key, value] : values)
        file.setValue(KeyName(key), value);
    // Forcing the write now lets status() report whether this write succeeded.
    file.sync();
    if (file.status() != QSettings::NoError)
        return Failure(QStringLiteral("The settings could not be saved in %1.").arg(FPath));
    return {};
}
