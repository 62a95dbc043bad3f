// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <vector>

// The folders of the file system as a tree from "/", hidden folders
// included, read a level at a time as the tree is opened. Names are read as
// bytes, so a folder whose name is no valid UTF-8 shows (its odd bytes made
// visible) and can be chosen like any other; paths keep those bytes.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit FolderTreeModel(QObject* parent = nullptr);
    ~FolderTreeModel() override;

    // The folder's path as the listing takes it; empty for no folder.
    QString filePath(const QModelIndex& index) const;
    // The index of a folder's path, reading the levels on the way; invalid
    // when there is no such folder.
    QModelIndex index(const QString& path);
    using QAbstractItemModel::index;

    // Reads a folder's subfolders again, keeping those still there.
    void refresh(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(Node* node) const;
    // Reads the subfolders of a node not read yet.
    void load(Node* node);

    std::unique_ptr<Node> root_; // invisible; its one child is "/"
};
