/*
 * Opens the submission log and runs its page check once, late enough not to hold up the window's
 * first paint, then emits Checked; it owns the log and the tracker that records into it.
 */
#include "shell/Submissions.h"

#include "shell/SubmissionTracker.h"
#include "store/SubmissionLog.h"
#include "toolkit/MessageBox.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

TSubmissions::TSubmissions(QString dataFolder, TMessageBox& messages, TProjectProvider currentProject,
                           QObject* parent)
    : QObject(parent)
    , FDataFolder(std::move(dataFolder))
    , FMessages(messages)
    , FLog(std::make_unique<TSubmissionLog>())
{
    // The tracker asks for the project's name each time it records; no current project gives an
    // empty name.
    FTracker = std::make_unique<TSubmissionTracker>(*FLog, [currentProject = std::move(currentProject)] {
        const TDProject* project = currentProject();
        return project ? project->ProjName : std::string();
    });
}

TSubmissions::~TSubmissions() = default;

void TSubmissions::Start(QWidget& firstPainted)
{
    FLog->Open(FDataFolder + QString::fromLatin1(TSubmissionLog::FileName));
    if (!FLog->IsOpen()) {
        FMessages.ShowMessageBox(FLog->Problem(), mkWarning, MsgButton::OK);
        emit Checked();
        return;
    }
    firstPainted.installEventFilter(this);
    const QPointer<QWidget> painted(&firstPainted);
    // Runs from the event loop: a visible widget not yet painted defers the check to its first
    // paint, with a one-second timer in case none comes; otherwise the check runs now.
    QTimer::singleShot(0, this, [this, painted] {
        if (painted && painted->isVisible() && !FPainted) {
            FVerifyOnPaint = true;
            QTimer::singleShot(1000, this, &TSubmissions::Verify); // should no paint come
            return;
        }
        Verify();
    });
}

void TSubmissions::Verify()
{
    // Both the paint and the timer may call this; only the first call checks.
    if (FVerified)
        return;
    FVerified = true;
    if (!FLog->CheckPages())
        FMessages.ShowMessageBox(FLog->Problem(), mkWarning, MsgButton::OK);
    emit Checked();
}

bool TSubmissions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !FPainted) {
        FPainted = true;
        watched->removeEventFilter(this);
        if (FVerifyOnPaint)
            QTimer::singleShot(0, this, &TSubmissions::Verify);
    }
    return QObject::eventFilter(watched, event);
}
