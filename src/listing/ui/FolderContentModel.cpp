// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderContentModel.h"

#include "views/EntryTexts.h"

// Keeps one folder's files in memory and serves them to a view as a table of four columns: name,
// size, type and date. Setting a folder reads it inside a model reset, so views drop their old
// indexes, and later calls answer from the stored items.
void FolderContentModel::setFolder(const QString& folder)
{
    beginResetModel();
    folder_ = folder;
    items_ = readFolderFiles(folder);
    endResetModel();
}

int FolderContentModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children: a valid parent gets 0 rows, otherwise a tree-aware view would nest
    // the list in each cell.
    return parent.isValid() ? 0 : int(items_.size());
}

int FolderContentModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant FolderContentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= items_.size())
        return {};
    const FolderItem& item = items_[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return visibleText(item.name);
        case 1: return item.sizeText;
        case 2: return item.typeText;
        case 3: return item.dateText;
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FolderContentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // Same order as the columns in data().
    static const char* const titles[] = {"Name", "Größe", "Typ", "Geändert am"};
    return section >= 0 && section < 4 ? QString::fromUtf8(titles[section]) : QVariant();
}
