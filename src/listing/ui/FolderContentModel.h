// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/FolderContent.h"

#include <QAbstractTableModel>
#include <vector>

// The files of the folder chosen in the folder tree, as the content page
// lists them. Filled at once whenever the folder changes, so a listing always
// sees every item.
class FolderContentModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }
    const std::vector<FolderItem>& items() const { return items_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString folder_;
    std::vector<FolderItem> items_;
};
