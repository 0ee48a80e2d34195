/*
 * Stores the Fill mode as "rules" or "smart" under TSetting::FillMode, and reads any other stored
 * value back as smart.
 */
#include "browser/FillSettings.h"

#include "store/Settings.h"

TFillSettings::TFillSettings(const QString& dataFolder)
    : FSettings(std::make_unique<TSettings>(dataFolder))
{
}

TFillSettings::~TFillSettings() = default;

TFillMode TFillSettings::Mode() const
{
    const QString mode = FSettings->Value(TSetting::FillMode).toString().trimmed();
    // The comparison ignores case and surrounding spaces: " RULES " reads as rules, while an empty
    // or missing value reads as smart.
    return mode.compare(QLatin1String("rules"), Qt::CaseInsensitive) == 0 ? TFillMode::Rules : TFillMode::Smart;
}

TResult<> TFillSettings::SetMode(TFillMode mode)
{
    const TResult<> saved = FSettings->SetValue(
        TSetting::FillMode, mode == TFillMode::Rules ? QStringLiteral("rules") : QStringLiteral("smart"));
    if (saved)
        return saved;
    return Failure(saved.error().Message + QStringLiteral(" The Fill mode holds until the program closes."));
}
