// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "views/ListViews.h"

#include <QObject>
#include <QString>

// The running list: its three views, the number of its last entry, and the
// list document it was opened from or stored as. Whatever changes it goes
// through here, and it says so: the window follows its signals.
class RunningList : public QObject {
    Q_OBJECT
public:
    ListViews& views() { return views_; }
    const ListViews& views() const { return views_; }

    // The number of the last entry; also its text view line.
    int lastEntry() const { return lastEntry_; }
    // The next entry's number, taken as a listing renders it.
    int takeNextNumber() { return ++lastEntry_; }
    void setLastEntry(int number) { lastEntry_ = number; }

    // The list may hold entries not stored in a list document.
    bool isModified() const { return modified_; }
    void setModified(bool modified);
    // The list has no list document yet.
    bool isUntitled() const { return untitled_; }
    // The list document's path without its extension.
    const QString& documentPath() const { return documentPath_; }
    // A detail listing ran: the header rows keep their detail form.
    bool hasDetailEntries() const { return detailEntries_; }
    void setHasDetailEntries(bool has) { detailEntries_ = has; }

    // The list was opened from, or stored as, the document at this path
    // (without its extension); a stored list is no longer modified.
    void openedFrom(const QString& documentPath, int lastEntry);
    void storedAs(const QString& documentPath);
    // "Neu": no entries and no document; the views were emptied.
    void startAfresh();

    // The views hold other lines than they showed: entries appended or
    // taken back, header rows or the page's style changed.
    void viewsChanged() { Q_EMIT contentChanged(); }

Q_SIGNALS:
    // The list was replaced by an opened list document; contentChanged follows.
    void replaced();
    // The views hold other lines.
    void contentChanged();
    // The document path, or whether the list is untitled or modified, changed.
    void documentChanged();

private:
    ListViews views_;
    int lastEntry_ = 0;
    bool modified_ = false;
    bool untitled_ = true;
    QString documentPath_;
    bool detailEntries_ = false;
};
