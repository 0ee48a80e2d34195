#pragma once
// The main window's size, place and splitter position, kept in the settings
// of the data folder between runs.

#include "store/Result.h"

#include <QString>

class QSplitter;
class QWidget;

class TWindowState {
public:
    // `dataDir` with its trailing separator.
    explicit TWindowState(const QString& dataDir);

    // Gives `window` and `splitter` what the last run kept. False when
    // nothing usable is kept (a first start, or values that do not read
    // back): the window then keeps its own layout.
    bool Restore(QWidget& window, QSplitter& splitter) const;
    // Keeps the window's geometry and the splitter's position; the error
    // when the settings file cannot be written or the data folder is gone.
    [[nodiscard]] TResult<> Save(const QWidget& window, const QSplitter& splitter) const;

private:
    QString FDataDir;
};
