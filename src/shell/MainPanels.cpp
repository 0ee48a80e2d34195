/*
 * Builds three parts of the main window. The banner panel shows either a still picture or an
 * animation, keeps it centred on every show and resize, and emits Clicked on a left-button release
 * or key activation. The link panel holds two link labels, the first fixed at the left and the
 * second kept against the right edge. The status bar shows a stretching message, the directory
 * count, the submission progress and a page-load gauge.
 */
#include "shell/MainPanels.h"

#include "shell/BannerImage.h"
#include "shell/BrandingConfig.h"
#include "toolkit/Gauge.h"
#include "toolkit/KeyActivation.h"
#include "toolkit/LinkLabel.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>

namespace {

// Pixels added to the loaded banner's height to give the panel's height.
constexpr int BannerMargin = 10;

} // namespace

TBannerPanel::TBannerPanel(int designHeight, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("panBanner"));
    setFrameShape(QFrame::StyledPanel);
    // The design height holds only until ShowBanner loads a banner and sizes the panel from it.
    setFixedHeight(designHeight);
    imgBanner = new QLabel(this);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    imgBanner->setGeometry(0, 0, 468, 60);
    imgBanner->setAccessibleName(QStringLiteral("Banner"));
    gifBanner = new QLabel(this);
    gifBanner->setObjectName(QStringLiteral("gifBanner"));
    gifBanner->setAccessibleName(QStringLiteral("Banner"));
    gifBanner->hide();
    // Both labels start at the same 468 by 60 rectangle; ShowBanner later resizes the one it uses
    // to its image.
    gifBanner->setGeometry(imgBanner->geometry());
    imgBanner->installEventFilter(this);
    gifBanner->installEventFilter(this);
}

int TBannerPanel::CentreCoordinate(int panelExtent, int controlExtent)
{
    // Each half is rounded down on its own: a 500 wide panel and a 468 wide banner give 250 - 234
    // = 16, and 101 with 51 gives 50 - 25 = 25. A control larger than the panel gives a negative
    // offset.
    return panelExtent / 2 - controlExtent / 2;
}

void TBannerPanel::CentreBanners()
{
    for (QLabel* banner : {imgBanner, gifBanner})
        banner->move(CentreCoordinate(width(), banner->width()), CentreCoordinate(height(), banner->height()));
}

void TBannerPanel::ShowBanner(const std::string& bannerPath, const QString& dataPath)
{
    // A missing path, a missing data file or an image that fails to load all hide the whole panel
    // instead of showing an empty frame.
    if (bannerPath.empty() || !QFileInfo(dataPath).isFile()) {
        hide();
        return;
    }
    const std::string fileName = FileNamePart(bannerPath);
    // The kind of banner is chosen from the configured name, while the bytes come from dataPath.
    if (BannerImage::IsAnimatedName(fileName)) {
        QMovie* movie = BannerImage::LoadAnimation(dataPath, gifBanner);
        if (!movie) {
            hide();
            return;
        }
        imgBanner->hide();
        gifBanner->show();
        gifBanner->setMovie(movie);
        // Sized from the current frame, so a 60 pixel high animation makes the panel 70 high.
        gifBanner->resize(movie->currentPixmap().size());
        movie->start();
        setFixedHeight(gifBanner->height() + BannerMargin);
    } else {
        const QPixmap picture = BannerImage::LoadPicture(dataPath, fileName);
        if (picture.isNull()) {
            hide();
            return;
        }
        gifBanner->hide();
        imgBanner->show();
        imgBanner->setPixmap(picture);
        imgBanner->resize(picture.size());
        setFixedHeight(imgBanner->height() + BannerMargin);
    }
}

void TBannerPanel::SetBannerAddress(const QString& address)
{
    for (QLabel* control : {imgBanner, gifBanner}) {
        control->setCursor(Qt::PointingHandCursor);
        control->setAccessibleDescription(address);
        // Keyboard activation also emits Clicked, alongside the mouse release caught by
        // eventFilter.
        connect(new TKeyActivation(*control), &TKeyActivation::Activated, this, &TBannerPanel::Clicked);
    }
}

void TBannerPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    CentreBanners();
}

void TBannerPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    CentreBanners();
}

bool TBannerPanel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == imgBanner || watched == gifBanner) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit Clicked();
    // The release is passed on, not consumed, after Clicked is emitted.
    return QFrame::eventFilter(watched, event);
}

TLinkPanel::TLinkPanel(int height, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("panLinks"));
    setFixedHeight(height);
    lblLink1URL = new TLinkLabel(this);
    lblLink1URL->setObjectName(QStringLiteral("lblLink1URL"));
    lblLink2URL = new TLinkLabel(this);
    lblLink2URL->setObjectName(QStringLiteral("lblLink2URL"));
    for (TLinkLabel* label : {lblLink1URL, lblLink2URL}) {
        // Placeholder caption and address, shown until SetLinks replaces them.
        label->SetCaption("Google");
        label->SetAddress("http://www.google.com/");
    }
    lblLink1URL->move(13, 6);
    connect(lblLink1URL, &TLinkLabel::Clicked, this, &TLinkPanel::LinkClicked);
    connect(lblLink2URL, &TLinkLabel::Clicked, this, &TLinkPanel::LinkClicked);
}

void TLinkPanel::SetLinks(const std::string& firstName, const std::string& firstURL, const std::string& secondName,
                          const std::string& secondURL)
{
    lblLink1URL->SetCaption(firstName);
    lblLink1URL->SetAddress(firstURL);
    lblLink2URL->SetCaption(secondName);
    lblLink2URL->SetAddress(secondURL);
}

QSize TLinkPanel::minimumSizeHint() const
{
    // The first label's x position, 13, is the margin used on the left, between the labels and on
    // the right: two labels 80 and 100 wide need 13 + 80 + 13 + 100 + 13 = 219 pixels.
    const int margin = lblLink1URL->x();
    return {margin + lblLink1URL->sizeHint().width() + margin + lblLink2URL->sizeHint().width() + margin, height()};
}

void TLinkPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size is brought up to date first, because SetLinks may have changed the caption, and
    // only then is the label placed 13 pixels from the right edge.
    lblLink2URL->adjustSize();
    lblLink2URL->move(width() - 13 - lblLink2URL->width(), 6);
}

TMainStatusBar::TMainStatusBar(int height, QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setObjectName(QStringLiteral("StatusBar"));
    setFixedHeight(height);
    MainStatusPanel = new QLabel(this);
    MainStatusPanel->setObjectName(QStringLiteral("MainStatusPanel"));
    stpItems = new QLabel(this);
    stpItems->setObjectName(QStringLiteral("stpItems"));
    stpItems->setFixedWidth(194);
    // Before any directories are filled in, the count shows zero.
    ShowDirectoryCount(0);
    stpProgress = new QLabel(this);
    stpProgress->setObjectName(QStringLiteral("stpProgress"));
    stpProgress->setAccessibleName(QStringLiteral("Submission progress"));
    stpProgress->setMinimumWidth(150);
    MainGauge = new TGauge(this);
    MainGauge->setObjectName(QStringLiteral("MainGauge"));
    MainGauge->setAccessibleName(QStringLiteral("Page load"));
    MainGauge->setFixedWidth(130);
    // The message panel takes the spare width, and the permanent widgets stay on the right in this
    // order.
    addWidget(MainStatusPanel, 1);
    addPermanentWidget(stpItems);
    addPermanentWidget(stpProgress);
    addPermanentWidget(MainGauge);
}

void TMainStatusBar::ShowDirectoryCount(int rows)
{
    stpItems->setText(QString::number(rows) + QStringLiteral(" directories listed"));
}

void TMainStatusBar::ShowSaveFailure(const QString& why)
{
    MainStatusPanel->setText(QStringLiteral("Your changes could not be saved: ") + why);
}

void TMainStatusBar::ShowMessage(const QString& text)
{
    MainStatusPanel->setText(text);
}

void TMainStatusBar::ShowSubmissionProgress(const QString& text)
{
    stpProgress->setText(text);
}

void TMainStatusBar::ShowPageProgress(int progress, int progressMax)
{
    // Both numbers are passed on as given, the value before the maximum, with no scaling here.
    MainGauge->SetValue(progress);
    MainGauge->SetMaximum(progressMax);
}
