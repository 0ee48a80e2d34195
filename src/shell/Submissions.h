#pragma once
// The submission log of the program: it opens Submissions.db in the data
// folder at start (saying once why, when it cannot), checks its pages once
// the list has been painted, and follows the browser's pages with the
// tracker. The window hands it the browser pane's reports and places the
// log's controls.

#include "store/Records.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;
class TMessageBox;
class TSubmissionLog;
class TSubmissionTracker;

class TSubmissions : public QObject {
    Q_OBJECT
public:
    // `dataFolder` with its trailing separator; `currentProject`: the
    // project the pages are recorded for.
    TSubmissions(QString dataFolder, TMessageBox& messages, TProjectProvider currentProject,
                 QObject* parent = nullptr);
    ~TSubmissions() override;

    // Opens the log. Its check of every page waits for the first paint of
    // `firstPainted` while that is visible, so that the window shows as fast
    // with a large log as without one; Checked follows.
    void Start(QWidget& firstPainted);

    TSubmissionLog& Log() const { return *FLog; }
    TSubmissionTracker& Tracker() const { return *FTracker; }

signals:
    // The log was opened and checked, or could not be: its steps are to be read anew.
    void Checked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Checks the log's pages, once.
    void Verify();

    QString FDataFolder;
    TMessageBox& FMessages;
    bool FPainted = false;
    bool FVerifyOnPaint = false;
    bool FVerified = false;
    std::unique_ptr<TSubmissionLog> FLog;
    std::unique_ptr<TSubmissionTracker> FTracker;
};
