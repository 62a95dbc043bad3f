#pragma once

#include "views/ListViews.h"

#include <QString>
#include <QStringList>

// A list document: three files sharing one base path. B.mpl holds the grid's
// name column, B.mpl2 the text view, B.mpl3 the HTML view, each line for line.
namespace ListDocument {

// The chosen name without its document extension (".mpl", ".mpl2", ".mpl3",
// letter case as written); any other name is the base path itself.
QString basePathOf(const QString& chosenName);

// The three files of a base path.
QStringList filesOf(const QString& base);

// Whether any of the three files exists.
bool anyFileExists(const QString& base);

// Writes the three files, each replaced whole. Throws FileError.
void writeListDocument(const QString& base, const ListViews& views);

struct Content {
    QStringList names; // B.mpl
    QStringList text;  // B.mpl2
    QStringList html;  // B.mpl3
};

// Reads all three files; throws FileError naming the first that cannot be
// read or does not fit the others.
Content readListDocument(const QString& base);

// Rebuilds the grid from the name column, taking the detail cells back from
// the HTML entry blocks. germanHeaders names the detail columns when a
// document with details makes the grid five columns wide.
void rebuildGrid(StringGrid& grid, const QStringList& names, const QStringList& html, bool germanHeaders);

// Replaces the list by the document's content.
void apply(ListViews& views, const Content& content, bool germanHeaders);

} // namespace ListDocument
