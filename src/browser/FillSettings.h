#pragma once
// Which Fill the button runs, kept as [Fill] Mode in the settings: "smart"
// (also when the file or the key is missing, or holds anything else) or
// "rules".

#include "store/Result.h"

#include <QString>

#include <memory>

class TSettings;

enum class TFillMode { Smart, Rules };

class TFillSettings {
public:
    // `dataFolder` ends with its separator; empty keeps nothing on disk.
    explicit TFillSettings(const QString& dataFolder);
    ~TFillSettings();

    TFillMode Mode() const;
    // Takes `mode` at once and writes it to the file; the error, for the
    // user, when the file cannot be written (the mode still holds for this run).
    [[nodiscard]] TResult<> SetMode(TFillMode mode);

private:
    std::unique_ptr<TSettings> FSettings;
};
