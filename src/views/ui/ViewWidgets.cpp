// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ViewWidgets.h"

#include "common/ui/WindowFont.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <cmath>

// Presents a text grid and a long list of lines as read-only, scrollable widgets with selection,
// copying, keyboard control and screen reader support. The line view paints itself: its vertical
// scroll bar counts lines, so places on screen follow from the scroll value and a fixed line
// height, and caret and anchor together form the selection. Keys, mouse and screen reader change
// those two, then repaint and emit caretMoved(), which in turn informs the screen reader. The grid
// view leaves painting to QTableView, with a thin model that asks the grid for its cells. After
// the data changes, refresh() must run so that line count, widths, scroll ranges and the hidden
// row match it again.
int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.rowCount();
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell. A flat table has none, and a count here
    // would make it look like a tree.
    return parent.isValid() ? 0 : grid_.colCount();
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Column titles come from grid row 0. Row headers, other roles and sections outside the grid
    // get the base class's answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= grid_.colCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return grid_.cell(section, 0);
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // The grid takes the column first and the row second, the reverse of the order usual in Qt's
    // models.
    return grid_.cell(index.column(), index.row());
}

void StringGridModel::refresh()
{
    // Nothing stands between the two calls because counts and cells are asked from the grid each
    // time. The reset makes attached views ask again, and it also drops their selection and
    // current cell.
    beginResetModel();
    endResetModel();
}

namespace {
// Gives the rows one height taken from the font, so no row has to be measured by its content. The
// font must therefore be set before this runs.
void setFixedRows(QTableView* view)
{
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A low minimum keeps the style's own lower bound from overriding the height set next.
    rows->setMinimumSectionSize(1);
    // Three pixels of air over the font height: a font 15 pixels high gives rows of 18, the same
    // rule the line view uses.
    rows->setDefaultSectionSize(view->fontMetrics().height() + 3);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace

namespace {

// What a screen reader reads of a line view: the lines in sight as one text,
// with the caret and the selection in it. A list of a million lines is never
// handed over whole; the caret keeps its line in sight, so moving it brings
// the next lines to the reader.
class LineListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LineListAccessible(LineListView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a void pointer, so the cast must come first: with two base classes the
        // text interface lies at another address than the object itself.
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        // The role promises editable text so that a caret is expected; these flags then say that
        // the text can be selected but not changed.
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? text(0, characterCount()) : QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // There is at most one selection, with index 0; another index yields the empty range 0 to
        // 0. Ends out of sight are cut to the lines in sight by offsetOf().
        if (selectionIndex != 0 || !view()->hasSelection())
            return;
        *startOffset = offsetOf(std::min(view()->caret(), view()->anchor()));
        *endOffset = offsetOf(std::max(view()->caret(), view()->anchor()));
    }
    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    // Collapsing the selection onto the caret removes it and leaves the caret where it was.
    void removeSelection(int) override { view()->select(view()->caret(), view()->caret()); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The start becomes the anchor and the end the caret. Both offsets are turned into
        // positions before select() scrolls, since scrolling changes the line that offset 0 stands
        // for.
        view()->select(positionOf(startOffset), positionOf(endOffset));
    }
    int cursorPosition() const override { return offsetOf(view()->caret()); }
    void setCursorPosition(int position) override { view()->select(positionOf(position), positionOf(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        // An end before the start gives an empty text; a length of -1 passed on to mid() would
        // mean everything up to the end.
        return shownText().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return int(shownText().size()); }
    QRect characterRect(int offset) const override
    {
        const TextPosition p = positionOf(offset);
        const QPoint at = view()->pointOf(p);
        const QString line = view()->lines().lineOrEmpty(p.line);
        // Behind the last character there is nothing to measure, so the caret's place there gets a
        // width of one pixel.
        const int width = p.column < line.size() ? view()->fontMetrics().horizontalAdvance(line.at(p.column)) : 1;
        return QRect(view()->viewport()->mapToGlobal(at), QSize(width, view()->lineHeight()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return offsetOf(view()->positionAt(view()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const TextPosition p = positionOf(startIndex);
        // The length is counted along the start's line; showLine() cuts whatever reaches past the
        // end of that line.
        view()->showLine(p.line, p.column, endIndex - startIndex);
    }
    // Reports the whole text as one run without attributes, whichever offset is asked for.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        (void)offset;
        return QString();
    }

private:
    LineListView* view() const { return static_cast<LineListView*>(widget()); }
    // The lines in sight, from the first to the last one partly seen.
    std::pair<qsizetype, qsizetype> shownLines() const
    {
        const qsizetype first = view()->verticalScrollBar()->value();
        // The extra row is the one cut off at the bottom: 100 pixels at a line height of 18 hold 5
        // full lines, so 6 are reported.
        const qsizetype rows = view()->viewport()->height() / std::max(1, view()->lineHeight()) + 1;
        // If the list has become shorter than the scroll position, the range is empty instead of
        // running backwards.
        return {first, std::min(view()->lineCount(), view()->lines().size()) > first
                           ? std::min(first + rows, std::min(view()->lineCount(), view()->lines().size()))
                           : first};
    }
    QString shownText() const
    {
        const auto [first, end] = shownLines();
        QStringList lines;
        for (qsizetype l = first; l < end; ++l)
            lines << view()->lines().line(l);
        // One break stands between two lines, so a line takes its length plus one offset.
        // offsetOf() and positionOf() count the same way and must change together with this.
        return lines.join(u'\n');
    }
    int offsetOf(TextPosition p) const
    {
        const auto [first, end] = shownLines();
        if (p.line < first)
            return 0;
        int offset = 0;
        for (qsizetype l = first; l < end && l < p.line; ++l)
            offset += int(view()->lines().line(l).size()) + 1;
        // A position below the last shown line becomes the end of the text: for "abc" and "de" the
        // sum is 4 + 3 = 7, less the break that the last line does not have, so 6.
        return p.line < end ? offset + int(p.column) : std::max(0, offset - 1);
    }
    TextPosition positionOf(int offset) const
    {
        const auto [first, end] = shownLines();
        for (qsizetype l = first; l < end; ++l) {
            const int size = int(view()->lines().line(l).size());
            // An offset equal to the length still belongs to this line: it is the place before the
            // break.
            if (offset <= size)
                return {l, std::max(0, offset)};
            offset -= size + 1;
        }
        return end > first ? TextPosition{end - 1, view()->lines().line(end - 1).size()} : TextPosition{};
    }
};

QAccessibleInterface* lineListAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("LineListView") && object && object->isWidgetType())
        return new LineListAccessible(static_cast<LineListView*>(object));
    // Null tells Qt to go on looking for another factory that knows the class.
    return nullptr;
}

} // namespace

LineListView::LineListView(const LineList& lines, QWidget* parent) : QAbstractScrollArea(parent), lines_(lines)
{
    setFont(fixedViewFont());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // Taken from the font set above; scroll ranges, painting and hit testing divide or multiply by
    // it, so it must be set before refresh() runs.
    lineHeight_ = fontMetrics().height() + 3;
    horizontalScrollBar()->setSingleStep(20);
    // A static's initialiser runs once, so the factory is installed with the first view and not
    // again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(lineListAccessible);
        return true;
    }();
    (void)accessible;
    connect(this, &LineListView::caretMoved, this, [this] {
        // Without a listening screen reader the text in sight need not be put together at each
        // move of the caret.
        if (!QAccessible::isActive())
            return;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(this);
        QAccessibleTextInterface* text = face ? face->textInterface() : nullptr;
        if (!text)
            return;
        // The offset counts from the first line in sight, so a sender that scrolls to the caret
        // has to scroll before it emits caretMoved().
        QAccessibleTextCursorEvent moved(this, text->cursorPosition());
        QAccessible::updateAccessibility(&moved);
        if (hasSelection()) {
            int start = 0, end = 0;
            text->selection(0, &start, &end);
            QAccessibleTextSelectionEvent selected(this, start, end);
            QAccessible::updateAccessibility(&selected);
        }
    });
    // Comes last because it measures with the font and line height set above.
    refresh();
}

int LineListView::widestLine() const
{
    // The longest lines set the scroll width. A few of them are measured,
    // looked for among the first lines only, so a list of millions costs no
    // more; a longer line further down is given its length in average
    // characters.
    const qsizetype longest = lines_.longestLine();
    // A streamed list is not looked through at all; with no line measured, its width is the
    // estimate at the end.
    const qsizetype looked = std::min<qsizetype>(lines_.isStreamed() ? 0 : lines_.size(), 100000);
    int width = 0;
    int measured = 0;
    bool longestMeasured = false;
    for (qsizetype i = 0; i < looked && measured < 64; ++i) {
        const qsizetype length = lines_.lineLength(i);
        // Character count and pixel width differ, so lines up to 8 characters shorter than the
        // longest are measured too: with a longest line of 120, those from 112 on.
        if (length + 8 < longest)
            continue;
        width = std::max(width, fontMetrics().horizontalAdvance(lines_.line(i)));
        longestMeasured = longestMeasured || length == longest;
        ++measured;
    }
    // No line of the full length was measured, so it is estimated: 200 characters at an average of
    // 8 pixels give 1600. A wider measured line still wins.
    if (!longestMeasured)
        width = std::max(width, int(longest) * fontMetrics().averageCharWidth());
    return width;
}

void LineListView::refresh()
{
    // The count must be taken first, since clamped() and updateScrollBars() work with it; likewise
    // the width has to be known before the scroll bars are set.
    shown_ = lines_.size();
    textWidth_ = widestLine();
    // The selection stays where it can; lines taken away take it with them.
    caret_ = clamped(caret_);
    anchor_ = clamped(anchor_);
    updateScrollBars();
    viewport()->update();
}

qsizetype LineListView::lineLength(qsizetype line) const
{
    // A line outside the list has length 0, so the key handling may ask for the line before the
    // first or after the last.
    return line >= 0 && line < std::min(shown_, lines_.size()) ? lines_.lineLength(line) : 0;
}

TextPosition LineListView::clamped(TextPosition p) const
{
    // The list may have grown or shrunk since the last refresh(); the smaller count names lines
    // that were laid out and still exist.
    const qsizetype available = std::min(shown_, lines_.size());
    if (available == 0)
        return {};
    p.line = std::clamp<qsizetype>(p.line, 0, available - 1);
    p.column = std::clamp<qsizetype>(p.column, 0, lineLength(p.line));
    return p;
}

QString LineListView::selectedText() const
{
    const TextPosition from = std::min(caret_, anchor_);
    const TextPosition to = std::max(caret_, anchor_);
    if (from == to)
        return QString();
    if (from.line == to.line)
        return lines_.line(from.line).mid(from.column, to.column - from.column);
    // Made at its exact length: all of a million lines is one text.
    qsizetype size = lineLength(from.line) - from.column + to.column;
    // Each line between the ends adds its length and one break; the last break is added in
    // reserve(). From column 1 of "abc" over "de" to column 2 of "fgh": 2 + 2, then 2 + 1, then 1,
    // so 8 characters.
    for (qsizetype l = from.line + 1; l < to.line; ++l)
        size += lines_.lineLength(l) + 1;
    QString text;
    text.reserve(size + 1);
    text += QStringView(lines_.line(from.line)).mid(from.column);
    for (qsizetype l = from.line + 1; l < to.line; ++l) {
        text += u'\n';
        // The line arrives in its own view type, hence the generic parameter, and is appended
        // without a QString made for it first.
        lines_.view(l).visit([&text](auto line) { text += line; });
    }
    text += u'\n';
    text += QStringView(lines_.line(to.line)).left(to.column);
    return text;
}

void LineListView::select(TextPosition anchor, TextPosition caret)
{
    anchor_ = clamped(anchor);
    caret_ = clamped(caret);
    // A later Shift+click then extends by characters, even if words or lines were selected before.
    unit_ = Unit::Character;
    ensureCaretVisible();
    publishSelection();
    viewport()->update();
    Q_EMIT caretMoved();
}

void LineListView::selectAll()
{
    const qsizetype available = std::min(shown_, lines_.size());
    if (available == 0)
        return;
    anchor_ = {0, 0};
    // The caret goes to the end of the list without scrolling there, so the user keeps the lines
    // being read.
    caret_ = {available - 1, lineLength(available - 1)};
    publishSelection();
    viewport()->update();
    Q_EMIT caretMoved();
}

void LineListView::copy()
{
    // Without a selection the clipboard keeps what it holds.
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LineListView::publishSelection()
{
    // Where the desktop has a selection of its own (X11), the selected text
    // is offered there too; a large one only when asked for, by Ctrl+C.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && hasSelection() && std::abs(caret_.line - anchor_.line) < 10000)
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void LineListView::showLine(qsizetype line, qsizetype column, qsizetype length)
{
    QScrollBar* v = verticalScrollBar();
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    if (line < v->value() || line >= v->value() + rows)
        v->setValue(int(std::max<qsizetype>(0, line - rows / 3)));
    const QString text = line >= 0 && line < lines_.size() ? lines_.line(line) : QString();
    const int left = fontMetrics().horizontalAdvance(text.left(column));
    const int right = fontMetrics().horizontalAdvance(text.left(column + length));
    QScrollBar* h = horizontalScrollBar();
    const int width = viewport()->width() - 12;
    // Scrolls sideways when part of the passage is out of sight. From 500 to 560 in a width of
    // 400, the smaller of 480 and 180 is taken, so it ends 20 pixels before the right edge. For a
    // passage too wide to fit, the first value is the smaller one and its beginning shows.
    if (left < h->value() || right > h->value() + width)
        h->setValue(std::max(0, std::min(left - 20, right - width + 20)));
}

void LineListView::ensureCaretVisible()
{
    QScrollBar* v = verticalScrollBar();
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    if (caret_.line < v->value())
        v->setValue(int(caret_.line));
    else if (caret_.line >= v->value() + rows)
        v->setValue(int(caret_.line - rows + 1));
    const int x = fontMetrics().horizontalAdvance(lines_.lineOrEmpty(caret_.line).left(caret_.column));
    QScrollBar* h = horizontalScrollBar();
    const int width = viewport()->width() - 12;
    // Leaves 20 pixels beyond the caret, so that some text shows in the direction of travel.
    if (x < h->value())
        h->setValue(std::max(0, x - 20));
    else if (x > h->value() + width)
        h->setValue(x - width + 20);
}

qsizetype LineListView::lineAt(const QPoint& point) const
{
    const qsizetype line = verticalScrollBar()->value() + std::max(0, point.y()) / lineHeight_;
    // Below the last line the answer is -1, whereas positionAt() takes the nearest line.
    return line < std::min(shown_, lines_.size()) ? line : -1;
}

TextPosition LineListView::positionAt(const QPoint& point) const
{
    const qsizetype available = std::min(shown_, lines_.size());
    if (available == 0)
        return {};
    // Rounding down matters above the viewport: y = -5 at a height of 18 gives -1, the line before
    // the first in sight, so dragging upwards scrolls. Integer division would give 0 and stay
    // there.
    const qsizetype line =
        std::clamp<qsizetype>(verticalScrollBar()->value() + std::floor(double(point.y()) / lineHeight_), 0,
                              available - 1);
    const QString& text = lines_.line(line);
    // Undoes the 3 pixel margin and the sideways scrolling that pointOf() and paintEvent() apply;
    // the three must agree.
    const int x = point.x() - 3 + horizontalScrollBar()->value();
    // The nearest gap between two characters.
    int advance = 0;
    const QFontMetrics metrics = fontMetrics();
    for (qsizetype c = 0; c < text.size(); ++c) {
        const int next = metrics.horizontalAdvance(text.left(c + 1));
        // The middle of a character divides its left gap from its right one. With characters 8
        // pixels wide, x = 11 is past 4 but before 12, so the column is 1.
        if (x < (advance + next) / 2)
            return {line, c};
        advance = next;
    }
    return {line, text.size()};
}

// Gives the top left corner of the character in viewport coordinates; for a position scrolled out
// of sight it lies outside the viewport.
QPoint LineListView::pointOf(TextPosition position) const
{
    const int x = 3 - horizontalScrollBar()->value()
                + fontMetrics().horizontalAdvance(lines_.lineOrEmpty(position.line).left(position.column));
    return {x, int((position.line - verticalScrollBar()->value()) * lineHeight_)};
}

void LineListView::updateScrollBars()
{
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    QScrollBar* v = verticalScrollBar();
    // The last value shows the last full page: 100 lines with 30 rows scroll up to 70. A list that
    // fits gets the range 0 to 0.
    v->setRange(0, int(std::max<qsizetype>(0, shown_ - rows)));
    v->setPageStep(rows);
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    // This bar counts pixels. The 12 extra ones match the margin that showLine() and
    // ensureCaretVisible() take off the width.
    h->setRange(0, std::max(0, textWidth_ + 12 - viewport()->width()));
    h->setPageStep(viewport()->width());
}

void LineListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LineListView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QPalette& colours = palette();
    const qsizetype available = std::min(shown_, lines_.size());
    const qsizetype first = verticalScrollBar()->value();
    const int left = 3 - horizontalScrollBar()->value();
    const int ascent = fontMetrics().ascent() + 1;
    const int height = viewport()->height();
    const TextPosition from = std::min(caret_, anchor_);
    const TextPosition to = std::max(caret_, anchor_);
    const QFontMetrics metrics = fontMetrics();
    // Walks the rows in sight only, so the cost does not depend on the length of the list.
    for (qsizetype i = first, y = 0; i < available && y < height; ++i, y += lineHeight_) {
        const QString& line = lines_.line(i);
        p.setPen(colours.color(QPalette::Text));
        p.drawText(left, int(y) + ascent, line);
        if (from == to || i < from.line || i > to.line)
            continue;
        // The selected part: its own colours over the line.
        const qsizetype start = i == from.line ? from.column : 0;
        // Lines between the two ends are selected over their whole length, from column 0.
        const qsizetype end = i == to.line ? to.column : line.size();
        const int x0 = left + metrics.horizontalAdvance(line.left(start));
        int x1 = left + metrics.horizontalAdvance(line.left(end));
        // The added strip also makes an empty line inside the selection visible, whose band would
        // otherwise have no width.
        if (i != to.line)
            x1 += metrics.averageCharWidth() / 2; // the line's end is selected too
        const QRect band(x0, int(y), x1 - x0, lineHeight_);
        p.fillRect(band, colours.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
        p.save();
        p.setClipRect(band);
        p.setPen(colours.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText));
        // The whole line is drawn again and clipped to the band, so the selected characters stay
        // exactly where they were drawn before.
        p.drawText(left, int(y) + ascent, line);
        p.restore();
    }
    if (hasFocus()) {
        // The caret, and a frame that shows the view has the keyboard.
        const QPoint at = pointOf(caret_);
        p.setPen(colours.color(QPalette::Text));
        p.drawLine(at.x(), at.y() + 1, at.x(), at.y() + lineHeight_ - 2);
        p.setPen(QPen(colours.color(QPalette::Highlight), 2));
        // The pen is 2 pixels wide, so the frame is drawn one pixel inside to stay within the
        // viewport.
        p.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }
}

void LineListView::moveCaret(TextPosition to, bool extend)
{
    caret_ = clamped(to);
    // Without extending, the anchor follows the caret, which ends any selection.
    if (!extend)
        anchor_ = caret_;
    unit_ = Unit::Character;
    ensureCaretVisible();
    if (extend)
        publishSelection();
    viewport()->update();
    Q_EMIT caretMoved();
}

// In "foo_bar baz", column 9 leads back to 8. A column on a separator stays, so with wordEnd() a
// separator counts as a word of one character. At the end of the line the search goes back into
// the last word.
TextPosition LineListView::wordStart(TextPosition p) const
{
    const QString text = lines_.lineOrEmpty(p.line);
    auto inWord = [&](qsizetype c) { return text[c].isLetterOrNumber() || text[c] == u'_'; };
    qsizetype c = std::min(p.column, text.size());
    if (c < text.size() && !inWord(c))
        return {p.line, c};
    while (c > 0 && inWord(c - 1))
        --c;
    return {p.line, c};
}

// The counterpart of wordStart(): in "foo_bar baz", column 9 leads to 11, and the space at column
// 7 ends at 8. At the end of the line the position stays.
TextPosition LineListView::wordEnd(TextPosition p) const
{
    const QString text = lines_.lineOrEmpty(p.line);
    auto inWord = [&](qsizetype c) { return text[c].isLetterOrNumber() || text[c] == u'_'; };
    qsizetype c = std::min(p.column, text.size());
    if (c < text.size() && !inWord(c))
        return {p.line, c + 1};
    while (c < text.size() && inWord(c))
        ++c;
    return {p.line, c};
}

void LineListView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    // For an empty list this is 0 rather than -1, which keeps the limits of the clamp below in
    // order.
    const qsizetype last = std::max<qsizetype>(0, std::min(shown_, lines_.size()) - 1);
    TextPosition to = caret_;
    switch (event->key()) {
    // Only the line changes here; moveCaret() cuts the column to the new line's length.
    case Qt::Key_Up: to.line -= 1; break;
    case Qt::Key_Down: to.line += 1; break;
    case Qt::Key_PageUp:
        to.line -= rows;
        // Scrolling the page first keeps the caret at about the same height on screen, as it then
        // moves by the same number of rows.
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        to.line += rows;
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home: to = control ? TextPosition{0, 0} : TextPosition{to.line, 0}; break;
    case Qt::Key_End:
        to = control ? TextPosition{last, lineLength(last)} : TextPosition{to.line, lineLength(to.line)};
        break;
    case Qt::Key_Left:
        // At column 0 both kinds of step go to the end of the line before. Without Shift and Ctrl,
        // a selection is collapsed to its start instead of moving by a character.
        if (control)
            to = to.column > 0 ? wordStart({to.line, to.column - 1})
                               : TextPosition{to.line - 1, lineLength(to.line - 1)};
        else if (!extend && hasSelection())
            to = std::min(caret_, anchor_);
        else
            to = to.column > 0 ? TextPosition{to.line, to.column - 1}
                               : TextPosition{to.line - 1, lineLength(to.line - 1)};
        if (to.line < 0)
            to = {0, 0};
        break;
    case Qt::Key_Right:
        // Mirrors the left key: at the end of a line the step leads to the start of the next, and
        // a plain key press collapses a selection to its end.
        if (control)
            to = to.column < lineLength(to.line) ? wordEnd(to) : TextPosition{to.line + 1, 0};
        else if (!extend && hasSelection())
            to = std::max(caret_, anchor_);
        else
            to = to.column < lineLength(to.line) ? TextPosition{to.line, to.column + 1} : TextPosition{to.line + 1, 0};
        // Needed before the general clamp, which would keep column 0 and throw the caret from the
        // end of the last line back to its start.
        if (to.line > last)
            to = {last, lineLength(last)};
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the number pad carries the keypad modifier and counts as plain; with any other
        // modifier the key goes to the base class.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        Q_EMIT lineActivated(caret_.line);
        event->accept();
        return;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    to.line = std::clamp<qsizetype>(to.line, 0, last);
    moveCaret(to, extend);
    event->accept();
}

void LineListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // A right click keeps the selection for the menu's "Kopieren".
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const TextPosition p = positionAt(event->position().toPoint());
    dragging_ = true;
    // Qt reports the third click as an ordinary press, so it is recognised by its time since the
    // double click and its distance from it.
    const bool tripleClick = sinceDoubleClick_.isValid()
                          && sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()
                          && (event->position().toPoint() - doubleClickPoint_).manhattanLength() < 6;
    // Cleared on each left press, so a fourth click starts afresh as a single one.
    sinceDoubleClick_.invalidate();
    if (tripleClick) {
        unit_ = Unit::Line;
        unitStart_ = {p.line, 0};
        // Ending at the start of the next line takes in the line break; the last line has no next
        // one and ends at its own end.
        unitEnd_ = p.line + 1 < std::min(shown_, lines_.size()) ? TextPosition{p.line + 1, 0}
                                                                : TextPosition{p.line, lineLength(p.line)};
        anchor_ = unitStart_;
        caret_ = unitEnd_;
        publishSelection();
        viewport()->update();
        Q_EMIT caretMoved();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // Extends from the present anchor, still by words or lines if that was the last unit. The
        // text is published when the button is released.
        dragTo(p);
        return;
    }
    moveCaret(p, false);
}

void LineListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const TextPosition p = positionAt(event->position().toPoint());
    // Starts the time within which the next press counts as a triple click.
    sinceDoubleClick_.start();
    doubleClickPoint_ = event->position().toPoint();
    // With the button still held, moving the mouse now extends by whole words.
    dragging_ = true;
    unit_ = Unit::Word;
    unitStart_ = wordStart(p);
    unitEnd_ = wordEnd(p);
    anchor_ = unitStart_;
    caret_ = unitEnd_;
    publishSelection();
    viewport()->update();
    Q_EMIT caretMoved();
}

void LineListView::dragTo(TextPosition p)
{
    p = clamped(p);
    switch (unit_) {
    case Unit::Character: caret_ = p; break;
    case Unit::Word:
        // Left of the first word the anchor changes to that word's end, so the word stays
        // selected. After a double click on "two" in "one two three", column 1 selects from 0 to 7
        // and column 10 from 4 to 13.
        if (p < unitStart_) {
            anchor_ = unitEnd_;
            caret_ = wordStart(p);
        } else {
            anchor_ = unitStart_;
            caret_ = std::max(unitEnd_, wordEnd(p));
        }
        break;
    case Unit::Line:
        // The same turn for lines: above the first line the anchor is that line's end, below it
        // the line's start.
        if (p < unitStart_) {
            anchor_ = unitEnd_;
            caret_ = {p.line, 0};
        } else {
            anchor_ = unitStart_;
            caret_ = p.line + 1 < std::min(shown_, lines_.size()) ? TextPosition{p.line + 1, 0}
                                                                  : TextPosition{p.line, lineLength(p.line)};
        }
        break;
    }
    // A drag past the edge scrolls here, because positionAt() also gives lines just outside the
    // viewport.
    ensureCaretVisible();
    viewport()->update();
    Q_EMIT caretMoved();
}

void LineListView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    dragTo(positionAt(event->position().toPoint()));
}

void LineListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        // Offered once at the end of the drag, not at every move, since the selected text has to
        // be built each time.
        publishSelection();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void LineListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The line is -1 when the click was below the last line, so receivers must allow for that.
        Q_EMIT menuRequested(event->globalPos(), lineAt(event->pos()));
    } else {
        // Opened by key, the menu appears just under the caret's line and concerns that line,
        // wherever the mouse is.
        const QPoint at = pointOf(caret_) + QPoint(0, lineHeight_);
        Q_EMIT menuRequested(viewport()->mapToGlobal(at), caret_.line);
    }
    event->accept();
}

void LineListView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Caret, frame and selection colours depend on the focus, so gaining or losing it needs a
    // repaint.
    viewport()->update();
}

void LineListView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

GridView::GridView(const StringGrid& grid, QWidget* parent) : QTableView(parent), grid_(grid), model_(grid)
{
    setModel(&model_);
    // Must come before the header's height is set, which is taken from the row height chosen here.
    setFixedRows(this);
    setShowGrid(true);
    // Cells are selected as in a spreadsheet; Tab leaves the grid.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(false);
    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    // Lets a column have any width the grid states, down to 0.
    columns->setMinimumSectionSize(0);
    columns->setDefaultSectionSize(StringGrid::kDefaultColWidth);
    // Row 0 is the header: it stays above the rows as they scroll.
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setFixedHeight(verticalHeader()->defaultSectionSize());
    columns->show();
    // The model still counts the header as row 0, so it is hidden here. Row numbers in signals are
    // therefore grid rows, with the data starting at 1.
    setRowHidden(0, true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT rowActivated(index.row());
    });
}

void GridView::refresh()
{
    model_.refresh();
    setRowHidden(0, true); // a reset shows every row again
    // Widths come from the grid again, since the reset may have brought other columns.
    for (int c = 0; c < grid_.colCount(); ++c)
        setColumnWidth(c, grid_.colWidth(c));
}

QString GridView::selectedText() const
{
    // By the selection's ranges, not cell by cell: all of a million rows is
    // one range.
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return QString();
    int top = INT_MAX, bottom = -1;
    // Marks each column touched by some range. These form the copied table, even where a single
    // row has fewer cells selected.
    std::vector<bool> columns(size_t(grid_.colCount()), false);
    for (const QItemSelectionRange& r : selection) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
        for (int c = r.left(); c <= r.right() && c < grid_.colCount(); ++c)
            columns[size_t(c)] = true;
    }
    // Inside a single range every cell is selected, which spares the search through the ranges for
    // each row and cell.
    const bool oneRange = selection.size() == 1;
    QString text;
    for (int row = top; row <= bottom; ++row) {
        bool rowSelected = oneRange;
        for (qsizetype i = 0; !rowSelected && i < selection.size(); ++i)
            rowSelected = selection[i].top() <= row && row <= selection[i].bottom();
        // Rows lying between two ranges are left out, not copied as empty lines.
        if (!rowSelected)
            continue;
        bool first = true;
        for (int c = 0; c < grid_.colCount(); ++c) {
            if (!columns[size_t(c)])
                continue;
            if (!first)
                text += u'\t';
            first = false;
            bool selected = oneRange;
            for (qsizetype i = 0; !selected && i < selection.size(); ++i)
                selected = selection[i].contains(row, c, QModelIndex());
            // An unselected cell stays empty but keeps its tab, so columns line up when pasted.
            // With "a" in column 0 of one row and "b" in column 2 of the next, the first row is
            // "a" and a tab, the second a tab and "b".
            if (selected)
                text += grid_.cell(c, row);
        }
        text += u'\n';
    }
    return text;
}

void GridView::copy()
{
    const QString text = selectedText();
    // An empty result leaves the clipboard as it was.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class, whose own copy takes the current cell instead of the
    // selection.
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (currentIndex().isValid())
            Q_EMIT rowActivated(currentIndex().row());
        // The key counts as handled even when there is no current cell to activate.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        // A click beside the cells gives an invalid index, and so row -1.
        Q_EMIT menuRequested(event->globalPos(), indexAt(event->pos()).row());
    } else {
        const QRect cell = visualRect(currentIndex());
        // Opened by key, the menu appears under the current cell, or at the viewport's top left
        // corner if that cell has no visible rectangle.
        Q_EMIT menuRequested(viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()),
                             currentIndex().row());
    }
    event->accept();
}
