// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/LineList.h"
#include "common/StringGrid.h"
#include "views/EntryFiles.h"

struct Entry;
struct GridRowTexts;

// Takes each entry with its row's texts as the grid would hold them, for a
// workbook written while the list is made.
class GridRowSink {
public:
    virtual ~GridRowSink() = default;
    virtual void put(const Entry& entry, const GridRowTexts& row) = 0;
    // Whether entries must bring their sizes and times.
    virtual bool wantsFacts() const { return false; }
};

// The running list, three ways at once.
struct ListViews {
    LineList text;         // line 0 the header, line n entry n
    StringGrid grid{5, 1}; // row 0 the header, row n entry n
    LineList html;         // lines 0..20 page head, 21 header row, then 6 or 12 lines per entry

    // A command that writes neither the text, the page nor a workbook need
    // not hold those views: entries then skip them (the window keeps all
    // three).
    bool textKept = true;
    bool gridKept = true;
    bool htmlKept = true;
    // Where the rows go instead, while the grid is not kept.
    GridRowSink* gridSink = nullptr;
    // The file of each entry listed, for the window's commands on an entry.
    EntryFiles files;
    bool filesKept = false;

    // Whether an entry goes to any view at all.
    bool showsEntries() const { return textKept || gridKept || htmlKept || gridSink || filesKept; }

    static constexpr int kHtmlHeaderLine = 21;
};
