// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Renderings.h"

#include "common/FileNames.h"
#include "views/EntryTexts.h"

#include <QStringBuilder>

#include <algorithm>
#include <charconv>

namespace {

const QString kRowStart = QStringLiteral("<tr><td align=\"right\">");
const QString kCellBreak = QStringLiteral("</td><td>");
const QString kCellEnd = QStringLiteral("</td>");
const QString kLinkEndCellBreak = QStringLiteral("</a></td><td>");
const QString kLinkEndCellEnd = QStringLiteral("</a></td>");
const QString kRowEnd = QStringLiteral("</tr>");
const QString kLinkStart = QStringLiteral("</td><td><a href=\"");
const QString kLinkStartEnd = QStringLiteral("\" target=\"_blank\">");
const QString kDetailSeparator = QStringLiteral("  -  ");

const QString kPads[] = {QString(8, u' '), QString(6, u' '), QString(4, u' '), QString(2, u' '), QString()};

// An entry's number as digits where they are needed, without a text of
// their own: a million entries would make three million.
class Digits {
public:
    explicit Digits(int n) : size_(int(std::to_chars(digits_, digits_ + sizeof digits_, n).ptr - digits_)) {}
    QLatin1StringView view() const { return QLatin1StringView(digits_, size_); }

private:
    char digits_[12];
    int size_;
};

// The line being made, reused: the views and files copy a line's
// characters, so a line needs no text of its own either.
QString& lineInTheMaking()
{
    thread_local QString line;
    line.resize(0);
    return line;
}

} // namespace

QString numberPad(int n)
{
    if (n < 10)
        return kPads[0];
    if (n < 100)
        return kPads[1];
    if (n < 1000)
        return kPads[2];
    if (n < 10000)
        return kPads[3];
    return kPads[4];
}

QString htmlEscape(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto special = [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c == u'"'; };
    while (i < n && !special(text.at(i)))
        ++i;
    if (i == n)
        return text;
    QString out = text.left(i);
    out.reserve(n + 16);
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString htmlUnescape(const QString& html)
{
    if (!html.contains(u'&'))
        return html;
    QString out = html;
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

QString htmlLinkTarget(const QString& path)
{
    // Every byte a browser could read otherwise (a blank, a backslash, '%',
    // '#', '?', quotes, control characters, anything beyond ASCII, and the
    // bytes of a name that is no text) is percent-encoded, so the link names
    // the file itself and no other. Letters, digits, "-._~" and '/' stay.
    const QByteArray bytes = encodeFileName(path);
    auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~' || c == '/';
    };
    qsizetype i = 0;
    while (i < bytes.size() && plain(bytes[i]))
        ++i;
    if (i == bytes.size())
        return path;
    static const char kHex[] = "0123456789ABCDEF";
    QString target = QString::fromLatin1(bytes.left(i));
    target.reserve(bytes.size() * 3);
    for (; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (plain(char(c))) {
            target += QLatin1Char(char(c));
        } else {
            target += u'%';
            target += QLatin1Char(kHex[c >> 4]);
            target += QLatin1Char(kHex[c & 15]);
        }
    }
    return target;
}

void addDetailColumns(StringGrid& grid)
{
    if (grid.colCount() >= 5)
        return;
    grid.setColCount(5);
    grid.setColWidth(2, 80);
    grid.setColWidth(3, 190);
    grid.setColWidth(4, 120);
}

namespace {

// The renderings of an entry whose name is shown as shownName: an entry
// rendered into three views looks at its name once.
GridRowTexts gridRowTextsShown(const Entry& e, const QString& shownName)
{
    GridRowTexts row;
    // Shares the reused text: a row is mostly copied into a grid and gone.
    QString& number = lineInTheMaking();
    number += Digits(e.number).view() % QLatin1String(". ");
    row.cells[0] = number;
    row.cells[1] = shownName;
    if (e.details) {
        row.cells[2] = e.size;
        row.cells[3] = e.type;
        row.cells[4] = e.date;
        row.count = 5;
    }
    return row;
}

void renderTextLineShown(LineList& text, const Entry& e, const QString& shownName)
{
    QString& line = lineInTheMaking();
    if (e.details)
        line += numberPad(e.number) % Digits(e.number).view() % QLatin1String(". ") % shownName % kDetailSeparator
              % e.size % kDetailSeparator % e.type % kDetailSeparator % e.date;
    else
        line += numberPad(e.number) % Digits(e.number).view() % QLatin1String(". ") % shownName;
    // The line goes to the entry's number; an entry numbered on from a list
    // whose lines do not match its numbers leaves an empty line at the end.
    if (text.size() == e.number) {
        text.append(line);
    } else {
        text.append(QString());
        text.setLine(e.number, line);
    }
}

void renderHtmlBlockShown(LineList& html, const Entry& e, const QString& shownName)
{
    // The block's lines go to the page at once, so a page written while
    // the list is made takes them in one piece.
    QString& number = lineInTheMaking();
    number += Digits(e.number).view() % u'.';
    const QString link = e.link ? kLinkStart % htmlLinkTarget(e.linkTarget) % kLinkStartEnd : QString();
    const QString name = htmlEscape(shownName);
    QStringView lines[12] = {kRowStart, number, e.link ? QStringView(link) : kCellBreak, name};
    qsizetype n = 4;
    if (e.link)
        lines[n++] = e.details ? kLinkEndCellBreak : kLinkEndCellEnd;
    else
        lines[n++] = e.details ? kCellBreak : kCellEnd;
    QString size, type, date;
    if (e.details) {
        size = htmlEscape(e.size);
        type = htmlEscape(e.type);
        date = htmlEscape(e.date);
        for (QStringView line : {QStringView(size), QStringView(kCellBreak), QStringView(type), QStringView(kCellBreak),
                                 QStringView(date), QStringView(kCellEnd)})
            lines[n++] = line;
    }
    lines[n++] = kRowEnd;
    html.append(std::span<const QStringView>(lines, size_t(n)));
}

} // namespace

GridRowTexts gridRowTexts(const Entry& e)
{
    return gridRowTextsShown(e, visibleText(e.name));
}

void renderGridRowAtRow(StringGrid& grid, int row, const Entry& e)
{
    GridRowTexts texts = gridRowTexts(e);
    if (e.details)
        addDetailColumns(grid);
    for (int c = 0; c < texts.count; ++c)
        grid.setCell(c, row, std::move(texts.cells[c]));
}

void renderGridRowAppended(StringGrid& grid, const Entry& e)
{
    if (!grid.view(0, 0).isEmpty())
        grid.appendRow();
    const int last = grid.rowCount() - 1;
    grid.setCell(1, last, visibleText(e.name));
    if (e.details) {
        addDetailColumns(grid);
        grid.setCell(2, last, e.size);
        grid.setCell(3, last, e.type);
        grid.setCell(4, last, e.date);
    }
    for (int k = e.number; k <= last; ++k)
        grid.setCell(0, k, QString::number(k) % u'.');
}

void renderTextLine(LineList& text, const Entry& e)
{
    renderTextLineShown(text, e, visibleText(e.name));
}

void renderHtmlBlock(LineList& html, const Entry& e)
{
    renderHtmlBlockShown(html, e, visibleText(e.name));
}

void renderEntry(ListViews& views, const Entry& e, bool gridRowReady, int gridRow)
{
    const QString shownName = visibleText(e.name);
    if (!views.gridKept) {
        if (views.gridSink) {
            GridRowTexts row = gridRowTextsShown(e, shownName);
            // A row appended for entry n is numbered as renderGridRowAppended
            // numbers row n: a sink is used only where the rows follow the
            // entries one for one (no list document).
            if (!gridRowReady)
                row.cells[0] = QString::number(e.number) % u'.';
            views.gridSink->put(e, row);
        }
    } else if (gridRowReady)
        renderGridRowAtRow(views.grid, gridRow, e);
    else
        renderGridRowAppended(views.grid, e);
    if (views.textKept)
        renderTextLineShown(views.text, e, shownName);
    if (views.htmlKept)
        renderHtmlBlockShown(views.html, e, shownName);
    if (views.filesKept)
        views.files.add(e.number, e.linkTarget);
}

namespace {

// The header row goes to its line. Where that line holds an entry instead
// (a list begun while the header rows kept their detail form), the row is
// inserted before it, so no entry is overwritten.
void setHtmlHeaderRow(LineList& html, const QString& row)
{
    const qsizetype at = ListViews::kHtmlHeaderLine;
    if (html.size() > at && !html.line(at).startsWith(QLatin1String("<tr><td align=\"right\">Nr.</td>")))
        html.insert(at, row);
    else
        html.setLine(at, row);
}

} // namespace

void applyHeaders(ListViews& views, const HeaderRows& rows)
{
    const bool de = rows.language == Language::German;
    const QString file = de ? QStringLiteral("Datei") : QStringLiteral("File");
    StringGrid& grid = views.grid;
    // A grid that never had its header row holds entry 1 in row 0: the
    // header row goes in before it, as in the page, so no entry is lost.
    if (!grid.cell(0, 0).isEmpty() && grid.cell(0, 0).front().isDigit()) {
        grid.appendRow();
        for (int r = grid.rowCount() - 1; r > 0; --r)
            for (int c = 0; c < grid.colCount(); ++c)
                grid.setCell(c, r, grid.view(c, r - 1));
        for (int c = 0; c < grid.colCount(); ++c)
            grid.setCell(c, 0, QString());
    }
    if (rows.details) {
        grid.setColCount(5);
        const QString titles[] = {QStringLiteral("Nr."), file, de ? QStringLiteral("Größe") : QStringLiteral("Size"),
                                  de ? QStringLiteral("Typ") : QStringLiteral("Type"),
                                  de ? QStringLiteral("Geändert") : QStringLiteral("Date")};
        for (int c = 0; c < 5; ++c)
            grid.setCell(c, 0, titles[c]);
        grid.setColWidth(2, 80);
        grid.setColWidth(3, 190);
        grid.setColWidth(4, 120);

        const QString gap = QString(13, u' ') + u'-' + QString(13, u' ');
        views.text.setLine(0, QStringLiteral("Nr.") + QString(8, u' ') + titles[1] + gap + titles[2] + gap + titles[3]
                                  + gap + titles[4] + QString(13, u' '));
        QString htmlHeader;
        if (!de)
            htmlHeader = QStringLiteral(
                "<tr><td align=\"right\">Nr.</td><td>File</td><td>Size</td><td>Type</td><td>Date</td></tr>");
        else if (rows.germanLettersDirect)
            htmlHeader = QStringLiteral(
                "<tr><td align=\"right\">Nr.</td><td>Datei</td><td>Größe</td><td>Typ</td><td>Geändert</td></tr>");
        else
            htmlHeader = QStringLiteral(
                "<tr><td align=\"right\">Nr.</td><td>Datei</td><td>Gr&ouml;ße</td><td>Typ</td><td>Ge&auml;ndert</td></tr>");
        setHtmlHeaderRow(views.html, htmlHeader);
        return;
    }
    grid.setCell(0, 0, QStringLiteral("Nr."));
    grid.setCell(1, 0, file);
    if (rows.listHasDetails)
        return;
    grid.setColCount(2);
    views.text.setLine(0, QStringLiteral("Nr.") + QString(8, u' ') + file);
    setHtmlHeaderRow(views.html,
                     QStringLiteral("<tr><td align=\"right\">Nr.</td><td>") + file + QStringLiteral("</td></tr>"));
}
