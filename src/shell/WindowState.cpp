/*
 * Restores and saves the main window's geometry and splitter state through the data folder's
 * settings, opening a fresh settings object on each call.
 */
#include "shell/WindowState.h"

#include "store/Settings.h"

#include <QSplitter>
#include <QWidget>

TWindowState::TWindowState(const QString& dataDir)
    : FDataDir(dataDir)
{
}

bool TWindowState::Restore(QWidget& window, QSplitter& splitter) const
{
    const TSettings settings(FDataDir);
    const QByteArray geometry = settings.Value(TSetting::WindowGeometry).toByteArray();
    // Qt checks the saved bytes and moves a window whose screen is gone back onto one.
    if (geometry.isEmpty() || !window.restoreGeometry(geometry))
        return false;
    // The splitter is touched only after the geometry was restored; absent splitter bytes still
    // let the restore succeed.
    const QByteArray sizes = settings.Value(TSetting::WindowSplitter).toByteArray();
    if (!sizes.isEmpty())
        splitter.restoreState(sizes);
    return true;
}

TResult<> TWindowState::Save(const QWidget& window, const QSplitter& splitter) const
{
    TSettings settings(FDataDir);
    return settings.SetValues(
        {{TSetting::WindowGeometry, window.saveGeometry()}, {TSetting::WindowSplitter, splitter.saveState()}});
}
