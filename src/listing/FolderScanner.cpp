#include "FolderScanner.h"

#include "EntryTexts.h"
#include "common/FileNames.h"

#include "common/NameOrder.h"
#include <QFile>
#include <QStringBuilder>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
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
        const QByteArray bytes = encodeFileName(extension);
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
        return decodeFileName(name, qsizetype(len)).endsWith(extension, Qt::CaseInsensitive);
    }
};

namespace {

enum class Kind : unsigned char { File, Folder, FolderLink };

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

// Opens a folder by its path. A path longer than the system resolves in one
// call is opened piece by piece, each piece relative to the one before.
int openFolder(const std::string& path)
{
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    constexpr size_t kPiece = 3072;
    if (path.size() < kPiece)
        return openat(AT_FDCWD, path.empty() ? "." : path.c_str(), flags);
    int dirFd = AT_FDCWD;
    size_t pos = 0;
    while (path.size() - pos >= kPiece) {
        const size_t cut = path.rfind('/', pos + kPiece - 1);
        if (cut == std::string::npos || cut <= pos) {
            if (dirFd != AT_FDCWD)
                close(dirFd);
            errno = ENAMETOOLONG;
            return -1;
        }
        const int next = openat(dirFd, path.substr(pos, cut - pos).c_str(), flags);
        if (dirFd != AT_FDCWD)
            close(dirFd);
        if (next < 0)
            return -1;
        dirFd = next;
        pos = cut + 1;
    }
    const int fd = openat(dirFd, pos < path.size() ? path.c_str() + pos : ".", flags);
    if (dirFd != AT_FDCWD)
        close(dirFd);
    return fd;
}

// One file of a detail scan with its texts made.
struct DetailRow {
    QString name;
    QString size;
    QString date;
    QString path;
};

} // namespace

// One folder of the walk: its path, and what a reader found in it.
struct FolderScanner::Folder {
    explicit Folder(std::string path) : pathBytes(std::move(path)) {}

    enum class State : unsigned char { Queued, Reading, Read };

    std::string pathBytes; // with its trailing '/'; empty for the current folder
    State state = State::Queued;
    std::exception_ptr error;
    int readError = 0; // errno of a folder that could not be read
    std::vector<DetailRow> rows;       // the files taken, in enumeration order (details)
    NamePathList names;                // the same for a name scan
    std::vector<std::unique_ptr<Folder>> subfolders; // visible folders, in enumeration order
    std::vector<unsigned> filesBefore; // visible plain files before each subfolder, then after the last
};

// Reads folders ahead of the walk: a reader takes the next folder from a
// stack, reads its entries, looks at the files that match, makes their texts
// and puts the folder's subfolders on the stack, first one on top, so that
// folders are read about in the order the walk needs them. The walk waits for
// a folder that is being read, and reads one itself that no reader has taken
// yet. Every folder stays until the scan ends, since the stack may still hold it.
class FolderScanner::Readers {
public:
    Readers(const Pattern& pattern, const ListingOptions& options, bool details, bool recurse, Folder& root,
            const ScanFilter* filter)
        : pattern_(pattern), options_(options), details_(details), recurse_(recurse), filter_(filter)
    {
        stack_.push_back(&root);
        const int count = readerCount();
        try {
            for (int i = 0; i < count; ++i)
                threads_.emplace_back([this] { run(); });
        } catch (const std::system_error&) {
            // Fewer readers, or none: the walk reads what is left itself.
        }
    }

    ~Readers()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;

    // Returns once the folder is read; a reader's failure is the walk's.
    void waitFor(Folder& folder)
    {
        std::unique_lock lock(mutex_);
        if (folder.state == Folder::State::Queued) {
            folder.state = Folder::State::Reading;
            lock.unlock();
            readSafely(folder, own_);
            lock.lock();
            finish(folder);
        } else {
            done_.wait(lock, [&folder] { return folder.state == Folder::State::Read; });
        }
        if (folder.error)
            std::rethrow_exception(folder.error);
    }

private:
    // What one thread keeps between folders.
    struct Texts {
        DateTextCache dates;
        std::vector<QString> sizes = std::vector<QString>(4096);

        QString size(quint64 bytes)
        {
            const quint64 k = bytes / 1024 + (bytes % 1024 ? 1 : 0);
            if (k >= sizes.size())
                return sizeText(bytes);
            QString& text = sizes[size_t(k)];
            if (text.isNull())
                text = sizeText(bytes);
            return text;
        }
    };

    void run()
    {
        Texts texts;
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return stop_ || !stack_.empty(); });
            if (stop_)
                return;
            Folder* folder = stack_.back();
            stack_.pop_back();
            if (folder->state != Folder::State::Queued)
                continue; // the walk took it
            folder->state = Folder::State::Reading;
            lock.unlock();
            readSafely(*folder, texts);
            lock.lock();
            finish(*folder);
        }
    }

    // Called with the lock held.
    void finish(Folder& folder)
    {
        folder.state = Folder::State::Read;
        for (auto it = folder.subfolders.rbegin(); it != folder.subfolders.rend(); ++it)
            stack_.push_back(it->get());
        if (!folder.subfolders.empty())
            work_.notify_all();
        done_.notify_all();
    }

    void readSafely(Folder& folder, Texts& texts)
    {
        try {
            read(folder, texts);
        } catch (...) {
            folder.rows.clear();
            folder.names.clear();
            folder.subfolders.clear();
            folder.filesBefore.clear();
            folder.error = std::current_exception();
        }
    }

    void read(Folder& folder, Texts& texts)
    {
        const int fd = openFolder(folder.pathBytes);
        if (fd < 0) {
            folder.readError = errno; // a folder that cannot be read contributes nothing
            return;
        }
        DIR* dir = fdopendir(fd);
        if (!dir) {
            folder.readError = errno;
            close(fd);
            return;
        }
        struct Closer {
            DIR* dir;
            ~Closer() { closedir(dir); }
        } closer{dir};

        QString folderPath;
        bool folderDecoded = false;
        unsigned files = 0;
        while (const struct dirent* de = readdir(dir)) {
            const char* n = de->d_name;
            if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
                continue;
            const Kind kind = kindOf(fd, de);
            const size_t length = std::strlen(n);
            if (kind == Kind::File && pattern_.matches(n, length) && (!filter_ || filter_->takesFile(n, length))) {
                quint64 size = 0;
                qint64 mtime = 0;
                if (!details_ || fileInfo(fd, n, size, mtime)) { // else gone since the folder was read
                    if (!folderDecoded) {
                        folderPath = decodeFileName(folder.pathBytes.data(), qsizetype(folder.pathBytes.size()));
                        folderDecoded = true;
                    }
                    take(folder, texts, folderPath, n, length, size, mtime);
                }
            }
            // Visible plain files count a step each in the walk, visible
            // folders are entered in turn; hidden ones neither.
            if (!recurse_ || (n[0] == '.' && !(filter_ && filter_->enterHidden && kind == Kind::Folder)))
                continue;
            if (kind == Kind::Folder && filter_ && !filter_->entersFolder(n))
                continue;
            if (kind == Kind::File) {
                ++files;
            } else if (kind == Kind::Folder) {
                folder.filesBefore.push_back(files);
                files = 0;
                std::string path;
                path.reserve(folder.pathBytes.size() + length + 1);
                path.append(folder.pathBytes).append(n, length).push_back('/');
                folder.subfolders.push_back(std::make_unique<Folder>(std::move(path)));
            }
        }
        folder.filesBefore.push_back(files);
    }

    void take(Folder& folder, Texts& texts, const QString& folderPath, const char* bytes, size_t length,
              quint64 size, qint64 mtime)
    {
        const QString found = decodeFileName(bytes, qsizetype(length));
        QString name = found;
        if (options_.hideExtension) {
            const QString ext = extensionOf(found);
            if (!ext.isEmpty())
                name.remove(ext, Qt::CaseInsensitive);
        }
        // Paths of their exact length: the table holds one or two per file.
        QString fullPath = folderPath % found;
        QString listed = !options_.showFullPath ? name
            : options_.hideExtension              ? QString(folderPath % name)
                                                  : fullPath;
        if (details_)
            folder.rows.push_back({std::move(listed), texts.size(size), texts.dates.text(mtime), std::move(fullPath)});
        else
            folder.names.push_back({std::move(listed), std::move(fullPath)});
    }

    const Pattern& pattern_;
    const ListingOptions& options_;
    const bool details_;
    const bool recurse_;
    const ScanFilter* filter_;
    Texts own_; // the walk's, for the folders it reads itself

    std::mutex mutex_;
    std::condition_variable work_; // a folder to read, or stop
    std::condition_variable done_; // a folder read
    std::vector<Folder*> stack_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

void sortNamePaths(NamePathList& list)
{
    const NameOrder order;
    struct Keyed {
        QCollatorSortKey key;
        size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        keyed.push_back({order.key(list[i].name), i});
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

int FolderScanner::readerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 1u, 4u));
}

FolderScanner::FolderScanner(const ListingOptions& options, RunValues& run, StepFn stepProgress)
    : options_(options), run_(run), stepProgress_(std::move(stepProgress))
{
}

void FolderScanner::countStep(bool atLeast)
{
    ++run_.stepCounter;
    if (atLeast ? run_.stepCounter >= 20 : run_.stepCounter == 20) {
        if (stepProgress_)
            stepProgress_();
        run_.stepCounter = 0;
    }
}

void FolderScanner::scanFolderDetails(const QString& folder, const QString& pattern, bool recurse, StringGrid& entryTable)
{
    mode_ = Mode::Details;
    table_ = &entryTable;
    if (entryTable.colCount() < EntryColumn::Count)
        entryTable.setColCount(EntryColumn::Count);
    // The first file goes into the table's one empty row. That row is judged
    // once, not by its name cell, so a file whose listed name is empty is not
    // overwritten by the next one.
    firstRowFree_ = entryTable.rowCount() == 1;
    for (int c = 0; c < entryTable.colCount() && firstRowFree_; ++c)
        firstRowFree_ = entryTable.cell(c, 0).isEmpty();
    scan(folder, Pattern(pattern), recurse);
    table_ = nullptr;
}

void FolderScanner::scanFolderNames(const QString& folder, const QString& pattern, NamePathList& names, bool recurse)
{
    mode_ = Mode::Names;
    names_ = &names;
    scan(folder, Pattern(pattern), recurse);
    names_ = nullptr;
}

void FolderScanner::scan(const QString& folder, const Pattern& pattern, bool recurse)
{
    std::string path = encodeFileName(folder).toStdString();
    const bool count = !path.empty() && path.back() != '/';
    if (count)
        path += '/';
    Folder root(std::move(path));
    Readers readers(pattern, options_, mode_ == Mode::Details, recurse, root, filter_);
    walk(root, readers, count);
}

void FolderScanner::walk(Folder& folder, Readers& readers, bool countFolder)
{
    const bool details = mode_ == Mode::Details;
    if (stop_ && stop_->load(std::memory_order_relaxed))
        throw Stopped{};
    if (countFolder)
        countStep(details);
    readers.waitFor(folder);
    if (folder.readError != 0 && unreadable_) {
        const std::string& p = folder.pathBytes;
        const qsizetype length = qsizetype(p.size()) - (p.size() > 1 && p.back() == '/' ? 1 : 0);
        unreadable_(decodeFileName(p.data(), length), folder.readError);
    }

    if (details) {
        StringGrid& t = *table_;
        for (DetailRow& r : folder.rows) {
            if (firstRowFree_)
                firstRowFree_ = false;
            else
                t.appendRow();
            const int row = t.rowCount() - 1;
            t.setCell(EntryColumn::Name, row, std::move(r.name));
            t.setCell(EntryColumn::Size, row, std::move(r.size));
            t.setCell(EntryColumn::Type, row, kUnknownTypeText);
            t.setCell(EntryColumn::Date, row, std::move(r.date));
            if (!options_.showFullPath)
                t.setCell(EntryColumn::FoundPath, row, r.path);
            t.setCell(EntryColumn::Link, row, std::move(r.path));
            ++run_.stepCounter;
        }
        run_.foundCount += int(folder.rows.size());
        run_.foundAny |= !folder.rows.empty();
        std::vector<DetailRow>().swap(folder.rows);
    } else {
        run_.foundCount += int(folder.names.size());
        run_.foundAny |= !folder.names.empty();
        for (NamePath& np : folder.names)
            names_->push_back(std::move(np));
        NamePathList().swap(folder.names);
    }

    for (size_t i = 0; i < folder.subfolders.size(); ++i) {
        for (unsigned k = 0; k < folder.filesBefore[i]; ++k)
            countStep(details);
        walk(*folder.subfolders[i], readers, true);
    }
    if (!folder.filesBefore.empty())
        for (unsigned k = 0; k < folder.filesBefore.back(); ++k)
            countStep(details);
}
