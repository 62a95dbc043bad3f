#pragma once

#include <QString>

// The captions of the catalogue editor and the catalogue's own messages, one
// table per language. Page titles keep their padding blanks.
struct CatalogueEditorTexts {
    QString NewCategoryPage;
    QString DeleteCategoryPage;
    QString Label1;
    QString Button1;
    QString Button3;
    QString Label4;
    QString Button5;
    QString Button6;
    QString NewFileTypePage;
    QString DeleteFileTypePage;
    QString Label3;
    QString Label2;
    QString Button2;
    QString Button4;
    QString Label6;
    QString Label5;
    QString Button7;
    QString Button8;
    int Label6Left = 0;
    int Label3Left = 0;
    int Label2Left = 0;

    // An edit that would leave endungen.ini unusable at the next start.
    QString EditRefused;
    // A name with a line break, which one catalogue line cannot hold.
    QString LineBreakRefused;
    // endungen.ini could not be written: %1 the file, %2 the reason.
    QString WriteFailed;

    static const CatalogueEditorTexts& German();
    static const CatalogueEditorTexts& English();
};
