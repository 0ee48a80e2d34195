// Branding of the main window from the reseller's files.
#include "shell/FMain.h"
#include "shell/MainPanels.h"

#include "store/ProfileStrings.h"
#include "common/UUtils.h"
#include "shell/AppPaths.h"
#include "shell/AppVersion.h"
#include "shell/BannerImage.h"
#include "shell/BrandingConfig.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

namespace {

// Returns quietly, leaving the current icon, when the path is no file or the image cannot be
// loaded.
void LoadIcon(TfrmMain& form, const QString& iconPath)
{
    if (!QFileInfo(iconPath).isFile())
        return;
    const QIcon icon = BannerImage::LoadIcon(iconPath);
    if (icon.isNull())
        return;
    QApplication::setWindowIcon(icon);
    form.setWindowIcon(icon);
}

} // namespace

void TfrmMain::LoadBranding()
{
    // The user's or reseller's files in the data folder come before the installed ones.
    const auto programFile = [this](const QString& name) {
        return FindProgramFile(FOptions.AppDir, FOptions.SharedDir, name);
    };
    // Without the branding file nothing changes: the title, banner, links, skin and icon keep
    // their defaults.
    const QString configPath = programFile(QLatin1String(TBrandingConfig::FileName));
    if (!QFileInfo(configPath).isFile())
        return;
    const TBrandingConfig config = TBrandingConfig::Read(TProfileFile::FromFile(configPath));

    // An empty AppName keeps the title already set, and the version is appended to it either way.
    if (!config.AppName.empty())
        setWindowTitle(ToDisplay(config.AppName));
    setWindowTitle(windowTitle() + QStringLiteral(" v") + QLatin1String(AppVersionText));
    // The platform adds the application's display name to every window title
    // that differs from it; the reseller's caption must stand alone.
    QGuiApplication::setApplicationDisplayName(windowTitle());

    if (!config.AffiliateID.empty())
        FAffiliateID = config.AffiliateID;

    // With no chosen banner, FBannerPath stays as it was and banner number 0 picks the data file
    // name.
    int bannerNumber = 0;
    if (const auto banner = ChooseBanner(config.Banners, DrawRandomIndex)) {
        FBannerURL = banner->Banner.URL;
        FBannerPath = banner->Banner.Path;
        bannerNumber = banner->Number;
    }
    if (!FBannerURL.empty())
        panBanner->SetBannerAddress(ToDisplay(FBannerURL));
    // ShowBanner hides the whole panel when the path is empty or the data file is missing.
    panBanner->ShowBanner(FBannerPath, programFile(BannerDataFileName(bannerNumber)));

    // The link choice is always applied, so whatever ChooseLinks returns replaces the panel's
    // default captions and addresses.
    const TLinkChoice links = ChooseLinks(config.Links, DrawRandomIndex);
    FLink1URL = links.First.URL;
    FLink1Name = links.First.Name;
    FLink2URL = links.Second.URL;
    FLink2Name = links.Second.Name;
    panLinks->SetLinks(FLink1Name, FLink1URL, FLink2Name, FLink2URL);

    const QString skinPath = programFile(QStringLiteral("twskin.dat"));
    if (QFileInfo(skinPath).isFile())
        bsSkinData1.LoadCompressedSkinFile(skinPath);

    if (!config.IconPath.empty())
        FIconPath = config.IconPath;
    // Only the file name of the icon path is used, found again through programFile, so any folder
    // part of the configured path is ignored.
    LoadIcon(*this, programFile(ToDisplay(FileNamePart(FIconPath))));
}
