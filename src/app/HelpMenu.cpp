// The help menu: the help page, the About window and the web links.
#include "SecondaryWindow.h"
#include "Texts.h"
#include "Unit1.h"
#include "Unit4.h"
#include "common/UserDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QUrl>

// Runs from buildMenus after the language menu is added, which makes Info1 the last entry of the
// bar.
void TForm1::buildHelpMenu()
{
    Info1 = menuBar()->addMenu(QStringLiteral("Hilfe"));
    QStyle* style = QApplication::style();
    Hilfe1 = Info1->addAction(style->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Hilfe"));
    connect(Hilfe1, &QAction::triggered, this, &TForm1::Hilfe1Click);
    Info1->addSeparator();
    Info2 = Info1->addAction(style->standardIcon(QStyle::SP_MessageBoxInformation), QStringLiteral("Info"));
    connect(Info2, &QAction::triggered, this, &TForm1::Info2Click);
    Info1->addSeparator();
    DasProgrammgibtesbei1 = Info1->addMenu(QStringLiteral("Das Programm gibt es bei :"));
    for (const Texts::DownloadSite& site : Texts::kDownloadSites) {
        const QString address = QString::fromLatin1(site.address);
        QAction* entry = DasProgrammgibtesbei1->addAction(QString::fromUtf8(site.caption));
        // The address is captured by value because the handler runs long after the loop variable
        // is gone; a reference would dangle.
        connect(entry, &QAction::triggered, this, [this, address] { dialogs_.openUrl(QUrl(address)); });
    }
    Info1->addSeparator();
    MeineInternetseiten1 = Info1->addMenu(QStringLiteral("Verschiedene Links :"));
    // The address serves both as caption and as target, so an addition here needs no caption
    // table.
    for (const QString& address : {Texts::kHomePage, Texts::kClubPage, Texts::kWebSite3, Texts::kWebSite4}) {
        QAction* entry = MeineInternetseiten1->addAction(address);
        connect(entry, &QAction::triggered, this, [this, address] { dialogs_.openUrl(QUrl(address)); });
    }
}

// A page in AppDir wins over the online one, so help opens locally when the file is there. With
// German active it looks for hilfe.htm, otherwise for help.htm, and the online address follows the
// same choice.
void TForm1::Hilfe1Click()
{
    const bool german = isGerman();
    const QString local = state.AppDir + (german ? QStringLiteral("hilfe.htm") : QStringLiteral("help.htm"));
    if (QFileInfo::exists(local))
        dialogs_.openUrl(QUrl::fromLocalFile(local));
    else
        dialogs_.openUrl(QUrl(german ? Texts::kOnlineHelpGerman : Texts::kOnlineHelpEnglish));
}

void TForm1::Info2Click()
{
    // Form4 may be null; the entry then does nothing.
    if (!Form4)
        return;
    ShowOver(Form4, this);
}
