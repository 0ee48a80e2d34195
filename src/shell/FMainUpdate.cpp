// The update check of the main window.
#include "shell/FMain.h"

#include "shell/HttpDownload.h"
#include "shell/UpdateCheck.h"

#include <QNetworkAccessManager>

// Made on first use, together with the network manager IdHTTP1; DownloadFile dereferences IdHTTP1,
// so it may run only after this has built it.
TUpdateCheck& TfrmMain::UpdateCheck()
{
    if (!FUpdateCheck) {
        IdHTTP1 = new QNetworkAccessManager(this);
        TUpdateCheckHost host;
        host.AppDir = FOptions.AppDir;
        host.ProgramDir = FOptions.ProgramDir;
        host.InstalledByPackage = FOptions.InstalledByPackage;
        host.UpdateBaseURL = FOptions.UpdateBaseURL;
        host.MessageBox = &msgMain;
        // The check reaches the window only through these callbacks and values, which are copied
        // from the options at creation; later changes to FOptions do not reach it.
        host.DownloadFile = [this](const QString& SourceURL, const QString& LocalPath) {
            return DownloadFile(SourceURL, LocalPath);
        };
        // A launcher given in the options replaces LaunchDetached.
        host.LaunchUpdater = FOptions.LaunchUpdater ? FOptions.LaunchUpdater : LaunchDetached;
        // The normal close, so that FormDestroy saves the data.
        host.CloseMainWindow = [this] { close(); };
        FUpdateCheck = new TUpdateCheck(std::move(host), this);
    }
    return *FUpdateCheck;
}

void TfrmMain::CheckForUpdate(bool Silent)
{
    UpdateCheck().Request(Silent);
}

std::unique_ptr<THttpDownload> TfrmMain::DownloadFile(const QString& SourceURL, const QString& LocalPath)
{
    THttpSettings settings;
    settings.TransferTimeoutMs = FOptions.UpdateTimeoutMs;
    return std::make_unique<THttpDownload>(*IdHTTP1, SourceURL, LocalPath, settings);
}

void TfrmMain::CancelUpdateCheck()
{
    // Does nothing when no check has been made yet.
    if (FUpdateCheck)
        FUpdateCheck->Cancel();
}

void TfrmMain::btnUpdateClick()
{
    CheckForUpdate(false);
}
