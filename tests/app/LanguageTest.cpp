// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ui/AboutWindow.h"
#include "app/ui/CloseQuestion.h"
#include "app/ui/WidgetDialogs.h"
#include "catalogue/ui/CatalogueEditor.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/TabbedNotebook.h"
#include "lang/LanguageTables.h"
#include "outputs/ui/SaveFormatChooser.h"
#include "support/ConfigFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "support/WindowParts.h"
#include "views/ui/PageStyleDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>

namespace {

QByteArray optionsWith(std::initializer_list<std::pair<int, const char*>> changes, int lines = 16)
{
    QStringList l = QString::fromLatin1(configFile("optionen.ini")).split("\r\n");
    // The text ends with a line break, so the split leaves an empty piece at the end. Kept, it
    // would count as a line and add a blank one when the lines are joined again.
    l.removeLast();
    while (l.size() < lines)
        l << QString();
    for (auto [i, text] : changes)
        l[i] = QString::fromLatin1(text);
    // join() only puts breaks between the lines, so the closing one is added by hand.
    return (l.join("\r\n") + "\r\n").toLatin1();
}

// All six windows, as the program creates them.
struct AllWindows {
    // Stands before the window, as the dialogs do, so that both are destroyed after it.
    TempTree folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    // These pointers are taken from the main window's accessors and are not deleted here; they are
    // for use only while the window lives.
    SaveFormatChooser* chooser = nullptr;
    PageStyleDialog* style = nullptr;
    AboutWindow* about = nullptr;
    CatalogueEditor* editor = nullptr;
    CloseQuestion* closeQuestion = nullptr;

    // The options are written before the window is built, so a test chooses the stored settings by
    // passing other bytes, mostly from optionsWith().
    explicit AllWindows(const QByteArray& options = configFile("optionen.ini"))
    {
        folder.file("endungen.ini", configFile("endungen.ini"));
        folder.file("optionen.ini", options);
        window = std::make_unique<MainWindow>(folder.path() + "/", dialogs);
        chooser = &window->saveFormatChooser();
        style = &window->pageStyleDialog();
        about = &window->aboutWindow();
        editor = &window->catalogueMenus().editor();
        closeQuestion = &window->closeQuestion();
        window->show();
    }
    QStringList fileLines() const
    {
        QStringList l = QString::fromLatin1(folder.read("optionen.ini")).split("\r\n");
        l.removeLast();
        return l;
    }
};

} // namespace

TEST(LanguageSlots, EverySlotInBothLanguages)
{
    struct Row {
        // A pointer to member lets one row check the same slot in both tables. The texts are
        // compared character for character with %1 and %2 still unfilled, so a change of wording
        // in a table has to be made here as well.
        QString LanguageSlots::*slot;
        const char* german;
        const char* english;
    } rows[] = {
        {&LanguageSlots::noFilesOfType, "Es wurden keine *%1-Dateien in diesem Ordner gefunden",
         "There are no *%1-files in this folder"},
        {&LanguageSlots::noFilesInFolder, "Es wurden keine Dateien in diesem Ordner gefunden",
         "There are no files in this folder"},
        {&LanguageSlots::noSelectedFilesOfType, "Unter den gewählten Dateien befinden sich keine *%1-Dateien",
         "There are no *%1-files by the selected ones"},
        {&LanguageSlots::noFilesSelected, "Es wurden keine Dateien in diesem Ordner ausgewählt",
         "Ther are no files selected in this folder"},
        {&LanguageSlots::timeUsedAndFilesFound, "Benötigte Zeit : %1 Minuten\nGefundene Dateien : %2",
         "Used time : %1 minutes\nFound files : %2"},
        {&LanguageSlots::unsavedEntriesLost, "Alle nicht gespeicherten Einträge werden hierdurch verloren gehen !",
         "All not saved entries will be lost !"},
        {&LanguageSlots::continueQuestion, "Weiter ?", "Continue ?"},
        {&LanguageSlots::replaceFileQuestion, "Soll die Datei wirklich überschrieben werden ?",
         "Should this file rally be replaced ?"},
        {&LanguageSlots::noFilesCheck, "wenn keine *%1-Dateien im Ordner sind", "if no *%1-files are in the folder"},
        {&LanguageSlots::editedNoFilesCheck, "Info zeigen, falls keine *%1-Dateien im Ordner sind",
         "if no *%1-files are in the folder"},
        {&LanguageSlots::noFilesCheckAll, "wenn keine Dateien im Ordner sind", "if no file is in the folder"},
        {&LanguageSlots::searchTitle, "Suchen nach : *%1-Dateien", "Search for : *%1-files"},
        {&LanguageSlots::searchTitleAll, "Suchen nach : allen Dateien", "Search for : all files"},
        {&LanguageSlots::menuEditCategories, "&Oberverzeichnis hinzufügen / löschen", "&Create / erase upper listing"},
        {&LanguageSlots::menuEditFileTypes, "&Dateiarten hinzufügen / löschen", "Create / erase &file type"},
        {&LanguageSlots::menuSearchAll, "Nach &allen Dateien suchen", "Search for &all files"},
        {&LanguageSlots::folderNotFound, "Den Ordner %1 gibt es nicht.", "The folder %1 does not exist."},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(LanguageSlots::german().*r.slot, QString::fromUtf8(r.german));
        EXPECT_EQ(LanguageSlots::english().*r.slot, QString::fromUtf8(r.english));
    }
    // Character 96 is the backtick, which this caption has between "Don" and "t".
    EXPECT_EQ(LanguageTable::english().panel.hideExtensions,
              QString("Don") + QChar(96) + "t  show file ending of found files");
}

TEST(Language, EnglishCaptionsNameTheChosenType)
{
    AllWindows w;
    // Set directly in the state, without a menu. The language switch below then has to fill the
    // type into the captions: ".mp3" after the star gives "*.mp3".
    w.window->state().searchAllFiles = false;
    w.window->state().selectedExtension = ".mp3";
    w.window->languageSwitch().englishAction->trigger();
    EXPECT_EQ(w.window->windowTitle(), "Search for : *.mp3-files");
    // This wording differs from the noFilesCheck slot, which says "files are" where the box says
    // "file is".
    EXPECT_EQ(w.window->optionsPanel().infoWhenNoneFoundBox->text(), "if no *.mp3-file is in the folder");
    EXPECT_TRUE(w.window->languageSwitch().englishAction->isChecked());
    EXPECT_FALSE(w.window->languageSwitch().germanAction->isChecked());
    EXPECT_EQ(w.window->listing().listFolderButton->text(), "Enter");
    EXPECT_EQ(named<TabbedNotebook>(*w.window, "viewNotebook")->tabText(2),
              "            HTML-file (*.htm)             ");
    EXPECT_EQ(w.closeQuestion->cancelButton->text(), "Chancel");
    EXPECT_FALSE(w.closeQuestion->germanQuestion->isVisibleTo(w.closeQuestion));
    EXPECT_EQ(w.style->fontSizeBox->itemText(3), "Others");
    // Clearing and refilling a combo box would leave its first entry current, so the selected
    // index is checked along with the new texts.
    EXPECT_EQ(w.style->fontSizeBox->currentIndex(), 1);
    EXPECT_EQ(w.about->mailLink->x(), 59);
    EXPECT_FALSE(w.about->writeAfterLabel->isVisibleTo(w.about));
    EXPECT_EQ(w.fileLines()[13], "1");
    // The positions belong to the English layout and are given in pixels; a change to that layout
    // has to be followed here.
    EXPECT_EQ(w.window->columnWidths().widthLabels[2]->x(), 146);
    EXPECT_EQ(w.window->columnWidths().dateWidthEdit->x(), 320);
}

TEST(Language, ChoosingTheActiveLanguageAgainRewritesTheFile)
{
    AllWindows w;
    QFile::remove(w.folder.path("optionen.ini"));
    w.window->languageSwitch().germanAction->trigger();
    EXPECT_TRUE(QFile::exists(w.folder.path("optionen.ini")));
    EXPECT_EQ(w.fileLines()[13], "0");
    // Triggering a ticked action unticks it unless an exclusive group prevents that, so the tick
    // is checked too.
    EXPECT_TRUE(w.window->languageSwitch().germanAction->isChecked());
}

TEST(Language, SwitchKeepsDetailHeadersOnceADetailListingRan)
{
    AllWindows w;
    w.window->optionsPanel().showDetailsBox->setChecked(true);
    // Lays the headers out with the details while the box is ticked. The flag on the next line
    // then stands for a listing that ran with details, and the box is cleared again, so that box
    // and list disagree when the language changes.
    w.window->layOutHeaderRows();
    w.window->list().setHasDetailEntries(true);
    w.window->optionsPanel().showDetailsBox->setChecked(false);
    const QString text = w.window->list().views().text.line(0);
    w.window->languageSwitch().englishAction->trigger();
    // The list's flag wins over the cleared box: all five columns stay.
    EXPECT_EQ(w.window->list().views().grid.colCount(), 5);
    EXPECT_EQ(w.window->list().views().grid.cell(1, 0), "File");
    // In this state the switch renames the file column only; the detail header keeps its German
    // text, and the text view's header line is left alone.
    EXPECT_EQ(w.window->list().views().grid.cell(2, 0), "Größe");
    EXPECT_EQ(w.window->list().views().text.line(0), text);
    w.window->languageSwitch().germanAction->trigger();
    EXPECT_EQ(w.window->list().views().grid.cell(1, 0), "Datei");
}

TEST(Language, EnglishStoresTheDetailsBoxGermanLeavesTheWorkingLine)
{
    AllWindows w(optionsWith({{14, "1"}, {13, "1"}}));
    EXPECT_TRUE(w.window->languageSwitch().englishAction->isChecked());
    w.window->optionsPanel().showDetailsBox->setChecked(false); // not saved in the panel
    w.window->languageSwitch().germanAction->trigger();
    EXPECT_EQ(w.fileLines()[14], "1") << "German keeps line 14 as the working copy holds it";
    w.window->languageSwitch().englishAction->trigger();
    EXPECT_EQ(w.fileLines()[14], "0") << "English records the box";
}

TEST(Language, GermanHtmlHeaderOnASwitchWritesTheLettersDirectly)
{
    AllWindows w;
    // Without details the header row has two cells. The switch below has to rebuild the row from
    // the box, even though German is already active.
    EXPECT_EQ(w.window->list().views().html.line(21), "<tr><td align=\"right\">Nr.</td><td>Datei</td></tr>");
    w.window->optionsPanel().showDetailsBox->setChecked(true);
    w.window->languageSwitch().germanAction->trigger();
    // The umlauts and the sharp s are expected as plain letters, not as HTML entities.
    EXPECT_EQ(w.window->list().views().html.line(21),
              "<tr><td align=\"right\">Nr.</td><td>Datei</td><td>Größe</td><td>Typ</td><td>Geändert</td></tr>");
}

TEST(Language, PopupAllFilesEntryStaysAsCreated)
{
    AllWindows w;
    w.window->languageSwitch().englishAction->trigger();
    const QList<QAction*> entries = w.window->catalogueMenus().fileTypePopup->actions();
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(entries.isEmpty());
    // The popup's entry keeps its German text after the switch, while the entry for the same
    // command in the menu changes to English.
    EXPECT_EQ(shownCaption(entries.last()->text()), "Nach allen Dateien suchen");
    EXPECT_EQ(shownCaption(named<QMenu>(*w.window, "fileTypesMenu")->actions()[3]->text()), "Search for all files");
}

TEST(Language, QtsOwnButtonsAndDialogsSpeakTheActiveLanguage)
{
    AllWindows w; // German from the settings
    // Builds a new box on each call, so that the button texts come from the language active at
    // that moment.
    auto buttons = [] {
        const std::unique_ptr<QMessageBox> box = WidgetDialogs::questionBox("?", true, nullptr);
        return QStringList({shownCaption(box->button(QMessageBox::Yes)->text()),
                            shownCaption(box->button(QMessageBox::No)->text()),
                            shownCaption(box->button(QMessageBox::Cancel)->text())});
    };
    auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    EXPECT_EQ(buttons(), QStringList({"Ja", "Nein", "Abbrechen"}));
    // Only a difference is asked for, so the test does not depend on how Qt's German translation
    // words it. For English the source text itself has to come back, as translate() returns it
    // when no translator has an answer.
    EXPECT_NE(lookIn(), "Look in:");
    w.window->languageSwitch().englishAction->trigger();
    EXPECT_EQ(buttons(), QStringList({"Yes", "No", "Cancel"}));
    EXPECT_EQ(lookIn(), "Look in:");
    // Back to German once more, since a translator that was taken out must also come back in.
    w.window->languageSwitch().germanAction->trigger();
    EXPECT_EQ(buttons(), QStringList({"Ja", "Nein", "Abbrechen"}));
}

TEST(Help, AboutWindowKeepsItsOwnFontsInBothLanguages)
{
    AllWindows w;
    // English comes first, so that the German round also checks the way back.
    for (QAction* language : {w.window->languageSwitch().englishAction, w.window->languageSwitch().germanAction}) {
        language->trigger();
        EXPECT_EQ(w.about->authorLabel->font().pixelSize(), 13);
        EXPECT_TRUE(w.about->authorLabel->font().bold());
        for (QLabel* link : {w.about->mailLink, w.about->homePageLink, w.about->clubPageLink}) {
            EXPECT_EQ(link->font().pixelSize(), 13) << link->text().toStdString();
            EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
            // A label narrower than its size hint would cut the link's text.
            EXPECT_GE(link->width(), link->sizeHint().width()) << link->text().toStdString();
        }
        // The whole font is compared, so a size or weight that spread from the links to this label
        // would show.
        EXPECT_EQ(w.about->versionLabel->font(), QApplication::font()) << "the rest in the window font";
    }
}

TEST(Language, WidthLabelsStandClearOfTheBoxesInBothLanguages)
{
    AllWindows w;
    for (QAction* language : {w.window->languageSwitch().germanAction, w.window->languageSwitch().englishAction}) {
        language->trigger();
        // Labels and boxes are paired by index: box i belongs to label i, and box i - 1 is its
        // left neighbour.
        const auto boxes = w.window->columnWidths().edits();
        for (int i = 0; i < 5; ++i) {
            const QLabel* label = w.window->columnWidths().widthLabels[i];
            const QString what = label->text();
            // Measured to where the text ends, not to the label's own edge. A label at x 146 whose
            // text needs 40 pixels ends at 186, so its box has to start at 188 or later.
            EXPECT_GE(boxes[size_t(i)]->x() - (label->x() + label->sizeHint().width()), 2) << what.toStdString();
            // QRect::right() is the last pixel inside, hence the + 1: a box at 100 with a width of
            // 30 has right() 129 and ends at 130, so the next label may start at 132.
            if (i > 0)
                EXPECT_GE(label->x() - (boxes[size_t(i - 1)]->geometry().right() + 1), 2) << what.toStdString();
            // The group's title line runs above the boxes.
            EXPECT_GT(boxes[size_t(i)]->y(), w.window->columnWidths().widthBox->fontMetrics().height() / 2);
        }
    }
}

TEST(Help, LocalPageOfTheActiveLanguageFirst)
{
    AllWindows w;
    // Only the German page exists locally. The English request therefore has to go to an address
    // that is not a local file, though it still ends in help.htm.
    w.folder.file("hilfe.htm", "<html></html>");
    w.window->helpMenu().helpAction->trigger();
    w.window->languageSwitch().englishAction->trigger();
    w.window->helpMenu().helpAction->trigger();
    // Fatal, because both addresses are read by index below.
    ASSERT_EQ(w.dialogs.openedUrls.size(), 2);
    EXPECT_EQ(w.dialogs.openedUrls[0], QUrl::fromLocalFile(w.folder.path("hilfe.htm")));
    EXPECT_EQ(w.dialogs.openedUrls[1].fileName(), "help.htm");
    EXPECT_FALSE(w.dialogs.openedUrls[1].isLocalFile());
}

TEST(Help, AboutWindowDisablesTheMainWindowUntilOk)
{
    AllWindows w;
    w.window->helpMenu().aboutAction->trigger();
    EXPECT_TRUE(w.about->isVisible());
    EXPECT_FALSE(w.window->isEnabled());
    // Called directly while the window is open; the address lands in the scripted dialogs, so no
    // mail program starts.
    w.about->writeMail();
    EXPECT_EQ(w.dialogs.openedUrls.last().scheme(), "mailto");
    w.about->okButton->click();
    EXPECT_FALSE(w.about->isVisible());
    EXPECT_TRUE(w.window->isEnabled());
}

TEST(StartUp, StoredLinesTakeEffectInTheirOrder)
{
    {
        AllWindows w(optionsWith({{18, "1"}, {16, "900"}, {17, "650"}}, 25));
        EXPECT_TRUE(w.window->state().startMaximized);
        EXPECT_EQ(w.fileLines()[16], "900");
    }
    {
        AllWindows w(optionsWith({{14, "2"}, {21, "11"}}, 25));
        EXPECT_TRUE(w.window->optionsPanel().showDetailsBox->isChecked());
        EXPECT_EQ(w.window->list().views().grid.colCount(), 5);
        EXPECT_FALSE(w.window->columnWidths().sizeWidthEdit->isEnabled());
        EXPECT_EQ(w.window->list().views().grid.colWidth(2), 80);
    }
    {
        AllWindows w(optionsWith({{13, "x"}}));
        EXPECT_TRUE(w.window->languageSwitch().englishAction->isChecked());
        EXPECT_EQ(shownCaption(named<QMenu>(*w.window, "fileMenu")->title()), "File");
    }
    {
        AllWindows w(optionsWith({{5, "0"}, {6, "7"}}));
        EXPECT_FALSE(w.style->pageBackgroundBox->isChecked());
        EXPECT_TRUE(w.window->list().views().html.line(19).startsWith("<body bgcolor=\"#ffffff\""));
    }
}

TEST(StartUp, ABadNumberStopsTheStartUpAndKeepsTheFile)
{
    const QByteArray broken = optionsWith({{20, "6o0"}}, 25);
    AllWindows w(broken);
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_TRUE(w.dialogs.messages[0].contains("optionen.ini"));
    EXPECT_TRUE(w.dialogs.messages[0].contains("6o0"));
    EXPECT_TRUE(w.window->isVisible());
    // Gives the store call a size that differs from the one at the start. The file must still
    // match byte for byte, so nothing is saved over settings that could not be read.
    w.window->resize(900, 700);
    w.window->storeWindowGeometry();
    EXPECT_EQ(w.folder.read("optionen.ini"), broken);
}

// What keeps a caption from showing in full at the window font: a caption
// wider or taller than its control, a control that runs out of its parent, or
// a font of its own that is smaller than the window font.
QStringList captionsThatDoNotFit(QWidget* window, const QString& name)
{
    QStringList faults;
    const QFont common = QApplication::font();
    // Puts the window's name in front, as in: main-de: "Typ" is wider than its label.
    auto fault = [&](const QWidget* w, const QString& caption, const char* what) {
        faults << QString("%1: \"%2\" %3").arg(name, caption, QString::fromLatin1(what));
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the control would show if the window did, so windows that are
        // not open can be checked too.
        if (!w->isVisibleTo(window))
            continue; // another page, or hidden on purpose as the English "schreiben"
        const QWidget* parent = w->parentWidget();
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            caption = label->text();
            // A wrapping label grows downwards, so its height at the present width is what counts;
            // a label on one line is measured by its width below.
            if (label->wordWrap() && label->heightForWidth(label->width()) > label->height())
                fault(w, caption, "is cut at the bottom");
            if (!label->wordWrap() && !caption.isEmpty() && label->sizeHint().width() > label->width())
                fault(w, caption, "is wider than its label");
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // Some room on either side; the style's minimum width is not asked for.
            caption = button->text();
            // TextShowMnemonic leaves the accelerator's ampersand out of the measure. A caption of
            // 60 pixels needs a button of at least 68.
            if (button->fontMetrics().size(Qt::TextShowMnemonic, caption).width() + 8 > button->width())
                fault(w, caption, "is wider than its button");
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            caption = button->text();
            // Push buttons were taken by the branch above, so this one gets the other buttons,
            // such as check boxes, whose size hint includes the indicator.
            if (button->sizeHint().width() > button->width())
                fault(w, caption, "is wider than its control");
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            caption = group->title();
            if (group->fontMetrics().horizontalAdvance(caption) + 12 > group->width())
                fault(w, caption, "is wider than its group");
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            // Tab captions carry blanks on both sides to widen the tab, as the HTML tab's does, so
            // only the trimmed text has to fit. Each tab is reported by itself, and the bar skips
            // the checks below, which deal with a single caption.
            for (int i = 0; i < bar->count(); ++i)
                if (bar->fontMetrics().horizontalAdvance(bar->tabText(i).trimmed()) + 6 > bar->tabRect(i).width())
                    fault(w, bar->tabText(i).trimmed(), "is wider than its tab");
            continue;
        } else {
            continue;
        }
        if (caption.isEmpty() || caption.startsWith("http") || caption.contains(u'@'))
            continue; // the About window's links have a font of their own
        // right() is the last pixel inside, so a control may touch the edge: in a parent 200 wide,
        // one at x 100 may be 100 wide, but not 101.
        if (parent && w->geometry().right() >= parent->width())
            fault(w, caption, "runs out of its parent");
        // Relies on fonts set in pixels, as pixelSize() is -1 for a font set in points. Bold fonts
        // are let through even when smaller.
        if (w->font().pixelSize() < common.pixelSize() && !w->font().bold())
            fault(w, caption + QString(" %1 needs %2").arg(w->width()).arg(w->sizeHint().width()),
                  "has a smaller font");
    }
    return faults;
}

TEST(Screens, EveryCaptionOfEveryWindowFitsInBothLanguages)
{
    // With the variable unset this is empty, and the test measures without saving pictures.
    const QString dir = QString::fromLocal8Bit(qgetenv("QUARNEL_SCREENSHOT_DIR"));
    AllWindows w;
    for (const char* lang : {"de", "en"}) {
        // German needs no switch, as the window starts in it.
        if (QByteArray(lang) == "en")
            w.window->languageSwitch().englishAction->trigger();
        // Checks one window in its present state. The name has to differ for each state, because
        // together with the language it makes the picture's file name, such as panel-type-en.png.
        auto check = [&](QWidget* widget, const char* name) {
            // Delivers waiting layout and font events first, so that the sizes measured are the
            // final ones.
            QApplication::processEvents();
            const QPixmap shot = widget->grab(); // lays out a page just shown
            const QStringList faults = captionsThatDoNotFit(widget, QString("%1-%2").arg(name, lang));
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            if (!dir.isEmpty())
                EXPECT_TRUE(shot.save(dir + QString("/%1-%2.png").arg(name, lang)));
        };
        // Set anew each time, because the German round leaves this notebook on page 2.
        named<TabbedNotebook>(*w.window, "viewNotebook")->setCurrentIndex(1);
        check(w.window.get(), "main");
        named<TabbedNotebook>(*w.window, "folderNotebook")->setCurrentIndex(1);
        named<TabbedNotebook>(*w.window, "viewNotebook")->setCurrentIndex(2);
        check(w.window.get(), "main-content-html");
        named<TabbedNotebook>(*w.window, "folderNotebook")->setCurrentIndex(0);
        w.window->optionsPanel().open();
        check(w.window.get(), "panel");
        w.window->optionsPanel().cancel();
        // The info box names a chosen type: its caption grows with it.
        QMenu* category = w.window->catalogueMenus().fileTypePopup->actions().first()->menu();
        ASSERT_TRUE(category && !category->actions().isEmpty());
        category->actions().first()->trigger();
        // Without a type in the caption, the panel would be measured with its short text and the
        // check would prove little.
        ASSERT_TRUE(w.window->optionsPanel().infoWhenNoneFoundBox->text().contains("*."));
        w.window->optionsPanel().open();
        check(w.window.get(), "panel-type");
        w.window->optionsPanel().cancel();
        // Back to all files, so that the English round starts from the same state as the German
        // one.
        w.window->catalogueMenus().searchAllFilesAction->trigger();
        check(w.chooser, "chooser");
        check(w.style, "style");
        // Shown by hand for this picture and hidden again, so that the next round sees the plain
        // dialog first.
        w.style->customSizePanel->show();
        check(w.style, "style-size");
        w.style->customSizePanel->hide();
        check(w.about, "about");
        for (bool fileTypes : {false, true}) {
            // As the menus open it, at its size for the notebook in front.
            fileTypes ? w.window->catalogueMenus().openFileTypeEditor()
                      : w.window->catalogueMenus().openCategoryEditor();
            // Both notebooks belong to the same editor window, so the matching one has to be
            // picked for the way it was opened.
            TabbedNotebook* pages = fileTypes ? w.editor->fileTypePages : w.editor->categoryPages;
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                check(w.editor, fileTypes ? (i ? "editor-delete-type" : "editor-new-type")
                                          : (i ? "editor-delete-category" : "editor-new-category"));
                // Button bottoms are compared in the editor's own coordinates, as the buttons sit
                // inside nested pages. In an editor 300 high a button may end at 300, but not at
                // 301.
                for (QPushButton* button : pages->currentWidget()->findChildren<QPushButton*>())
                    EXPECT_LE(button->mapTo(w.editor, QPoint(0, button->height())).y(), w.editor->height())
                        << button->text().toStdString() << " lies inside the window";
            }
            // Each way of opening has its own cancel; the editor is closed before it is opened for
            // the other notebook or in the next language.
            fileTypes ? w.editor->cancelFileTypeEdit() : w.editor->cancelCategoryEdit();
        }
        // The question is not opened through a close here, so its language is set by hand.
        w.closeQuestion->showGerman(QByteArray(lang) == "de");
        check(w.closeQuestion, "close");
    }
}
