// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "views/TextSearch.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLocale>
#include <QTimer>

#include <optional>

class GridView;
class LineListView;
class QLabel;
class QLineEdit;
class QShortcut;
class QTabWidget;
class QToolButton;
struct ViewCommandTexts;

// The find bar over the view notebook: what is typed is found in the view in
// front, letter case ignored, selected and brought into sight; Enter or F3
// goes to the next place, Shift with them to the one before, Esc closes the
// bar. The places are counted a slice at a time between the window's
// events, so a list of a million lines never holds the window up.
class FindBar : public QFrame {
    Q_OBJECT
public:
    FindBar(QTabWidget& notebook, LineListView& textView, GridView& gridView, LineListView& htmlView);

    QLineEdit* findEdit = nullptr;
    QLabel* countLabel = nullptr;
    QToolButton* previousButton = nullptr;
    QToolButton* nextButton = nullptr;
    QToolButton* closeButton = nullptr;

    // Shows the bar with the focus in its entry, its text selected.
    void open();
    void closeBar();
    void findNext();
    void findPrevious();
    // The view in front changed what it shows: found and counted again.
    void viewChanged();
    void applyTexts(const ViewCommandTexts& texts);

    // Counting, or looking for the next place far away.
    bool isCounting() const { return countTimer_.isActive(); }
    const TextSearch& search() const { return search_; }
    std::optional<TextSearch::Match> currentMatch() const { return current_; }
    // The place shown, from 0; unknown while counting has not passed it.
    std::optional<qsizetype> currentOrdinal() const { return ordinal_; }
    // The longest a slice of counting took so far, in milliseconds.
    qint64 longestSliceMs() const { return longestSlice_; }

Q_SIGNALS:
    // The bar was opened or closed: the views make room for it or take it back.
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Finds the text anew from the place in sight, and counts it.
    void restart();
    void countSlice();
    void step(bool forward);
    // Shows a place stepped to, and counts it on from the one before.
    void stepTo(const TextSearch::Match& found, bool forward);
    void showMatch();
    void showCount();
    void place();
    void updateEscape();
    // Where finding starts in the view in front: its caret or current cell.
    TextSearch::Match startingPlace() const;

    QTabWidget& notebook_;
    LineListView& textView_;
    GridView& gridView_;
    LineListView& htmlView_;
    QShortcut* escape_ = nullptr;
    QTimer countTimer_;
    TextSearch search_;
    TextSearch::Match from_;
    bool waitingForFirst_ = false; // nothing found near the start yet; counting finds it
    std::optional<TextSearch::Match> current_;
    // A step to a place far away goes on a slice at a time too.
    struct PendingStep {
        TextSearch::Match from;
        bool forward = true;
        qsizetype looked = 0;
    };
    std::optional<PendingStep> pendingStep_;
    std::optional<qsizetype> ordinal_;
    qint64 longestSlice_ = 0;
    QString matchCount_ = QStringLiteral("%1 von %2"), noMatch_, counting_;
    QLocale numbers_{QLocale::German, QLocale::Germany};
};
