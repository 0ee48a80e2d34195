/*
 * Runs one non-blocking HTTP GET into a local file and reports the outcome through Finished. Start
 * clears and opens the file, checks that the URL is http or https, and sends the request. Two
 * guards can abort the reply: the single-shot FDeadline timer and a size check on download
 * progress. An abort ends the reply, so OnReplyFinished then sees an error and calls Fail.
 * OnReplyFinished accepts only a 2xx answer with no error and a body within MaxBodyBytes, and
 * writes that body in one piece. Fail and Abandon stop the timer, drop the reply, close and delete
 * the local file, and clear FRunning; on success FRunning is cleared and the file kept.
 */
#include "shell/HttpDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

THttpDownload::THttpDownload(QNetworkAccessManager& http, QString sourceURL, QString localPath,
                             THttpSettings settings)
    : FHttp(http)
    , FSourceURL(std::move(sourceURL))
    , FLocalPath(std::move(localPath))
    , FSettings(settings)
    , FFile(FLocalPath)
{
    FDeadline.setSingleShot(true);
    // The timer only aborts the reply; the reply's finished signal then runs OnReplyFinished,
    // which reports the failure.
    connect(&FDeadline, &QTimer::timeout, this, [this] {
        if (FReply)
            FReply->abort();
    });
}

THttpDownload::~THttpDownload()
{
    if (FRunning)
        Abandon();
}

TResult<> THttpDownload::Start()
{
    // A second Start while a transfer runs reports success and sends no second request.
    if (FRunning)
        return {};
    if (QFile::exists(FLocalPath))
        QFile::remove(FLocalPath);
    // Nothing has been sent yet, so on this error FRunning stays false and no Finished follows.
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failure(QStringLiteral("Cannot create file \"%1\". %2").arg(FLocalPath, FFile.errorString()));
    // Set before the URL check, so the queued Fail still closes and deletes the file just created.
    FRunning = true;
    FTooLarge = false;

    const QUrl url(FSourceURL);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        // Reported from the event loop, as every other outcome is.
        QMetaObject::invokeMethod(this, &THttpDownload::Fail, Qt::QueuedConnection);
        return {};
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(FSettings.MaxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(UserAgent));
    request.setRawHeader("Accept", Accept);
    // One request per connection: the client disconnects after each.
    request.setRawHeader("Connection", "close");
    // The proxy setting belongs to the shared manager, so it holds for every request made through
    // it.
    FHttp.setProxy(QNetworkProxy::NoProxy);

    FReply = FHttp.get(request);
    connect(FReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // Received bytes past MaxBodyBytes, for example 1048577 against the default 1048576, abort
        // the reply; FTooLarge makes OnReplyFinished fail it even if the abort races the finish.
        if (received > FSettings.MaxBodyBytes && FReply) {
            FTooLarge = true;
            FReply->abort();
        }
    });
    connect(FReply, &QNetworkReply::finished, this, &THttpDownload::OnReplyFinished);
    FDeadline.start(FSettings.TransferTimeoutMs);
    return {};
}

void THttpDownload::OnReplyFinished()
{
    FDeadline.stop();
    QNetworkReply* reply = FReply;
    // Cleared before Fail runs, so Abandon neither disconnects nor aborts this reply again;
    // deleteLater is used because the reply is still emitting its own signal.
    FReply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299 || FTooLarge) {
        Fail();
        return;
    }
    const QByteArray body = reply->readAll();
    // The size is checked again on the whole body, and a short write or failed flush fails the
    // transfer like a network error.
    if (body.size() > FSettings.MaxBodyBytes || FFile.write(body) != body.size() || !FFile.flush()) {
        Fail();
        return;
    }
    FFile.close();
    FRunning = false;
    emit Finished(true);
}

void THttpDownload::Fail()
{
    Abandon();
    emit Finished(false);
}

void THttpDownload::Abandon()
{
    FDeadline.stop();
    if (FReply) {
        // Disconnecting first keeps the abort's finished signal from reaching OnReplyFinished and
        // emitting Finished a second time.
        FReply->disconnect(this);
        FReply->abort();
        FReply->deleteLater();
        FReply = nullptr;
    }
    FFile.close();
    QFile::remove(FLocalPath);
    FRunning = false;
}
