#pragma once
// The panels around the two panes of the main window: the banner panel with
// its two banner controls, the link panel with its two link labels, and the
// status bar with its panels. Each keeps its controls to itself.

#include <QFrame>
#include <QStatusBar>
#include <QWidget>

#include <string>

class QLabel;
class TGauge;
class TLinkLabel;

// The banner panel centres whichever banner control shows, by hand, at
// every show and resize; a left click on either banner, or its activation
// from the keyboard once it has an address, raises Clicked.
class TBannerPanel : public QFrame {
    Q_OBJECT
public:
    explicit TBannerPanel(int designHeight, QWidget* parent = nullptr);

    // Each coordinate that centres a control in a panel: (panel div 2) - (control div 2).
    static int CentreCoordinate(int panelExtent, int controlExtent);
    void CentreBanners();

    // Shows the banner data of `dataPath` decoded as the file name of
    // `bannerPath` announces. Data that is missing or cannot be decoded
    // hides the panel.
    void ShowBanner(const std::string& bannerPath, const QString& dataPath);
    // The banners lead to `address`: a hand cursor, the address for
    // assistive technology, and activation from the keyboard.
    void SetBannerAddress(const QString& address);

signals:
    void Clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* imgBanner = nullptr; // still picture
    QLabel* gifBanner = nullptr; // animation
};

// The link panel: one label at the left, the other kept at the right edge.
class TLinkPanel : public QWidget {
    Q_OBJECT
public:
    explicit TLinkPanel(int height, QWidget* parent = nullptr);

    void SetLinks(const std::string& firstName, const std::string& firstURL, const std::string& secondName,
                  const std::string& secondURL);

    // Both labels side by side with their margins: they never overlap.
    QSize minimumSizeHint() const override;

signals:
    // A label was clicked or activated; its address, empty when it has none.
    void LinkClicked(const std::string& address);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TLinkLabel* lblLink1URL = nullptr;
    TLinkLabel* lblLink2URL = nullptr;
};

// The status bar: messages at the left, then the count of listed
// directories, the submission progress and the page-load gauge.
class TMainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TMainStatusBar(int height, QWidget* parent = nullptr);

    // "N directories listed".
    void ShowDirectoryCount(int rows);
    // An autosave that failed, and why, in the message panel.
    void ShowSaveFailure(const QString& why);
    // A line in the message panel.
    void ShowMessage(const QString& text);
    // The current project's progress ("3 of 40 submitted").
    void ShowSubmissionProgress(const QString& text);
    // The gauge follows a page load.
    void ShowPageProgress(int progress, int progressMax);

private:
    QLabel* MainStatusPanel = nullptr;
    QLabel* stpItems = nullptr;
    QLabel* stpProgress = nullptr;
    TGauge* MainGauge = nullptr;
};
