// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/SaveFormats.h"

QString withDefaultSuffix(const QString& fileName, const QString& suffix)
{
    const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (fileName.size() <= nameStart)
        return fileName; // a folder, not a file name
    if (dot == fileName.size() - 1 && dot >= nameStart)
        return fileName + suffix; // "liste." asks for the extension to be added
    // A dot that starts the name (".liste") marks a hidden file, not an extension.
    if (dot > nameStart)
        return fileName;
    return fileName + u'.' + suffix;
}

const ChooserCaptions& ChooserCaptions::german()
{
    static const ChooserCaptions c{QStringLiteral("Einträge speichern als :"),
                                   QStringLiteral("Text-Datei (*.txt)"),
                                   QStringLiteral("Excel-Datei (*.xls)"),
                                   QStringLiteral("HTML-Datei (*.htm)"),
                                   QStringLiteral("Speichern"),
                                   QStringLiteral("Abbrechen")};
    return c;
}

const ChooserCaptions& ChooserCaptions::english()
{
    static const ChooserCaptions c{QStringLiteral("Save registers as :"),
                                   QStringLiteral("Text-file (*.txt)"),
                                   QStringLiteral("Excel-file (*.xls)"),
                                   QStringLiteral("HTML-file (*.htm)"),
                                   QStringLiteral("Save"),
                                   QStringLiteral("Cancel")};
    return c;
}

const SaveDialogTitles& SaveDialogTitles::german()
{
    static const SaveDialogTitles t{QStringLiteral("Liste als Text-Datei speichern"),
                                    QStringLiteral("Liste als Arbeitsmappe (Excel-Datei) speichern"),
                                    QStringLiteral("Liste als Webseite (HTML-Datei) speichern")};
    return t;
}

const SaveDialogTitles& SaveDialogTitles::english()
{
    static const SaveDialogTitles t{QStringLiteral("Save the list as a text file"),
                                    QStringLiteral("Save the list as a workbook (Excel file)"),
                                    QStringLiteral("Save the list as a web page (HTML file)")};
    return t;
}
