#include "ListDocument.h"

#include "common/FileError.h"
#include "common/TextFile.h"
#include "views/Renderings.h"

#include <QFileInfo>

namespace ListDocument {

namespace {

const QString kExtensions[] = {QStringLiteral(".mpl"), QStringLiteral(".mpl2"), QStringLiteral(".mpl3")};

// Whether HTML line i is where an entry block holds its name: three lines
// after the row start, right after the cell or the link that opens the name.
// A number line ("2."), a detail text or a line of the page head can read
// like a name, but is none.
bool isNameLine(const QStringList& html, qsizetype i)
{
    if (i < 3 || html[i - 3] != QLatin1String("<tr><td align=\"right\">"))
        return false;
    const QString& open = html[i - 1];
    return open == QLatin1String("</td><td>") || open.startsWith(QLatin1String("</td><td><a href=\""));
}

} // namespace

QString basePathOf(const QString& chosenName)
{
    const qsizetype slash = chosenName.lastIndexOf(u'/');
    const qsizetype dot = chosenName.lastIndexOf(u'.');
    if (dot <= slash)
        return chosenName;
    const QString extension = chosenName.mid(dot);
    for (const QString& e : kExtensions)
        if (extension == e)
            return chosenName.left(dot);
    return chosenName;
}

QStringList filesOf(const QString& base)
{
    QStringList files;
    for (const QString& e : kExtensions)
        files << base + e;
    return files;
}

bool anyFileExists(const QString& base)
{
    for (const QString& file : filesOf(base))
        if (QFileInfo::exists(file))
            return true;
    return false;
}

void writeListDocument(const QString& base, const ListViews& views)
{
    QStringList names;
    names.reserve(views.grid.rowCount());
    for (int r = 0; r < views.grid.rowCount(); ++r)
        names.append(views.grid.colCount() > 1 ? views.grid.cell(1, r) : QString());
    TextFile::writeLines(base + kExtensions[0], names);
    TextFile::writeLines(base + kExtensions[1], views.text.lines());
    TextFile::writeLines(base + kExtensions[2], views.html.lines());
}

Content readListDocument(const QString& base)
{
    Content c;
    c.names = TextFile::readLines(base + kExtensions[0]);
    c.text = TextFile::readLines(base + kExtensions[1]);
    c.html = TextFile::readLines(base + kExtensions[2]);
    // Every grid row is a line of the text view; a text view with fewer lines
    // belongs to another list.
    if (c.text.size() < c.names.size())
        throw FileError(base + kExtensions[1],
                        QStringLiteral("%1 Zeilen, die Namensliste %2 hat %3")
                            .arg(c.text.size())
                            .arg(base + kExtensions[0])
                            .arg(c.names.size()));
    return c;
}

void rebuildGrid(StringGrid& grid, const QStringList& names, const QStringList& html, bool germanHeaders)
{
    grid.setRowCount(std::max<int>(int(names.size()), 1));
    if (names.isEmpty() || names[0].isEmpty())
        return;
    const int last = int(html.size()) - 1;
    int k = 0;
    for (int r = 1; r < names.size(); ++r) {
        const QString& name = names[r];
        grid.setCell(0, r, QString::number(r));
        grid.setCell(1, r, name);
        for (int c = 2; c < 5; ++c)
            grid.setCell(c, r, QString());

        const bool header = name == QLatin1String("Datei");
        int at = k;
        if (!header) {
            // The HTML view holds names escaped; documents of earlier
            // versions hold them as they stand.
            const QString escaped = htmlEscape(name);
            while (at <= last && ((html[at] != escaped && html[at] != name) || !isNameLine(html, at)))
                ++at;
            if (at > last)
                continue; // not found: no detail cells; the next row searches from here on
        }
        const QString next = at + 1 <= last ? html[at + 1] : QString();
        if (!header && (next == QLatin1String("</a></td><td>") || next == QLatin1String("</td><td>"))) {
            if (grid.colCount() != 5) {
                addDetailColumns(grid);
                grid.setCell(2, 0, germanHeaders ? QStringLiteral("Größe") : QStringLiteral("Size"));
                grid.setCell(3, 0, germanHeaders ? QStringLiteral("Typ") : QStringLiteral("Type"));
                grid.setCell(4, 0, germanHeaders ? QStringLiteral("Geändert") : QStringLiteral("Date"));
            }
            auto detail = [&](int offset) { return at + offset <= last ? htmlUnescape(html[at + offset]) : QString(); };
            grid.setCell(2, r, detail(2));
            grid.setCell(3, r, detail(4));
            grid.setCell(4, r, detail(6));
            at += 5;
        }
        k = at + 1;
    }
}

void apply(ListViews& views, const Content& content, bool germanHeaders)
{
    views.text.assign(content.text);
    views.html.assign(content.html);
    rebuildGrid(views.grid, content.names, content.html, germanHeaders);
    views.grid.setColWidth(1, 600);
}

} // namespace ListDocument
