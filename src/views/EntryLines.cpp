// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntryLines.h"

#include "common/FileNames.h"
#include "views/Renderings.h"

#include <QByteArray>
#include <climits>

namespace EntryLines {

int numberAt(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ')
        ++i;
    qint64 n = 0;
    const qsizetype digits = i;
    while (i < line.size() && line[i].isDigit() && line[i].unicode() < 128 && n < INT_MAX / 10)
        n = n * 10 + (line[i++].unicode() - u'0');
    if (i == digits || i >= line.size() || line[i] != u'.' || n <= 0)
        return 0;
    return int(n);
}

namespace {

bool isRowStart(const LineList& html, qsizetype line)
{
    return line >= 0 && line + 1 < html.size() && html.line(line).startsWith(QLatin1String("<tr>"))
        && numberAt(html.line(line + 1)) > 0;
}

// The number and length of the block starting at a row's first line.
int blockLength(const LineList& html, qsizetype start)
{
    // A detail block goes on after the name's cell with three more cells.
    const QString after = html.lineOrEmpty(start + 4);
    return after.endsWith(QLatin1String("<td>")) ? 12 : 6;
}

struct Block {
    qsizetype start = -1;
    int number = 0;
};

// The block that holds the line or the nearest one after it.
Block blockNear(const LineList& html, qsizetype line)
{
    for (qsizetype l = line; l >= 0 && l > line - 12; --l) {
        if (isRowStart(html, l)) {
            if (line < l + blockLength(html, l))
                return {l, numberAt(html.line(l + 1))};
            break;
        }
    }
    for (qsizetype l = line + 1; l < html.size() && l <= line + 12; ++l)
        if (isRowStart(html, l))
            return {l, numberAt(html.line(l + 1))};
    return {};
}

} // namespace

int entryAtHtmlLine(const LineList& html, qsizetype line)
{
    for (qsizetype l = line; l >= 0 && l > line - 12; --l) {
        if (isRowStart(html, l))
            return line < l + blockLength(html, l) ? numberAt(html.line(l + 1)) : 0;
    }
    return 0;
}

qsizetype htmlBlockOf(const LineList& html, int number)
{
    // Blocks follow the page head in the order of their numbers, 6 or 12
    // lines each; past the last one, no line is near a block.
    qsizetype low = 0;
    while (low < html.size() && low < 256 && !isRowStart(html, low))
        ++low;
    qsizetype high = html.size() - 1;
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        const Block b = blockNear(html, middle);
        if (b.start < 0 || b.number > number)
            high = middle - 1;
        else if (b.number == number)
            return b.start;
        else
            low = b.start + blockLength(html, b.start); // beyond middle: the block holds it or follows it
    }
    return -1;
}

QString linkedFile(const LineList& html, int number)
{
    const qsizetype start = htmlBlockOf(html, number);
    if (start < 0)
        return QString();
    const QString& link = html.line(start + 2);
    const qsizetype href = link.indexOf(QLatin1String("href=\""));
    if (href < 0)
        return QString();
    const qsizetype from = href + 6;
    const qsizetype to = link.indexOf(u'"', from);
    if (to < 0)
        return QString();
    QString target = htmlUnescape(link.mid(from, to - from));
    if (target.startsWith(QLatin1String("file://")))
        target = target.mid(7);
    if (!target.startsWith(u'/'))
        return QString();
    return decodeFileName(QByteArray::fromPercentEncoding(target.toUtf8()));
}

} // namespace EntryLines
