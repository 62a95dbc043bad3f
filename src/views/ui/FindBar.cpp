// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FindBar.h"

#include "ViewWidgets.h"
#include "lang/LanguageTables.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <limits>

namespace {
// Counting gives the window back after this long.
constexpr qint64 kSliceMs = 15;
// The clock is read once per batch of this many rows, so a slice can run past kSliceMs by the time
// one batch takes.
constexpr qsizetype kRowsBetweenLooks = 1024;
// Finding near the place in sight looks this far before counting takes over.
constexpr qsizetype kRowsLookedAtOnce = 20000;
} // namespace

// The bar is a child of the notebook but in no layout of it. It floats over the pages, so place()
// sets its geometry by hand and it fills its own background.
FindBar::FindBar(QTabWidget& notebook, LineListView& textView, GridView& gridView, LineListView& htmlView)
    : QFrame(&notebook), notebook_(notebook), textView_(textView), gridView_(gridView), htmlView_(htmlView)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 3, 3);
    row->setSpacing(4);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("findLabel"));
    findEdit = new QLineEdit(this);
    findEdit->setClearButtonEnabled(true);
    label->setBuddy(findEdit);
    countLabel = new QLabel(this);
    countLabel->setMinimumWidth(96);
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto button = [this](QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        // A click on a button leaves the focus where it was, so typing in the entry can go on; Tab
        // still reaches the buttons.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    previousButton = button(QStyle::SP_ArrowUp);
    nextButton = button(QStyle::SP_ArrowDown);
    closeButton = button(QStyle::SP_TitleBarCloseButton);
    row->addWidget(label);
    row->addWidget(findEdit, 1);
    row->addWidget(countLabel);
    row->addWidget(previousButton);
    row->addWidget(nextButton);
    row->addWidget(closeButton);
    // Hidden explicitly, or Qt would show the bar together with its parent.
    hide();

    findEdit->installEventFilter(this);
    notebook_.installEventFilter(this);
    connect(findEdit, &QLineEdit::textChanged, this, &FindBar::restart);
    connect(previousButton, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(nextButton, &QToolButton::clicked, this, &FindBar::findNext);
    connect(closeButton, &QToolButton::clicked, this, &FindBar::closeBar);
    // While the bar is hidden a change of page is passed over; open() then searches the new page.
    connect(&notebook_, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            restart();
    });
    // Esc closes the bar wherever the focus is in the notebook. A running
    // listing disables the notebook, and with it the bar, so Esc then
    // stops the run as ever.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &notebook_);
    escape_->setContext(Qt::WidgetWithChildrenShortcut);
    // Off until updateEscape() finds the bar shown and enabled, so that Esc is left to others
    // while the bar is closed.
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &FindBar::closeBar);
    // With an interval of 0 the timer fires whenever the event loop has nothing waiting, so
    // counting gives way to input and painting between slices.
    countTimer_.setInterval(0);
    connect(&countTimer_, &QTimer::timeout, this, &FindBar::countSlice);
}

void FindBar::applyTexts(const ViewCommandTexts& texts)
{
    // The label is no member and is found by the object name given in the constructor. The two
    // names must stay alike, or findChild() returns null here.
    findChild<QLabel*>(QStringLiteral("findLabel"))->setText(texts.findLabel);
    previousButton->setToolTip(texts.findPrevious + QStringLiteral(" (Shift+F3)"));
    nextButton->setToolTip(texts.findNext + QStringLiteral(" (F3)"));
    previousButton->setAccessibleName(texts.findPrevious);
    nextButton->setAccessibleName(texts.findNext);
    closeButton->setToolTip(QStringLiteral("Esc"));
    matchCount_ = texts.matchCount;
    noMatch_ = texts.noMatch;
    counting_ = texts.counting;
    numbers_ = QLocale(QString::fromLatin1(texts.numberLocale));
    if (isVisible())
        showCount();
}

void FindBar::place()
{
    // Across the top of the pages, as wide as the views.
    const QWidget* page = notebook_.currentWidget();
    const QPoint top = page ? page->mapTo(&notebook_, QPoint(0, 2)) : QPoint(4, notebook_.tabBar()->height() + 4);
    setGeometry(top.x(), top.y(), notebook_.width() - 9, sizeHint().height());
    raise();
}

void FindBar::open()
{
    place();
    // Read before show(). A bar already open has kept its search up to date through the entry,
    // page and view changes, while one just opened missed those and must search anew.
    const bool wasVisible = isVisible();
    show();
    findEdit->setFocus(Qt::ShortcutFocusReason);
    findEdit->selectAll();
    if (!wasVisible && !findEdit->text().isEmpty())
        restart();
}

void FindBar::closeBar()
{
    countTimer_.stop();
    // Asked before hide(), because hiding a widget takes the focus from it. If the user was
    // working elsewhere, the focus stays there.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (hadFocus) {
        // The view in front takes the keyboard back, the place found selected.
        QWidget* views[] = {&textView_, &gridView_, &htmlView_};
        // The views stand in the order of the pages. With no page the index is -1, which the clamp
        // turns into 0.
        if (QWidget* view = views[std::clamp(notebook_.currentIndex(), 0, 2)]; view->isEnabled())
            view->setFocus(Qt::OtherFocusReason);
    }
}

// Show and hide events also come when the notebook itself is shown or hidden with the bar open, so
// shownChanged() is not tied to open() and closeBar() alone.
void FindBar::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    updateEscape();
    Q_EMIT shownChanged();
}

void FindBar::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    updateEscape();
    Q_EMIT shownChanged();
}

// Disabling the notebook reaches the bar as an EnabledChange of its own, which is what switches
// the Esc shortcut off and later on again.
void FindBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateEscape();
}

void FindBar::updateEscape()
{
    escape_->setEnabled(isVisible() && isEnabled());
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &notebook_ && event->type() == QEvent::Resize && isVisible())
        place();
    if (watched == findEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The key press is used up here and does not reach the entry. Shift turns the
            // direction round.
            step(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

TextSearch::Match FindBar::startingPlace() const
{
    switch (notebook_.currentIndex()) {
    case 1: {
        const QModelIndex current = gridView_.currentIndex();
        if (current.isValid() && current.row() > 0)
            return {current.row(), current.column(), 0};
        // Without a usable current cell, finding starts at the topmost row in sight. Row 0 is left
        // out of the search, and rowAt() gives -1 where there is no row, so the result is at least
        // 1.
        return {std::max<qsizetype>(1, gridView_.rowAt(0)), 0, 0};
    }
    default: {
        // The earlier end of the selection counts, not the caret. With "ab" found at columns 5 to
        // 7, typing "c" searches from 5 again and can find "abc" there; from 7 it would be missed.
        const LineListView& view = notebook_.currentIndex() == 2 ? htmlView_ : textView_;
        // Finding again while typing starts where the last place found began.
        const TextPosition from = std::min(view.caret(), view.anchor());
        return {from.line, 0, from.column};
    }
    }
}

// Everything held about the former search is dropped first, since its rows and ordinals mean
// nothing in a new one. A short look ahead then shows a near place at once, and the timer does the
// counting.
void FindBar::restart()
{
    countTimer_.stop();
    switch (notebook_.currentIndex()) {
    case 1: search_ = TextSearch(gridView_.grid(), 1); break;
    case 2: search_ = TextSearch(htmlView_.lines()); break;
    default: search_ = TextSearch(textView_.lines()); break;
    }
    search_.setText(findEdit->text());
    current_.reset();
    ordinal_.reset();
    pendingStep_.reset();
    waitingForFirst_ = false;
    longestSlice_ = 0;
    if (!search_.text().isEmpty()) {
        from_ = startingPlace();
        current_ = search_.find(from_, true, kRowsLookedAtOnce);
        if (current_) {
            search_.watch(*current_);
            showMatch();
        } else {
            // No place within the first 20,000 rows: the count itself notes the first one from
            // here on, and countSlice() shows it.
            waitingForFirst_ = true;
            search_.lookFrom(from_);
        }
        countTimer_.start();
    }
    showCount();
}

// Each tick first carries a pending step one stretch further, then counts in the time left. The
// stretch is not cut short by the clock, but its time is part of the slice.
void FindBar::countSlice()
{
    QElapsedTimer slice;
    slice.start();
    if (pendingStep_) {
        // The next stretch of rows, round at the ends.
        PendingStep& p = *pendingStep_;
        const qsizetype first = notebook_.currentIndex() == 1 ? 1 : 0;
        const qsizetype total = search_.rowCount() - first;
        // One row more than the total, as the starting row is visited twice: from the starting
        // place on, and at the end for its other part. With 50,000 rows, 20,000 are done by
        // step(), then come 20,000 and 10,001.
        const qsizetype rows = std::min(kRowsLookedAtOnce, total + 1 - p.looked);
        const std::optional<TextSearch::Match> found = rows > 0 ? search_.find(p.from, p.forward, rows) : std::nullopt;
        p.looked += rows;
        if (found) {
            const bool forward = p.forward;
            pendingStep_.reset();
            stepTo(*found, forward);
        } else if (rows <= 0 || p.looked > total) {
            // The whole round gave nothing, so the step ends and the place shown stays.
            pendingStep_.reset();
        } else {
            // Rows are reckoned from the first searchable one and wrapped. The second remainder is
            // for negative offsets: backward from row 5,000 of 50,000 gives -15,000, which becomes
            // 35,000.
            const qsizetype offset = p.forward ? p.from.row - first + rows : p.from.row - first - rows;
            const qsizetype row = first + ((offset % total) + total) % total;
            p.from = p.forward ? TextSearch::Match{row, 0, 0}
                               : TextSearch::Match{row, INT_MAX, std::numeric_limits<qsizetype>::max()};
        }
    }
    bool done = search_.counted();
    while (!done && slice.elapsed() < kSliceMs)
        done = search_.countSome(kRowsBetweenLooks);
    longestSlice_ = std::max(longestSlice_, slice.elapsed());
    if (waitingForFirst_ && search_.firstFrom()) {
        waitingForFirst_ = false;
        current_ = search_.firstFrom();
        search_.watch(*current_);
        showMatch();
    }
    // A finished count leaves nothing to wait for, but the timer must run on while a step is
    // pending.
    if (done) {
        waitingForFirst_ = false;
        if (!pendingStep_)
            countTimer_.stop();
    }
    // The ordinal is known only once counting has passed the watched place, so it is asked for
    // after each slice.
    if (!ordinal_ && current_)
        ordinal_ = search_.watchedOrdinal();
    showCount();
}

void FindBar::findNext()
{
    step(true);
}

void FindBar::findPrevious()
{
    step(false);
}

void FindBar::step(bool forward)
{
    // With nothing searched yet, restart() shows the first place itself; a step on top of that
    // would skip it.
    if (search_.text() != findEdit->text() || search_.text().isEmpty()) {
        restart();
        return;
    }
    if (search_.counted() && (search_.count() == 0 || (search_.count() == 1 && current_)))
        return; // nowhere else to go
    TextSearch::Match from = current_ ? *current_ : startingPlace();
    // A forward search can find a place right at its start, as restart() needs, so it must begin
    // one column on, or the same place would come back.
    if (current_ && forward)
        from.column += 1;
    // Near places at once; farther ones a slice at a time.
    const std::optional<TextSearch::Match> found = search_.find(from, forward, kRowsLookedAtOnce);
    if (found) {
        pendingStep_.reset();
        stepTo(*found, forward);
        return;
    }
    const qsizetype first = notebook_.currentIndex() == 1 ? 1 : 0;
    const qsizetype total = search_.rowCount() - first;
    if (total <= kRowsLookedAtOnce)
        return;
    const qsizetype offset = forward ? from.row - first + kRowsLookedAtOnce : from.row - first - kRowsLookedAtOnce;
    const qsizetype row = first + ((offset % total) + total) % total;
    // The first 20,000 rows are already done, so looked starts there. A forward stretch begins at
    // the start of its row, a backward one beyond the row's end, so that the whole row is covered.
    pendingStep_ = PendingStep{forward ? TextSearch::Match{row, 0, 0}
                                       : TextSearch::Match{row, INT_MAX, std::numeric_limits<qsizetype>::max()},
                               forward, kRowsLookedAtOnce};
    // Needed even after counting is done, as the timer has stopped by then.
    countTimer_.start();
}

void FindBar::stepTo(const TextSearch::Match& found, bool forward)
{
    const std::optional<TextSearch::Match> before = current_;
    current_ = found;
    // Otherwise the count could later pull the view back to the first place it was waiting for.
    waitingForFirst_ = false;
    if (ordinal_ && before && search_.counted()) {
        // Counted: the next place is one on, round at the ends.
        const qsizetype n = search_.count();
        // A place that does not lie further on means the search went round. Of 7 places, a step
        // forward from ordinal 6 gives 0, and one backward from 0 gives 6.
        if (forward)
            ordinal_ = *current_ > *before ? (*ordinal_ + 1) % n : 0;
        else
            ordinal_ = *current_ < *before ? (*ordinal_ + n - 1) % n : n - 1;
    } else {
        ordinal_.reset();
        search_.watch(*current_);
        ordinal_ = search_.watchedOrdinal();
    }
    showMatch();
    showCount();
}

void FindBar::showMatch()
{
    if (!current_)
        return;
    const TextSearch::Match& m = *current_;
    if (notebook_.currentIndex() == 1) {
        const QModelIndex cell = gridView_.model()->index(int(m.row), m.cell);
        QScrollBar* across = gridView_.horizontalScrollBar();
        // Kept from before the two calls below, as both may scroll sideways.
        const int sideways = across->value();
        gridView_.setCurrentIndex(cell);
        gridView_.scrollTo(cell, QAbstractItemView::PositionAtCenter);
        // Sideways only as far as the cell's start needs: a wide name
        // column stays at its left edge.
        const int left = gridView_.horizontalHeader()->sectionPosition(m.cell);
        // The old position stays if the cell starts in sight with at least 20 pixels to spare. In
        // a viewport of 400 scrolled to 100, a start at 300 changes nothing, while one at 490
        // scrolls to 490.
        across->setValue(left >= sideways && left < sideways + gridView_.viewport()->width() - 20 ? sideways : left);
        return;
    }
    LineListView& view = notebook_.currentIndex() == 2 ? htmlView_ : textView_;
    view.select({m.row, m.column}, {m.row, m.column + search_.length()});
    view.showLine(m.row, m.column, search_.length());
}

// Ordinals run from 0 but are shown from 1. While counting, the total is an ellipsis; after it, a
// dash stands for a place not known.
void FindBar::showCount()
{
    const QLocale& numbers = numbers_;
    if (search_.text().isEmpty())
        countLabel->clear();
    else if (!search_.counted())
        countLabel->setText(current_ && ordinal_ ? matchCount_.arg(numbers.toString(*ordinal_ + 1), QStringLiteral("…"))
                                                 : counting_);
    else if (search_.count() == 0)
        countLabel->setText(noMatch_);
    else
        countLabel->setText(matchCount_.arg(ordinal_ ? numbers.toString(*ordinal_ + 1) : QStringLiteral("–"),
                                            numbers.toString(search_.count())));
}

// A closed bar does nothing here, since open() searches anew.
void FindBar::viewChanged()
{
    if (isVisible() && !findEdit->text().isEmpty())
        restart();
}
