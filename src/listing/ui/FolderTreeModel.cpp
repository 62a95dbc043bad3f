// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderTreeModel.h"

#include "common/FileNames.h"
#include "common/NameOrder.h"
#include "views/EntryTexts.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reads the file system's folders into a tree of nodes, a level at a time, and answers a view from
// those nodes. An index carries its node's address, which stays valid while the siblings' vector
// grows or shifts, since each child sits in its own unique_ptr. The row kept in a node must equal
// its place among its siblings. Opening a node, or looking up a path below it, reads its
// subfolders once; refresh() later compares them with the disk. After construction, children
// change only between Qt's begin and end calls.
struct FolderTreeModel::Node {
    QString name;
    QString path;
    Node* parent = nullptr;
    int row = 0;
    bool loaded = false;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

// The names of a folder's subfolders (links to folders included, as a file
// manager shows them), in name order; none when it cannot be read.
QStringList subfolderNames(const QString& path)
{
    QStringList names;
    const int fd = open(encodeFileName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        // Only a successful fdopendir() takes over the descriptor, which closedir() then closes;
        // here it still has to be closed by hand.
        close(fd);
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        bool folder = entry->d_type == DT_DIR;
        // Some file systems give no type, and a link's type says nothing of its target. Flags of 0
        // make fstatat() follow the link; a broken one fails and is left out.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st;
            folder = fstatat(dirfd(dir), name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (folder)
            names << decodeFileName(name, qsizetype(strlen(name)));
    }
    closedir(dir);
    const NameOrder order;
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        // Names the order holds equal are told apart by their characters, so repeated reads give
        // the same sequence, which refresh() relies on.
        const int c = order.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString childPath(const QString& parent, const QString& name)
{
    // "/" and "usr" give "/usr", not "//usr"; "/usr" and "lib" give "/usr/lib".
    return parent.endsWith(u'/') ? parent + name : parent + u'/' + name;
}

} // namespace

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent), root_(std::make_unique<Node>())
{
    // The root has no path to read, so it counts as loaded; "/" starts unread, at row 0.
    root_->loaded = true;
    auto top = std::make_unique<Node>();
    top->name = QStringLiteral("/");
    top->path = QStringLiteral("/");
    top->parent = root_.get();
    root_->children.push_back(std::move(top));
}

// Defined here because destroying the unique_ptr needs the complete Node.
FolderTreeModel::~FolderTreeModel() = default;

FolderTreeModel::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QModelIndex FolderTreeModel::indexOf(Node* node) const
{
    return node == root_.get() ? QModelIndex() : createIndex(node->row, 0, node);
}

QString FolderTreeModel::filePath(const QModelIndex& index) const
{
    return index.isValid() ? nodeOf(index)->path : QString();
}

QModelIndex FolderTreeModel::index(const QString& path)
{
    if (!path.startsWith(u'/'))
        return {};
    // Walks down from "/", loading each level before searching it: "/usr//./lib" looks for "usr",
    // then "lib". A ".." is not resolved and finds nothing, as the reader leaves that entry out.
    Node* node = root_->children.front().get();
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        load(node);
        const auto found = std::find_if(node->children.begin(), node->children.end(),
                                        [&part](const auto& child) { return child->name == part; });
        if (found == node->children.end())
            return {};
        node = found->get();
    }
    return indexOf(node);
}

void FolderTreeModel::load(Node* node)
{
    if (node->loaded)
        return;
    // Set before the rows are announced, so a view that asks again during the insertion starts no
    // second read. An unreadable folder also stays loaded, without children.
    node->loaded = true;
    const QStringList names = subfolderNames(node->path);
    if (names.isEmpty())
        return;
    beginInsertRows(indexOf(node), 0, int(names.size()) - 1);
    for (const QString& name : names) {
        auto child = std::make_unique<Node>();
        child->name = name;
        child->path = childPath(node->path, name);
        child->parent = node;
        child->row = int(node->children.size());
        node->children.push_back(std::move(child));
    }
    endInsertRows();
}

void FolderTreeModel::refresh(const QModelIndex& index)
{
    Node* node = nodeOf(index);
    if (!node->loaded || node == root_.get())
        return;
    const QStringList names = subfolderNames(node->path);
    // Folders gone are removed, new ones inserted at their place in name order.
    for (int row = int(node->children.size()) - 1; row >= 0; --row) {
        // Going from the last row up, a removal shifts only rows already checked.
        if (names.contains(node->children[size_t(row)]->name))
            continue;
        beginRemoveRows(index, row, row);
        // This destroys the node with everything below it.
        node->children.erase(node->children.begin() + row);
        for (size_t r = size_t(row); r < node->children.size(); ++r)
            node->children[r]->row = int(r);
        endRemoveRows();
    }
    for (int at = 0; at < names.size(); ++at) {
        if (size_t(at) < node->children.size() && node->children[size_t(at)]->name == names[at])
            continue;
        const bool elsewhere = std::any_of(node->children.begin(), node->children.end(),
                                           [&](const auto& child) { return child->name == names[at]; });
        // A child found at another row stays where it is; moving it is not attempted.
        if (elsewhere)
            continue;
        // With a and c present and a, b, c on disk, b goes in at row 1 and c moves to row 2.
        // Earlier names are all children by now, so the place is never past the end.
        beginInsertRows(index, at, at);
        auto child = std::make_unique<Node>();
        child->name = names[at];
        child->path = childPath(node->path, names[at]);
        child->parent = node;
        node->children.insert(node->children.begin() + at, std::move(child));
        for (size_t r = size_t(at); r < node->children.size(); ++r)
            node->children[r]->row = int(r);
        endInsertRows();
    }
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    if (column != 0 || row < 0 || size_t(row) >= node->children.size())
        return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // The parent of "/" is the root, which indexOf() turns into an invalid index, as Qt expects
    // for top-level items.
    return indexOf(nodeOf(child)->parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    return parent.column() > 0 ? 0 : int(nodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    // An unread folder claims children so that it can be opened without reading it first; once
    // read and found empty, it no longer does.
    return !node->loaded || !node->children.empty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return !nodeOf(parent)->loaded;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    load(nodeOf(parent));
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    switch (role) {
    // Only the display passes through visibleText(); lookups and filePath() use the stored text.
    case Qt::DisplayRole: return visibleText(node->name);
    case Qt::ToolTipRole: return visibleText(node->path);
    case Qt::DecorationRole: return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    default: return {};
    }
}
