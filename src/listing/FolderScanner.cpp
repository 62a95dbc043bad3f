#include "FolderScanner.h"

#include "EntryTexts.h"
#include "common/FileNames.h"

#include <QCollator>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString kUnknownTypeText = QStringLiteral("   -");

struct FolderScanner::Pattern {
    bool all = true;
    QString extension;       // with its dot
    std::string suffixBytes; // the extension in the file system's bytes, lower case when plain ASCII
    bool asciiOnly = true;

    explicit Pattern(const QString& pattern)
    {
        if (pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
            return;
        all = false;
        extension = pattern.startsWith(u'*') ? pattern.mid(1) : pattern;
        const QByteArray bytes = EncodeFileName(extension);
        for (char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80)
                asciiOnly = false;
        suffixBytes.assign(bytes.constData(), size_t(bytes.size()));
        if (asciiOnly)
            for (char& c : suffixBytes)
                c = char(std::tolower(static_cast<unsigned char>(c)));
    }

    bool matches(const char* name, size_t len) const
    {
        if (all)
            return true;
        if (asciiOnly) {
            const size_t n = suffixBytes.size();
            if (len < n)
                return false;
            const char* tail = name + (len - n);
            for (size_t i = 0; i < n; ++i) {
                char c = tail[i];
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
                if (c != suffixBytes[i])
                    return false;
            }
            return true;
        }
        return DecodeFileName(name, qsizetype(len)).endsWith(extension, Qt::CaseInsensitive);
    }
};

namespace {

enum class Kind : unsigned char { File, Folder, FolderLink };

struct DirEntry {
    std::string name;
    Kind kind;
    bool matched;
};

bool isHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

Kind kindOf(int dirFd, const struct dirent* de)
{
    switch (de->d_type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_LNK: {
        struct stat st;
        if (fstatat(dirFd, de->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return Kind::FolderLink;
        return Kind::File;
    }
    case DT_UNKNOWN: {
        struct stat st;
        if (fstatat(dirFd, de->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return Kind::File;
        if (S_ISDIR(st.st_mode))
            return Kind::Folder;
        if (S_ISLNK(st.st_mode) && fstatat(dirFd, de->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return Kind::FolderLink;
        return Kind::File;
    }
    default:
        return Kind::File;
    }
}

// A file's size and last write time: the target's for a link, the link's own
// when the target is missing. FIFOs and sockets are looked at, never opened.
bool fileInfo(int dirFd, const char* name, quint64& size, qint64& mtime)
{
    struct stat st;
    if (fstatat(dirFd, name, &st, 0) != 0 && fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    size = S_ISREG(st.st_mode) ? quint64(st.st_size) : 0;
    mtime = st.st_mtim.tv_sec;
    return true;
}

QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

void SortNamePaths(NamePathList& list)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    struct Keyed {
        QCollatorSortKey key;
        size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        keyed.push_back({collator.sortKey(list[i].name), i});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int c = a.key.compare(b.key);
        if (c != 0)
            return c < 0;
        return list[a.index].path < list[b.index].path;
    });
    NamePathList sorted;
    sorted.reserve(list.size());
    for (const Keyed& k : keyed)
        sorted.push_back(std::move(list[k.index]));
    list = std::move(sorted);
}

FolderScanner::FolderScanner(const ListingOptions& options, RunValues& run, StepFn stepProgress)
    : options_(options), run_(run), stepProgress_(std::move(stepProgress))
{
}

void FolderScanner::countStep(bool atLeast)
{
    ++run_.StepCounter;
    if (atLeast ? run_.StepCounter >= 20 : run_.StepCounter == 20) {
        if (stepProgress_)
            stepProgress_();
        run_.StepCounter = 0;
    }
}

void FolderScanner::ScanFolderDetails(const QString& folder, const QString& pattern, bool recurse, StringGrid& entryTable)
{
    const Pattern p(pattern);
    DateTextCache dates;
    mode_ = Mode::Details;
    recurse_ = recurse;
    pattern_ = &p;
    table_ = &entryTable;
    dates_ = &dates;
    if (entryTable.colCount() < EntryColumn::Count)
        entryTable.setColCount(EntryColumn::Count);
    // The first file goes into the table's one empty row. That row is judged
    // once, not by its name cell, so a file whose listed name is empty is not
    // overwritten by the next one.
    firstRowFree_ = entryTable.rowCount() == 1;
    for (int c = 0; c < entryTable.colCount() && firstRowFree_; ++c)
        firstRowFree_ = entryTable.cell(c, 0).isEmpty();

    std::string path = EncodeFileName(folder).toStdString();
    const bool count = !path.empty() && path.back() != '/';
    if (count)
        path += '/';
    walk(AT_FDCWD, path.empty() ? "." : path.c_str(), path, count, 0);
    table_ = nullptr;
    dates_ = nullptr;
    pattern_ = nullptr;
}

void FolderScanner::ScanFolderNames(const QString& folder, const QString& pattern, NamePathList& names, bool recurse)
{
    const Pattern p(pattern);
    mode_ = Mode::Names;
    recurse_ = recurse;
    pattern_ = &p;
    names_ = &names;
    std::string path = EncodeFileName(folder).toStdString();
    const bool count = !path.empty() && path.back() != '/';
    if (count)
        path += '/';
    walk(AT_FDCWD, path.empty() ? "." : path.c_str(), path, count, 0);
    names_ = nullptr;
    pattern_ = nullptr;
}

void FolderScanner::walk(int parentFd, const char* openName, const std::string& pathBytes, bool countFolder, int depth)
{
    const bool details = mode_ == Mode::Details;
    if (countFolder)
        countStep(details);

    const int fd = openat(parentFd, openName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }

    std::vector<DirEntry> entries;
    bool anyMatched = false;
    while (const struct dirent* de = readdir(dir)) {
        const char* n = de->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        const Kind kind = kindOf(fd, de);
        const bool matched = kind == Kind::File && pattern_->matches(n, std::strlen(n));
        anyMatched |= matched;
        entries.push_back({std::string(n), kind, matched});
    }

    if (anyMatched) {
        const QString folderPath = DecodeFileName(pathBytes.data(), qsizetype(pathBytes.size()));
        for (const DirEntry& e : entries) {
            if (!e.matched)
                continue;
            quint64 size = 0;
            qint64 mtime = 0;
            if (details && !fileInfo(fd, e.name.c_str(), size, mtime))
                continue; // gone since the folder was read
            const QString found = DecodeFileName(e.name.data(), qsizetype(e.name.size()));
            QString name = found;
            if (options_.HideExtension) {
                const QString ext = extensionOf(found);
                if (!ext.isEmpty())
                    name.remove(ext, Qt::CaseInsensitive);
            }
            const QString fullPath = folderPath + found;
            if (details) {
                StringGrid& t = *table_;
                if (firstRowFree_)
                    firstRowFree_ = false;
                else
                    t.appendRow();
                const int row = t.rowCount() - 1;
                t.setCell(EntryColumn::Name, row, options_.ShowFullPath ? folderPath + name : name);
                t.setCell(EntryColumn::Size, row, SizeText(size));
                t.setCell(EntryColumn::Type, row, kUnknownTypeText);
                t.setCell(EntryColumn::Date, row, dates_->text(mtime));
                if (!options_.ShowFullPath)
                    t.setCell(EntryColumn::FoundPath, row, fullPath);
                t.setCell(EntryColumn::Link, row, fullPath);
                ++run_.StepCounter;
            } else {
                names_->push_back({options_.ShowFullPath ? folderPath + name : name, fullPath});
            }
            ++run_.FoundCount;
            run_.FoundAny = true;
        }
    }

    if (recurse_) {
        // Visible plain files count a step each, as every visible entry of the
        // folder is looked at; visible folders are entered in turn.
        for (const DirEntry& e : entries) {
            if (isHidden(e.name))
                continue;
            if (e.kind == Kind::File) {
                countStep(details);
            } else if (e.kind == Kind::Folder) {
                walk(fd, e.name.c_str(), pathBytes + e.name + '/', true, depth + 1);
            }
        }
    }
    closedir(dir);
}
