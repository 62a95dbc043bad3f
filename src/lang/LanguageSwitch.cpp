// The German and English tables applied to every window, and the switch.
#include "app/CaptionFit.h"
#include "app/TabbedNotebook.h"
#include "app/Unit1.h"
#include "app/Unit4.h"
#include "app/Unit6.h"
#include "catalogue/Unit5.h"
#include "common/FileError.h"
#include "lang/LanguageTables.h"
#include "views/Renderings.h"
#include "views/Unit2.h"
#include "views/Unit3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Overwrites the captions of an existing dialog and leaves its settings alone, so it can run again
// at each language change.
void applyStyleDialog(TForm3& f, const StyleDialogTexts& t)
{
    f.Button1->setText(t.apply);
    f.Button2->setText(t.preview);
    f.Button3->setText(t.cancel);
    f.Button4->setText(t.sizeOk);
    f.Button5->setText(t.sizeCancel);
    f.CheckBox1->setText(t.storeDefault);
    f.CheckBox3->setText(t.tableBackground);
    f.CheckBox4->setText(t.noLines);
    f.CheckBox5->setText(t.pageBackground);
    // The loop stops at the shorter of the two lists, so extra texts are ignored and extra items
    // keep their old caption. Items are matched by index, which means the sizes must stand in the
    // same order in both languages.
    for (int i = 0; i < t.sizes.size() && i < f.ComboBox2->count(); ++i)
        f.ComboBox2->setItemText(i, t.sizes[i]); // in place: the chosen size stays chosen
    f.GroupBox1->setTitle(t.group);
    f.GroupBox3->setTitle(t.fontGroup);
    f.Label1->setText(t.sizeEntryLabel);
    f.Label4->setText(t.colour);
    f.Label5->setText(t.size);
    f.Label7->setText(t.face);
    // adjustSize measures the current text, so it has to follow the setText calls; otherwise the
    // labels would keep the width of the previous language.
    for (QLabel* l : {f.Label1, f.Label4, f.Label5, f.Label7})
        l->adjustSize();
}

void applyAbout(TForm4& f, const AboutTexts& t)
{
    // Labels 4, 5 and 7 get a fixed width, keep their height and are left out of the adjustSize
    // loop below. Their size therefore does not follow the text, and a longer translation has to
    // fit the given box.
    f.Label4->resize(207, f.Label4->height());
    f.Label5->resize(201, f.Label5->height());
    f.Label7->resize(192, f.Label7->height());
    f.Label1->setText(t.from);
    f.Label7->setText(t.criticism);
    f.Label9->setText(t.writeTo);
    // Only the horizontal place depends on the language; the vertical one is read back and kept.
    f.Label8->move(t.mailLeft, f.Label8->y());
    f.Label10->setText(t.writeAfter);
    // Visibility follows its own flag and not the text, so a table that gives writeAfter a wording
    // must set the flag too.
    f.Label10->setVisible(t.writeAfterVisible);
    f.Label11->setText(t.myPages);
    f.Label4->setText(t.freeware);
    f.Label5->setText(t.noWarranty);
    f.BitBtn1->setText(t.ok);
    f.setWindowTitle(t.title);
    for (QLabel* l : {f.Label1, f.Label9, f.Label10, f.Label11})
        l->adjustSize();
}

// CloseTexts holds only the three button captions, so the language flag is passed beside it for
// the form's own showGerman.
void applyClose(TForm6& f, const CloseTexts& t, bool german)
{
    f.showGerman(german);
    f.Button1->setText(t.yes);
    f.Button2->setText(t.no);
    f.Button3->setText(t.cancel);
}

} // namespace

// Applies the texts only. The menu marks and the stored language choice are left to
// switchLanguage, so a caller can caption the windows without saving anything.
void TForm1::ApplyGermanTexts()
{
    applyLanguageTable(LanguageTable::German());
}

void TForm1::ApplyEnglishTexts()
{
    applyLanguageTable(LanguageTable::English());
}

// Carries one table into the main window and the other windows that exist. The slots pointer is
// set first because the window title and the info box further down are composed through it; with
// the old pointer they would appear in the previous language. The pointer refers to a static
// table, so it stays valid after this call.
void TForm1::applyLanguageTable(const LanguageTable& t)
{
    // 1. The slots messages are composed from.
    slots = &t.slots;

    // 2. Main window captions and the places of the width labels and boxes.
    const MainWindowTexts& m = t.main;
    // The fields are listed in the order of WidthLabels, so that one index addresses a label, its
    // field and both positions.
    QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
    // Label lengths differ between the languages, so label and field are both moved, each keeping
    // its height in the window. For i = 2, German puts "Größe :" at 155 and its field at 193;
    // English puts "Size :" at 146 and the field at 175.
    for (int i = 0; i < 5; ++i) {
        WidthLabels[i]->setText(m.widthLabels[i]);
        WidthLabels[i]->adjustSize();
        WidthLabels[i]->move(m.widthLabelLeft[i], WidthLabels[i]->y());
        edits[i]->move(m.widthEditLeft[i], edits[i]->y());
    }
    GroupBox2->setTitle(m.widthGroup);
    TabbedNotebook1->setTabText(0, m.textPage);
    TabbedNotebook1->setTabText(1, m.gridPage);
    TabbedNotebook1->setTabText(2, m.htmlPage);
    Button3->setText(m.editSource);
    Button4->setText(m.update);
    TabbedNotebook2->setTabText(0, m.folderPage);
    TabbedNotebook2->setTabText(1, m.contentPage);
    Button5->setText(m.listButton);
    Button2->setText(m.saveButton);
    Button6->setText(m.saveButton);
    Button1->setText(m.listButton);
    CheckBox1->setText(m.subfolders);

    // 3. What is searched for.
    setWindowTitle(state.SearchAllFiles ? slots->SearchTitleAll
                                        : slots->SearchTitlePrefix + state.SelectedExtension + slots->SearchTitleSuffix);

    // 4. The "Datei" menu and "Optionen".
    const MenuTexts& menu = t.menu;
    Datei1->setTitle(menu.file);
    Neu1->setText(menu.newList);
    ffnen1->setText(menu.open);
    Speichern2->setText(menu.save);
    Speichern1->setText(menu.saveAs);
    Exit1->setText(menu.exit);
    Optionen1->setText(menu.options);

    // 5. The info box.
    InfozeigefalskeineMp3DateinenimOrdnersind1->setText(
        state.SearchAllFiles ? slots->NoFilesCheckAll : m.infoCheckPrefix + state.SelectedExtension + m.infoCheckSuffix);

    // 6. The options panel, then the remaining menus. The command entries of
    // "Dateiarten" are found by their places, so entries made anew after a
    // catalogue edit are captioned too.
    const OptionsPanelTexts& p = t.panel;
    Dateiendungenmitanzeigen1->setText(p.hideExtensions);
    GanzenDateifahrtanzeigen1->setText(p.fullPath);
    LinkzudenDateienbeiHTML1->setText(p.link);
    PanelLabel1->setText(p.infoLabel);
    PanelLabel2->setText(p.showLabel);
    PanelLabel3->setText(p.linkNote);
    Button12->setText(p.cancel);
    Button7->setText(p.save);
    versuch1->setText(p.details);
    GroupBox1->setTitle(p.group);
    // This label keeps a fixed width and is not in the adjustSize loop below, which would size it
    // to its long note.
    PanelLabel4->resize(226, PanelLabel4->height());
    PanelLabel4->setText(p.typeNote);
    InfozeigenwievieleDateiengefundenwurden1->setText(p.countAndTime);
    for (QLabel* l : {PanelLabel1, PanelLabel2, PanelLabel3})
        l->adjustSize();
    DasProgrammgibtesbei1->setTitle(menu.downloads);
    Dateiarten1->setTitle(menu.fileTypes);
    const QList<QAction*> commands = Dateiarten1->actions();
    // Index 3 is read below, so at least four entries are needed; with three or fewer, none is
    // renamed, not even the first two. The entry at index 2 is skipped on purpose of place:
    // inserting or removing a command here means changing these indexes.
    if (commands.size() > 3) {
        commands[0]->setText(menu.editCategories);
        commands[1]->setText(menu.editFileTypes);
        commands[3]->setText(menu.searchAll);
    }
    Info1->setTitle(menu.helpMenu);
    Hilfe1->setText(menu.help);
    Info2->setText(menu.info);
    MeineInternetseiten1->setTitle(menu.links);

    // 7. Header rows in the table's own language. A German table that runs
    // before "Deutsch" is checked (start-up, "Neu") leaves detail header rows
    // to its caller, which lays them out once the mark is set.
    if (!(t.german && versuch1->isChecked() && !Deutsch1->isChecked()))
        ::ApplyHeaders(views, t.german ? Language::German : Language::English, versuch1->isChecked(),
                       state.DetailsInList, t.german);
    // This changes the working options in memory; within this code they are committed by
    // switchLanguage, after the table has been applied.
    if (!t.german)
        options.Memo7.setLine(14, versuch1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Runs even when the header rows were skipped above.
    refreshViews();

    // 8. The other windows.
    if (Form2)
        Form2->SetCaptions(t.chooser);
    // A window whose pointer is null is passed over, so one created later gets no texts from this
    // call.
    if (Form3)
        applyStyleDialog(*Form3, t.style);
    if (Form4)
        applyAbout(*Form4, t.about);
    if (Form5)
        Form5->ApplyTexts(t.editor);
    if (Form6)
        applyClose(*Form6, t.close, t.german);

    // Fitting comes last because it has to see the final captions. The list type is spelled out
    // since the pointers have different classes, from which no common element type could be
    // deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{this, Form2, Form3, Form4, Form5, Form6})
        if (w)
            FitCaptions(w);
}

void TForm1::switchLanguage(bool german)
{
    // The marks must be set before the texts are applied, because applyLanguageTable reads
    // Deutsch1. With versuch1 checked and Deutsch1 still unchecked, the German table would skip
    // the header rows, and nothing here would lay them out afterwards.
    Deutsch1->setChecked(german);
    English1->setChecked(!german);
    if (german)
        ApplyGermanTexts();
    else
        ApplyEnglishTexts();
    // Has to precede the commit below, or the choice would be missing from what is stored: "0" for
    // German, "1" for English.
    options.Memo7.setLine(13, german ? QStringLiteral("0") : QStringLiteral("1"));
    // The windows have already changed by now, so a FileError is reported and the new language
    // stays in force for this run. Other exceptions pass through.
    try {
        options.CommitWorkingOptions();
    } catch (const FileError& e) {
        reportFileError(e);
    }
}

// The marks are set to fixed values rather than flipped, so choosing the active language again
// leaves it checked and simply reapplies its texts.
void TForm1::Deutsch1Click()
{
    switchLanguage(true);
}

void TForm1::English1Click()
{
    switchLanguage(false);
}
