/*
 * Runs one update check at a time: Request has the host download the update file into the data
 * folder, OnDownloaded ends the wait, and Decide compares the file's version with the program's
 * own and leads the user through message boxes, possibly to launching the updater and closing the
 * main window. FWaiting marks a transfer in flight, FSilent whether every joined request was
 * silent, and FDeciding the open dialogs. Each started check emits Finished once.
 */
#include "shell/UpdateCheck.h"

#include "store/ProfileStrings.h"
#include "shell/OpenURL.h"
#include "common/UUtils.h"
#include "shell/AppVersion.h"
#include "shell/HttpDownload.h"
#include "toolkit/MessageBox.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QVersionNumber>

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#include <shellapi.h>
#endif

QString UpdaterFileName()
{
#ifdef _WIN32
    return QStringLiteral("Updater.exe");
#else
    return QStringLiteral("updater");
#endif
}

namespace {

// Parses the whole trimmed text as a version or returns a null one; normalized drops trailing zero
// segments, so "2.0" and "2" compare equal and neither is newer.
QVersionNumber WholeVersion(std::string_view text)
{
    const QString trimmed = ToDisplay(text).trimmed();
    qsizetype end = 0;
    const QVersionNumber version = QVersionNumber::fromString(trimmed, &end);
    // "1.02 beta", "1e1", "1,02" and numbers past int are no version at all.
    if (version.isNull() || end != trimmed.size())
        return {};
    return version.normalized();
}

} // namespace

bool IsNewerVersion(std::string_view offered, std::string_view own)
{
    const QVersionNumber theirs = WholeVersion(offered);
    return !theirs.isNull() && theirs > WholeVersion(own);
}

QStringList UpdaterArguments(const QString& updateBaseURL, const QLocale& locale)
{
    // The word the updater reads is the version as a 32-bit value.
    const float value = QString::fromLatin1(AppVersionText).toFloat();
    // The version text is read as a float in the C locale, then printed, widened to double, in the
    // caller's locale without group separators.
    QLocale writer(locale);
    writer.setNumberOptions(QLocale::OmitGroupSeparator);
    return {updateBaseURL, writer.toString(static_cast<double>(value), 'g', 15), QString::fromLatin1(UpdaterArg)};
}

bool LaunchDetached(const QString& program, const QStringList& arguments)
{
#ifdef _WIN32
    // Through the shell, so an updater that asks for elevation gets it.
    QString parameters;
    for (const QString& argument : arguments) {
        if (!parameters.isEmpty())
            parameters += QLatin1Char(' ');
        parameters += QString::fromStdString(QuoteCommandLineArgument(argument.toStdString()));
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(program.utf16()),
                      reinterpret_cast<LPCWSTR>(parameters.utf16()), nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a value above 32 on success and 32 or less on failure.
    return result > 32;
#else
    return QProcess::startDetached(program, arguments);
#endif
}

TUpdateCheck::TUpdateCheck(TUpdateCheckHost host, QObject* parent)
    : QObject(parent)
    , FHost(std::move(host))
{
}

TUpdateCheck::~TUpdateCheck() = default;

bool TUpdateCheck::Waiting() const
{
    return FWaiting;
}

void TUpdateCheck::Request(bool silent)
{
    // A request that comes while Decide's message boxes are open is dropped: FDeciding is set only
    // around Decide.
    if (FDeciding)
        return;
    if (Waiting()) {
        // Joining: one non-silent request makes the whole check non-silent, since true && false
        // stays false.
        FSilent = FSilent && silent;
        return;
    }
    FSilent = silent;
    FWaiting = true;
    if (FHost.UpdateBaseURL.isEmpty()) {
        // Without an update site the check still ends from the event loop, as a failed download,
        // so Finished never comes before Request returns; it ends as NoUpdate.
        QMetaObject::invokeMethod(this, [this] { OnDownloaded(false); }, Qt::QueuedConnection);
        return;
    }
    FDownload = FHost.DownloadFile(FHost.UpdateBaseURL + QLatin1String(UpdateFileName),
                                   FHost.AppDir + QLatin1String(UpdateFileName));
    if (const TResult<> started = FDownload->Start(); !started) {
        FDownload.reset();
        FWaiting = false;
        // Shown as any error is, asked for or not; the check ends here rather
        // than let the error escape the slot that asked for it.
        FHost.MessageBox->ShowMessageBox(started.error().Message, mkError, MsgButton::OK);
        emit Finished(TUpdateOutcome::NotStarted);
        return;
    }
    // Its outcome always comes from the event loop, so connecting now is in time.
    connect(FDownload.get(), &THttpDownload::Finished, this, &TUpdateCheck::OnDownloaded);
}

void TUpdateCheck::Cancel()
{
    // Nothing to cancel before a Request or once OnDownloaded has run.
    if (!FWaiting)
        return;
    FWaiting = false;
    FDownload.reset();
    emit Finished(TUpdateOutcome::Cancelled);
}

void TUpdateCheck::OnDownloaded(bool ok)
{
    // Ignores an outcome that arrives after Cancel, such as the queued call made for an empty
    // update URL.
    if (!FWaiting)
        return;
    FWaiting = false;
    // The transfer object is inside its own signal: free it afterwards.
    if (FDownload)
        FDownload.release()->deleteLater();
    // FDeciding covers the nested event loops of Decide's message boxes; FWaiting is already false
    // here.
    FDeciding = true;
    const TUpdateOutcome outcome = Decide(ok, FSilent);
    FDeciding = false;
    emit Finished(outcome);
}

TUpdateOutcome TUpdateCheck::Decide(bool downloaded, bool silent)
{
    TMessageBox& box = *FHost.MessageBox;
    const QString localPath = FHost.AppDir + QLatin1String(UpdateFileName);
    // A failed transfer, a missing file, or a version that does not parse or is not newer all fall
    // through to NoUpdate below.
    if (downloaded && QFileInfo::exists(localPath)) {
        const std::string version = ReadProfileString(localPath, "APPLICATION", "Version");
        // A package installation only hears of the new version; no updater is looked for or
        // started.
        if (IsNewerVersion(version) && FHost.InstalledByPackage) {
            box.ShowMessageBox(QLatin1String(UpdateTexts::NewUpdateStart) + ToDisplay(version)
                                   + QLatin1String(UpdateTexts::FromPackageEnd),
                               mkInformation, MsgButton::OK);
            return TUpdateOutcome::ThroughPackageManager;
        }
        if (IsNewerVersion(version)) {
            const QString question = QLatin1String(UpdateTexts::NewUpdateStart) + ToDisplay(version)
                                     + QLatin1String(UpdateTexts::NewUpdateEnd);
            // Two consents are asked, this one and the warning that the program closes; refusing
            // either ends as Declined with nothing started.
            if (box.ShowMessageBox(question, mkInformation, MsgButton::OK | MsgButton::Cancel) != MsgResult::OK)
                return TUpdateOutcome::Declined;
            const QString updater = (FHost.ProgramDir.isEmpty() ? FHost.AppDir : FHost.ProgramDir)
                                    + UpdaterFileName();
            if (!QFileInfo(updater).isFile()) {
                box.ShowMessageBox(QLatin1String(UpdateTexts::UpdaterMissing), mkWarning, MsgButton::OK);
                return TUpdateOutcome::UpdaterMissing;
            }
            if (box.ShowMessageBox(QLatin1String(UpdateTexts::WillClose), mkInformation,
                                   MsgButton::OK | MsgButton::Cancel)
                != MsgResult::OK)
                return TUpdateOutcome::Declined;
            // An updater that cannot be started is as good as missing: the
            // program stays open rather than close with nothing to update it.
            if (!FHost.LaunchUpdater(updater, UpdaterArguments(FHost.UpdateBaseURL, QLocale()))) {
                box.ShowMessageBox(QLatin1String(UpdateTexts::UpdaterMissing), mkWarning, MsgButton::OK);
                return TUpdateOutcome::UpdaterMissing;
            }
            FHost.CloseMainWindow();
            return TUpdateOutcome::HandedOver;
        }
    }
    // A silent check says nothing when there is no update, including when the download failed.
    if (!silent)
        box.ShowMessageBox(QLatin1String(UpdateTexts::NoUpdates), mkInformation, MsgButton::OK);
    return TUpdateOutcome::NoUpdate;
}
